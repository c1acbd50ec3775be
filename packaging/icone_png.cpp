// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: draws the program's icon from its SVG into a square PNG of the given size, for
// the desktops that look for pixel icons in the hicolor theme.
//   icone_png <icon.svg> <size> <icon.png>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int taille = argc == 4 ? std::atoi(argv[2]) : 0;
    if (taille <= 0) {
        std::fprintf(stderr, "usage: icone_png <icône.svg> <taille> <icône.png>\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "icone_png: %s n'est pas un SVG lisible\n", argv[1]);
        return 1;
    }
    QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    svg.render(&peintre);
    peintre.end();
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "icone_png: impossible d'écrire %s\n", argv[3]);
        return 1;
    }
    return 0;
}
