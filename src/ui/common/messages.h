// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace forme {

// A modal message box without icon, in French; returns the button pressed.
QMessageBox::StandardButton message(QWidget *parent, const QString &titre, const QString &texte,
                                    QMessageBox::StandardButtons boutons = QMessageBox::Ok,
                                    QMessageBox::StandardButton parDefaut = QMessageBox::Ok);

// The question every print asks first; true when the user answered OK.
bool confirmerImpression(QWidget *parent);

} // namespace forme
