// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <memory>

class Accueil;
class Torvel;

// The program as it starts: only the welcome window exists; its first key creates the main
// window and hands over to it.
class Programme : public QObject
{
    Q_OBJECT
public:
    Programme();
    ~Programme() override;

    void demarrer();

    Accueil *accueil() const { return m_accueil.get(); }
    // Null until the welcome window has been dismissed.
    Torvel *torvel() const { return m_torvel.get(); }

private:
    void ouvrirTorvel();

    std::unique_ptr<Accueil> m_accueil;
    std::unique_ptr<Torvel> m_torvel;
};
