// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QWidget>

class QLabel;

namespace acces {

// Every widget of exactly this class is shown to a screen reader in this role, in place of
// the one Qt gives the class it derives from (a QDialog is read out whole, label by label,
// each time it comes back to the front; a window is not).
void exposer(const QMetaObject &classe, QAccessible::Role role);

// `texte` as a screen reader must be given it for each decimal number to be heard as one:
// the speech chain's own rules (speech-dispatcher's French symbols) cut "20,7" into "20"
// and ",7", which the synthesiser says "vingt sept"; "20 virgule 7" is said as it reads.
QString prononcable(const QString &texte);

// Shows `texte` in `etiquette` and gives a screen reader its spoken form, with one name
// change for a screen reader when the text changes and none when it does not.
void afficher(QLabel *etiquette, const QString &texte);

} // namespace acces

// What a window says to a screen reader after a command whose effect is not where the
// focus is: a notification, never shown on the screen, that the reader speaks at once and
// keeps in its list of messages.
class Annonce : public QWidget
{
    Q_OBJECT
public:
    explicit Annonce(QWidget *parent);
    void dire(const QString &texte);
    // The announcement of the window that holds `widget`, made on first use.
    static Annonce *de(QWidget *widget);
};
