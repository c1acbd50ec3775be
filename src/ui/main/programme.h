// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <functional>
#include <memory>

class Accueil;
class QWidget;

// The program as it starts: only the welcome window exists; its first key has the main window
// made and hands over to it. The program makes it from its own library, loaded only then, so
// that nothing of the main window's code is in memory for the first frame (main.cpp).
class Programme : public QObject
{
    Q_OBJECT
public:
    // Makes the main window and starts it; null when it cannot be made.
    using CreerTorvel = std::function<std::unique_ptr<QWidget>()>;

    explicit Programme(CreerTorvel creerTorvel);
    ~Programme() override;

    void demarrer();

    Accueil *accueil() const { return m_accueil.get(); }
    // Null until the welcome window has been dismissed.
    QWidget *torvel() const { return m_torvel.get(); }

private:
    void ouvrirTorvel();

    CreerTorvel m_creerTorvel;
    std::unique_ptr<Accueil> m_accueil;
    std::unique_ptr<QWidget> m_torvel;
};
