// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/commandes.h"

#include <QAbstractButton>
#include <QScopedValueRollback>

void Commandes::relier(QAbstractButton *bouton, std::function<void()> commande)
{
    connect(bouton, &QAbstractButton::pressed, this, [this, bouton] { pressé(bouton); });
    connect(bouton, &QAbstractButton::released, this, [this, bouton] { relâché(bouton); });
    connect(bouton, &QAbstractButton::clicked, this, [this, bouton, commande = std::move(commande)] {
        // Every click follows a press of its own, which set or cleared the mark.
        if (!m_refusés.remove(bouton))
            exécuter(commande);
    });
}

bool Commandes::exécuter(const std::function<void()> &commande)
{
    if (occupé())
        return false;
    QScopedValueRollback enCours(m_enCours, true);
    commande();
    return true;
}

void Commandes::pressé(QAbstractButton *bouton)
{
    if (m_enCours || (m_enAttente && m_enAttente != bouton)) {
        m_refusés.insert(bouton);
    } else {
        m_refusés.remove(bouton);
        m_enAttente = bouton;
    }
}

void Commandes::relâché(QAbstractButton *bouton)
{
    // The click, if any, comes right after the release.
    if (m_enAttente == bouton)
        m_enAttente = nullptr;
}
