// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The welcome photograph drawn from its SVG: 150 × 91 points on white, at a device pixel
// ratio. The build draws it this way for 1x and 2x screens (pixels_accueil.cpp); the welcome
// window, for other screens.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

inline QImage dessinerPhotoAccueil(QSvgRenderer &svg, qreal densite)
{
    QImage image(QSize(150, 91) * densite, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(densite);
    image.fill(Qt::white);
    QPainter peintre(&image);
    svg.render(&peintre, QRectF(0, 0, 150, 91));
    peintre.end();
    return image;
}
