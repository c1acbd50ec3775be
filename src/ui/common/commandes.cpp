// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/commandes.h"

#include <QAbstractButton>
#include <QScopedValueRollback>

void Commandes::relier(QAbstractButton *bouton, std::function<void()> commande)
{
    connect(bouton, &QAbstractButton::pressed, this, [this, bouton] { presse(bouton); });
    connect(bouton, &QAbstractButton::released, this, [this, bouton] { relache(bouton); });
    connect(bouton, &QAbstractButton::clicked, this, [this, bouton, commande = std::move(commande)] {
        // Every click follows a press of its own, which set or cleared the mark.
        if (!m_refuses.remove(bouton))
            executer(commande);
    });
}

bool Commandes::executer(const std::function<void()> &commande)
{
    if (occupe())
        return false;
    QScopedValueRollback enCours(m_enCours, true);
    commande();
    return true;
}

void Commandes::presse(QAbstractButton *bouton)
{
    if (m_enCours || (m_enAttente && m_enAttente != bouton)) {
        m_refuses.insert(bouton);
    } else {
        m_refuses.remove(bouton);
        m_enAttente = bouton;
    }
}

void Commandes::relache(QAbstractButton *bouton)
{
    // The click, if any, comes right after the release.
    if (m_enAttente == bouton)
        m_enAttente = nullptr;
}
