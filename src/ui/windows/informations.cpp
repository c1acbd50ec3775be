// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/informations.h"

#include "ui/common/couleurs.h"
#include "ui/common/geometrie.h"
#include "ui/common/polices.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <qdrawutil.h>

namespace {

// A frame with its caption set into the top of an etched border, the labels inside it
// placed from its outer corner. Qt's own group box puts the caption above the border, where
// the first label of the list would cross it.
class Cadre : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QFontMetrics fm = fontMetrics();
        const QRect bord = rect().adjusted(0, fm.height() / 2, 0, 0);
        qDrawShadeRect(&p, bord, palette(), true, 1, 0);
        const QRect legende(8, 0, fm.horizontalAdvance(title()) + 4, fm.height());
        p.fillRect(legende, palette().window());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(legende, Qt::AlignCenter | Qt::TextSingleLine, title());
    }
};

struct Texte
{
    const char *nom, *texte;
    int left, top, width;
    bool bleu;
};

// Every label is one line high (forme::HauteurEtiquette).
constexpr Texte Textes[] = {
    {"Label8", "Packet Radio :", 120, 120, 1095, true},
    {"Label6", "N0CALL@N0BBS.#EX.FRA.EU", 1320, 120, 2295, false},
    {"Label9", "E-mail :", 120, 360, 615, true},
    {"Label7", "n0call@example.org", 720, 360, 1815, false},
    {"Label12", "Site Web :", 120, 600, 855, true},
    {"Label13", "http://www.example.org/n0call", 960, 600, 2895, false},
    {"Label2", "Qth : Exempleville (00), 10 km N de Exemple-Cité, France", 120, 960, 4455, false},
    {"Label3", "Locator : AA00AA", 120, 1200, 2055, false},
    {"Label1", "Zone : 14", 2400, 1200, 735, false},
    {"Label16", "ITU : 27", 3600, 1200, 615, false},
    {"Label4", "Latitude : 00° 00' 00'' Nord", 120, 1440, 2055, false},
    {"Label5", "Longitude : 00° 00' 00'' Est", 2400, 1440, 1935, false},
};

// Inside Frame1, from its top left corner.
constexpr Texte Remerciements[] = {
    {"Label11", "Alice, N0AAA", 120, 240, 1695, false},    {"Label18", "Bruno, N0BBB", 120, 480, 1695, false},
    {"Label19", "Chloé, N0CCC", 120, 720, 1695, false},    {"Label20", "Denis, N0DDD", 120, 960, 1935, false},
    {"Label10", "Estelle, N0EEE", 120, 1200, 1935, false},
};

} // namespace

Informations::Informations(QWidget *parent)
    : FenetreFixe(QStringLiteral("Informations"), QStringLiteral("Comment contacter l'auteur"), 6930, 1770, parent)
{
    // Blue and red texts beside black ones: all on the light ground whatever the desktop's.
    setPalette(forme::paletteClaire());
    // A screen reader reads out a window's texts of three words or more only: each field name
    // in blue is read with the value beside it ("Packet Radio : N0CALL@...").
    QLabel *champ = nullptr;
    for (const Texte &t : Textes) {
        QLabel *l = forme::etiquette(this, QString::fromUtf8(t.nom), QString::fromUtf8(t.texte), t.left, t.top, t.width,
                                     forme::HauteurEtiquette);
        l->setAutoFillBackground(true);
        if (t.bleu)
            forme::colorerSurFondClair(l, forme::Bleu);
        else if (champ)
            champ->setAccessibleName(champ->text() + QLatin1Char(' ') + l->text());
        champ = t.bleu ? l : nullptr;
    }

    auto *cadre = new Cadre(QStringLiteral("Remerciements à :"), this);
    cadre->setObjectName(QStringLiteral("Frame1"));
    cadre->setGeometry(forme::rectTwips(4680, 120, 2175, 1575));
    for (const Texte &t : Remerciements) {
        QLabel *l = forme::etiquette(cadre, QString::fromUtf8(t.nom), QString::fromUtf8(t.texte), t.left, t.top,
                                     t.width, forme::HauteurEtiquette);
        l->setFont(forme::sansSerif(9.75));
        forme::colorerSurFondClair(l, forme::Rouge);
    }
    forme::ajusterPolices(this);
}
