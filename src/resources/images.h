// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures compiled into the program, under ":/", as SVG. They are drawn through Qt's SVG
// image format and icon engine plugins, which load with the first picture drawn.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

namespace ressources {

// The compiled-in picture of that name: ":/<nom>".
QString image(const QString &nom);

// The picture of that name drawn at `taille` points on `fond`, for a device of that pixel
// ratio; a null image if it cannot be read.
QImage dessin(const QString &nom, QSize taille, qreal densite, const QColor &fond = Qt::transparent);

// The program's icon at the sizes that desktops ask for: 16 pixels from its own drawing on the
// 16-pixel grid, 32, 64 and 128 from the 32-pixel drawing.
QIcon iconeDuProgramme();

} // namespace ressources
