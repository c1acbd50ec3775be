// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QComboBox>

// The list of the number of turns. Locked, it opens by no road (click, key or an assistive
// tool's action): the list of a disabled box would take no key, Escape included. (Locked
// while open, it closes: QComboBox does that itself.)
//
// A screen reader hears its caption and its value when it takes the focus, and the new value
// at each change made from the keyboard: the current item is then announced as focused, as a
// list that is open announces it.
//
// The wheel turns it only once it has the focus: a mouse passing over it while the user
// scrolls changes nothing, and leaves the focus where it was.
//
// Open, it is a list of ten rows that scrolls, its current item in the list's text and
// ground colours swapped.
class Spire : public QComboBox
{
    Q_OBJECT
public:
    explicit Spire(QWidget *parent);
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void annoncer(int index);
};
