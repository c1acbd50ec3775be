// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/polices.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <algorithm>

namespace forme {

namespace {

// Liberation Sans at ten pixels for the ordinary size keeps the longest caption of the main
// window a pixel inside its label; other sizes scale with it.
constexpr double PixelsSansSerifParPoint = 10.0 / TailleOrdinaire;
// Liberation Serif has the metrics of Times New Roman: use its true size at 96 dpi.
constexpr double PixelsTimesParPoint = 96.0 / 72.0;

// An installed family that stands in for one of the layout's typefaces, and whether it has the
// metrics the layout's sizes were set for.
struct Remplacante
{
    QString famille;
    bool accordee;
};

// The first installed family of `preferees` (the first `accordees` of them have the layout's
// metrics); else a proportional one, those that `convient` first: fontconfig's own sans-serif
// can be a monospace (Liberation Mono, where the Liberation fonts are the only ones); with no
// proportional face at all, the generic name `genre`. Asking Qt for a family that is not
// installed would send it through fontconfig's search for a substitute at every start; only
// the list of families is read here, and no font is opened for it.
Remplacante choisir(const QStringList &preferees, int accordees, const QString &genre,
                    bool (*convient)(const QString &))
{
    const QStringList familles = QFontDatabase::families();
    for (qsizetype i = 0; i < preferees.size(); ++i)
        if (familles.contains(preferees[i]))
            return {preferees[i], i < accordees};
    // fontconfig's generic names are no family of their own.
    const QStringList generiques = {QStringLiteral("Sans Serif"), QStringLiteral("Serif"), QStringLiteral("Monospace")};
    QStringList proportionnelles;
    std::copy_if(familles.begin(), familles.end(), std::back_inserter(proportionnelles),
                 [&](const QString &f) { return !generiques.contains(f) && !QFontDatabase::isFixedPitch(f); });
    std::stable_partition(proportionnelles.begin(), proportionnelles.end(), convient);
    return {proportionnelles.value(0, genre), false};
}

// Chosen once: fonts do not change while the program runs.
const Remplacante &remplacanteSansSerif()
{
    static const Remplacante r
        = choisir({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Noto Sans"), QStringLiteral("FreeSans"), QStringLiteral("Nimbus Sans")},
                  2, QStringLiteral("Sans Serif"), [](const QString &f) { return f.contains(QLatin1String("Sans")); });
    return r;
}

const Remplacante &remplacanteTimes()
{
    static const Remplacante r
        = choisir({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                   QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif"), QStringLiteral("FreeSerif"),
                   QStringLiteral("Nimbus Roman")},
                  3, QStringLiteral("Serif"), [](const QString &f) {
                      return f.contains(QLatin1String("Serif")) && !f.contains(QLatin1String("Sans"));
                  });
    return r;
}

} // namespace

void installerPolices()
{
    // Message boxes, the file dialog and tooltips use the application's font: the windows'
    // stand-in, whatever the desktop or fontconfig calls its default.
    QApplication::setFont(sansSerif());
}

QFont sansSerif(double points, bool gras)
{
    QFont f(remplacanteSansSerif().famille);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(int(std::lround(points * PixelsSansSerifParPoint)));
    f.setBold(gras);
    return f;
}

QFont times(double points, bool gras, bool souligne)
{
    QFont f(remplacanteTimes().famille);
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(int(std::lround(points * PixelsTimesParPoint)));
    f.setBold(gras);
    f.setUnderline(souligne);
    return f;
}

namespace {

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
    for (const Remplacante *r : {&remplacanteSansSerif(), &remplacanteTimes()}) {
        // Where the stand-in has the metrics the sizes were set for, nothing to fit: no
        // font is resolved.
        if (r->accordee)
            continue;
        // The captions in this typeface, by pixel size: bold, underlined or not, the captions
        // of one size keep one size.
        QMap<int, QList<Legende>> tailles;
        for (QWidget *w : fenetre->findChildren<QWidget *>()) {
            if (w->font().family() != r->famille)
                continue;
            if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty())
                tailles[l->font().pixelSize()].append({l, l->text(), l->contentsRect().width()});
            else if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().isEmpty())
                tailles[g->font().pixelSize()].append({g, g->title(), g->width()});
        }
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
            if (fenetre->font().family() == r->famille && fenetre->font().pixelSize() == it.key())
                reduire(fenetre);
        }
    }
}

} // namespace forme
