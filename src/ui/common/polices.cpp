// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/polices.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <algorithm>

namespace forme {

namespace {
const QString SansSerif = QStringLiteral("MS Sans Serif");
const QString Times = QStringLiteral("Times New Roman");

// Liberation Sans at ten pixels for 8.25 points keeps the longest caption of the main
// window a pixel inside its label; other sizes scale with it.
constexpr double PixelsSansSerifParPoint = 10.0 / 8.25;
// Liberation Serif has the metrics of Times New Roman: use its true size at 96 dpi.
constexpr double PixelsTimesParPoint = 96.0 / 72.0;
} // namespace

namespace {

// The stand-ins of "MS Sans Serif", best first. When none is installed, a proportional face
// of those there are: fontconfig's own sans-serif can be a monospace (Liberation Mono, where
// the Liberation fonts are the only ones). Only the list of families is read: no font is
// opened for it.
QStringList remplacantesSansSerif()
{
    const QStringList preferees
        = {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),    QStringLiteral("DejaVu Sans"),
           QStringLiteral("Noto Sans"),       QStringLiteral("FreeSans"), QStringLiteral("Nimbus Sans")};
    const QStringList familles = QFontDatabase::families();
    if (std::any_of(preferees.begin(), preferees.end(), [&](const QString &f) { return familles.contains(f); }))
        return preferees;
    QStringList proportionnelles;
    std::copy_if(familles.begin(), familles.end(), std::back_inserter(proportionnelles),
                 [](const QString &f) { return !QFontDatabase::isFixedPitch(f); });
    // A face named a sans first, then any other proportional one.
    std::stable_partition(proportionnelles.begin(), proportionnelles.end(),
                          [](const QString &f) { return f.contains(QLatin1String("Sans")); });
    return preferees + proportionnelles;
}

} // namespace

void installerPolices()
{
    QFont::insertSubstitutions(SansSerif, remplacantesSansSerif());
    QFont::insertSubstitutions(Times, {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")});
    // Message boxes, the file dialog and tooltips use the application's font: the windows'
    // stand-in, whatever the desktop or fontconfig calls its default.
    QApplication::setFont(sansSerif());
}

QFont sansSerif(double points, bool gras)
{
    QFont f(SansSerif);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(int(std::lround(points * PixelsSansSerifParPoint)));
    f.setBold(gras);
    return f;
}

QFont times(double points, bool gras, bool souligne)
{
    QFont f(Times);
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(int(std::lround(points * PixelsTimesParPoint)));
    f.setBold(gras);
    f.setUnderline(souligne);
    return f;
}

namespace {

// Whether fontconfig gives, for one of the layout's typefaces, a font of the metrics its
// sizes were set for. Fonts do not change while the program runs. Each typeface is resolved
// the first time a window shows it: resolving loads the font.
bool remplacanteAccordee(const QString &famille)
{
    const auto resolue = [](const QString &f) { return QFontInfo(QFont(f)).family(); };
    if (famille == SansSerif) {
        static const bool sans = QStringList{"Liberation Sans", "Arial"}.contains(resolue(SansSerif));
        return sans;
    }
    static const bool serif = QStringList{"Liberation Serif", "Tinos", "Times New Roman"}.contains(resolue(Times));
    return serif;
}

// Labels and frames whose caption must fit, with the width it has.
struct Legende
{
    QWidget *widget;
    QString texte;
    int largeur;
};

} // namespace

void ajusterPolices(QWidget *fenetre)
{
    for (const QString &famille : {SansSerif, Times}) {
        // The captions in this typeface, by pixel size: bold, underlined or not, the captions
        // of one size keep one size.
        QMap<int, QList<Legende>> tailles;
        for (QWidget *w : fenetre->findChildren<QWidget *>()) {
            if (w->font().family() != famille)
                continue;
            if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty())
                tailles[l->font().pixelSize()].append({l, l->text(), l->contentsRect().width()});
            else if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().isEmpty())
                tailles[g->font().pixelSize()].append({g, g->title(), g->width()});
        }
        // A typeface that the window shows no caption in is not resolved at all.
        if (tailles.isEmpty() || remplacanteAccordee(famille))
            continue;
        for (auto it = tailles.cbegin(); it != tailles.cend(); ++it) {
            const auto tiennent = [&](int taille) {
                return std::all_of(it->begin(), it->end(), [taille](const Legende &l) {
                    QFont f = l.widget->font();
                    f.setPixelSize(taille);
                    return QFontMetrics(f).horizontalAdvance(l.texte) <= l.largeur;
                });
            };
            int taille = it.key();
            while (taille > 1 && !tiennent(taille))
                --taille;
            if (taille == it.key())
                continue;
            const auto reduire = [taille](QWidget *w) {
                QFont f = w->font();
                f.setPixelSize(taille);
                w->setFont(f);
            };
            for (const Legende &l : *it)
                reduire(l.widget);
            // The window's own font, that of its buttons and boxes, goes with its captions.
            if (fenetre->font().family() == famille && fenetre->font().pixelSize() == it.key())
                reduire(fenetre);
        }
    }
}

} // namespace forme
