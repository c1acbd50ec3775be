// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: draws the welcome photograph from its SVG into the pixels that the welcome
// window shows on 1x and 2x screens, written as they lie in memory.
//   pixels_accueil <accueil.svg> <folder>  ->  <folder>/accueil.rgb32, <folder>/accueil@2x.rgb32
#include "ui/windows/photo_accueil.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// The photograph drawn from its SVG at a device pixel ratio, on its white ground.
QImage dessinerPhotoAccueil(QSvgRenderer &svg, qreal densite)
{
    QImage image(QSize(150, 91) * densite, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(densite);
    image.fill(Qt::white);
    QPainter peintre(&image);
    svg.render(&peintre, QRectF(0, 0, 150, 91));
    peintre.end();
    return image;
}

} // namespace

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
    for (const int densite : {1, 2}) {
        const QImage image = dessinerPhotoAccueil(svg, densite).convertToFormat(QImage::Format_RGB32);
        const QString chemin = dossier.filePath(nomPhotoAccueilPreparee(densite));
        QSaveFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly)
            || fichier.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes())
                   != image.sizeInBytes()
            || !fichier.commit()) {
            std::fprintf(stderr, "pixels_accueil: impossible d'écrire %s\n", qPrintable(chemin));
            return 1;
        }
    }
    return 0;
}
