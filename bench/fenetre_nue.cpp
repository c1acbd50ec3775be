// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor for the program's start-up: a bare Qt window of the welcome window's
// size, which draws no text.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setFixedSize(406, 173);
    fenetre.show();
    return app.exec();
}
