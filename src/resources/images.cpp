// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/images.h"

#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace ressources {

Dessin dessin(const QString &svg)
{
    QString nom = svg;
    nom.replace(QLatin1String(".svg"), QLatin1String(".dessin"));
    QFile fichier(QStringLiteral(":/") + nom);
    Dessin d;
    if (fichier.open(QIODevice::ReadOnly)) {
        QDataStream flux(&fichier);
        flux >> d.taille >> d.commandes;
    }
    return d;
}

void dessiner(QPainter &peintre, const Dessin &d, const QRectF &cible)
{
    if (d.taille.isEmpty())
        return;
    peintre.save();
    peintre.translate(cible.topLeft());
    peintre.scale(cible.width() / d.taille.width(), cible.height() / d.taille.height());
    peintre.drawPicture(0, 0, d.commandes);
    peintre.restore();
}

QImage image(const QString &svg, QSize taille, qreal densite, const QColor &fond)
{
    QImage pixels(taille * densite, QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(densite);
    pixels.fill(fond);
    QPainter peintre(&pixels);
    dessiner(peintre, dessin(svg), QRectF(QPointF(), QSizeF(taille)));
    peintre.end();
    return pixels;
}

QIcon icone(const QString &svg, QSize taille)
{
    QIcon i;
    for (const qreal densite : {1, 2})
        i.addPixmap(QPixmap::fromImage(image(svg, taille, densite)));
    return i;
}

QIcon iconeDuProgramme()
{
    // One pixmap per size, each drawn at that size: drawn once and scaled, the 32-pixel
    // drawing halved would put its one-pixel lines on half pixels.
    QIcon i;
    i.addPixmap(QPixmap::fromImage(image(QStringLiteral("icon16.svg"), QSize(16, 16), 1)));
    for (int taille : {32, 64, 128})
        i.addPixmap(QPixmap::fromImage(image(QStringLiteral("icon.svg"), QSize(taille, taille), 1)));
    return i;
}

} // namespace ressources
