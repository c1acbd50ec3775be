// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exemples.h"
#include "fenetre.h"
#include "print/impression.h"
#include "ui/common/geometrie.h"
#include "ui/common/polices.h"
#include "ui/main/torvel.h"
#include "ui/windows/imprimante.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <bit>

using namespace fenetre;

namespace {

// The order is that of the values F, N, Z0, d, D which remplir takes, with the list of turns
// second and not last. activees, copiesDesEntrees and the lists of typed texts all follow it, so a
// change here must be made in each of them.
const QStringList Entrees = {"Saisie(0)", "Spire", "Saisie(1)", "Saisie(2)", "Saisie(3)"};

// Label36 to Label40 of the sheet receive the inputs in the order F, N, Z0, d, D, so the returned
// list can be compared directly with the one given to remplir.
QStringList copiesDesEntrees(const Imprimante &f)
{
    QStringList l;
    for (int i = 36; i <= 40; ++i)
        l << texte(f, QStringLiteral("Label%1").arg(i));
    return l;
}

// Gives one flag for each name in Entrees, in that order. The window must hold a widget under each
// of these names, since the pointer found is used at once.
QList<bool> activees(const Torvel &t)
{
    QList<bool> l;
    for (const QString &n : Entrees)
        l << t.findChild<QWidget *>(n)->isEnabled();
    return l;
}

// Where the window's keyboard focus is (the window need not be active right after a box closed).
QString focus(const QWidget &fenetre)
{
    // A window remembers which of its children last took the focus even while it is inactive, when
    // QApplication::focusWidget() would give null. The placeholder text lets a comparison fail
    // with a readable message when no child has had the focus.
    return fenetre.focusWidget() ? fenetre.focusWidget()->objectName() : QStringLiteral("(aucun)");
}

// Whole lists are compared, so that one input left in the wrong state fails the test and the
// failing position tells which. Each has one flag per name in Entrees.
const QList<bool> Verrouillees{false, false, false, false, false};
const QList<bool> Libres{true, true, true, true, true};

// How a message names each box, Saisie(0) to Saisie(3): the words of its caption that no
// other box's name holds ("diamètre" is in both the wire's and the tube's).
const char *const NomsDesBoites[] = {"fréquence", "impédance du câble", "fil de l'hélice", "intérieur du tube"};

// Whether `texte` names the box `boite` and no other box.
QString nommeLaBoite(const QString &texte, int boite)
{
    // The test is true in two cases: the box's own words are missing, or another box's words are
    // present. With boite 0 and a text holding both "fréquence" and "fil de l'hélice", i = 0
    // passes and i = 2 returns "nomme aussi". An empty return means the text names the right box
    // alone, so callers test isEmpty() and print the returned text otherwise.
    for (int i = 0; i < 4; ++i)
        if (texte.contains(QString::fromUtf8(NomsDesBoites[i])) != (i == boite))
            return QStringLiteral("« %1 » %2 « %3 »")
                .arg(texte, i == boite ? QStringLiteral("ne nomme pas") : QStringLiteral("nomme aussi"),
                     QString::fromUtf8(NomsDesBoites[i]));
    return {};
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, initTestCase first, and calls
// a slot named like a test plus "_data" beforehand to fill that test's rows. Tests that need a
// window build their own on the stack, so what can pass from one to the next is process-wide: the
// fonts, the default locale and the clipboard.
class TestMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    // The window as it is created.
    void disposition_data();
    void disposition();
    void ordreDeTabulation();
    void listeDesSpires();
    void listeSansPiege_data();
    void listeSansPiege();
    void fenetreSansAgrandissement();
    void roueDesSpires_data();
    void roueDesSpires();

    // The calculation.
    void calcul_data();
    void calcul();
    void calculDeuxFois();
    void calculEchoue_data();
    void calculEchoue();
    void feuille();
    void dispositionFeuille_data();
    void dispositionFeuille();

    // Typing.
    void filtre_data();
    void filtre();
    void frappe();
    void refusSignale_data();
    void refusSignale();
    void longueurs_data();
    void longueurs();
    void locales_data();
    void locales();

    // Commands.
    void calculer_data();
    void calculer();
    void calculerVerrouille();
    void frappeSurLeTexte_data();
    void frappeSurLeTexte();
    void nouveau();
    void exemples();
    void quitter();
    void clavier();
    void caseDeFermeture();
};

void TestMain::initTestCase()
{
    // The fonts come before any window because disposition measures captions against the widths of
    // their labels, and feuille examines the ink of the rendered text.
    forme::installerPolices();
    // The tests type and expect texts such as "438,5". Under a locale with another decimal
    // separator they would fail one by one with confusing messages; a failure here makes Qt Test
    // run none of them.
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
}

// Each row's name is the object name of a control, and disposition looks the control up by it.
// Renaming a row therefore changes which control is checked. Positions are in twips, 15 to the
// pixel.
void TestMain::disposition_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("infobulle");
    QTest::addColumn<QColor>("couleur"); // invalid: the palette's own
    QTest::addColumn<int>("alignement"); // horizontal alignment, 0: not checked

    // Red darkened from 255, 0, 0 to keep 4.5:1 on the light ground it stands on.
    const QColor bleu(0, 0, 255), rouge(212, 0, 0), defaut;
    const int gauche = Qt::AlignLeft, centre = Qt::AlignHCenter;
    // Captions share one height, 255 twips or 17 pixels. Leaving out the colour passes an invalid
    // QColor, which disposition takes as the palette's own text colour.
    const auto etiquette = [&](const char *nom, const char *t, int l, int top, int w, QColor c = QColor()) {
        QTest::newRow(nom) << "QLabel" << QRect(l, top, w, 255) << QString::fromUtf8(t) << QString() << c << gauche;
    };
    etiquette("Affiche(0)", "Fréquence de résonnance :", 120, 120, 2175);
    etiquette("Label2", "mégahertz", 4440, 120, 975);
    etiquette("Label1", "Nombre de spires :", 120, 480, 1455);
    etiquette("Affiche(1)", "Impédance du câble coaxial radio utilisé :", 120, 840, 3015);
    etiquette("Label3", "ohms", 4440, 840, 735);
    etiquette("Affiche(2)", "Diamètre du fil de l'hélice utilisé", 120, 1200, 2295);
    etiquette("Label14", "(d)", 2390, 1200, 255, rouge);
    etiquette("Label16", ":", 2630, 1200, 255);
    etiquette("Label4", "millimètres", 4440, 1200, 855);
    etiquette("Affiche(3)", "Diamètre intérieur du tube d'adaptation", 120, 1560, 2775);
    etiquette("Label20", "(D)", 2890, 1560, 255, rouge);
    etiquette("Label29", ":", 3150, 1560, 255);
    etiquette("Label5", "millimètres", 4440, 1560, 735);
    etiquette("Label6", "Diamètre du fil recommandé :", 120, 2040, 2415);
    etiquette("Label21", "millimètres", 4440, 2040, 735);
    etiquette("Label7", "Diamètre d'une spire :", 120, 2400, 1575);
    etiquette("Label22", "centimètres", 4440, 2400, 855);
    etiquette("Label8", "Ecartement entre les spires :", 120, 2760, 2175);
    etiquette("Label23", "centimètres", 4440, 2760, 855);
    etiquette("Label9", "Diamètre minimum du réflecteur :", 120, 3120, 2655);
    etiquette("Label24", "centimètres", 4440, 3120, 855);
    etiquette("Label10", "Espace entre la première spire et le réflecteur :", 120, 3480, 3375);
    etiquette("Label25", "centimètres", 4440, 3480, 975);
    etiquette("Label11", "Impédance de l'antenne :", 120, 3840, 1935);
    etiquette("Label26", "ohms", 4440, 3840, 495);
    etiquette("Label12", "Gain de l'antenne :", 120, 4200, 1455);
    etiquette("Label27", "dBi", 4440, 4200, 495);
    etiquette("Label13", "Angle du lobe de rayonnement à -3 dB :", 120, 4560, 2895);
    etiquette("Label28", "degrés", 4440, 4560, 495);
    etiquette("Label15", "Longueur totale de l'antenne :", 120, 4920, 2175);
    etiquette("Label30", "centimètres", 4440, 4920, 855);
    etiquette("Label17", "Longueur de l'adaptation", 120, 5280, 1815);
    etiquette("Label31", "(L)", 1920, 5280, 255, rouge);
    etiquette("Label35", ":", 2160, 5280, 255);
    etiquette("Label32", "centimètres", 4440, 5280, 855);
    etiquette("Label18", "Impédance du quart d'onde d'adaptation :", 120, 5640, 3135);
    etiquette("Label33", "ohms", 4440, 5640, 375);
    etiquette("Label19", "Impédance de la ligne \"coaxiale\" d'adaptation :", 120, 6000, 3375);
    etiquette("Label34", "ohms", 4440, 6000, 375);

