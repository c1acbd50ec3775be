// SPDX-License-Identifier: GPL-3.0-or-later
#include "imprimante.h"

#include "forme.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>

using forme::px;

namespace {

// Builds a hidden sheet of labels from constant tables, lets callers fill it by label name, and
// paints it through a painter they supply. The constructor creates the captions and units from one
// table and the value labels from another, keeping only the latter in a hash. Writing and reading
// both go through one lookup, which tries that hash and then the child widgets. The labels
// themselves hold the sheet's text, so rendering paints whatever was last written. Accessibility
// updates are muted while the labels are built and while a text changes.
struct Ligne
{
    // Both strings are decoded as UTF-8 when the labels are built, so accented names match only if
    // callers spell them the same way.
    const char *nom;
    const char *texte;
    // Twips, 1440 to the inch: at 96 dpi 15 twips make a pixel, so a row step of 360 is 24 pixels.
    int left, top, width, height;
};

// Captions and units, one row after another, as on the left of the main window.
constexpr Ligne Légendes[] = {
    {"Affiche(0)", "Fréquence de résonnance :", 480, 360, 2175, 255},
    {"Label2", "mégahertz", 4800, 360, 975, 255},
    {"Label1", "Nombre de spires :", 480, 720, 1455, 255},
    {"Affiche(1)", "Impédance du câble coaxial radio utilisé :", 480, 1080, 3015, 255},
    {"Label3", "ohms", 4800, 1080, 735, 255},
    {"Affiche(2)", "Diamètre du fil de l'hélice utilisé", 480, 1440, 2295, 255},
    {"Label14", "(d)", 2760, 1440, 255, 255},
    {"Label16", ":", 3000, 1440, 255, 255},
    {"Label4", "millimètres", 4800, 1440, 855, 255},
    {"Affiche(3)", "Diamètre intérieur du tube d'adaptation", 480, 1800, 2775, 255},
    {"Label20", "(D)", 3255, 1800, 255, 255},
    {"Label29", ":", 3510, 1800, 255, 255},
    {"Label5", "millimètres", 4800, 1800, 855, 255},
    {"Label6", "Diamètre du fil recommandé :", 480, 2280, 2415, 255},
    {"Label21", "millimètres", 4800, 2280, 975, 255},
    {"Label7", "Diamètre d'une spire :", 480, 2640, 1575, 255},
    {"Label22", "centimètres", 4800, 2640, 1095, 255},
    {"Label8", "Ecartement entre les spires :", 480, 3000, 2175, 255},
    {"Label23", "centimètres", 4800, 3000, 1095, 255},
    {"Label9", "Diamètre minimum du réflecteur :", 480, 3360, 2655, 255},
    {"Label24", "centimètres", 4800, 3360, 1095, 255},
    {"Label10", "Espace entre la première spire et le réflecteur :", 480, 3720, 3375, 255},
    {"Label25", "centimètres", 4800, 3720, 975, 255},
    {"Label11", "Impédance de l'antenne :", 480, 4080, 1935, 255},
    {"Label26", "ohms", 4800, 4080, 615, 255},
    {"Label12", "Gain de l'antenne :", 480, 4440, 1455, 255},
    {"Label27", "dBi", 4800, 4440, 375, 255},
    {"Label13", "Angle du lobe de rayonnement à -3 dB :", 480, 4800, 2895, 255},
    {"Label28", "degrés", 4800, 4800, 735, 255},
    {"Label15", "Longueur totale de l'antenne :", 480, 5160, 2175, 255},
    {"Label30", "centimètres", 4800, 5160, 975, 255},
    {"Label17", "Longueur de l'adaptation", 480, 5520, 1815, 255},
    {"Label31", "(L)", 2280, 5520, 255, 255},
    {"Label35", ":", 2520, 5520, 255, 255},
    {"Label32", "centimètres", 4800, 5520, 1095, 255},
    {"Label18", "Impédance du quart d'onde d'adaptation :", 480, 5880, 3135, 255},
    {"Label33", "ohms", 4800, 5880, 615, 255},
    {"Label19", "Impédance de la ligne \"coaxiale\" d'adaptation :", 480, 6240, 3375, 255},
    {"Label34", "ohms", 4800, 6240, 615, 255},
};

// Labels that receive the input texts and the results: centred, empty until a calculation.
constexpr Ligne Valeurs[] = {
    {"Label36", "", 3960, 360, 795, 285},
    {"Label37", "", 3960, 720, 795, 285},
    {"Label38", "", 3960, 1080, 795, 285},
    {"Label39", "", 3960, 1440, 795, 285},
    {"Label40", "", 3960, 1800, 795, 285},
    {"FilPréconisé", "", 3960, 2280, 795, 285},
    {"DiamSpire", "", 3960, 2640, 795, 285},
    {"EcartSpires", "", 3960, 3000, 795, 285},
    {"DiamRéflec", "", 3960, 3360, 795, 285},
    {"Espace", "", 3960, 3720, 795, 285},
    {"ImpédAnt", "", 3960, 4080, 795, 285},
    {"Gain", "", 3960, 4440, 795, 285},
    {"Angle", "", 3960, 4800, 795, 285},
    {"LongTotalAnt", "", 3960, 5160, 795, 285},
    {"LongAdapt", "", 3960, 5520, 795, 285},
    {"ImpédAdapt", "", 3960, 5880, 795, 285},
    {"ImpédLignCoax", "", 3960, 6240, 795, 285},
};

// Set in black explicitly; the others keep the palette's button-text colour.
constexpr const char *LégendesNoires[] = {"Affiche(3)", "Label14", "Label20", "Label29", "Label31"};

// The sheet is never shown, so no screen reader can reach it: while one of these lives, what
// its labels announce (a name change at each new text) is dropped here instead of going over
// the accessibility bus, where it cost more than the calculation itself.
class Silence
{
public:
    // The update handler is global to the process, so the previous one is kept for the destructor
    // to put back.
    Silence() : m_avant(QAccessible::installUpdateHandler(&ignorer)) {}
    ~Silence() { QAccessible::installUpdateHandler(m_avant); }
    // A copy would restore the old handler at its own end, while the original was still meant to
    // be muting.
    Silence(const Silence &) = delete;
    Silence &operator=(const Silence &) = delete;

private:
    static void ignorer(QAccessibleEvent *) {}
    QAccessible::UpdateHandler m_avant;
};

} // namespace

