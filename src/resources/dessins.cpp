// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: draws each SVG once and keeps what it drew, the painter's commands (QPicture)
// with the drawing's size, so that the program plays them at any size, on screen and on
// paper, without parsing SVG or loading Qt's SVG module.
//   dessins <folder> <name.svg>...  ->  <folder>/<name>.dessin
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: dessins <dossier> <dessin.svg>...\n");
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const QString svg = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer rendu(svg);
        if (!rendu.isValid()) {
            std::fprintf(stderr, "dessins: %s n'est pas un SVG lisible\n", argv[i]);
            return 1;
        }
        QPicture dessin;
        QPainter peintre(&dessin);
        rendu.render(&peintre, QRectF(QPointF(), rendu.defaultSize()));
        peintre.end();
        const QString chemin = dossier.filePath(QFileInfo(svg).completeBaseName() + QStringLiteral(".dessin"));
        QSaveFile fichier(chemin);
        if (fichier.open(QIODevice::WriteOnly)) {
            QDataStream flux(&fichier);
            flux << rendu.defaultSize() << dessin;
        }
        if (!fichier.commit()) {
            std::fprintf(stderr, "dessins: impossible d'écrire %s\n", qPrintable(chemin));
            return 1;
        }
    }
    return 0;
}