    // The matching section's length says, where the builder looks, what it assumes.
    const QString adaptation = "Quart d'onde dans une ligne remplie de polyéthylène (coefficient de vélocité 0,66).\n"
                               "Pour une ligne à air, comme sur le schéma : λ/4 = 7495/F cm (F en MHz).\n"
                               "Le gain affiché est l'estimation classique : une simulation NEC-2 le donne de 2,8 à "
                               "4,7 dB plus bas.";
    // One top per result, in the order of NomsDesResultats. They step by 360 twips, 24 pixels,
    // from 2040 to 6000, level with the captions in the first column.
    const int hauts[] = {2040, 2400, 2760, 3120, 3480, 3840, 4200, 4560, 4920, 5280, 5640, 6000};
    // The expected text is empty because the window has calculated nothing yet. The first ten
    // results are blue and the last two, ImpedAdapt and ImpedLignCoax, are red. LongAdapt alone
    // has a tooltip, and the empty one expected of the others is checked too.
    for (int i = 0; i < 12; ++i)
        QTest::newRow(qPrintable(NomsDesResultats[i]))
            << "QLabel" << QRect(3600, hauts[i], 795, 285) << QString()
            << (NomsDesResultats[i] == QStringLiteral("LongAdapt") ? adaptation : QString()) << (i < 10 ? bleu : rouge)
            << centre;

    // The width of 800 twips is no whole number of pixels: 53 pixels make 795, 5 twips short,
    // which the tolerance in disposition accepts. The list of turns passes 0 as its alignment,
    // since disposition reads that column just for labels and line edits.
    const auto entree = [&](const char *nom, const char *classe, int top, int h, const char *infobulle, int a) {
        QTest::newRow(nom) << classe << QRect(3600, top, 800, h) << QString() << QString::fromUtf8(infobulle) << defaut
                           << a;
    };
    entree("Saisie(0)", "QLineEdit", 120, 285, "Tapez ici la fréquence centrale pour le calcul", centre);
    entree("Spire", "QComboBox", 480, 315, "Choisissez le nombre de spires", 0);
    entree("Saisie(1)", "QLineEdit", 840, 285, "En général l'impédance est de 50 ou 75 ohms", centre);
    entree("Saisie(2)", "QLineEdit", 1200, 285, "Diamètre du fil utilisé pour la réalisation de l'hélice", centre);
    entree("Saisie(3)", "QLineEdit", 1560, 285, "Diamètre du tube dans lequel passera le fil de l'hélice", centre);

    // An empty tooltip is an expectation like the others: disposition compares it for each
    // control, so adding a tooltip to a button means changing its row here.
    const auto commande = [&](const char *nom, const char *t, int l, int top, int w, int h, const char *infobulle) {
        QTest::newRow(nom) << "QPushButton" << QRect(l, top, w, h) << QString::fromUtf8(t)
                           << QString::fromUtf8(infobulle) << defaut << 0;
    };
    // The buttons of this column are stacked 100 twips apart: the first ends at 120 + 855 = 975
    // and the next starts at 1075. Changing one height shifts the tops of all those below it.
    commande("Command1(0)", "&Nouveau", 5520, 120, 1095, 855, "Efface tout recommence");
    commande("Command1(1)", "&Calculer !", 5520, 1075, 1095, 855, "Effectue le calul");
    commande("Command1(3)", "Exemple 1", 5520, 2030, 1095, 375, "Fréquence: 438,5 Mhz");
    commande("Command1(4)", "Exemple 2", 5520, 2505, 1095, 375, "Fréquence: 2375 Mhz");
    commande("Command2", "Schéma &Général de l'antenne", 5520, 2980, 1095, 735,
             "Affiche le schéma général de l'antenne");
    commande("Command3", "Schéma de l'&Adaptation d'impédance", 5520, 3815, 1095, 735,
             "Affiche le schéma de l'adaptation d'impédance");
    commande("Command7", "Im&primer", 5520, 4650, 1095, 300, "");
    commande("Command5", "&Informations", 5520, 5050, 1095, 300, "");
    commande("Command1(2)", "&Quitter", 5520, 5450, 1095, 855, "Quitte le programme");
    commande("Command6", "?", 5040, 4200, 255, 255, "");
    commande("Command4", "?", 5040, 4560, 255, 255, "");
}

