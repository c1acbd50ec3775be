// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class QAbstractButton;

// One command at a time among the buttons of a window, whatever road reaches them: mouse,
// Space, Enter, Escape, access keys and a screen reader's "Press".
//
// A command is pending from the press of its button until its click (an access key and
// "Press" click 100 ms after the press), then running until its handler returns, with the
// modal window or question it opened. A click whose press came while another command was
// pending or running does nothing, nor does any click while a command runs: a delayed click
// can fire inside the event loop of a modal window, which only blocks input events.
class Commandes : public QObject
{
public:
    explicit Commandes(QObject *parent) : QObject(parent) { }

    // Runs `commande` on each admitted click of `bouton`.
    void relier(QAbstractButton *bouton, std::function<void()> commande);
    // For a road that is not a button (a close box): runs `commande` unless another command
    // is pending or running, and says whether it ran.
    bool executer(const std::function<void()> &commande);
    bool occupe() const { return m_enCours || m_enAttente; }

private:
    void presse(QAbstractButton *bouton);
    void relache(QAbstractButton *bouton);

    QPointer<QAbstractButton> m_enAttente;
    bool m_enCours = false;
    // Buttons whose last press came while another command was pending or running.
    QSet<const QAbstractButton *> m_refuses;
};
