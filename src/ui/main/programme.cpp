// SPDX-License-Identifier: GPL-3.0-or-later
#include "programme.h"

#include "accueil.h"
#include "torvel.h"

Programme::Programme() : m_accueil(std::make_unique<Accueil>())
{
    connect(m_accueil.get(), &Accueil::continuer, this, &Programme::ouvrirTorvel);
}

Programme::~Programme() = default;

void Programme::démarrer()
{
    m_accueil->show();
    m_accueil->activateWindow();
}

void Programme::ouvrirTorvel()
{
    if (!m_torvel)
        m_torvel = std::make_unique<Torvel>();
    m_torvel->démarrer();
}
