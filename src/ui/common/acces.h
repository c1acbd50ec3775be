// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QWidget>

namespace acces {

// Every widget of exactly this class is shown to a screen reader in this role, in place of
// the one Qt gives the class it derives from (a QDialog is read out whole, label by label,
// each time it comes back to the front; a window is not).
void exposer(const QMetaObject &classe, QAccessible::Role role);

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
};
