// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two typefaces of the layout, "MS Sans Serif" and "Times New Roman", each asked for by the
// name of the installed family that stands in for it, and the fitting of captions where the
// stand-ins of their metrics are missing.

#include <QFont>

class QWidget;

namespace forme {

// Makes the sans-serif stand-in the application's font. Call once after QApplication exists.
void installerPolices();
// The size of the windows' ordinary text, in points.
constexpr double TailleOrdinaire = 8.25;
// "MS Sans Serif" at a size given in points, as the layout states it: the first installed of
// Liberation Sans, Arial and a few common sans faces, else a proportional face. The stand-in
// is sized so that every caption fits in its label.
QFont sansSerif(double points = TailleOrdinaire, bool gras = false);
// "Times New Roman" where it is installed, else Liberation Serif or Tinos, which have its
// metrics, else a common serif face or a proportional one.
QFont times(double points, bool gras = false, bool souligne = false);

// The sizes above are set for Liberation Sans and Liberation Serif. Where fontconfig gives
// other stand-ins, the captions of the window's labels in each of the two typefaces and in
// each size are set at the largest pixel size at which every one of them fits its label, and
// the window's own font follows. Call it once the window is built; where those fonts are
// installed it does nothing.
void ajusterPolices(QWidget *fenetre);

} // namespace forme
