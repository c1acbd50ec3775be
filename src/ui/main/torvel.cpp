// SPDX-License-Identifier: GPL-3.0-or-later
#include "torvel.h"

#include "bouton.h"
#include "forme.h"
#include "formules.h"
#include "illustration.h"
#include "imprimante.h"
#include "impression.h"
#include "informations.h"
#include "saisie.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLocale>

#include <cstring>

using forme::px;
using forme::rectTwips;

namespace {

const QColor Bleu(0, 0, 255);
const QColor Rouge(255, 0, 0);

struct Légende
{
    const char *nom;
    const char *texte;
    int left, top, width;
    bool rouge = false;
};

// Captions and units of the left part of the window; all are 255 twips high.
constexpr Légende Légendes[] = {
    {"Affiche(0)", "Fréquence de résonnance :", 120, 120, 2175},
    {"Label2", "mégahertz", 4440, 120, 975},
    {"Label1", "Nombre de spires :", 120, 480, 1455},
    {"Affiche(1)", "Impédance du câble coaxial radio utilisé :", 120, 840, 3015},
    {"Label3", "ohms", 4440, 840, 735},
    {"Affiche(2)", "Diamètre du fil de l'hélice utilisé", 120, 1200, 2295},
    {"Label14", "(d)", 2390, 1200, 255, true},
    {"Label16", ":", 2630, 1200, 255},
    {"Label4", "millimètres", 4440, 1200, 855},
    {"Affiche(3)", "Diamètre intérieur du tube d'adaptation", 120, 1560, 2775},
    {"Label20", "(D)", 2890, 1560, 255, true},
    {"Label29", ":", 3150, 1560, 255},
    {"Label5", "millimètres", 4440, 1560, 735},
    {"Label6", "Diamètre du fil recommandé :", 120, 2040, 2415},
    {"Label21", "millimètres", 4440, 2040, 735},
    {"Label7", "Diamètre d'une spire :", 120, 2400, 1575},
    {"Label22", "centimètres", 4440, 2400, 855},
    {"Label8", "Ecartement entre les spires :", 120, 2760, 2175},
    {"Label23", "centimètres", 4440, 2760, 855},
    {"Label9", "Diamètre minimum du réflecteur :", 120, 3120, 2655},
    {"Label24", "centimètres", 4440, 3120, 855},
    {"Label10", "Espace entre la première spire et le réflecteur :", 120, 3480, 3375},
    {"Label25", "centimètres", 4440, 3480, 975},
    {"Label11", "Impédance de l'antenne :", 120, 3840, 1935},
    {"Label26", "ohms", 4440, 3840, 495},
    {"Label12", "Gain de l'antenne :", 120, 4200, 1455},
    {"Label27", "dBi", 4440, 4200, 495},
    {"Label13", "Angle du lobe de rayonnement à -3 dB :", 120, 4560, 2895},
    {"Label28", "degrés", 4440, 4560, 495},
    {"Label15", "Longueur totale de l'antenne :", 120, 4920, 2175},
    {"Label30", "centimètres", 4440, 4920, 855},
    {"Label17", "Longueur de l'adaptation", 120, 5280, 1815},
    {"Label31", "(L)", 1920, 5280, 255, true},
    {"Label35", ":", 2160, 5280, 255},
    {"Label32", "centimètres", 4440, 5280, 855},
    {"Label18", "Impédance du quart d'onde d'adaptation :", 120, 5640, 3135},
    {"Label33", "ohms", 4440, 5640, 375},
    {"Label19", "Impédance de la ligne \"coaxiale\" d'adaptation :", 120, 6000, 3375},
    {"Label34", "ohms", 4440, 6000, 375},
};

// The twelve results in the order of calculation, with their rows.
struct RésultatAffiché
{
    const char *nom;
    int top;
    bool rouge;
};
constexpr RésultatAffiché RésultatsAffichés[] = {
    {"FilPréconisé", 2040, false}, {"DiamSpire", 2400, false}, {"EcartSpires", 2760, false},
    {"DiamRéflec", 3120, false},   {"Espace", 3480, false},    {"ImpédAnt", 3840, false},
    {"Gain", 4200, false},         {"Angle", 4560, false},     {"LongTotalAnt", 4920, false},
    {"LongAdapt", 5280, false},    {"ImpédAdapt", 5640, true}, {"ImpédLignCoax", 6000, true},
};

struct Entrée
{
    int top, maxLength;
    const char *infobulle;
};
constexpr Entrée Entrées[] = {
    {120, 7, "Tapez ici la fréquence centrale pour le calcul"},
    {840, 5, "En général l'impédance est de 50 ou 75 ohms"},
    {1200, 4, "Diamètre du fil utilisé pour la réalisation de l'hélice"},
    {1560, 4, "Diamètre du tube dans lequel passera le fil de l'hélice"},
};

// How each input is named in a message.
const char *const NomsDesEntrées[] = {"la fréquence de résonnance", "l'impédance du câble coaxial",
                                       "le diamètre du fil de l'hélice", "le diamètre intérieur du tube"};

// What a screen reader says of the input or result on the row at `top`: the caption
// parts left of the value, without the final colon, and the unit right of it.
QString légendeDeLigne(int top)
{
    QStringList parties;
    for (const Légende &l : Légendes)
        if (l.top == top && l.left < 3600)
            parties << QString::fromUtf8(l.texte);
    QString texte = parties.join(QLatin1Char(' '));
    if (texte.endsWith(QLatin1Char(':')))
        texte.chop(1);
    return texte.trimmed();
}

QString unitéDeLigne(int top)
{
    for (const Légende &l : Légendes)
        if (l.top == top && l.left >= 4440)
            return QString::fromUtf8(l.texte);
    return {};
}

QString majuscule(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

QLocale localeSansGroupes()
{
    QLocale l;
    // 3000,0 and not 3 000,0.
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l;
}

} // namespace

Torvel::Torvel(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    construire();
}

Torvel::~Torvel() = default;

void Torvel::construire()
{
    setObjectName(QStringLiteral("Torvel"));
    setWindowTitle(QStringLiteral("Calculs de cotes pour antennes Hélice"));
    setWindowIcon(QIcon(forme::image(QStringLiteral("icon.svg"))));
    setFont(forme::sansSerif());
    setSizeGripEnabled(false);
    resize(px(6690), px(6360));

    for (const Légende &l : Légendes) {
        QLabel *e = forme::étiquette(this, QString::fromUtf8(l.nom), QString::fromUtf8(l.texte),
                                     l.left, l.top, l.width, 255);
        e->setAutoFillBackground(true);
        if (l.rouge)
            forme::colorerTexte(e, Rouge);
    }

    for (int i = 0; i < 4; ++i) {
        auto *s = new Saisie(i, &Torvel::Saisie_Keypress, this);
        s->setObjectName(QStringLiteral("Saisie(%1)").arg(i));
        s->setGeometry(rectTwips(3600, Entrées[i].top, 800, 285));
        s->setMaxLength(Entrées[i].maxLength);
        s->setAlignment(Qt::AlignCenter);
        s->setToolTip(QString::fromUtf8(Entrées[i].infobulle));
        s->setAccessibleName(légendeDeLigne(Entrées[i].top));
        s->setAccessibleDescription(
            QStringLiteral("En %1. %2").arg(unitéDeLigne(Entrées[i].top), s->toolTip()));
        m_saisie[i] = s;
    }

    m_spire = new QComboBox(this);
    m_spire->setObjectName(QStringLiteral("Spire"));
    m_spire->setGeometry(rectTwips(3600, 480, 800, 315));
    m_spire->setToolTip(QStringLiteral("Choisissez le nombre de spires"));
    // A combo box reads its current item as name; its caption comes through this relation.
    findChild<QLabel *>(QStringLiteral("Label1"))->setBuddy(m_spire);
    for (int n = 1; n <= 50; ++n)
        m_spire->addItem(QString::number(n));
    m_spire->setCurrentIndex(-1);

    forme::ligne(this, QStringLiteral("Line1"), Bleu, 120, 1920, 5400, 1920);

    for (size_t i = 0; i < std::size(RésultatsAffichés); ++i) {
        const RésultatAffiché &r = RésultatsAffichés[i];
        QLabel *e = forme::étiquette(this, QString::fromUtf8(r.nom), QString(), 3600, r.top, 795, 285);
        m_résultatsAffichés[i] = e;
        e->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        e->setLineWidth(1);
        e->setAlignment(Qt::AlignCenter);
        e->setAutoFillBackground(true);
        forme::colorerTexte(e, r.rouge ? Rouge : Bleu);
        // The accessible name stays the shown text, so that it follows the value.
        e->setAccessibleDescription(QStringLiteral("%1, %2").arg(légendeDeLigne(r.top), unitéDeLigne(r.top)));
    }

    struct Commande
    {
        const char *nom, *texte;
        int left, top, width, height;
        const char *infobulle, *image;
    };
    const Commande commandes[] = {
        {"Command1(0)", "&Nouveau", 5520, 120, 1095, 855, "Efface tout recommence", "nouveau.svg"},
        {"Command1(1)", "&Calculer !", 5520, 1075, 1095, 855, "Effectue le calul", "calculer.svg"},
        {"Command1(2)", "&Quitter", 5520, 5450, 1095, 855, "Quitte le programme", "quitter.svg"},
        {"Command1(3)", "Exemple 1", 5520, 2030, 1095, 375, "Fréquence: 438,5 Mhz", nullptr},
        {"Command1(4)", "Exemple 2", 5520, 2505, 1095, 375, "Fréquence: 2375 Mhz", nullptr},
        {"Command2", "Schéma &Général de l'antenne", 5520, 2980, 1095, 735,
         "Affiche le schéma général de l'antenne", nullptr},
        {"Command3", "Schéma de l'&Adaptation d'impédance", 5520, 3815, 1095, 735,
         "Affiche le schéma de l'adaptation d'impédance", nullptr},
        {"Command7", "Im&primer", 5520, 4650, 1095, 300, nullptr, nullptr},
        {"Command5", "&Informations", 5520, 5050, 1095, 300, nullptr, nullptr},
        {"Command6", "?", 5040, 4200, 255, 255, nullptr, nullptr},
        {"Command4", "?", 5040, 4560, 255, 255, nullptr, nullptr},
    };
    for (const Commande &c : commandes) {
        auto *b = new Bouton(QString::fromUtf8(c.texte), this);
        b->setObjectName(QString::fromUtf8(c.nom));
        b->setGeometry(rectTwips(c.left, c.top, c.width, c.height));
        if (c.infobulle)
            b->setToolTip(QString::fromUtf8(c.infobulle));
        if (c.image) {
            b->setIcon(QIcon(forme::image(QString::fromUtf8(c.image))));
            b->setIconSize(QSize(32, 32));
        }
        if (c.width == 255)
            b->setFont(forme::sansSerif(8.25, true));
    }
    // The two "?" buttons have no tooltip: say what they open.
    findChild<QPushButton *>(QStringLiteral("Command6"))
        ->setAccessibleDescription(QStringLiteral("Gain théorique en fonction du nombre de spires"));
    findChild<QPushButton *>(QStringLiteral("Command4"))
        ->setAccessibleDescription(QStringLiteral("Angle d'ouverture à -3 dB en fonction du nombre de spires"));

    for (int i = 0; i < 5; ++i) {
        m_command1[i] = findChild<QPushButton *>(QStringLiteral("Command1(%1)").arg(i));
        connect(m_command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    m_command1[1]->setDefault(true);
    m_command7 = findChild<QPushButton *>(QStringLiteral("Command7"));
    connect(m_command7, &QPushButton::clicked, this, &Torvel::Command7_Click);
    const std::pair<const char *, void (Torvel::*)()> fenêtres[] = {
        {"Command2", &Torvel::Command2_Click}, {"Command3", &Torvel::Command3_Click},
        {"Command4", &Torvel::Command4_Click}, {"Command5", &Torvel::Command5_Click},
        {"Command6", &Torvel::Command6_Click},
    };
    for (const auto &[nom, handler] : fenêtres)
        connect(findChild<QPushButton *>(QString::fromUtf8(nom)), &QPushButton::clicked, this, handler);

    // Tab order: the two "?" buttons, the inputs, then the button column from the bottom up.
    const char *const ordre[] = {"Command6",    "Command4",    "Saisie(0)",   "Spire",       "Saisie(1)",
                                 "Saisie(2)",   "Saisie(3)",   "Command7",    "Command5",    "Command1(4)",
                                 "Command1(3)", "Command3",    "Command2",    "Command1(2)", "Command1(1)",
                                 "Command1(0)"};
    QWidget *précédent = nullptr;
    for (const char *nom : ordre) {
        auto *w = findChild<QWidget *>(QString::fromUtf8(nom));
        if (précédent)
            setTabOrder(précédent, w);
        précédent = w;
    }
}

void Torvel::démarrer()
{
    show();
    m_saisie[0]->setText(QStringLiteral("1255"));
    m_saisie[1]->setText(QStringLiteral("50"));
    m_saisie[2]->setText(QStringLiteral("2"));
    m_saisie[3]->setText(QStringLiteral("8"));
    m_spire->setCurrentText(QStringLiteral("8"));
    m_saisie[0]->setFocus();
    activateWindow();
}

void Torvel::Saisie_Keypress(int, int &KeyAscii)
{
    // The decimal separator of the user's locale: the comma on a French system.
    const QString séparateur = QLocale().decimalPoint();
    const bool chiffre = KeyAscii >= '0' && KeyAscii <= '9';
    const bool virgule = séparateur.size() == 1 && KeyAscii == séparateur.at(0).unicode();
    if (!(chiffre || virgule || KeyAscii == 8))
        KeyAscii = 0;
}

Imprimante *Torvel::feuille()
{
    if (!m_imprimante)
        m_imprimante = new Imprimante(this);
    return m_imprimante;
}

QLabel *Torvel::résultatAffiché(const char *nom) const
{
    // Found by name among the twelve, not among the window's hundred children.
    for (size_t i = 0; i < std::size(RésultatsAffichés); ++i)
        if (std::strcmp(RésultatsAffichés[i].nom, nom) == 0)
            return m_résultatsAffichés[i];
    return nullptr;
}

void Torvel::afficher(const char *nom, double valeur, int décimales)
{
    const QString texte = localeSansGroupes().toString(valeur, 'f', décimales);
    résultatAffiché(nom)->setText(texte);
    feuille()->écrire(QString::fromUtf8(nom), texte);
}

bool Torvel::Calcul()
{
    Résultats &r = m_résultats;
    r.Pi = calc::Pi;

    QString cause;
    // Each use of an input is a fresh reading of its control.
    const auto lireTexte = [&](const QString &texte, const QString &nom) -> std::optional<double> {
        bool ok = false;
        const double v = QLocale().toDouble(texte, &ok);
        if (ok)
            return v;
        cause = texte.isEmpty() ? QStringLiteral("%1 est vide.").arg(majuscule(nom))
                                : QStringLiteral("%1 « %2 » n'est pas un nombre.").arg(majuscule(nom), texte);
        return std::nullopt;
    };
    const auto lire = [&](int i) { return lireTexte(m_saisie[i]->text(), QString::fromUtf8(NomsDesEntrées[i])); };
    const auto F = [&] { return lire(0); };
    const auto Z0 = [&] { return lire(1); };
    const auto d = [&] { return lire(2); };
    const auto D = [&] { return lire(3); };
    const auto N = [&] { return lireTexte(m_spire->currentText(), QStringLiteral("le nombre de spires")); };

    // Stores a result in its field and writes it to both windows; on failure, says which
    // result could not be computed from which inputs.
    const auto poser = [&](auto &champ, auto valeur, const char *nom, const char *libellé,
                           const char *dépendances, int décimales) {
        if (!valeur) {
            if (cause.isEmpty())
                cause = QStringLiteral("Impossible de calculer %1 : vérifiez %2.")
                            .arg(QString::fromUtf8(libellé), QString::fromUtf8(dépendances));
            return false;
        }
        champ = *valeur;
        afficher(nom, double(*champ), décimales);
        return true;
    };
    // A formula of one input, applied when that input could be read.
    const auto avec = [](std::optional<double> x, auto formule) -> decltype(formule(0.0)) {
        return x ? formule(*x) : std::nullopt;
    };
    const auto échouer = [&] {
        forme::message(this, QStringLiteral("Erreur !"),
                       QStringLiteral("Le calcul ne peut pas être effectué avec ces valeurs.\n%1").arg(cause));
        return false;
    };
    const char *const fréquence = "la fréquence de résonnance";

    if (!poser(r.FilPréconisé, avec(F(), calc::FilPréconisé), "FilPréconisé", "le diamètre du fil recommandé",
               fréquence, 1)
        || !poser(r.DiamSpire, avec(F(), calc::DiamSpire), "DiamSpire", "le diamètre d'une spire", fréquence, 1)
        || !poser(r.EcartSpires, avec(F(), calc::EcartSpires), "EcartSpires", "l'écartement entre les spires",
                  fréquence, 1)
        || !poser(r.DiamRéflec, avec(F(), calc::DiamRéflec), "DiamRéflec", "le diamètre minimum du réflecteur",
                  fréquence, 1)
        || !poser(r.Espace, avec(F(), calc::Espace), "Espace", "l'espace entre la première spire et le réflecteur",
                  fréquence, 1))
        return échouer();

    // The frequency is read twice: once for the circumference, once for the wavelength.
    std::optional<double> zAnt;
    if (const auto f1 = F())
        if (const auto f2 = F())
            zAnt = calc::ImpédAnt(*f1, *f2, r.Pi);
    if (!poser(r.ImpédAnt, zAnt, "ImpédAnt", "l'impédance de l'antenne", fréquence, 1)
        || !poser(r.Gain, avec(N(), calc::Gain), "Gain", "le gain de l'antenne", "le nombre de spires", 1)
        || !poser(r.Angle, avec(N(), calc::Angle), "Angle", "l'angle du lobe de rayonnement", "le nombre de spires", 1))
        return échouer();

    std::optional<double> longueur;
    if (const auto f1 = F())
        if (const auto n = N())
            if (const auto f2 = F())
                longueur = calc::LongTotalAnt(*f1, *n, *f2);
    if (!poser(r.LongTotalAnt, longueur, "LongTotalAnt", "la longueur totale de l'antenne",
               "la fréquence de résonnance et le nombre de spires", 1)
        || !poser(r.LongAdapt, avec(F(), calc::LongAdapt), "LongAdapt", "la longueur de l'adaptation", fréquence, 1))
        return échouer();

    // The antenna impedance as displayed, rounded to one decimal, then the cable's.
    std::optional<double> zAdapt;
    if (const auto zs = lireTexte(résultatAffiché("ImpédAnt")->text(),
                                  QStringLiteral("l'impédance de l'antenne")))
        if (const auto z0 = Z0())
            zAdapt = calc::ImpédAdapt(*zs, *z0);
    if (!poser(r.ImpédAdapt, zAdapt, "ImpédAdapt", "l'impédance du quart d'onde d'adaptation",
               "l'impédance du câble coaxial", 2))
        return échouer();

    std::optional<float> zLigne;
    if (const auto tube = D())
        if (const auto fil = d())
            zLigne = calc::ImpédLignCoax(*tube, *fil);
    if (!poser(r.ImpédLignCoax, zLigne, "ImpédLignCoax", "l'impédance de la ligne coaxiale d'adaptation",
               "le diamètre du fil et le diamètre intérieur du tube", 2))
        return échouer();

    Imprimante *f = feuille();
    f->écrire(QStringLiteral("Label36"), m_saisie[0]->text());
    f->écrire(QStringLiteral("Label37"), m_spire->currentText());
    f->écrire(QStringLiteral("Label38"), m_saisie[1]->text());
    f->écrire(QStringLiteral("Label39"), m_saisie[2]->text());
    f->écrire(QStringLiteral("Label40"), m_saisie[3]->text());

    m_saisie[0]->setEnabled(false);
    m_spire->setEnabled(false);
    m_saisie[1]->setEnabled(false);
    m_saisie[2]->setEnabled(false);
    m_saisie[3]->setEnabled(false);
    return true;
}

bool Torvel::vérifierEntrées()
{
    const auto erreur = [this](const QString &titre, const QString &texte) {
        forme::message(this, titre, texte);
        return false;
    };
    for (Saisie *s : m_saisie)
        if (s->text().isEmpty())
            return erreur(QStringLiteral("Erreur !"),
                          QStringLiteral("Vous devez entrer des valeurs pour pouvoir effectuer le calcul !"));

    // A lone separator or several of them pass the key filter but are not numbers.
    std::array<double, 4> v{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = QLocale().toDouble(m_saisie[i]->text(), &ok);
        if (!ok) {
            forme::message(this, QStringLiteral("Erreur !"),
                           QStringLiteral("La valeur « %1 » n'est pas un nombre : corrigez %2 "
                                          "et cliquez sur le bouton Calculer.")
                               .arg(m_saisie[i]->text(), QString::fromUtf8(NomsDesEntrées[i])));
            m_saisie[i]->setFocus();
            return false;
        }
    }
    for (double x : v)
        if (x == 0)
            return erreur(QStringLiteral("Erreur !"), QStringLiteral("La valeur ne doit pas être égale à zéro !"));

    const auto diamètresIncorrects = [this](const QString &texte) {
        forme::message(this, QStringLiteral("Valeurs incorrectes !"), texte);
        m_saisie[2]->setText(QString());
        m_saisie[3]->setText(QString());
        // Locked by a print that skipped these checks: "&Nouveau" is what unlocks them.
        if (m_saisie[2]->isEnabled())
            m_saisie[2]->setFocus();
        else
            m_command1[0]->setFocus();
        return false;
    };
    if (v[3] == v[2])
        return diamètresIncorrects(QStringLiteral(
            "La valeur du diamètre du fil de l'hélice et la valeur du diamètre intérieur du tube sont "
            "identiques ! Corrigez et cliquez sur le boutton Calculer."));
    if (v[2] > v[3])
        return diamètresIncorrects(QStringLiteral(
            "Le diamètre intérieur du tube est inférieur au diamètre du fil de l'hélice ! Corrigez et "
            "cliquez sur le boutton Calculer."));
    return true;
}

void Torvel::Command1_Click(int Index)
{
    switch (Index) {
    case 0: // New
        for (Saisie *s : m_saisie)
            s->setText(QString());
        m_saisie[0]->setEnabled(true);
        m_spire->setEnabled(true);
        m_saisie[1]->setEnabled(true);
        m_saisie[2]->setEnabled(true);
        m_saisie[3]->setEnabled(true);
        for (QLabel *e : m_résultatsAffichés)
            e->setText(QString());
        m_spire->setCurrentText(QStringLiteral("2"));
        m_saisie[0]->setFocus();
        break;
    case 1: // Calculate
        if (vérifierEntrées())
            Calcul();
        break;
    case 2: // Quit
        if (demanderFin())
            QCoreApplication::exit(0);
        break;
    case 3: // Example 1
    case 4: { // Example 2
        const bool premier = Index == 3;
        const QLocale l = localeSansGroupes();
        m_saisie[0]->setText(premier ? l.toString(438.5) : l.toString(2375));
        m_saisie[1]->setText(l.toString(premier ? 75 : 50));
        m_saisie[2]->setText(l.toString(premier ? 6 : 2));
        m_saisie[3]->setText(l.toString(premier ? 32 : 8));
        m_spire->setCurrentText(premier ? QStringLiteral("10") : QStringLiteral("30"));
        Calcul();
        break;
    }
    default:
        break;
    }
}

void Torvel::Command2_Click()
{
    Illustration(Illustration::Sorte::SchémaGénéral, this).exec();
}

void Torvel::Command3_Click()
{
    Illustration(Illustration::Sorte::SchémaAdaptation, this).exec();
}

void Torvel::Command4_Click()
{
    Illustration(Illustration::Sorte::InfoAngle, this).exec();
}

void Torvel::Command5_Click()
{
    Informations(this).exec();
}

void Torvel::Command6_Click()
{
    Illustration(Illustration::Sorte::InfoGain, this).exec();
}

void Torvel::Command7_Click()
{
    if (!forme::confirmerImpression(this))
        return;
    if (!Calcul())
        return;
    // One page on the default printer, the sheet at its own size (6300 × 7110 twips, that is
    // 4.375 × 4.9375 inches) in the top left corner inside the printer's margins. A failure is
    // told by impression::imprimer; both windows stay as the calculation left them.
    impression::imprimer(feuille(), QStringLiteral("Calculs de cotes pour antennes Hélice"), this);
}

bool Torvel::demanderFin()
{
    return forme::message(this, QStringLiteral("Fin du programme"),
                          QStringLiteral("Etes-vous sûr de vouloir quitter le programme ?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void Torvel::reject()
{
    // Escape is the access to "Exemple 2", never a way to close the window.
    m_command1[4]->click();
}

void Torvel::closeEvent(QCloseEvent *e)
{
    // The close box asks first, so that a stray click loses no results.
    if (demanderFin()) {
        e->accept();
        QCoreApplication::exit(0);
    } else {
        e->ignore();
    }
}
