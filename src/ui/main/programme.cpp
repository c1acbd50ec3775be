// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/programme.h"

#include "ui/windows/accueil.h"

Programme::Programme(CreerTorvel creerTorvel)
    : m_creerTorvel(std::move(creerTorvel)),
      m_accueil(std::make_unique<Accueil>())
{
    connect(m_accueil.get(), &Accueil::continuer, this, &Programme::ouvrirTorvel);
}

Programme::~Programme() = default;

void Programme::demarrer()
{
    m_accueil->show();
    m_accueil->activateWindow();
}

void Programme::ouvrirTorvel()
{
    // A repeated signal keeps the window already made; after a null result m_torvel stays null, so
    // the next signal calls m_creerTorvel again.
    if (!m_torvel)
        m_torvel = m_creerTorvel();
}
