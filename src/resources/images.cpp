// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/images.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <utility>

namespace ressources {

QString image(const QString &nom)
{
    return QStringLiteral(":/") + nom;
}

QIcon iconeDuProgramme()
{
    // Pixmaps, not the SVG engine: that one keeps a single drawing and scales it, and the
    // 32-pixel drawing halved puts its one-pixel lines on half pixels.
    QIcon icone;
    const auto ajouter = [&icone](const QString &dessin, int taille) {
        QImage pixels(taille, taille, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        QPainter peintre(&pixels);
        QSvgRenderer(image(dessin)).render(&peintre);
        peintre.end();
        icone.addPixmap(QPixmap::fromImage(std::move(pixels)));
    };
    ajouter(QStringLiteral("icon16.svg"), 16);
    for (int taille : {32, 64, 128})
        ajouter(QStringLiteral("icon.svg"), taille);
    return icone;
}

} // namespace ressources
