// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared geometry, fonts and message boxes of the program's windows.
// Every window is laid out in twips: 1440 to the logical inch, 15 to the pixel at 96 dpi.

#include <QFont>
#include <QIcon>
#include <QMessageBox>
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

// Maps the two typefaces of the layout to fonts that Debian ships. Call once after
// QApplication exists.
void installerPolices();
// Qt's own texts (the buttons of message boxes) in French, whatever the user's language.
void installerTraductions();

// "MS Sans Serif" at a size given in points, as the layout states it. The stand-in is sized
// so that every caption fits in its label.
QFont sansSerif(double points = 8.25, bool gras = false);
// "Times New Roman"; its stand-in has the same metrics.
QFont times(double points, bool gras = false, bool souligne = false);

// The sizes above are set for Liberation Sans and Liberation Serif. Where fontconfig gives
// other stand-ins, the captions of the window's labels in each of the two typefaces and in
// each size are set at the largest pixel size at which every one of them fits its label, and
// the window's own font follows. Call it once the window is built; where those fonts are
// installed it does nothing.
void ajusterPolices(QWidget *fenetre);

// A single-line label at a position in twips, with the given name as objectName.
QLabel *etiquette(QWidget *parent, const QString &nom, const QString &texte, int left, int top, int width, int height);
// A one-pixel horizontal or vertical rule between two points given in twips.
QWidget *ligne(QWidget *parent, const QString &nom, const QColor &couleur, int x1, int y1, int x2, int y2);
void colorerTexte(QWidget *w, const QColor &couleur);

// Keeps a top-level window centred, frame included, on the available area of its screen each
// time it is shown; along an axis where it does not fit, it starts at the area's top or left
// edge, so that its title bar and close box stay reachable. Call it once, as it is built.
void centrer(QWidget *fenetre);

// A modal message box without icon, in French; returns the button pressed.
QMessageBox::StandardButton message(QWidget *parent, const QString &titre, const QString &texte,
                                    QMessageBox::StandardButtons boutons = QMessageBox::Ok,
                                    QMessageBox::StandardButton parDefaut = QMessageBox::Ok);

// The question every print asks first; true when the user answered OK.
bool confirmerImpression(QWidget *parent);

// ":/<nom>" after making sure the compiled-in pictures are registered.
QString image(const QString &nom);

// The program's icon at the sizes that desktops ask for: 16 pixels from its own drawing on the
// 16-pixel grid, 32, 64 and 128 from the 32-pixel drawing.
QIcon iconeDuProgramme();

} // namespace forme
