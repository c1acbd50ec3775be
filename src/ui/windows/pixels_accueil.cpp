// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: draws the welcome photograph from its SVG into the pixels that the welcome
// window shows on 1x and 2x screens, so that the program's first window does not parse the
// SVG at start-up.
//   pixels_accueil <accueil.svg> <folder>  ->  <folder>/accueil.png, <folder>/accueil@2x.png
#include "ui/windows/photo_accueil.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pixels_accueil <accueil.svg> <dossier>\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "pixels_accueil: %s n'est pas un SVG lisible\n", argv[1]);
        return 1;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[2]));
    for (const auto &[densite, nom] : {std::pair{1, "accueil.png"}, std::pair{2, "accueil@2x.png"}}) {
        const QImage image = dessinerPhotoAccueil(svg, densite);
        const QString chemin = dossier.filePath(QString::fromLatin1(nom));
        if (!image.save(chemin, "PNG")) {
            std::fprintf(stderr, "pixels_accueil: impossible d'écrire %s\n", qPrintable(chemin));
            return 1;
        }
    }
    return 0;
}
