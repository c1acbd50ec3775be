// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours the program fixes for its texts. Each comes with a ground the program fixes
// too, so that the text keeps a contrast of at least 4.5:1 whatever the desktop's palette,
// light or dark.

#include <QColor>
#include <QPalette>

class QPainter;
class QRect;
class QString;
class QWidget;

namespace forme {

// The light ground of those texts: Qt's own light window colour, so that on a light desktop
// the windows look as they always did.
inline const QColor FondClair(0xef, 0xef, 0xef);
// Blue is pure blue (7.5:1 on that ground). Pure red gives only 3.5:1 there and pure green
// 1.2:1: each is darkened, its hue kept, to 4.8:1, so that the antialiased strokes of small
// text, which never quite reach the full colour, still stand at 4.5:1.
inline const QColor Bleu(0, 0, 255);
inline const QColor Rouge(212, 0, 0);
inline const QColor Vert(0, 122, 0);

// A text in `couleur` on the light ground, both fixed whatever the desktop's palette.
void colorerSurFondClair(QWidget *w, const QColor &couleur);
// The palette of a window whose texts all stand on the light ground: black text, and the
// shades of its frames and of its disabled state worked out from the ground.
QPalette paletteClaire();

// A locked input, drawn instead of the style's greyed box: its text in the window's own text
// colour on the window's own ground, as readable as any caption, inside a dashed frame of
// that colour. The ground tells the lock where the desktop's boxes have a ground of their
// own; the dashed frame tells it everywhere, high-contrast palettes included.
void peindreVerrouille(QWidget *w, const QString &texte, const QRect &zoneTexte, Qt::Alignment alignement);

} // namespace forme
