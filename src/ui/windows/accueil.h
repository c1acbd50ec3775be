// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

// The welcome window: the program's title, a prompt and a photograph. The first character
// key hides it for good and hands over to the main window.
class Accueil : public QWidget
{
    Q_OBJECT
public:
    explicit Accueil(QWidget *parent = nullptr);

    void Form_KeyPress(int KeyAscii);

signals:
    // Emitted once the window has hidden itself.
    void continuer();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
};
