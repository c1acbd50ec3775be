// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPushButton>

// A push button whose caption wraps onto several lines and whose picture, if any, stands
// centred above the caption, as on the main window's button column. Keyboard, default-button
// and access-key behaviour are those of QPushButton.
class Bouton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override;
};