Imprimante::Imprimante(QWidget *propriétaire)
    : QWidget(propriétaire, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    // Declared ahead of the labels so that it covers their creation and first texts; the handler
    // comes back when the constructor returns.
    const Silence silence;
    setObjectName(QStringLiteral("Imprimante"));
    setAttribute(Qt::WA_DontShowOnScreen);
    // 6300 by 7110 twips come to 420 by 474 pixels at 96 dpi.
    setFixedSize(px(6300), px(7110));

    // Only the background role changes, on a copy of the current palette, so captions that are not
    // coloured below keep their text colour.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    for (const Ligne &l : Légendes) {
        QLabel *e = forme::étiquette(this, QString::fromUtf8(l.nom), QString::fromUtf8(l.texte),
                                     l.left, l.top, l.width, l.height);
        // Names are compared by content: "Label14" matches and turns black, while "Label16" on the
        // same row matches nothing and is left alone.
        for (const char *noir : LégendesNoires)
            if (qstrcmp(noir, l.nom) == 0)
                forme::colorerTexte(e, Qt::black);
    }
    for (const Ligne &l : Valeurs) {
        // The table's text field is not read here: a value label starts with an empty string.
        QLabel *e = forme::étiquette(this, QString::fromUtf8(l.nom), QString(), l.left, l.top, l.width, l.height);
        e->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        forme::colorerTexte(e, Qt::black);
        // Keyed by the object name, which is also what the child search compares, so both ways of
        // finding a label use the same spelling.
        m_valeurs.insert(e->objectName(), e);
    }
    QLabel *signature = forme::étiquette(this, QStringLiteral("Label41"), QStringLiteral("N 0 C A L L"),
                                         4800, 6720, 855, 255);
    signature->setFont(forme::sansSerif(8.25, true));
    signature->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The rule separates inputs from results: the last input label ends at 1800 + 285 = 2085, the
    // rule lies at 2160 and the first result starts at 2280.
    forme::ligne(this, QStringLiteral("Line2"), Qt::black, 480, 2160, 5760, 2160);
}

// Returns null when no label has this name; both callers test for it.
QLabel *Imprimante::étiquette(const QString &nom) const
{
    if (QLabel *e = m_valeurs.value(nom))
        return e;
    // Reached for labels outside the hash, such as captions and units, and for unknown names,
    // which cost a walk through the direct children.
    return findChild<QLabel *>(nom, Qt::FindDirectChildrenOnly);
}

// An unknown name is ignored without any report, so a misspelt one leaves its label unchanged.
void Imprimante::écrire(const QString &nom, const QString &texte)
{
    if (QLabel *e = étiquette(nom)) {
        const Silence silence;
        e->setText(texte);
    }
}

QString Imprimante::texte(const QString &nom) const
{
    // A null string stands for an unknown name; isEmpty() cannot tell it from a label not yet
    // filled.
    const QLabel *e = étiquette(nom);
    return e ? e->text() : QString();
}

void Imprimante::rendre(QPainter &peintre)
{
    // The empty region means the whole widget. The background flag paints the white page and the
    // children flag the labels; without the latter the page would come out blank.
    render(&peintre, QPoint(), QRegion(), DrawWindowBackground | DrawChildren);
}
