// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every window is laid out in twips: 1440 to the logical inch, 15 to the pixel at 96 dpi.

#include <QRect>
#include <QString>

class QColor;
class QLabel;
class QWidget;

namespace forme {

constexpr int TwipsParPixel = 15;

constexpr int px(int twips)
{
    return (twips + TwipsParPixel / 2) / TwipsParPixel;
}

inline QRect rectTwips(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// The height of a one-line label: every caption and unit, and the windows' lines of text.
constexpr int HauteurEtiquette = 255;

// A single-line label at a position in twips, with the given name as objectName.
QLabel *etiquette(QWidget *parent, const QString &nom, const QString &texte, int left, int top, int width, int height);
// A one-pixel horizontal or vertical rule between two points given in twips.
QWidget *ligne(QWidget *parent, const QString &nom, const QColor &couleur, int x1, int y1, int x2, int y2);
void colorerTexte(QWidget *w, const QColor &couleur);

} // namespace forme
