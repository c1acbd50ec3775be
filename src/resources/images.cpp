// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/images.h"

#include <QImageReader>
#include <QPixmap>

namespace ressources {

QString image(const QString &nom)
{
    return QStringLiteral(":/") + nom;
}

QImage dessin(const QString &nom, QSize taille, qreal densite, const QColor &fond)
{
    QImageReader lecteur(image(nom));
    lecteur.setScaledSize(taille * densite);
    lecteur.setBackgroundColor(fond);
    QImage pixels = lecteur.read();
    pixels.setDevicePixelRatio(densite);
    return pixels;
}

QIcon iconeDuProgramme()
{
    // Pixmaps, not the SVG engine: that one keeps a single drawing and scales it, and the
    // 32-pixel drawing halved puts its one-pixel lines on half pixels.
    QIcon icone;
    icone.addPixmap(QPixmap::fromImage(dessin(QStringLiteral("icon16.svg"), QSize(16, 16), 1)));
    for (int taille : {32, 64, 128})
        icone.addPixmap(QPixmap::fromImage(dessin(QStringLiteral("icon.svg"), QSize(taille, taille), 1)));
    return icone;
}

} // namespace ressources
