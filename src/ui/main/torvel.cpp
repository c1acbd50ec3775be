// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/torvel.h"

#include "calc/formules.h"
#include "resources/images.h"
#include "ui/common/acces.h"
#include "ui/common/bouton.h"
#include "ui/common/commandes.h"
#include "ui/common/couleurs.h"
#include "ui/common/geometrie.h"
#include "ui/common/lignes.h"
#include "ui/common/messages.h"
#include "ui/common/placement.h"
#include "ui/common/polices.h"
#include "ui/common/remarque.h"
#include "ui/common/traductions.h"
#include "ui/main/saisie.h"
#include "ui/main/spire.h"
#include "ui/windows/illustration.h"
#include "ui/windows/imprimante.h"
#include "ui/windows/imprimerpage.h"
#include "ui/windows/informations.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLocale>

using forme::px;
using forme::rectTwips;

namespace {

// The four boxes, Saisie(0) to Saisie(3).
struct Boite
{
    int maxLength;
    const char *infobulle;
};
constexpr Boite Boites[] = {
    {7, "Tapez ici la fréquence centrale pour le calcul"},
    {5, "En général l'impédance est de 50 ou 75 ohms"},
    {4, "Diamètre du fil utilisé pour la réalisation de l'hélice"},
    {4, "Diamètre du tube dans lequel passera le fil de l'hélice"},
};
static_assert(std::size(Boites) == Torvel::NombreDeSaisies);

// How each input is named in a message, in the order of calc::Entree.
const char *const NomsDesEntrees[]
    = {"la fréquence de résonnance", "l'impédance du câble coaxial", "le diamètre du fil de l'hélice",
       "le diamètre intérieur du tube", "le nombre de spires"};

// How a failed result is named in a message, and what to check, in the order of calculation.
struct Explication
{
    const char *libelle, *dependances;
};
constexpr const char *Frequence = "la fréquence de résonnance";
constexpr Explication Explications[] = {
    {"le diamètre du fil recommandé", Frequence},
    {"le diamètre d'une spire", Frequence},
    {"l'écartement entre les spires", Frequence},
    {"le diamètre minimum du réflecteur", Frequence},
    {"l'espace entre la première spire et le réflecteur", Frequence},
    {"l'impédance de l'antenne", Frequence},
    {"le gain de l'antenne", "le nombre de spires"},
    {"l'angle du lobe de rayonnement", "le nombre de spires"},
    {"la longueur totale de l'antenne", "la fréquence de résonnance et le nombre de spires"},
    {"la longueur de l'adaptation", Frequence},
    {"l'impédance du quart d'onde d'adaptation", "l'impédance du câble coaxial"},
    {"l'impédance de la ligne coaxiale d'adaptation", "le diamètre du fil et le diamètre intérieur du tube"},
};
static_assert(std::size(Explications) == calc::NombreDeResultats);

// The inputs of "Exemple 1" and "Exemple 2".
struct Exemple
{
    double frequence;
    int decimales, impedance, fil, tube;
    const char *spires;
};
constexpr Exemple Exemples[] = {{438.5, 1, 75, 6, 32, "10"}, {2375, 0, 50, 2, 8, "30"}};
static_assert(std::size(Exemples) == Torvel::Exemple2 - Torvel::Exemple1 + 1);

// What a screen reader says of the input or result of a row: the parts of its caption,
// without the final colon, and its unit.
QString legendeDeLigne(const lignes::Ligne &ligne)
{
    QStringList parties;
    for (const lignes::Etiquette &l : ligne.legende)
        if (l.nom)
            parties << QString::fromUtf8(l.texte);
    QString texte = parties.join(QLatin1Char(' '));
    if (texte.endsWith(QLatin1Char(':')))
        texte.chop(1);
    return texte.trimmed();
}

QString uniteDeLigne(const lignes::Ligne &ligne)
{
    return QString::fromUtf8(ligne.unite.texte);
}

// What a box takes, said when it refuses a key or a paste: "chiffres et virgule" under a
// French locale, as the key filter lets them through.
QString ceQuePrendLaBoite(int longueurMax)
{
    const QString separateur = QLocale().decimalPoint();
    const QString admis = separateur.size() != 1              ? QStringLiteral("chiffres")
                          : separateur == QStringLiteral(",") ? QStringLiteral("chiffres et virgule")
                          : separateur == QStringLiteral(".") ? QStringLiteral("chiffres et point")
                                                              : QStringLiteral("chiffres et « %1 »").arg(separateur);
    return QStringLiteral("Refusé : %1 seulement, %2 caractères au plus.").arg(admis).arg(longueurMax);
}

QString majuscule(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

} // namespace

Torvel::Torvel(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    construire();
}

Torvel::~Torvel() = default;

void Torvel::construire()
{
    preparerFenetre();
    construireLegendes();
    construireSaisies();
    construireSpire();
    forme::ligne(this, QStringLiteral("Line1"), forme::Bleu, 120, 1920, 5400, 1920);
    construireResultats();
    construireBoutons();
    decrireBoutons();
    relierCommandes();
    ordonnerTabulation();
    m_annonce = new Annonce(this);
    m_remarque = new Remarque(this);
    forme::ajusterPolices(this);
    forme::centrer(this);
    forme::refuserAgrandissement(this);
}

void Torvel::preparerFenetre()
{
    // The first window with Qt's own texts (its boxes' context menus, its questions, the
    // windows it opens): the welcome window before it has none, and does not wait for them.
    forme::installerTraductions();
    setObjectName(QStringLiteral("Torvel"));
    // A window, not a dialog: coming back to it from a message or a picture, a screen reader
    // says where the focus is instead of reading every caption again.
    acces::exposer(staticMetaObject, QAccessible::Window);
    setWindowTitle(QStringLiteral("Calculs de cotes pour antennes Hélice"));
    setWindowIcon(ressources::iconeDuProgramme());
    setFont(forme::sansSerif());
    setSizeGripEnabled(false);
    resize(px(6690), px(6360));
    // Smaller, it would hide results and commands: it grows, never shrinks below them. Not on
    // Wayland: there a maximised window must take the size the compositor gives, however small
    // the output (a larger minimum ends the program with a protocol error).
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        setMinimumSize(size());
}

void Torvel::construireLegendes()
{
    for (const lignes::Ligne &ligne : lignes::Lignes)
        lignes::pourChaqueEtiquette(ligne, [&](const lignes::Etiquette &l) {
            QLabel *e
                = forme::etiquette(this, QString::fromUtf8(l.nom), QString::fromUtf8(l.texte), l.principale.gauche,
                                   ligne.haut, l.principale.largeur, forme::HauteurEtiquette);
            e->setAutoFillBackground(true);
            if (l.rouge)
                forme::colorerSurFondClair(e, forme::Rouge);
        });
}

void Torvel::construireSaisies()
{
    for (int i = 0; i < NombreDeSaisies; ++i) {
        auto *s = new Saisie(i, Boites[i].maxLength, &Torvel::Saisie_Keypress, this);
        s->setObjectName(QStringLiteral("Saisie(%1)").arg(i));
        const lignes::Ligne &ligne = lignes::de(calc::Entree(i));
        s->setGeometry(rectTwips(3600, ligne.haut, 800, lignes::HauteurValeur));
        s->setAlignment(Qt::AlignCenter);
        s->setToolTip(QString::fromUtf8(Boites[i].infobulle));
        s->setAccessibleName(legendeDeLigne(ligne));
        s->setAccessibleDescription(QStringLiteral("En %1. %2").arg(uniteDeLigne(ligne), s->toolTip()));
        m_saisie[i] = s;
        // Seen beside the box and heard, the focus left where it is.
        connect(s, &Saisie::refuse, this, [this, s, longueur = Boites[i].maxLength] {
            const QString texte = ceQuePrendLaBoite(longueur);
            m_remarque->montrer(s, texte);
            m_annonce->dire(texte);
        });
    }
}

void Torvel::construireSpire()
{
    m_spire = new Spire(this);
    m_spire->setObjectName(QStringLiteral("Spire"));
    m_spire->setGeometry(rectTwips(3600, lignes::de(calc::Entree::N).haut, 800, 315));
    m_spire->setToolTip(QStringLiteral("Choisissez le nombre de spires"));
    // A combo box reads its current item as name; its caption comes through this relation.
    findChild<QLabel *>(QStringLiteral("Label1"))->setBuddy(m_spire);
    for (int n = 1; n <= 50; ++n)
        m_spire->addItem(QString::number(n));
    m_spire->setCurrentIndex(-1);
}

void Torvel::construireResultats()
{
    for (int i = 0; i < calc::NombreDeResultats; ++i) {
        const lignes::Ligne &r = lignes::de(calc::Resultat(i));
        QLabel *e
            = forme::etiquette(this, QString::fromUtf8(r.valeur), QString(), 3600, r.haut, 795, lignes::HauteurValeur);
        m_resultatsAffiches[i] = e;
        e->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        e->setLineWidth(1);
        e->setAlignment(Qt::AlignCenter);
        forme::colorerSurFondClair(e, r.rouge ? forme::Rouge : forme::Bleu);
        // The accessible name is the value's spoken form, written with it (acces::afficher).
        e->setAccessibleDescription(QStringLiteral("%1, %2").arg(legendeDeLigne(r), uniteDeLigne(r)));
    }
    // What the builder of the matching section must know before he cuts it: the length is a
    // quarter wave in a polyethylene-filled line, while the drawing and ImpédLignCoax are an
    // air line's. The figures shown stay as they are.
    m_resultatsAffiches[int(calc::Resultat::LongAdapt)]->setToolTip(
        QStringLiteral("Quart d'onde dans une ligne remplie de polyéthylène (coefficient de vélocité 0,66).\n"
                       "Pour une ligne à air, comme sur le schéma : λ/4 = 7495/F cm (F en MHz).\n"
                       "Le gain affiché est l'estimation classique : une simulation NEC-2 le donne de 2,8 à "
                       "4,7 dB plus bas."));
}

void Torvel::construireBoutons()
{
    struct Commande
    {
        const char *nom, *texte;
        int left, top, width, height;
        const char *infobulle, *image;
        bool gras = false; // the caption in bold: the two "?" buttons
    };
    const Commande commandes[] = {
        {"Command1(0)", "&Nouveau", 5520, 120, 1095, 855, "Efface tout recommence", "nouveau.svg"},
        {"Command1(1)", "&Calculer !", 5520, 1075, 1095, 855, "Effectue le calul", "calculer.svg"},
        {"Command1(2)", "&Quitter", 5520, 5450, 1095, 855, "Quitte le programme", "quitter.svg"},
        {"Command1(3)", "Exemple 1", 5520, 2030, 1095, 375, "Fréquence: 438,5 Mhz", nullptr},
        {"Command1(4)", "Exemple 2", 5520, 2505, 1095, 375, "Fréquence: 2375 Mhz", nullptr},
        {"Command2", "Schéma &Général de l'antenne", 5520, 2980, 1095, 735, "Affiche le schéma général de l'antenne",
         nullptr},
        {"Command3", "Schéma de l'&Adaptation d'impédance", 5520, 3815, 1095, 735,
         "Affiche le schéma de l'adaptation d'impédance", nullptr},
        {"Command7", "Im&primer", 5520, 4650, 1095, 300, nullptr, nullptr},
        {"Command5", "&Informations", 5520, 5050, 1095, 300, nullptr, nullptr},
        {"Command6", "?", 5040, 4200, 255, 255, nullptr, nullptr, true},
        {"Command4", "?", 5040, 4560, 255, 255, nullptr, nullptr, true},
    };
    for (const Commande &c : commandes) {
        auto *b = new Bouton(QString::fromUtf8(c.texte), this);
        b->setObjectName(QString::fromUtf8(c.nom));
        b->setGeometry(rectTwips(c.left, c.top, c.width, c.height));
        if (c.infobulle)
            b->setToolTip(QString::fromUtf8(c.infobulle));
        if (c.image) {
            b->setIcon(QIcon(ressources::image(QString::fromUtf8(c.image))));
            b->setIconSize(QSize(32, 32));
        }
        if (c.gras)
            b->setFont(forme::sansSerif(forme::TailleOrdinaire, true));
    }
}

void Torvel::decrireBoutons()
{
    // The two "?" buttons keep their caption on the screen; to a screen reader they are named by
    // the chart they open.
    findChild<QPushButton *>(QStringLiteral("Command6"))
        ->setAccessibleName(QStringLiteral("Gain théorique en fonction du nombre de spires"));
    findChild<QPushButton *>(QStringLiteral("Command4"))
        ->setAccessibleName(QStringLiteral("Angle d'ouverture à -3 dB en fonction du nombre de spires"));
    findChild<QPushButton *>(QStringLiteral("Command7"))
        ->setAccessibleDescription(QStringLiteral("Imprime la feuille des résultats du calcul"));
    // Each example is heard with its whole antenna, not only the frequency of its tooltip.
    for (int i = Exemple1; i <= Exemple2; ++i) {
        const Exemple &x = Exemples[i - Exemple1];
        findChild<QPushButton *>(QStringLiteral("Command1(%1)").arg(i))
            ->setAccessibleDescription(acces::prononcable(
                QStringLiteral("Calcule l'antenne de %1 mégahertz, %2 spires, câble de %3 ohms, fil de %4 millimètres, "
                               "tube de %5 millimètres.")
                    .arg(texteDuNombre(x.frequence, x.decimales), QString::fromUtf8(x.spires))
                    .arg(x.impedance)
                    .arg(x.fil)
                    .arg(x.tube)));
    }
}

void Torvel::relierCommandes()
{
    // No command starts while another is pending, open in a modal window or asking.
    m_commandes = new Commandes(this);
    for (int i = 0; i < NombreDeCommand1; ++i) {
        m_command1[i] = findChild<QPushButton *>(QStringLiteral("Command1(%1)").arg(i));
        m_commandes->relier(m_command1[i], [this, i] { Command1_Click(i); });
    }
    m_command1[Calculer]->setDefault(true);
    const std::pair<const char *, void (Torvel::*)()> commandesSimples[] = {
        {"Command2", &Torvel::Command2_Click}, {"Command3", &Torvel::Command3_Click},
        {"Command4", &Torvel::Command4_Click}, {"Command5", &Torvel::Command5_Click},
        {"Command6", &Torvel::Command6_Click}, {"Command7", &Torvel::Command7_Click},
    };
    for (const auto &[nom, handler] : commandesSimples)
        m_commandes->relier(findChild<QPushButton *>(QString::fromUtf8(nom)), [this, handler] { (this->*handler)(); });
}

void Torvel::ordonnerTabulation()
{
    // The two "?" buttons, the inputs, then the button column from the bottom up.
    const char *const ordre[] = {"Command6",  "Command4",    "Saisie(0)",   "Spire",       "Saisie(1)",   "Saisie(2)",
                                 "Saisie(3)", "Command7",    "Command5",    "Command1(4)", "Command1(3)", "Command3",
                                 "Command2",  "Command1(2)", "Command1(1)", "Command1(0)"};
    QWidget *precedent = nullptr;
    for (const char *nom : ordre) {
        auto *w = findChild<QWidget *>(QString::fromUtf8(nom));
        if (precedent)
            setTabOrder(precedent, w);
        precedent = w;
    }
}

void Torvel::annoncerResultats()
{
    // In the window's order, each with its caption and unit, as a sighted user reads them.
    QStringList phrases{QStringLiteral("Calcul effectué.")};
    for (int i = 0; i < calc::NombreDeResultats; ++i) {
        const lignes::Ligne &r = lignes::de(calc::Resultat(i));
        phrases
            << QStringLiteral("%1 : %2 %3.").arg(legendeDeLigne(r), m_resultatsAffiches[i]->text(), uniteDeLigne(r));
    }
    m_annonce->dire(phrases.join(QLatin1Char(' ')));
}

std::unique_ptr<QWidget> ouvrirTorvel()
{
    auto torvel = std::make_unique<Torvel>();
    torvel->demarrer();
    return torvel;
}

void Torvel::demarrer()
{
    show();
    saisie(calc::Entree::F)->setText(QStringLiteral("1255"));
    saisie(calc::Entree::Z0)->setText(QStringLiteral("50"));
    saisie(calc::Entree::d)->setText(QStringLiteral("2"));
    saisie(calc::Entree::D)->setText(QStringLiteral("8"));
    m_spire->setCurrentText(QStringLiteral("8"));
    donnerLaMain(saisie(calc::Entree::F));
    activateWindow();
}

void Torvel::Saisie_Keypress(int, int &KeyAscii)
{
    // The decimal separator of the user's locale: the comma on a French system.
    const QString separateur = QLocale().decimalPoint();
    const bool chiffre = KeyAscii >= '0' && KeyAscii <= '9';
    const bool virgule = separateur.size() == 1 && KeyAscii == separateur.at(0).unicode();
    if (!(chiffre || virgule || KeyAscii == 8))
        KeyAscii = 0;
}

void Torvel::deverrouiller()
{
    // The order in which Calcul locks them.
    saisie(calc::Entree::F)->setEnabled(true);
    m_spire->setEnabled(true);
    saisie(calc::Entree::Z0)->setEnabled(true);
    saisie(calc::Entree::d)->setEnabled(true);
    saisie(calc::Entree::D)->setEnabled(true);
}

void Torvel::donnerLaMain(Saisie *s)
{
    // What the user types then replaces the text, as after Tab.
    s->setFocus();
    s->selectAll();
}

Imprimante *Torvel::feuille()
{
    if (!m_imprimante)
        m_imprimante = new Imprimante(this);
    return m_imprimante;
}

QString Torvel::texteLu(const calc::Lecture &lecture) const
{
    if (const auto *e = std::get_if<calc::Entree>(&lecture))
        return *e == calc::Entree::N ? m_spire->currentText() : saisie(*e)->text();
    return QString::fromStdString(std::get<std::string>(lecture));
}

bool Torvel::Calcul()
{
    // Each use of an input is a fresh reading of its control.
    const auto lire = [&](const calc::Lecture &lecture) { return nombreDecimal(texteLu(lecture)); };
    const auto ecrire = [&](calc::Resultat r, double valeur, int decimales) {
        const QString texte = texteDuNombre(valeur, decimales);
        acces::afficher(m_resultatsAffiches[int(r)], texte);
        feuille()->ecrire(r, texte);
        return texte.toStdString();
    };
    if (const std::optional<calc::Echec> echec = calc::Calcul(m_resultats, lire, ecrire)) {
        // Which result could not be computed, and from what.
        QString cause;
        if (const auto &illisible = echec->illisible) {
            const auto *e = std::get_if<calc::Entree>(&*illisible);
            const QString nom = majuscule(e ? QString::fromUtf8(NomsDesEntrees[int(*e)])
                                            : QStringLiteral("l'impédance de l'antenne"));
            const QString texte = texteLu(*illisible);
            cause = texte.isEmpty() ? QStringLiteral("%1 est vide.").arg(nom)
                                    : QStringLiteral("%1 « %2 » n'est pas un nombre.").arg(nom, texte);
        } else {
            const Explication &x = Explications[int(echec->resultat)];
            cause = QStringLiteral("Impossible de calculer %1 : vérifiez %2.")
                        .arg(QString::fromUtf8(x.libelle), QString::fromUtf8(x.dependances));
        }
        forme::message(this, QStringLiteral("Erreur !"),
                       QStringLiteral("Le calcul ne peut pas être effectué avec ces valeurs.\n%1").arg(cause));
        return false;
    }

    Imprimante *f = feuille();
    for (const calc::Entree e : lignes::EntreesDesLignes)
        f->ecrire(e, texteLu(e));

    saisie(calc::Entree::F)->setEnabled(false);
    m_spire->setEnabled(false);
    saisie(calc::Entree::Z0)->setEnabled(false);
    saisie(calc::Entree::d)->setEnabled(false);
    saisie(calc::Entree::D)->setEnabled(false);
    // Disabling the box that had the focus moved it along the tab order onto "Imprimer": Enter
    // must calculate again, as on the default button.
    m_command1[Calculer]->setFocus();
    return true;
}

bool Torvel::verifierEntrees()
{
    const auto erreur = [this](const QString &titre, const QString &texte) {
        forme::message(this, titre, texte);
        return false;
    };
    for (Saisie *s : m_saisie)
        if (s->text().isEmpty())
            return erreur(QStringLiteral("Erreur !"),
                          QStringLiteral("Vous devez entrer des valeurs pour pouvoir effectuer le calcul !"));

    // A lone separator or several of them pass the key filter but are not numbers; nor is
    // a sign or an exponent that a program's write left in a box.
    std::array<double, NombreDeSaisies> v{};
    for (int i = 0; i < NombreDeSaisies; ++i) {
        const auto nombre = nombreDecimal(m_saisie[i]->text());
        v[i] = nombre.value_or(0);
        if (!nombre) {
            forme::message(this, QStringLiteral("Erreur !"),
                           QStringLiteral("La valeur « %1 » n'est pas un nombre : corrigez %2 "
                                          "et cliquez sur le bouton Calculer.")
                               .arg(m_saisie[i]->text(), QString::fromUtf8(NomsDesEntrees[i])));
            donnerLaMain(m_saisie[i]);
            return false;
        }
    }
    for (double x : v)
        if (x == 0)
            return erreur(QStringLiteral("Erreur !"), QStringLiteral("La valeur ne doit pas être égale à zéro !"));

    const auto diametresIncorrects = [this](const QString &texte) {
        forme::message(this, QStringLiteral("Valeurs incorrectes !"), texte);
        // Locked by a print that skipped these checks, the emptied boxes are unlocked too:
        // the user corrects them at once.
        deverrouiller();
        // The focus first, as for New.
        saisie(calc::Entree::d)->setFocus();
        saisie(calc::Entree::d)->setText(QString());
        saisie(calc::Entree::D)->setText(QString());
        donnerLaMain(saisie(calc::Entree::d));
        return false;
    };
    const double fil = v[int(calc::Entree::d)], tube = v[int(calc::Entree::D)];
    if (tube == fil)
        return diametresIncorrects(
            QStringLiteral("La valeur du diamètre du fil de l'hélice et la valeur du diamètre intérieur du tube sont "
                           "identiques ! Corrigez et cliquez sur le boutton Calculer."));
    if (fil > tube)
        return diametresIncorrects(
            QStringLiteral("Le diamètre intérieur du tube est inférieur au diamètre du fil de l'hélice ! Corrigez et "
                           "cliquez sur le boutton Calculer."));
    return true;
}

void Torvel::Command1_Click(int Index)
{
    switch (Index) {
    case Nouveau:
        deverrouiller();
        // The focus before the texts change: a box whose text changes while Orca's attention
        // is on its window, or on nothing, becomes Orca's focus without a word, and the real
        // focus that follows is then not said.
        saisie(calc::Entree::F)->setFocus();
        for (Saisie *s : m_saisie)
            s->setText(QString());
        for (QLabel *e : m_resultatsAffiches)
            acces::afficher(e, QString());
        m_spire->setCurrentText(QStringLiteral("2"));
        donnerLaMain(saisie(calc::Entree::F));
        m_annonce->dire(QStringLiteral("Entrées et résultats effacés, nombre de spires 2."));
        break;
    case Calculer:
        if (verifierEntrees() && Calcul())
            annoncerResultats();
        break;
    case Quitter:
        if (demanderFin())
            QCoreApplication::exit(0);
        break;
    case Exemple1:
    case Exemple2: {
        const Exemple &x = Exemples[Index - Exemple1];
        saisie(calc::Entree::F)->setText(texteDuNombre(x.frequence, x.decimales));
        saisie(calc::Entree::Z0)->setText(texteDuNombre(x.impedance, 0));
        saisie(calc::Entree::d)->setText(texteDuNombre(x.fil, 0));
        saisie(calc::Entree::D)->setText(texteDuNombre(x.tube, 0));
        m_spire->setCurrentText(QString::fromUtf8(x.spires));
        if (Calcul())
            annoncerResultats();
        break;
    }
    default:
        break;
    }
}

void Torvel::Command2_Click()
{
    Illustration(Illustration::Sorte::SchemaGeneral, this).exec();
}

void Torvel::Command3_Click()
{
    Illustration(Illustration::Sorte::SchemaAdaptation, this).exec();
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
    // told by imprimerPage; both windows stay as the calculation left them.
    imprimerPage(feuille(), QStringLiteral("Calculs de cotes pour antennes Hélice"), this);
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
    m_command1[Exemple2]->click();
}

void Torvel::closeEvent(QCloseEvent *e)
{
    // The close box asks first, so that a stray click loses no results; it is a command
    // like the others, refused while one is pending.
    e->ignore();
    m_commandes->executer([this, e] {
        if (demanderFin()) {
            e->accept();
            QCoreApplication::exit(0);
        }
    });
}
