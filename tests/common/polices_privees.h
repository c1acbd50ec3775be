// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test that must see only some fonts gives fontconfig a configuration of its own.

#include <QFile>
#include <QTemporaryDir>

// Before Qt reads the fonts (before the application object): fontconfig sees only the fonts
// under `polices`, with a cache of its own in `dossier`, which must outlive the test.
inline void policesPrivees(const QTemporaryDir &dossier, const QString &polices)
{
    if (!dossier.isValid())
        qFatal("no temporary folder");
    QFile conf(dossier.filePath(QStringLiteral("fonts.conf")));
    if (!conf.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(conf.fileName()));
    conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n"
                              "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                              "<fontconfig>\n"
                              "  <dir>%1</dir>\n"
                              "  <cachedir>%2</cachedir>\n"
                              "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                              "</fontconfig>\n")
                   .arg(polices, dossier.filePath(QStringLiteral("cache")))
                   .toUtf8());
    conf.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
}