void TestMain::disposition()
{
    QFETCH(QString, classe);
    QFETCH(QRect, twips);
    QFETCH(QString, texte);
    QFETCH(QString, infobulle);
    QFETCH(QColor, couleur);
    QFETCH(int, alignement);

    Torvel t;
    // The row's name is the key. A control that was renamed or removed gives null here and fails
    // on the next line instead of crashing further on.
    auto *w = t.findChild<QWidget *>(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(w);
    QVERIFY2(w->inherits(classe.toLatin1()), w->metaObject()->className());
    // Within half a pixel of the position in twips.
    const QRect g = w->geometry();
    // The division is between integers: at 15 twips to the pixel the tolerance is 7, the most by
    // which rounding to the nearest pixel can miss a whole number of twips.
    const int demi = forme::TwipsParPixel / 2;
    QVERIFY2(std::abs(g.x() * 15 - twips.x()) <= demi && std::abs(g.y() * 15 - twips.y()) <= demi
                 && std::abs(g.width() * 15 - twips.width()) <= demi
                 && std::abs(g.height() * 15 - twips.height()) <= demi,
             qPrintable(QStringLiteral("%1,%2 %3×%4 px").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    QCOMPARE(w->toolTip(), infobulle);

    // Checks that depend on the kind of control. The list of turns matches none of the branches,
    // so its position, tooltip and enabled state are what is checked here; listeDesSpires covers
    // its content.
    if (auto *l = qobject_cast<QLabel *>(w)) {
        QCOMPARE(l->text(), texte);
        QCOMPARE(int(l->alignment() & Qt::AlignHorizontal_Mask), alignement);
        // The default is taken from the application's palette for this label's class, not written
        // as black, so that the test holds under a desktop theme with another text colour.
        const QColor attendue = couleur.isValid() ? couleur : QApplication::palette(l).color(QPalette::WindowText);
        QCOMPARE(l->palette().color(QPalette::WindowText), attendue);
        QCOMPARE(l->focusPolicy(), Qt::NoFocus);
        // Every caption fits in its label.
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
        // The labels that show results must look like fields: a sunken frame of visible width. The
        // captions are not held to this.
        if (NomsDesResultats.contains(l->objectName())) {
            QCOMPARE(l->frameShadow(), QFrame::Sunken);
            QVERIFY(l->frameWidth() > 0);
        }
    } else if (auto *b = qobject_cast<QPushButton *>(w)) {
        QCOMPARE(b->text(), texte);
        QCOMPARE(b->font().bold(), texte == QStringLiteral("?"));
        // Works both ways: New, Calculate and Quit must have an icon, and the other buttons must
        // have none.
        QCOMPARE(b->icon().isNull(),
                 !(QStringList{"Command1(0)", "Command1(1)", "Command1(2)"}.contains(b->objectName())));
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        QCOMPARE(e->text(), QString());
        QCOMPARE(int(e->alignment() & Qt::AlignHorizontal_Mask), alignement);
    }
    QVERIFY(w->isEnabled());
}

void TestMain::ordreDeTabulation()
{
    Torvel t;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    // One full turn of the window: sixteen stops, then Command6 again to show that the chain
    // closes. The order is not that of the layout: after Saisie(3) it visits Command7 and
    // Command5, then climbs from "Exemple 2" to New, with the two diagram buttons and Quit on the
    // way.
    const QStringList ordre = {"Command6",  "Command4",    "Saisie(0)",   "Spire",       "Saisie(1)",   "Saisie(2)",
                               "Saisie(3)", "Command7",    "Command5",    "Command1(4)", "Command1(3)", "Command3",
                               "Command2",  "Command1(2)", "Command1(1)", "Command1(0)", "Command6"};
    t.findChild<QWidget *>(ordre.first())->setFocus();
    for (qsizetype i = 1; i < ordre.size(); ++i) {
        // The key goes to the widget that has the application's focus, which exists only while the
        // window is active; hence the wait above. Each arrival is checked before the next Tab, so
        // a failure shows the first wrong step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(focus(t), ordre[i]);
    }
    // Locked inputs are skipped.
    Repondeur r;
    // Loading an example calculates it and thereby locks the five inputs. From Command4, the stop
    // just before Saisie(0), one Tab must then pass over all five and land on Command7.
    t.Command1_Click(4);
    t.findChild<QWidget *>(QStringLiteral("Command4"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(focus(t), QStringLiteral("Command7"));
}

void TestMain::listeDesSpires()
{
    Torvel t;
    QComboBox *s = spire(t);
    QCOMPARE(s->count(), 50);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(s->itemText(i), QString::number(i + 1));
    // A new window has no number of turns selected. demarrer selects 8 and New selects 2, as
    // listeSansPiege and nouveau check, so a test that calls neither must choose one itself,
    // usually through remplir.
    QCOMPARE(s->currentIndex(), -1);
    QVERIFY(!s->isEditable());
    // Typing looks for an item: a digit picks the first that starts with it; letters, which
    // start none, change nothing and add nothing.
    t.show();
    s->setFocus();
    QTest::keyClicks(s, "7");
    QCOMPARE(s->currentText(), QStringLiteral("7"));
    QTest::keyClicks(s, "abc");
    QCOMPARE(s->currentText(), QStringLiteral("7"));
    QCOMPARE(s->count(), 50);
}

// The roads by which a user or an assistive tool opens the list of turns.
enum Ouverture { ShowMenu, Press, Clic, AltBas };
// Lets a test-data column hold this enum, which travels through Qt's meta-type system. The
// declaration has to come before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Ouverture)

void TestMain::listeSansPiege_data()
{
    QTest::addColumn<Ouverture>("ouverture");
    QTest::addColumn<bool>("verrouillee");
    const std::pair<const char *, Ouverture> ouvertures[]
        = {{"ShowMenu", ShowMenu}, {"Press", Press}, {"clic", Clic}, {"Alt+Bas", AltBas}};
    // Two rows for each road, free and locked, so that the same action is shown to open the list
    // in one state and not in the other. A road that never worked would otherwise pass the locked
    // case.
    for (const auto &[nom, o] : ouvertures) {
        QTest::newRow(qPrintable(QStringLiteral("%1, libre").arg(QString::fromUtf8(nom)))) << o << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, verrouillée").arg(QString::fromUtf8(nom)))) << o << true;
    }
}

void TestMain::listeSansPiege()
{
    // A locked list opens by no road: its list would take no key, Escape included. A free one
    // opens, and Escape closes it without reaching the window's "Exemple 2".
    QFETCH(Ouverture, ouverture);
    QFETCH(bool, verrouillee);
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    // A successful calculation is what locks the inputs. Using it instead of setEnabled(false)
    // tests the state a user really meets.
    if (verrouillee)
        QVERIFY(t.Calcul());
    QComboBox *s = spire(t);
    QCOMPARE(s->isEnabled(), !verrouillee);
    s->setFocus();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(s);
    // While the list is locked, an assistive tool must not even be offered the action. The switch
    // below still calls it, to check that a tool which ignores the list of actions gets nothing
    // either.
    QCOMPARE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()), !verrouillee);
    switch (ouverture) {
    case ShowMenu:
        a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        break;
    case Press:
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        break;
    case Clic:
        QTest::mouseClick(s, Qt::LeftButton);
        break;
    case AltBas:
        QTest::keyClick(s, Qt::Key_Down, Qt::AltModifier);
        break;
    }
    // One expectation for the four roads: the popup is visible exactly when the list is free, and
    // the state announced to assistive tools agrees with what is on the screen.
    QCOMPARE(s->view()->isVisible(), !verrouillee);
    QCOMPARE(a->state().expanded, !verrouillee);
    if (verrouillee)
        return;
    QTest::keyClick(s->view(), Qt::Key_Escape);
    QTRY_VERIFY(!s->view()->isVisible());
    // These are still the start-up values. Had Escape gone on to the window, it would have loaded
    // Example 2 and they would read 2375 and 30.
    QCOMPARE(saisie(t, 0)->text(), QStringLiteral("1255"));
    QCOMPARE(s->currentText(), QStringLiteral("8"));

    // Locked while it is open (an assistive tool can press "Calculer !" meanwhile), it closes.
    a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(s->view()->isVisible());
    // The direct call stands for a calculation started while the popup is up. Calcul disables the
    // list, and the popup must be gone by the time it returns: there is no wait before the next
    // check.
    QVERIFY(t.Calcul());
    QVERIFY(!s->view()->isVisible());
}

void TestMain::fenetreSansAgrandissement()
{
    Torvel t;
    QCOMPARE(t.windowTitle(), QStringLiteral("Calculs de cotes pour antennes Hélice"));
    QVERIFY(!(t.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(t.windowFlags() & Qt::WindowMinimizeButtonHint);
    // The controls reach 5520 + 1095 = 6615 twips on the right, 441 pixels, and 5450 + 855 = 6305
    // at the bottom, about 420. The size leaves a few pixels beyond them, and it is also the
    // minimum checked at the end of this test.
    QCOMPARE(t.size(), QSize(446, 424));
    QVERIFY(!t.windowIcon().isNull());
    // Enlarging the window moves no control.
    t.show();
    const QRect avant = bouton(t, QStringLiteral("Command1(2)"))->geometry();
    t.resize(800, 700);
    QCOMPARE(bouton(t, QStringLiteral("Command1(2)"))->geometry(), avant);
    // Shrinking it stops at its content: every result and command stays in view.
    t.resize(300, 200);
    QCOMPARE(t.size(), QSize(446, 424));
}

void TestMain::roueDesSpires_data()
{
    QTest::addColumn<bool>("auFocus");
    QTest::newRow("la souris passe") << false;
    QTest::newRow("la liste a le focus") << true;
}

void TestMain::roueDesSpires()
{
    // The wheel turns the list only once the user has put the focus in it; passing over it
    // while scrolling changes neither its value nor the focus.
    QFETCH(bool, auFocus);
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    QComboBox *s = spire(t);
    if (auFocus)
        s->setFocus();
    // demarrer has already put the focus in a box, so without auFocus this is Saisie(0). The wheel
    // must not draw it away to the list.
    const QString focusAvant = focus(t);
    for (int cran = 0; cran < 3; ++cran) {
        const QPointF milieu = QRectF(s->rect()).center();
        // An angle of -120 is one notch of an ordinary wheel, turned towards the user. Three of
        // them take a focused list from 8 to 11.
        QWheelEvent roue(milieu, s->mapToGlobal(milieu), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        // The event is delivered before the call returns, so the value can be read right after the
        // loop without waiting.
        QApplication::sendEvent(s, &roue);
    }
    QCOMPARE(s->currentText(), auFocus ? QStringLiteral("11") : QStringLiteral("8"));
    QCOMPARE(focus(t), focusAvant);
}

void TestMain::calcul_data()
{
    QTest::addColumn<QStringList>("entrees"); // F, N, Z0, d, D as typed
    QTest::addColumn<int>("exemple"); // in Exemples
    for (int i = 0; i < int(std::size(Exemples)); ++i) {
        const Exemple &e = Exemples[i];
        QLocale l;
        // The texts must be ones a user could type. With grouping, 2375 would be written with a
        // separator between the 2 and the 3, and the boxes take digits and the decimal separator
        // only.
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        // The row carries the index as well as the texts, so that calcul can fetch the expected
        // texts and bit patterns from the same entry of Exemples.
        QTest::newRow(e.nom) << QStringList{l.toString(e.F), l.toString(e.N), l.toString(e.Z0), l.toString(e.d),
                                            l.toString(e.D)}
                             << i;
    }
}

void TestMain::calcul()
{
    QFETCH(QStringList, entrees);
    QFETCH(int, exemple);
    const Exemple &e = Exemples[exemple];
    QStringList attendus;
    // The reference texts are written with a point, while the window shows a comma in the locale
    // that initTestCase requires.
    for (const char *texte : e.textes)
        attendus << QString::fromUtf8(texte).replace(u'.', u',');
    Torvel t;
    // The sheet does not exist until a calculation creates it. Code that uses imprimante() before
    // then must expect null.
    QVERIFY(!t.imprimante());
    remplir(t, entrees);
    Repondeur r;
    QVERIFY(t.Calcul());
    QVERIFY(r.messages.isEmpty());
    QCOMPARE(resultats(t), attendus);
    QVERIFY(t.imprimante());
    QCOMPARE(resultats(*t.imprimante()), attendus);
    // The inputs as they were typed, not reformatted; then locked.
    QCOMPARE(copiesDesEntrees(*t.imprimante()), entrees);
    QCOMPARE(activees(t), Verrouillees);
    // The record holds the results themselves, and the program's Pi.
    const calc::Resultats &v = t.resultats();
    // Compared bit for bit, because results computed from a slightly different constant would
    // differ in their last bits. The double nearest to π ends in 2d18 and this one in 2d11, so
    // replacing it with a library constant fails here.
    QCOMPARE(QString::number(std::bit_cast<quint64>(v.Pi), 16), QStringLiteral("400921fb54442d11"));
    // The fields stand in the order of NomsDesResultats and of e.bits, which the loop below relies
    // on. ImpedLignCoax is dereferenced only if it holds a value; an empty one stays empty and
    // fails has_value() under its own name.
    const std::optional<double> champs[]
        = {v.FilPreconise, v.DiamSpire,  v.EcartSpires,
           v.DiamReflec,   v.Espace,     v.ImpedAnt,
           v.Gain,         v.Angle,      v.LongTotalAnt,
           v.LongAdapt,    v.ImpedAdapt, v.ImpedLignCoax ? std::optional(double(*v.ImpedLignCoax)) : std::nullopt};
    for (int i = 0; i < 12; ++i) {
        QVERIFY2(champs[i].has_value(), qPrintable(NomsDesResultats[i]));
        // Equality of the bits is stricter than QCOMPARE on doubles, which accepts a small
        // relative difference. Hexadecimal text makes a failure show the two patterns.
        QCOMPARE(QString::number(std::bit_cast<quint64>(*champs[i]), 16), QString::number(e.bits[i], 16));
    }
}

void TestMain::calculDeuxFois()
{
    Torvel t;
    remplir(t, {"1255", "8", "50", "2", "8"});
    QVERIFY(t.Calcul());
    const QStringList premier = resultats(t);
    // The second run starts with the inputs locked and the sheet already there. It must read the
    // same texts, give the same results in both places and leave the lock on, not toggle it.
    QVERIFY(t.Calcul());
    QCOMPARE(resultats(t), premier);
    QCOMPARE(resultats(*t.imprimante()), premier);
    QCOMPARE(activees(t), Verrouillees);
}

void TestMain::calculEchoue_data()
{
    QTest::addColumn<QStringList>("entrees");
    // The results are written one after the other, so this count tells where the calculation
    // stopped. With 10, results 0 to 9 are new and the last two keep their old texts.
    QTest::addColumn<int>("mis"); // results updated before the failure
    QTest::addColumn<QString>("nomme"); // what the message names
    QTest::addColumn<int>("boite"); // the one box it names; -1: none alone
    // The wire's and the tube's diameters first matter in the last result, hence 11. When one of
    // them is zero, the expected word is common to the captions of both boxes, so no single box is
    // checked.
    QTest::newRow("d = 0") << QStringList{"438,5", "10", "75", "0", "32"} << 11 << "diamètre" << -1;
    QTest::newRow("D = 0") << QStringList{"438,5", "10", "75", "6", "0"} << 11 << "diamètre" << -1;
    QTest::newRow("fréquence vide") << QStringList{"", "10", "75", "6", "32"} << 0 << "fréquence de résonnance est vide"
                                    << 0;
    QTest::newRow("fréquence nulle") << QStringList{"0", "10", "75", "6", "32"} << 0 << "fréquence" << 0;
    QTest::newRow("impédance vide") << QStringList{"438,5", "10", "", "6", "32"} << 10
                                    << "impédance du câble coaxial est vide" << 1;
    QTest::newRow("illisible") << QStringList{"1,2,3", "10", "75", "6", "32"} << 0 << "« 1,2,3 »" << 0;
    QTest::newRow("fil illisible") << QStringList{"438,5", "10", "75", ",", "32"} << 11 << "« , »" << 2;
    QTest::newRow("tube illisible") << QStringList{"438,5", "10", "75", "6", ",,"} << 11 << "« ,, »" << 3;
    // The first six results do not need the number of turns; the seventh, Gain, does. The turns
    // are chosen in a list and not in one of the four boxes, hence -1.
    QTest::newRow("spires vides") << QStringList{"438,5", "", "75", "6", "32"} << 6 << "nombre de spires" << -1;
}

void TestMain::calculEchoue()
{
    QFETCH(QStringList, entrees);
    QFETCH(int, mis);
    QFETCH(QString, nomme);
    QFETCH(int, boite);
    Torvel t;
    // A whole calculation fills the sheet; after New, a failed one (as Print makes it, without
    // the checks) fills the window's labels but the last: each label holds a text to keep.
    remplir(t, {"1255", "8", "50", "2", "8"});
    QVERIFY(t.Calcul());
    // New empties the results of the window but not those of the sheet. This is how the two come
    // to hold different old texts, which the final loop tells apart.
    t.Command1_Click(0);
    remplir(t, {"1255", "8", "50", "0", "8"});
    {
        // The inner scope ends this Repondeur before the one below is created, so the message of
        // this preparatory failure is not counted among those of the failure under test.
        Repondeur r;
        QVERIFY(!t.Calcul());
    }
    // The zero wire diameter stops the calculation at the last result. The first eleven are those
    // of the start-up values, and the twelfth stays as New left it, empty.
    QCOMPARE(resultats(t), DepartAffiche.mid(0, 11) << QString());
    QCOMPARE(resultats(*t.imprimante()), DepartAffiche);
    remplir(t, entrees);
    // For the row without turns, findText finds no item and returns -1, which clears the
    // selection. The number of turns is then really empty and not the 8 of the previous
    // calculation.
    spire(t)->setCurrentIndex(spire(t)->findText(entrees[1]));

    Repondeur r;
    QVERIFY(!t.Calcul());
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages[0].titre, QStringLiteral("Erreur !"));
    QVERIFY2(r.messages[0].texte.contains(QStringLiteral("ne peut pas être effectué avec ces valeurs")),
             qPrintable(r.messages[0].texte));
    QVERIFY2(r.messages[0].texte.contains(nomme), qPrintable(r.messages[0].texte));
    if (boite >= 0)
        QVERIFY2(nommeLaBoite(r.messages[0].texte, boite).isEmpty(),
                 qPrintable(nommeLaBoite(r.messages[0].texte, boite)));
    QVERIFY(!r.messages[0].icone);

    // Results before the failure are new on both windows; the failing one and later ones
    // keep the texts they had.
    for (int i = 0; i < 12; ++i) {
        const QString nom = NomsDesResultats[i];
        // Three cases for the window: below mis the new value of the first example, from there to
        // index 10 the older text, and at index 11 the empty text, which no failed run replaces.
        // The sheet has no empty case, since its twelve texts all came from the complete
        // calculation.
        QCOMPARE(texte(t, nom), i < mis ? Exemple1Affiche[i] : i < 11 ? DepartAffiche[i] : QString());
        QCOMPARE(texte(*t.imprimante(), nom), i < mis ? Exemple1Affiche[i] : DepartAffiche[i]);
    }
    // The copies of the inputs are those of the last calculation that succeeded: neither the 0
    // typed for the preparatory failure nor the row's own texts have reached the sheet.
    QCOMPARE(copiesDesEntrees(*t.imprimante()), (QStringList{"1255", "8", "50", "2", "8"}));
    QCOMPARE(activees(t), Libres);
}

void TestMain::dispositionFeuille_data()
{
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("noire"); // set black; otherwise the sheet's own text colour

    // A caption is 255 twips high here as in the window. The flag separates the labels that set
    // black themselves from those that follow the sheet's palette; dispositionFeuille tells them
    // apart by changing that palette.
    const auto etiquette = [](const char *nom, const char *t, int l, int top, int w, bool noire = false) {
        QTest::newRow(nom) << QRect(l, top, w, 255) << QString::fromUtf8(t) << noire;
    };
    etiquette("Affiche(0)", "Fréquence de résonnance :", 480, 360, 2175);
    etiquette("Label2", "mégahertz", 4800, 360, 975);
    etiquette("Label1", "Nombre de spires :", 480, 720, 1455);
    etiquette("Affiche(1)", "Impédance du câble coaxial radio utilisé :", 480, 1080, 3015);
    etiquette("Label3", "ohms", 4800, 1080, 735);
    etiquette("Affiche(2)", "Diamètre du fil de l'hélice utilisé", 480, 1440, 2295);
    etiquette("Label14", "(d)", 2760, 1440, 255, true);
    etiquette("Label16", ":", 3000, 1440, 255);
    etiquette("Label4", "millimètres", 4800, 1440, 855);
    etiquette("Affiche(3)", "Diamètre intérieur du tube d'adaptation", 480, 1800, 2775, true);
    etiquette("Label20", "(D)", 3255, 1800, 255, true);
    etiquette("Label29", ":", 3510, 1800, 255, true);
    etiquette("Label5", "millimètres", 4800, 1800, 855);
    etiquette("Label6", "Diamètre du fil recommandé :", 480, 2280, 2415);
    etiquette("Label21", "millimètres", 4800, 2280, 975);
    etiquette("Label7", "Diamètre d'une spire :", 480, 2640, 1575);
    etiquette("Label22", "centimètres", 4800, 2640, 1095);
    etiquette("Label8", "Ecartement entre les spires :", 480, 3000, 2175);
    etiquette("Label23", "centimètres", 4800, 3000, 1095);
    etiquette("Label9", "Diamètre minimum du réflecteur :", 480, 3360, 2655);
    etiquette("Label24", "centimètres", 4800, 3360, 1095);
    etiquette("Label10", "Espace entre la première spire et le réflecteur :", 480, 3720, 3375);
    etiquette("Label25", "centimètres", 4800, 3720, 975);
    etiquette("Label11", "Impédance de l'antenne :", 480, 4080, 1935);
    etiquette("Label26", "ohms", 4800, 4080, 615);
    etiquette("Label12", "Gain de l'antenne :", 480, 4440, 1455);
    etiquette("Label27", "dBi", 4800, 4440, 375);
    etiquette("Label13", "Angle du lobe de rayonnement à -3 dB :", 480, 4800, 2895);
    etiquette("Label28", "degrés", 4800, 4800, 735);
    etiquette("Label15", "Longueur totale de l'antenne :", 480, 5160, 2175);
    etiquette("Label30", "centimètres", 4800, 5160, 975);
    etiquette("Label17", "Longueur de l'adaptation", 480, 5520, 1815);
    etiquette("Label31", "(L)", 2280, 5520, 255, true);
    etiquette("Label35", ":", 2520, 5520, 255);
    etiquette("Label32", "centimètres", 4800, 5520, 1095);
    etiquette("Label18", "Impédance du quart d'onde d'adaptation :", 480, 5880, 3135);
    etiquette("Label33", "ohms", 4800, 5880, 615);
    etiquette("Label19", "Impédance de la ligne \"coaxiale\" d'adaptation :", 480, 6240, 3375);
    etiquette("Label34", "ohms", 4800, 6240, 615);
    // The signature, the author's call sign: in bold, against the right edge of its label.
    etiquette("Label41", "N 0 C A L L", 4800, 6720, 855);

    // The labels that receive the inputs, then the results: black, empty until a calculation.
    const char *const valeurs[] = {"Label36", "Label37", "Label38", "Label39", "Label40"};
    // The copies are level with the captions of the inputs: Label36 at 360 and, with i = 4,
    // Label40 at 360 + 1440 = 1800.
    for (int i = 0; i < 5; ++i)
        QTest::newRow(valeurs[i]) << QRect(3960, 360 + 360 * i, 795, 285) << QString() << true;
    // The results are 360 twips apart from 2280, so the twelfth is at 2280 + 3960 = 6240, level
    // with its caption Label19.
    for (int i = 0; i < 12; ++i)
        QTest::newRow(qPrintable(NomsDesResultats[i])) << QRect(3960, 2280 + 360 * i, 795, 285) << QString() << true;
}

// Each label of the sheet where its page puts it, black where it is set black.
void TestMain::dispositionFeuille()
{
    QFETCH(QRect, twips);
    QFETCH(QString, texte);
    QFETCH(bool, noire);
    // The sheet is built alone, without a main window: its captions and positions must not depend
    // on a calculation having been made.
    Imprimante f;
    // A text colour of the sheet's own that no label sets: those set black stay black, the
    // others take it.
    QPalette p = f.palette();
    // Green is neither black nor a likely default. With the usual black palette, a label that sets
    // black and one that merely inherits it would look the same, and the last check would prove
    // nothing.
    p.setColor(QPalette::WindowText, Qt::green);
    f.setPalette(p);
    const QLabel *l = f.findChild<QLabel *>(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(l);
    const QRect g = l->geometry();
    const int demi = forme::TwipsParPixel / 2;
    QVERIFY2(std::abs(g.x() * 15 - twips.x()) <= demi && std::abs(g.y() * 15 - twips.y()) <= demi
                 && std::abs(g.width() * 15 - twips.width()) <= demi
                 && std::abs(g.height() * 15 - twips.height()) <= demi,
             qPrintable(QStringLiteral("%1,%2 %3×%4 px").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    QCOMPARE(l->text(), texte);
    QCOMPARE(l->palette().color(QPalette::WindowText), noire ? QColor(Qt::black) : QColor(Qt::green));
}

void TestMain::feuille()
{
    Torvel t;
    remplir(t, {"1255", "8", "50", "2", "8"});
    QVERIFY(t.Calcul());
    Imprimante *f = t.imprimante();
    // Calculating creates and fills the sheet but never shows it. Rendering must therefore work on
    // a widget that has not appeared on the screen, as is done below.
    QVERIFY(!f->isVisible());
    QCOMPARE(f->size(), QSize(420, 474));
    QCOMPARE(texte(*f, QStringLiteral("Label41")), QStringLiteral("N 0 C A L L"));
    QVERIFY(f->findChild<QLabel *>(QStringLiteral("Label41"))->font().bold());

    // New leaves the sheet as the last calculation wrote it.
    t.Command1_Click(0);
    QCOMPARE(resultats(*f), DepartAffiche);
    // New keeps the same sheet object, so the pointer taken above remains valid for the rest of
    // the test.
    QCOMPARE(t.imprimante(), f);

    QImage image(f->size(), QImage::Format_RGB32);
    // The red ground gives away what the sheet does not paint: a pixel left untouched has unequal
    // red and green and fails the grey test below.
    image.fill(Qt::red);
    {
        // The braces end the painter before the pixels are read, so that the drawing is complete
        // and nothing is still painting on the image.
        QPainter p(&image);
        p.drawPicture(0, 0, impression::enregistrer(f));
    }
    // Black text on white, nothing grey behind the labels, no frame: every pixel is a shade
    // between black and white (antialiased text), and the ground is white.
    int blancs = 0, sombres = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Equal components mean a pure grey. This also rejects coloured fringes at the edges
            // of the letters, not just coloured text or grounds.
            QVERIFY2(c.red() == c.green() && c.green() == c.blue(), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            blancs += c.red() == 255;
            sombres += c.red() < 128;
        }
    // For 420 by 474 pixels, 199080 in all, more than 179172 must be white. The minimum of dark
    // pixels on the next line fails a page that is blank.
    QVERIFY(blancs > image.width() * image.height() * 9 / 10);
    QVERIFY(sombres > 500);
    // The corners are white: no frame, no title bar.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));
    // The rule under the inputs, one pixel high.
    QCOMPARE(image.pixelColor(200, 144), QColor(Qt::black));
    QCOMPARE(image.pixelColor(200, 143), QColor(Qt::white));
    QCOMPARE(image.pixelColor(200, 145), QColor(Qt::white));
    // Behind a result value, inside its label: white between the glyphs.
    const QRect valeur = f->findChild<QLabel *>(QStringLiteral("Gain"))->geometry();
    QCOMPARE(image.pixelColor(valeur.left() + 1, valeur.top() + 1), QColor(Qt::white));

    // The signature's ink, on its label's rows: inside the label, against its right edge.
    const QRect signature = f->findChild<QLabel *>(QStringLiteral("Label41"))->geometry();
    // The limits start reversed, so that any dark pixel replaces both. With no ink at all, droite
    // stays at -1 and the check on the right edge fails.
    int gauche = image.width(), droite = -1;
    for (int y = signature.top(); y <= signature.bottom(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).red() < 128) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    // The scan covers the full width of the image, so ink that spills out on either side is
    // caught. Two pixels are allowed between the last dark one and the edge, since a glyph may
    // have a small margin and lighter pixels at its rim.
    QVERIFY2(gauche >= signature.left() && droite <= signature.right() && droite >= signature.right() - 2,
             qPrintable(QStringLiteral("encre de %1 à %2, étiquette de %3 à %4")
                            .arg(gauche)
                            .arg(droite)
                            .arg(signature.left())
                            .arg(signature.right())));
}

void TestMain::filtre_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("passe");
    for (char c = '0'; c <= '9'; ++c)
        QTest::newRow(qPrintable(QStringLiteral("chiffre %1").arg(c))) << int(c) << true;
    // The comma passes and the point below does not because the separator is that of the locale;
    // the locales test checks the opposite case with en_US.
    QTest::newRow("virgule") << 44 << true;
    // Backspace arrives as a character code too. Refusing it with the other control codes would
    // stop the user from erasing.
    QTest::newRow("retour arrière") << 8 << true;
    QTest::newRow("point") << 46 << false;
    QTest::newRow("moins") << 45 << false;
    QTest::newRow("plus") << 43 << false;
    QTest::newRow("espace") << 32 << false;
    QTest::newRow("a") << int('a') << false;
    QTest::newRow("E") << int('E') << false;
    QTest::newRow("retour chariot") << 13 << false;
    QTest::newRow("échappement") << 27 << false;
    QTest::newRow("tabulation") << 9 << false;
    QTest::newRow("é") << 0xE9 << false;
    QTest::newRow("espace insécable") << 0xA0 << false;
    // Unicode gives this character a numeric value, but it is not one of the digits 0 to 9. The
    // row guards against a filter that relies on a broad test for numeric characters.
    QTest::newRow("exposant deux") << 0xB2 << false;
}

void TestMain::filtre()
{
    QFETCH(int, code);
    QFETCH(bool, passe);
    for (int index = 0; index < 4; ++index) {
        // The filter works through its reference argument: an accepted code is left as it is and a
        // refused one becomes 0. It needs a new copy on each turn, or the second box would be
        // given the 0 left by the first.
        int k = code;
        Torvel::Saisie_Keypress(index, k);
        QCOMPARE(k, passe ? code : 0);
    }
}

void TestMain::frappe()
{
    Torvel t;
    t.show();
    QLineEdit *s = saisie(t, 1);
    s->setFocus();
    // Each refused key is dropped alone and typing goes on: of the seven keys only 1 and 2 remain.
    // The box starts empty because this test shows the window without demarrer.
    QTest::keyClicks(s, "1.-a e2");
    QCOMPARE(s->text(), QStringLiteral("12"));
    QTest::keyClicks(s, ",5");
    QCOMPARE(s->text(), QStringLiteral("12,5"));
    QTest::keyClick(s, Qt::Key_Backspace);
    QCOMPARE(s->text(), QStringLiteral("12,"));
    // Editing keys still work: select all, then type over.
    QTest::keyClick(s, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(s, "7");
    QCOMPARE(s->text(), QStringLiteral("7"));
}

void TestMain::refusSignale_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("touches"); // typed one by one, after the text is selected
    // Typing and pasting are refused differently. Typing loses just the refused key, so "438.5"
    // gives 4385, while a paste is taken or refused whole: "1 255,5" leaves the earlier 1255.
    QTest::addColumn<QString>("colle"); // then pasted with Ctrl+V, if not empty
    QTest::addColumn<QString>("apres");
    QTest::addColumn<bool>("refus");
    QTest::newRow("point du clavier") << 0 << "438.5"
                                      << ""
                                      << "4385" << true;
    QTest::newRow("espace") << 0 << "1 2"
                            << ""
                            << "12" << true;
    QTest::newRow("huitième caractère") << 0 << "12345678"
                                        << ""
                                        << "1234567" << true;
    QTest::newRow("collage avec espace") << 0 << ""
                                         << "1 255,5"
                                         << "1255" << true;
    QTest::newRow("collage avec point") << 1 << ""
                                        << "1255.5"
                                        << "50" << true;
    QTest::newRow("collage trop long") << 2 << ""
                                       << "12345"
                                       << "2" << true;
    QTest::newRow("chiffres et virgule") << 0 << "438,5"
                                         << ""
                                         << "438,5" << false;
    QTest::newRow("collage permis") << 1 << ""
                                    << "75"
                                    << "75" << false;
}

void TestMain::refusSignale()
{
    // A key or a paste that the box refuses leaves the box as it was and says, beside it and
    // without a message box or a move of the focus, what the box takes.
    QFETCH(int, index);
    QFETCH(QString, touches);
    QFETCH(QString, colle);
    QFETCH(QString, apres);
    QFETCH(bool, refus);
    // The maximum lengths of the four boxes, as in longueurs_data; the text of the remark quotes
    // them. A change of length has to be made in both places.
    const int longueurs[] = {7, 5, 4, 4};
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    QLineEdit *s = saisie(t, index);
    s->setFocus();
    // The whole text is selected so that an accepted entry replaces it. When a paste is refused,
    // the selected text must still be there afterwards, which is the start-up value that the row
    // expects.
    s->selectAll();
    QTest::keyClicks(s, touches);
    if (!colle.isEmpty()) {
        s->selectAll();
        QGuiApplication::clipboard()->setText(colle);
        QTest::keyClick(s, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(s->text(), apres);
    QCOMPARE(QApplication::focusWidget(), s);
    QVERIFY(!QApplication::activeModalWidget());
    // The remark exists before any refusal and is found while hidden. Its visibility, not its
    // existence, says whether something was refused.
    auto *remarque = t.findChild<QLabel *>(QStringLiteral("Remarque"));
    QVERIFY(remarque);
    QCOMPARE(remarque->isVisible(), refus);
    if (!refus)
        return;
    QCOMPARE(remarque->text(),
             QStringLiteral("Refusé : chiffres et virgule seulement, %1 caractères au plus.").arg(longueurs[index]));
    // Just below the box, and gone once the focus leaves it.
    QCOMPARE(remarque->pos(), s->mapToGlobal(QPoint(0, s->height() + 2)));
    bouton(t, QStringLiteral("Command1(0)"))->setFocus();
    QVERIFY(!remarque->isVisible());
}

void TestMain::longueurs_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("maximum");
    QTest::newRow("fréquence") << 0 << 7;
    QTest::newRow("impédance") << 1 << 5;
    QTest::newRow("fil") << 2 << 4;
    QTest::newRow("tube") << 3 << 4;
}

void TestMain::longueurs()
{
    QFETCH(int, index);
    QFETCH(int, maximum);
    Torvel t;
    t.show();
    QLineEdit *s = saisie(t, index);
    s->setFocus();
    QTest::keyClicks(s, "123456789");
    // The box keeps the first characters and refuses those beyond its limit: the frequency, with
    // 7, ends as 1234567.
    QCOMPARE(s->text(), QStringLiteral("123456789").left(maximum));
}

void TestMain::locales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separateur");
    QTest::addColumn<QString>("autre"); // a separator the filter refuses there
    QTest::addColumn<QString>("admis"); // what a refusal says the boxes take
    const QString virgule = "chiffres et virgule", point = "chiffres et point";
    QTest::newRow("fr_FR") << "fr_FR"
                           << ","
                           << "." << virgule;
    QTest::newRow("de_DE") << "de_DE"
                           << ","
                           << "." << virgule;
    QTest::newRow("en_US") << "en_US"
                           << "."
                           << "," << point;
    QTest::newRow("C") << "C"
                       << "."
                       << "," << point;
    // Locales that write their own digits: Arabic-Indic, Persian, Bengali.
    QTest::newRow("ar_EG") << "ar_EG" << QStringLiteral("\u066B") << "," << QStringLiteral("chiffres et « \u066B »");
    QTest::newRow("fa_IR") << "fa_IR" << QStringLiteral("\u066B") << "." << QStringLiteral("chiffres et « \u066B »");
    QTest::newRow("bn_BD") << "bn_BD"
                           << "."
                           << "," << point;
}

void TestMain::locales()
{
    // What the program writes, it reads back: results, examples and the sheet in the digits 0
    // to 9 with the locale's decimal separator, whatever digits the locale writes.
    QFETCH(QString, locale);
    QFETCH(QString, separateur);
    QFETCH(QString, autre);
    QFETCH(QString, admis);
    const QLocale avant;
    // The default locale is changed before the window is created, since the window and the texts
    // it writes must use the new one from the start.
    QLocale::setDefault(QLocale(locale));
    // A failed QCOMPARE returns from the test at once. The guard restores the locale on that path
    // too; without it, the tests that follow would run with the wrong separator.
    const auto retablir = qScopeGuard([avant] { QLocale::setDefault(avant); });
    QCOMPARE(QLocale().decimalPoint(), separateur);
    // The reference texts are written with commas. The list is taken by value, so the conversion
    // leaves those constants intact for the next row.
    const auto avecSeparateur = [&](QStringList l) {
        for (QString &t : l)
            t.replace(u',', separateur);
        return l;
    };

    int cle = separateur.at(0).unicode(), refusee = autre.at(0).unicode();
    Torvel::Saisie_Keypress(0, cle);
    Torvel::Saisie_Keypress(0, refusee);
    QCOMPARE(cle, int(separateur.at(0).unicode()));
    QCOMPARE(refusee, 0);

    Torvel t;
    t.demarrer();
    Repondeur r;
    bouton(t, QStringLiteral("Command1(1)"))->click();
    QCOMPARE(resultats(t), avecSeparateur(DepartAffiche));
    QCOMPARE(resultats(*t.imprimante()), avecSeparateur(DepartAffiche));

    bouton(t, QStringLiteral("Command1(3)"))->click();
    // The 5 is added after arg() because "%15" in the pattern would be read as place marker 15,
    // not as marker 1 followed by a 5.
    QCOMPARE(saisie(t, 0)->text(), QStringLiteral("438%1").arg(separateur) + u'5');
    QCOMPARE(resultats(t), avecSeparateur(Exemple1Affiche));
    QCOMPARE(resultats(*t.imprimante()), avecSeparateur(Exemple1Affiche));
    QCOMPARE(copiesDesEntrees(*t.imprimante()), avecSeparateur({"438,5", "10", "75", "6", "32"}));
    bouton(t, QStringLiteral("Command1(4)"))->click();
    QCOMPARE(resultats(t), avecSeparateur(Exemple2Affiche));
    QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.value(0).texte));

    // The guard holds over the texts the example wrote: Qt's line edit stops undoing refused
    // edits after a text it would refuse itself.
    t.show();
    QLineEdit *tube = saisie(t, 3);
    // The examples have left the boxes locked. The box is enabled by hand so that the 8 written by
    // Example 2 stays in it; New would have erased it.
    tube->setEnabled(true);
    tube->setFocus();
    // Moves the cursor to the end and drops any selection, so that the keys add to the 8 instead
    // of replacing it. "-+9" then gives 89, and of the next three 9s two fit within the limit of
    // 4.
    tube->end(false);
    QTest::keyClicks(tube, QStringLiteral("-+9"));
    QCOMPARE(tube->text(), QStringLiteral("89"));
    QTest::keyClicks(tube, QStringLiteral("999"));
    QCOMPARE(tube->text(), QStringLiteral("8999"));
    // A refusal names the locale's separator.
    tube->clear();
    QTest::keyClicks(tube, autre);
    QCOMPARE(tube->text(), QString());
    QCOMPARE(t.findChild<QLabel *>(QStringLiteral("Remarque"))->text(),
             QStringLiteral("Refusé : %1 seulement, 4 caractères au plus.").arg(admis));
}

void TestMain::calculer_data()
{
    // The number of turns is left out because the checks concern the four boxes; calculer inserts
    // 8 in second place, where remplir expects it.
    QTest::addColumn<QStringList>("boites"); // Saisie(0) to Saisie(3)
    QTest::addColumn<QString>("titre"); // empty: all checks pass
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("apres");
    QTest::addColumn<QString>("focusAttendu");

    const QString erreur = "Erreur !", incorrect = "Valeurs incorrectes !";
    const QString vide = "Vous devez entrer des valeurs pour pouvoir effectuer le calcul !";
    const QString zero = "La valeur ne doit pas être égale à zéro !";
    const QString identiques = "La valeur du diamètre du fil de l'hélice et la valeur du diamètre intérieur du tube "
                               "sont identiques ! Corrigez et cliquez sur le boutton Calculer.";
    const QString petit = "Le diamètre intérieur du tube est inférieur au diamètre du fil de l'hélice ! Corrigez "
                          "et cliquez sur le boutton Calculer.";
    const auto ligne = [](const char *nom, QStringList b, QString titre, QString message, QStringList apres,
                          QString focus) { QTest::newRow(nom) << b << titre << message << apres << focus; };

    // The rows with two mistakes fix the order of the checks. Here an empty box is reported before
    // a zero one; "diamètres nuls" puts zero before equal diameters, and "illisible avant zéro"
    // puts an unreadable text before a zero.
    ligne("vide avant zéro", {"", "0", "2", "8"}, erreur, vide, {"", "0", "2", "8"}, "Saisie(0)");
    ligne("diamètres nuls", {"1255", "50", "0", "0"}, erreur, zero, {"1255", "50", "0", "0"}, "Saisie(0)");
    ligne("0,0", {"0,0", "50", "2", "8"}, erreur, zero, {"0,0", "50", "2", "8"}, "Saisie(0)");
    ligne("00", {"1255", "00", "2", "8"}, erreur, zero, {"1255", "00", "2", "8"}, "Saisie(0)");
    ligne("0,00", {"1255", "50", "2", "0,00"}, erreur, zero, {"1255", "50", "2", "0,00"}, "Saisie(0)");
    ligne("0,5", {"1255", "50", "0,5", "8"}, "", "", {"1255", "50", "0,5", "8"}, "");
    ligne(",5", {"1255", "50", ",5", "8"}, "", "", {"1255", "50", ",5", "8"}, "");
    // The diameters are compared as numbers: "2" and "2,0" are equal though their texts differ.
    // Both boxes are then emptied and the focus goes to the wire's, whereas the other mistakes
    // leave the texts in place.
    ligne("égaux", {"1255", "50", "2", "2,0"}, incorrect, identiques, {"1255", "50", "", ""}, "Saisie(2)");
    // Guards against comparing rounded values: both would round to 2 and be taken as identical.
    ligne("1,5 et 1,8", {"1255", "50", "1,5", "1,8"}, "", "", {"1255", "50", "1,5", "1,8"}, "");
    ligne("tube trop petit", {"1255", "50", "2,5", "2,2"}, incorrect, petit, {"1255", "50", "", ""}, "Saisie(2)");
    ligne("premier exemple", {"438,5", "75", "6", "32"}, "", "", {"438,5", "75", "6", "32"}, "");
    ligne("pas de bornes", {"1", "1", "2", "8"}, "", "", {"1", "1", "2", "8"}, "");
    // An expected message that starts with « is a fragment and not the whole text: calculer then
    // looks for it inside the message and checks which box is named.
    ligne("virgule seule", {"1255", ",", "2", "8"}, erreur, "« , »", {"1255", ",", "2", "8"}, "Saisie(1)");
    ligne("fil illisible", {"1255", "50", ",", "8"}, erreur, "« , »", {"1255", "50", ",", "8"}, "Saisie(2)");
    ligne("deux virgules", {"1,2,3", "50", "2", "8"}, erreur, "« 1,2,3 »", {"1,2,3", "50", "2", "8"}, "Saisie(0)");
    ligne("illisible avant zéro", {"0", "50", "2", "8,,"}, erreur, "« 8,, »", {"0", "50", "2", "8,,"}, "Saisie(3)");
    // Read by the locale, but not unsigned decimals.
    ligne("moins", {"-1255", "50", "2", "8"}, erreur, "« -1255 »", {"-1255", "50", "2", "8"}, "Saisie(0)");
    ligne("exposant", {"1255", "1e3", "2", "8"}, erreur, "« 1e3 »", {"1255", "1e3", "2", "8"}, "Saisie(1)");
    const QString groupes = QStringLiteral("1%1255").arg(QLocale().groupSeparator());
    ligne("groupes", {groupes, "50", "2", "8"}, erreur, "« " + groupes + " »", {groupes, "50", "2", "8"}, "Saisie(0)");
}

void TestMain::calculer()
{
    QFETCH(QStringList, boites);
    QFETCH(QString, titre);
    QFETCH(QString, message);
    QFETCH(QStringList, apres);
    QFETCH(QString, focusAttendu);

    Torvel t;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    remplir(t, {"438,5", "10", "75", "6", "32"});
    QVERIFY(t.Calcul());
    // The first calculation creates the sheet and New empties the window. The test thus starts
    // with empty results and a filled sheet, where an unwanted write to either would show.
    t.findChild<QPushButton *>(QStringLiteral("Command1(0)"))->click(); // New: unlocked, results emptied
    QCOMPARE(activees(t), Libres);
    remplir(t, {boites[0], "8", boites[1], boites[2], boites[3]});
    saisie(t, 0)->setFocus();
    const QStringList feuilleAvant = resultats(*t.imprimante());

    Repondeur r;
    bouton(t, QStringLiteral("Command1(1)"))->click();
    QStringList textes;
    for (int i = 0; i < 4; ++i)
        textes << saisie(t, i)->text();
    QCOMPARE(textes, apres);
    // An empty title marks a row whose texts pass the checks. The calculation must then have run
    // to its end, with results shown and inputs locked; the rest of the test is about refusals.
    if (titre.isEmpty()) {
        QVERIFY(r.messages.isEmpty());
        QVERIFY(!texte(t, QStringLiteral("Gain")).isEmpty());
        QCOMPARE(activees(t), Verrouillees);
        return;
    }
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages[0].titre, titre);
    QVERIFY2(r.messages[0].texte == message
                 || (titre == "Erreur !" && r.messages[0].texte.contains(message)
                     && message.startsWith(QStringLiteral("«"))),
             qPrintable(r.messages[0].texte));
    // A text that is not a number: the message names its box, the one the focus goes to.
    if (message.startsWith(QStringLiteral("«"))) {
        // The digit in the name is the index of the box: in "Saisie(2)" it is the character at
        // position 7, counted from 0.
        const int boite = focusAttendu.mid(7, 1).toInt();
        QVERIFY2(nommeLaBoite(r.messages[0].texte, boite).isEmpty(),
                 qPrintable(nommeLaBoite(r.messages[0].texte, boite)));
    }
    QVERIFY(!r.messages[0].icone);
    // The focus may reach the box a little after the message closes, so this check waits for it.
    QTRY_COMPARE(focus(t), focusAttendu);
    // A failed check changes no result and writes nothing to the sheet.
    QCOMPARE(resultats(t), QStringList(12, QString()));
    QCOMPARE(resultats(*t.imprimante()), feuilleAvant);
    QCOMPARE(activees(t), Libres);
}

void TestMain::calculerVerrouille()
{
    Torvel t;
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    // Locked with texts that fail the diameter checks, as a print without checks leaves them.
    remplir(t, {"1255", "8", "50", "2,5", "2,2"});
    // Calcul() called directly skips the checks made by the button, so a tube of 2,2 with a wire
    // of 2,5 is calculated and the inputs are locked.
    QVERIFY(t.Calcul());
    QCOMPARE(activees(t), Verrouillees);
    const QStringList avant = resultats(t);

    Repondeur r;
    bouton(t, QStringLiteral("Command1(1)"))->click();
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages[0].titre, QStringLiteral("Valeurs incorrectes !"));
    QCOMPARE(saisie(t, 2)->text(), QString());
    QCOMPARE(saisie(t, 3)->text(), QString());
    // The refusal empties two boxes but not the results, which remain those of the earlier
    // calculation until a new one succeeds.
    QCOMPARE(resultats(t), avant);
    // The emptied boxes are unlocked, the focus in the wire's: corrected at once, they
    // calculate.
    QCOMPARE(activees(t), Libres);
    QTRY_COMPARE(focus(t), QStringLiteral("Saisie(2)"));
    QTest::keyClicks(saisie(t, 2), "2");
    QTest::keyClick(saisie(t, 2), Qt::Key_Tab);
    QTest::keyClicks(saisie(t, 3), "8");
    QTest::keyClick(saisie(t, 3), Qt::Key_Return);
    // Still the single message from the first click: the corrected values passed the checks
    // without another one.
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(resultats(t), DepartAffiche);
    QCOMPARE(activees(t), Verrouillees);
}

void TestMain::frappeSurLeTexte_data()
{
    QTest::addColumn<QStringList>("boites"); // as the user leaves them; empty: the start-up values
    QTest::addColumn<QString>("boite");
    QTest::newRow("démarrage") << QStringList() << "Saisie(0)";
    QTest::newRow("fréquence illisible") << QStringList{"1,2,3", "8", "50", "2", "8"} << "Saisie(0)";
    QTest::newRow("fil illisible") << QStringList{"1255", "8", "50", "2,,", "8"} << "Saisie(2)";
}

void TestMain::frappeSurLeTexte()
{
    // Where the program puts the focus in a box, the box's text is selected: what the user
    // types then replaces it.
    QFETCH(QStringList, boites);
    QFETCH(QString, boite);
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    Repondeur r;
    if (!boites.isEmpty()) {
        remplir(t, boites);
        bouton(t, QStringLiteral("Command1(1)"))->click();
        // Exactly one message shows that the row's text was refused, and thus that the program
        // itself then moved the focus. That is the case in which the text must be selected.
        QCOMPARE(r.messages.size(), 1);
    }
    QTRY_COMPARE(focus(t), boite);
    auto *s = t.findChild<QLineEdit *>(boite);
    QTest::keyClicks(s, "438,5");
    // The wire's box takes four characters, so the last 5 is refused. In both cases nothing of the
    // earlier text may remain in front of what was typed.
    QCOMPARE(s->text(), boite == "Saisie(0)" ? QStringLiteral("438,5") : QStringLiteral("438,"));
}

void TestMain::nouveau()
{
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    Repondeur r;
    bouton(t, QStringLiteral("Command1(3)"))->click();
    QCOMPARE(activees(t), Verrouillees);
    // What a screen reader reads of each result: its value, said, or nothing once emptied.
    const auto lus = [&t] {
        QStringList l;
        for (const QString &n : NomsDesResultats)
            l << QAccessible::queryAccessibleInterface(t.findChild<QLabel *>(n))->text(QAccessible::Name);
        return l;
    };
    QCOMPARE(lus().first(), QStringLiteral("6 virgule 8"));
    // The second pass presses New on a window already emptied: the outcome must be the same,
    // without a message.
    for (int fois = 0; fois < 2; ++fois) {
        bouton(t, QStringLiteral("Command1(0)"))->click();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(saisie(t, i)->text(), QString());
        QCOMPARE(resultats(t), QStringList(12, QString()));
        QCOMPARE(lus(), QStringList(12, QString()));
        QCOMPARE(spire(t)->currentText(), QStringLiteral("2"));
        QCOMPARE(activees(t), Libres);
        QTRY_COMPARE(focus(t), QStringLiteral("Saisie(0)"));
        // The sheet keeps the example.
        QCOMPARE(resultats(*t.imprimante()), Exemple1Affiche);
        QCOMPARE(texte(*t.imprimante(), QStringLiteral("Label36")), QStringLiteral("438,5"));
    }
    QVERIFY(r.messages.isEmpty());
    // Calculate at once: the empty-entry message.
    bouton(t, QStringLiteral("Command1(1)"))->click();
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages[0].texte, QStringLiteral("Vous devez entrer des valeurs pour pouvoir effectuer le calcul !"));
}

void TestMain::exemples()
{
    Torvel t;
    t.demarrer();
    Repondeur r;
    // Before pressing one, a screen reader hears the antenna that the example fills in.
    const auto decrit = [&t](int i) {
        return QAccessible::queryAccessibleInterface(bouton(t, QStringLiteral("Command1(%1)").arg(i)))
            ->text(QAccessible::Description);
    };
    // The description spells the separator as a word, as the names of the results do. It repeats
    // the five values that the click fills in, so a changed example needs a changed text here.
    QCOMPARE(decrit(3), QStringLiteral("Calcule l'antenne de 438 virgule 5 mégahertz, 10 spires, câble de 75 ohms, "
                                       "fil de 6 millimètres, tube de 32 millimètres."));
    QCOMPARE(decrit(4), QStringLiteral("Calcule l'antenne de 2375 mégahertz, 30 spires, câble de 50 ohms, "
                                       "fil de 2 millimètres, tube de 8 millimètres."));
    bouton(t, QStringLiteral("Command1(3)"))->click();
    QCOMPARE(saisie(t, 0)->text(), QStringLiteral("438,5"));
    QCOMPARE(saisie(t, 1)->text(), QStringLiteral("75"));
    QCOMPARE(saisie(t, 2)->text(), QStringLiteral("6"));
    QCOMPARE(saisie(t, 3)->text(), QStringLiteral("32"));
    QCOMPARE(spire(t)->currentText(), QStringLiteral("10"));
    QCOMPARE(resultats(t), Exemple1Affiche);
    QCOMPARE(copiesDesEntrees(*t.imprimante()), (QStringList{"438,5", "10", "75", "6", "32"}));
    QCOMPARE(activees(t), Verrouillees);

    // Example 2 while locked with other values: written into the disabled boxes, still locked.
    bouton(t, QStringLiteral("Command1(4)"))->click();
    QCOMPARE(saisie(t, 0)->text(), QStringLiteral("2375"));
    QCOMPARE(saisie(t, 1)->text(), QStringLiteral("50"));
    QCOMPARE(saisie(t, 2)->text(), QStringLiteral("2"));
    QCOMPARE(saisie(t, 3)->text(), QStringLiteral("8"));
    QCOMPARE(spire(t)->currentText(), QStringLiteral("30"));
    QCOMPARE(resultats(t), Exemple2Affiche);
    QCOMPARE(resultats(*t.imprimante()), Exemple2Affiche);
    QCOMPARE(activees(t), Verrouillees);
    QVERIFY(r.messages.isEmpty());
}

void TestMain::quitter()
{
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    // The list gives the answers to the message boxes, in the order in which they appear. Here No
    // must leave the window open, with its values and its unlocked inputs.
    Repondeur non({QMessageBox::No});
    bouton(t, QStringLiteral("Command1(2)"))->click();
    QCOMPARE(non.messages.size(), 1);
    QCOMPARE(non.messages[0].titre, QStringLiteral("Fin du programme"));
    QCOMPARE(non.messages[0].texte, QStringLiteral("Etes-vous sûr de vouloir quitter le programme ?"));
    QVERIFY(!non.messages[0].icone);
    QVERIFY(t.isVisible());
    QCOMPARE(saisie(t, 0)->text(), QStringLiteral("1255"));
    QCOMPARE(activees(t), Libres);
}

void TestMain::clavier()
{
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    Repondeur r({QMessageBox::No});

    // Escape while typing in a box: the values of Example 2, calculated.
    QTest::keyClicks(saisie(t, 0), "43");
    QTest::keyClick(saisie(t, 0), Qt::Key_Escape);
    QCOMPARE(saisie(t, 0)->text(), QStringLiteral("2375"));
    QCOMPARE(resultats(t), Exemple2Affiche);
    QVERIFY(t.isVisible());

    // Alt+N: New. An access key clicks its button after the button's short animation.
    QTest::keyClick(&t, Qt::Key_N, Qt::AltModifier);
    // The wait is needed because the click comes later than the key. Checking at once would still
    // find the 2375 of Example 2.
    QTRY_COMPARE(saisie(t, 0)->text(), QString());
    QTRY_COMPARE(focus(t), QStringLiteral("Saisie(0)"));

    // Enter in the tube box runs the checks on the texts as they are.
    remplir(t, {"1255", "8", "50", "2", "8"});
    saisie(t, 3)->setFocus();
    // After New the results are empty, so finding the start-up values' results here proves that
    // Enter has calculated.
    QTest::keyClick(saisie(t, 3), Qt::Key_Return);
    QCOMPARE(resultats(t), DepartAffiche);

    // Enter on a command button clicks that button, not "&Calculer !".
    QPushButton *exemple1 = bouton(t, QStringLiteral("Command1(3)"));
    exemple1->setFocus();
    QTest::keyClick(exemple1, Qt::Key_Return);
    QCOMPARE(resultats(t), Exemple1Affiche);

    // Alt+C: Calculate, with the checks: the example's locked texts pass again.
    QSignalSpy calculer(bouton(t, QStringLiteral("Command1(1)")), &QPushButton::clicked);
    QTest::keyClick(&t, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(calculer.count(), 1);
    QCOMPARE(resultats(t), Exemple1Affiche);
    QVERIFY(r.messages.isEmpty());

    // Alt+Q asks the Quit question.
    QTest::keyClick(&t, Qt::Key_Q, Qt::AltModifier);
    // Waits for the question, which opens only after the button's animation. The answer No given
    // to r keeps the window visible for the check that follows.
    QTRY_COMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages[0].titre, QStringLiteral("Fin du programme"));
    QVERIFY(t.isVisible());
}

void TestMain::caseDeFermeture()
{
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    Repondeur r({QMessageBox::No, QMessageBox::Yes});
    // close() returns false when the window refuses the event: the close box asks the same
    // question as the Quit button, and No cancels the closing.
    QVERIFY(!t.close());
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages[0].titre, QStringLiteral("Fin du programme"));
    QVERIFY(t.isVisible());

    // Yes ends the program: the event loop that runs it returns.
    QEventLoop boucle;
    // The timer makes the closing happen inside the loop started below. Called directly, it would
    // ask the program to end before that loop was running, and the loop would not be the one to
    // return.
    QTimer::singleShot(0, &t, [&] { t.close(); });
    QTimer garde;
    garde.setSingleShot(true);
    // If answering Yes did not end the program, the loop would run for ever. After 5 seconds the
    // guard leaves it with 1, which the comparison below reports as a failure; a normal end
    // returns 0.
    connect(&garde, &QTimer::timeout, &boucle, [&] { boucle.exit(1); });
    garde.start(5000);
    QCOMPARE(boucle.exec(), 0);
    // The second question was asked and received the second answer, Yes: the window did not close
    // without asking.
    QCOMPARE(r.messages.size(), 2);
    QVERIFY(!t.isVisible());
}

// Supplies main() with a QApplication, which the widgets require. The .moc file is included after
// it because a class with Q_OBJECT declared in a .cpp file needs its generated code in that same
// file.
QTEST_MAIN(TestMain)
#include "tst_main.moc"
