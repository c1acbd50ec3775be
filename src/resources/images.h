// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures compiled into the program: each SVG of this folder drawn once at build time and
// kept as the painter's commands (dessins.cpp), which play at any size, on screen as on
// paper, with no SVG to parse.

#include <QIcon>
#include <QImage>
#include <QPicture>
#include <QString>

class QPainter;
class QRectF;

namespace ressources {

// The picture drawn from the SVG of that name ("schema_general.svg") and the size, in points,
// that the SVG gives it.
struct Dessin
{
    QPicture commandes;
    QSize taille;
};
Dessin dessin(const QString &svg);

// Plays the picture into `cible`, scaled to fill it.
void dessiner(QPainter &peintre, const Dessin &d, const QRectF &cible);
// The picture at `taille` points on `fond`, for a screen of that pixel ratio.
QImage image(const QString &svg, QSize taille, qreal densite, const QColor &fond = Qt::transparent);
// A button's picture at `taille` points, for 1x and 2x screens.
QIcon icone(const QString &svg, QSize taille);

// The program's icon at the sizes that desktops ask for: 16 pixels from its own drawing on the
// 16-pixel grid, 32, 64 and 128 from the 32-pixel drawing.
QIcon iconeDuProgramme();

} // namespace ressources
