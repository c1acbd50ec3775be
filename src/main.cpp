// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/polices.h"
#include "ui/common/traductions.h"
#include "ui/main/programme.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("helixcalc"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.helixcalc"));
    forme::installerPolices();
    forme::installerTraductions();

    Programme programme;
    programme.demarrer();
    return app.exec();
}
