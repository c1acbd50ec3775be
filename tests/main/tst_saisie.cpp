// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The four numeric boxes: every way a text can come in, the editing keys, and the reading
// of their texts as numbers by the Calculate checks and by Calcul.
#include "fenetre.h"
#include "ui/common/polices.h"
#include "ui/main/saisie.h"
#include "ui/main/torvel.h"
#include "ui/windows/imprimante.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace fenetre;

namespace {

enum Chemin {
    Touches, // one key per character, no modifier
    ToucheAlt, // the same with Alt held
    ToucheMeta, // with Super (Meta) held
    CtrlV,
    MajInser, // Shift+Insert
    Menu, // the paste entry of the right-click menu
    ClicMilieu, // X11's primary selection
    Depot, // drag and drop from another program
    MethodeDeSaisie, // an input method's commit
    AccesInsertion, // an assistive tool's insertText
    AccesRemplacement // an assistive tool rewriting the whole text (AT-SPI SetTextContents)
};

const char *const NomsDesChemins[]
    = {"touches",           "Alt",        "Super",      "Ctrl+V", "Maj+Inser", "menu", "clic milieu", "dépôt",
       "méthode de saisie", "insertText", "replaceText"};

// Sends one key press and release per character, as a keyboard does: a character outside
// the Basic Multilingual Plane comes as one key with a two-unit text.
void taper(QWidget *w, const QString &texte, Qt::KeyboardModifiers modificateurs)
{
    for (qsizetype i = 0; i < texte.size();) {
        const qsizetype n = texte.at(i).isHighSurrogate() ? 2 : 1;
        const QString c = texte.mid(i, n);
        const Qt::Key touche = c.at(0).unicode() < 128 ? Qt::Key(c.at(0).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, touche, c, modificateurs);
        i += n;
    }
}

// The paste entry of a line edit's menu, found as a user finds it: by its text or by the
// shortcut it shows (Qt 6.4 gives its actions no object names).
QAction *entreeColler(QMenu *menu)
{
    const QString texte = QCoreApplication::translate("QLineEdit", "&Paste");
    const QString raccourci = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *a : menu->actions()) {
        const QStringList parties = a->text().split(QLatin1Char('\t'));
        if (parties.value(0) == texte || (parties.size() > 1 && parties.value(1) == raccourci))
            return a;
    }
    return nullptr;
}

// The text that the X server gives an editing key: DEL for Delete, BS for Backspace, a
// control character for Ctrl and a letter; none for the keys that move the cursor.
QString texteX11(QKeyCombination k)
{
    if (k.key() == Qt::Key_Delete)
        return QStringLiteral("\x7f");
    if (k.key() == Qt::Key_Backspace)
        return QStringLiteral("\b");
    if (k.keyboardModifiers() & Qt::ControlModifier && k.key() >= Qt::Key_A && k.key() <= Qt::Key_Z)
        return QString(QChar(k.key() - Qt::Key_A + 1));
    return {};
}

QPoint finDeLaBoite(const QWidget *w)
{
    return {w->width() - 3, w->height() / 2};
}

// One box as the main window builds the frequency box: 7 characters, centred.
struct Boite
{
    QWidget fenetre;
    Saisie *saisie;
    Boite() : saisie(new Saisie(0, 7, &Torvel::Saisie_Keypress, &fenetre))
    {
        saisie->setGeometry(20, 20, 53, 19);
        saisie->setAlignment(Qt::AlignCenter);
        fenetre.resize(120, 60);
        fenetre.show();
        // Under X without a window manager, nobody else gives the window the focus.
        fenetre.activateWindow();
        saisie->setFocus();
    }
};

QList<bool> boitesActivees(const Torvel &t)
{
    QList<bool> l;
    for (int i = 0; i < 4; ++i)
        l << saisie(t, i)->isEnabled();
    return l;
}

} // namespace

class TestSaisie : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nombre_data();
    void nombre();
    void chemins_data();
    void chemins();
    void chiffresAvantLeCurseur();
    void boiteVerrouillee();
    void curseurApresEditionAccessible_data();
    void curseurApresEditionAccessible();
    void edition_data();
    void edition();
    void nombresRefusesSansVerification_data();
    void nombresRefusesSansVerification();
    void paveNumerique_data();
    void paveNumerique();
    void depotRefuse_data();
    void depotRefuse();
    void texteLu_data();
    void texteLu();
};

void TestSaisie::initTestCase()
{
    forme::installerPolices();
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
}

void TestSaisie::nombre_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("lu");
    QTest::addColumn<double>("valeur");

    const auto ligne = [](const char *nom, const char *locale, const QString &texte, bool lu, double v = 0) {
        QTest::newRow(nom) << QString::fromLatin1(locale) << texte << lu << v;
    };
    ligne("entier", "fr_FR", "1255", true, 1255);
    ligne("décimal", "fr_FR", "438,5", true, 438.5);
    ligne("virgule devant", "fr_FR", ",5", true, 0.5);
    ligne("zéros", "fr_FR", "0,00", true, 0);
    ligne("sept chiffres", "fr_FR", "9999999", true, 9999999);
    ligne("vide", "fr_FR", "", false);
    ligne("virgule seule", "fr_FR", ",", false);
    ligne("deux virgules", "fr_FR", "1,2,3", false);
    ligne("moins", "fr_FR", "-1255", false);
    ligne("plus", "fr_FR", "+5", false);
    ligne("exposant", "fr_FR", "1e3", false);
    ligne("exposant négatif", "fr_FR", "1E-9", false);
    ligne("point", "fr_FR", "1.5", false);
    ligne("espace devant", "fr_FR", " 5", false);
    ligne("espace derrière", "fr_FR", "5 ", false);
    ligne("groupes", "fr_FR", QStringLiteral("1%1255").arg(QLocale(QStringLiteral("fr_FR")).groupSeparator()), false);
    ligne("infini", "fr_FR", "inf", false);
    ligne("chiffre arabe", "fr_FR", QStringLiteral("\u0663"), false);
    ligne("chiffre hors du plan de base", "fr_FR", QStringLiteral("\U0001D7CF"), false);
    ligne("point sous locale à point", "en_US", "438.5", true, 438.5);
    ligne("virgule sous locale à point", "en_US", "1,5", false);
    ligne("groupes sous locale à point", "en_US", "1,255", false);
}

void TestSaisie::nombre()
{
    QFETCH(QString, locale);
    QFETCH(QString, texte);
    QFETCH(bool, lu);
    QFETCH(double, valeur);
    const std::optional<double> v = nombreDecimal(texte, QLocale(locale));
    QCOMPARE(v.has_value(), lu);
    if (lu)
        QCOMPARE(*v, valeur);
}

void TestSaisie::chemins_data()
{
    QTest::addColumn<int>("chemin");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");

    // The box holds "9" (7 characters at most). A key brings one character at a time, each
    // kept or refused alone; the other roads bring the text whole: all of it or nothing.
    struct Texte
    {
        const char *nom;
        QString texte, tape, entier;
    };
    const Texte textes[] = {
        {"moins", "-1255", "91255", "9"},
        {"exposant", "1e3", "913", "9"},
        {"lettre b", "12b", "912", "9"},
        {"point", "12.", "912", "9"},
        {"hors du plan de base", QStringLiteral("\U00010400"), "9", "9"},
        // The digits of every script read as 0 to 9, within the same length; a superscript, a
        // circled digit, a Roman numeral and the Arabic comma are no digits of a number.
        {"chiffres persans", QStringLiteral("\u06F4\u06F3\u06F8,\u06F5"), "9438,5", "9438,5"},
        {"chiffres devanagari", QStringLiteral("\u096A\u0969\u096E,\u096B"), "9438,5", "9438,5"},
        {"chiffres bengalis", QStringLiteral("\u09EA\u09E9\u09EE,\u09EB"), "9438,5", "9438,5"},
        {"chiffres arabes et pleine chasse", QStringLiteral("\u0664\uFF13\u0E58"), "9438", "9438"},
        {"chiffres hors du plan de base", QStringLiteral("\U0001D7D2\U0001D7D1\U0001D7D6"), "9438", "9438"},
        {"chiffres persans, un de trop", QStringLiteral("\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7"), "9123456", "9"},
        {"chiffres hors du plan, remplit juste", QString(6, QChar(u'x')).replace(u'x', QStringLiteral("\U0001D7CF")),
         "9111111", "9111111"},
        {"exposant deux", QStringLiteral("1\u00B2"), "91", "9"},
        {"chiffre cerclé", QStringLiteral("1\u2463"), "91", "9"},
        {"chiffre romain", QStringLiteral("1\u2163"), "91", "9"},
        {"virgule arabe", QStringLiteral("1\u060C5"), "915", "9"},
        {"lettre a", "12a", "912", "9"},
        {"un de trop", "1234567", "9123456", "9"},
        {"remplit juste", "438,55", "9438,55", "9438,55"},
    };
    for (int c = Touches; c <= AccesRemplacement; ++c)
        for (const Texte &t : textes)
            QTest::addRow("%s, %s", NomsDesChemins[c], t.nom) << c << t.texte << (c <= ToucheMeta ? t.tape : t.entier);
}

void TestSaisie::chemins()
{
    QFETCH(int, chemin);
    QFETCH(QString, texte);
    QFETCH(QString, attendu);

    Boite b;
    QVERIFY(QTest::qWaitForWindowActive(&b.fenetre, delaiFenetre));
    Saisie *s = b.saisie;
    s->setText(QStringLiteral("9"));
    QClipboard *pp = QGuiApplication::clipboard();
    QSignalSpy refus(s, &Saisie::refuse);

    switch (chemin) {
    case Touches:
        taper(s, texte, Qt::NoModifier);
        break;
    case ToucheAlt:
        taper(s, texte, Qt::AltModifier);
        break;
    case ToucheMeta:
        taper(s, texte, Qt::MetaModifier);
        break;
    case CtrlV:
        pp->setText(texte);
        QTest::keyClick(s, Qt::Key_V, Qt::ControlModifier);
        break;
    case MajInser:
        pp->setText(texte);
        QTest::keyClick(s, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Menu: {
        pp->setText(texte);
        const QPoint p = s->rect().center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, s->mapToGlobal(p));
        QApplication::sendEvent(s, &e);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *coller = entreeColler(menu);
        QVERIFY(coller);
        QVERIFY(coller->isEnabled());
        coller->trigger();
        menu->close();
        break;
    }
    case ClicMilieu:
        if (!pp->supportsSelection())
            QSKIP("no primary selection on this platform: tst_saisie_x11 runs these rows under X");
        pp->setText(texte, QClipboard::Selection);
        QTest::mouseClick(s, Qt::MiddleButton, {}, finDeLaBoite(s));
        break;
    case Depot: {
        QMimeData donnees;
        donnees.setText(texte);
        const QPoint p = finDeLaBoite(s);
        QDragEnterEvent entree(p, Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QApplication::sendEvent(s, &entree);
        QVERIFY(entree.isAccepted());
        QDragMoveEvent mouvement(p, Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QApplication::sendEvent(s, &mouvement);
        QDropEvent depot(QPointF(p), Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QApplication::sendEvent(s, &depot);
        break;
    }
    case MethodeDeSaisie: {
        QInputMethodEvent e;
        e.setCommitString(texte);
        QApplication::sendEvent(s, &e);
        break;
    }
    case AccesInsertion:
    case AccesRemplacement: {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(s);
        QVERIFY(a && a->editableTextInterface());
        if (chemin == AccesInsertion)
            a->editableTextInterface()->insertText(int(s->text().size()), texte);
        else
            a->editableTextInterface()->replaceText(0, int(s->text().size()), s->text() + texte);
        break;
    }
    }
    QCOMPARE(s->text(), attendu);
    // Every refusal is signalled, so that the window can say what the box takes: once for
    // each key refused, once for a text refused whole.
    const auto longueur = [](const QString &t) { return QStringView(t).toUcs4().size(); };
    const qsizetype apports = chemin <= ToucheMeta ? longueur(texte) : 1;
    const qsizetype pris = chemin <= ToucheMeta ? longueur(attendu) - 1 : attendu != QStringLiteral("9");
    QCOMPARE(refus.count(), apports - pris);
}

void TestSaisie::chiffresAvantLeCurseur()
{
    // A digit written in two code units, typed before the text, becomes one: the caret stays
    // just after it, where the next key goes.
    Boite b;
    QVERIFY(QTest::qWaitForWindowActive(&b.fenetre, delaiFenetre));
    b.saisie->setText(QStringLiteral("9"));
    b.saisie->setCursorPosition(0);
    taper(b.saisie, QStringLiteral("\U0001D7CF\U0001D7D0"), Qt::NoModifier);
    QCOMPARE(b.saisie->text(), QStringLiteral("129"));
    QCOMPARE(b.saisie->cursorPosition(), 2);
}

void TestSaisie::boiteVerrouillee()
{
    // A locked box takes no text from an assistive tool either, and says what it holds: its
    // decimal comma as a word, so that the speech chain says one number, not two.
    Boite b;
    Saisie *s = b.saisie;
    s->setText(QStringLiteral("438,5"));
    s->setEnabled(false);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(s);
    a->editableTextInterface()->insertText(0, QStringLiteral("1"));
    a->editableTextInterface()->deleteText(0, 4);
    a->setText(QAccessible::Value, QStringLiteral("50"));
    QCOMPARE(s->text(), QStringLiteral("438,5"));
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("438 virgule 5"));
    QCOMPARE(a->textInterface()->characterCount(), 13);
    QCOMPARE(a->textInterface()->text(4, 11), QStringLiteral("virgule"));
    // Unlocked, it reads as typed, each offset the box's own; it deletes and takes a number.
    s->setEnabled(true);
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("438,5"));
    QCOMPARE(a->textInterface()->characterCount(), 5);
    QCOMPARE(a->textInterface()->text(3, 5), QStringLiteral(",5"));
    a->editableTextInterface()->deleteText(0, 1);
    QCOMPARE(s->text(), QStringLiteral("38,5"));
    a->setText(QAccessible::Value, QStringLiteral("-50"));
    QCOMPARE(s->text(), QStringLiteral("38,5"));
    a->setText(QAccessible::Value, QStringLiteral("50"));
    QCOMPARE(s->text(), QStringLiteral("50"));
    // Offset -2 is the cursor's: a screen reader's "character under the cursor".
    s->setCursorPosition(1);
    int debut = 0, fin = 0;
    QCOMPARE(a->textInterface()->textAtOffset(-2, QAccessible::CharBoundary, &debut, &fin), QStringLiteral("0"));
    // Each character's place is where the box draws it: its left edge where the cursor
    // stands when put before it (the middle of the cursor's rectangle), within a pixel.
    // The box places its line when it paints.
    s->grab();
    for (int i = 0; i < 2; ++i) {
        s->setCursorPosition(i);
        const int curseur = s->mapToGlobal(s->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()).x();
        const QRect place = a->textInterface()->characterRect(i);
        QVERIFY2(std::abs(place.left() - curseur) <= 1 && place.width() > 0 && place.height() > 0,
                 qPrintable(QStringLiteral("%1: %2,%3 %4x%5, curseur à %6")
                                .arg(i)
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())
                                .arg(curseur)));
        QCOMPARE(a->textInterface()->offsetAtPoint(place.topLeft() + QPoint(1, 1)), i);
    }
}

void TestSaisie::curseurApresEditionAccessible_data()
{
    // An assistive tool's edit of "1255", the caret before the last character: the text it
    // gives, and where the caret then stands. After an edit taken, the caret follows what
    // was put in, as after typing it; after one refused, it has not moved.
    QTest::addColumn<QString>("edition"); // insertText, deleteText, replaceText or setText
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("fin");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<int>("curseur");
    QTest::newRow("insertion au début") << "insertText" << 0 << 0 << "9"
                                        << "91255" << 1;
    QTest::newRow("insertion au milieu") << "insertText" << 1 << 1 << "0,"
                                         << "10,255" << 3;
    QTest::newRow("insertion à la fin") << "insertText" << 4 << 4 << "0"
                                        << "12550" << 5;
    QTest::newRow("insertion refusée") << "insertText" << 1 << 1 << "-"
                                       << "1255" << 3;
    QTest::newRow("suppression") << "deleteText" << 1 << 3 << ""
                                 << "15" << 1;
    QTest::newRow("remplacement") << "replaceText" << 1 << 3 << "9"
                                  << "195" << 2;
    QTest::newRow("remplacement refusé") << "replaceText" << 1 << 3 << "e"
                                         << "1255" << 3;
    QTest::newRow("valeur") << "setText" << 0 << 0 << "50"
                            << "50" << 2;
}

void TestSaisie::curseurApresEditionAccessible()
{
    QFETCH(QString, edition);
    QFETCH(int, debut);
    QFETCH(int, fin);
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QFETCH(int, curseur);
    Boite b;
    Saisie *s = b.saisie;
    s->setText(QStringLiteral("1255"));
    s->setCursorPosition(3);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(s);
    QVERIFY(a && a->editableTextInterface() && a->textInterface());
    if (edition == "insertText")
        a->editableTextInterface()->insertText(debut, texte);
    else if (edition == "deleteText")
        a->editableTextInterface()->deleteText(debut, fin);
    else if (edition == "replaceText")
        a->editableTextInterface()->replaceText(debut, fin, texte);
    else
        a->setText(QAccessible::Value, texte);
    QCOMPARE(s->text(), attendu);
    QCOMPARE(s->cursorPosition(), curseur);
    // Where a screen reader asks for it too.
    QCOMPARE(a->textInterface()->cursorPosition(), curseur);
}

void TestSaisie::edition_data()
{
    QTest::addColumn<QList<QKeyCombination>>("touches");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("pressePapiers"); // what Ctrl+C or Ctrl+X left; empty: not looked at

    const QKeyCombination origine(Qt::Key_Home), suppr(Qt::Key_Delete), toutes(Qt::ControlModifier, Qt::Key_A);
    QTest::newRow("Origine puis Suppr") << QList{origine, suppr} << "255"
                                        << "";
    QTest::newRow("Ctrl+A puis Suppr") << QList{toutes, suppr} << ""
                                       << "";
    QTest::newRow("Suppr du pavé numérique")
        << QList{origine, QKeyCombination(Qt::KeypadModifier, Qt::Key_Delete)} << "255"
        << "";
    QTest::newRow("flèche gauche puis Suppr") << QList{QKeyCombination(Qt::Key_Left), suppr} << "125"
                                              << "";
    QTest::newRow("Fin puis retour arrière")
        << QList{QKeyCombination(Qt::Key_End), QKeyCombination(Qt::Key_Backspace)} << "125"
        << "";
    QTest::newRow("Ctrl+C") << QList{toutes, QKeyCombination(Qt::ControlModifier, Qt::Key_C)} << "1255"
                            << "1255";
    QTest::newRow("Ctrl+X") << QList{toutes, QKeyCombination(Qt::ControlModifier, Qt::Key_X)} << ""
                            << "1255";
    QTest::newRow("Ctrl+X puis Ctrl+Z") << QList{toutes, QKeyCombination(Qt::ControlModifier, Qt::Key_X),
                                                 QKeyCombination(Qt::ControlModifier, Qt::Key_Z)}
                                        << "1255"
                                        << "1255";
}

void TestSaisie::edition()
{
    QFETCH(QList<QKeyCombination>, touches);
    QFETCH(QString, attendu);
    QFETCH(QString, pressePapiers);
    Boite b;
    QVERIFY(QTest::qWaitForWindowActive(&b.fenetre, delaiFenetre));
    QGuiApplication::clipboard()->setText(QStringLiteral("rien"));
    b.saisie->setText(QStringLiteral("1255"));
    for (QKeyCombination k : touches)
        QTest::sendKeyEvent(QTest::Click, b.saisie, k.key(), texteX11(k), k.keyboardModifiers());
    QCOMPARE(b.saisie->text(), attendu);
    if (!pressePapiers.isEmpty())
        QCOMPARE(QGuiApplication::clipboard()->text(), pressePapiers);
}

void TestSaisie::nombresRefusesSansVerification_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("impression"); // false: Example 1
    for (const char *t : {"-1255", "1e3"}) {
        QTest::addRow("%s, Imprimer", t) << QString::fromLatin1(t) << true;
        QTest::addRow("%s, Exemple 1", t) << QString::fromLatin1(t) << false;
    }
}

void TestSaisie::nombresRefusesSansVerification()
{
    // Print and the examples run Calcul without the checks. A text that a program's write
    // left in the frequency box, and that the locale alone would read, fails the calculation.
    QFETCH(QString, texte);
    QFETCH(bool, impression);

    Torvel t;
    t.demarrer();
    QVERIFY(t.Calcul());
    QCOMPARE(resultats(t), DepartAffiche);
    t.Command1_Click(0);
    remplir(t, {texte, "8", "50", "2", "8"});
    QLineEdit *frequence = saisie(t, 0);
    // Example 1 writes its own frequency: a faulty writer puts the text back before Calcul reads it.
    connect(frequence, &QLineEdit::textChanged, this, [&](const QString &ecrit) {
        if (ecrit != texte)
            frequence->setText(texte);
    });

    Repondeur r;
    if (impression)
        t.Command7_Click();
    else
        t.Command1_Click(3);

    QCOMPARE(frequence->text(), texte);
    QStringList attendus;
    if (impression)
        attendus << QStringLiteral("Impression");
    attendus << QStringLiteral("Erreur !");
    QCOMPARE(r.titres(), attendus);
    QVERIFY2(r.messages.last().texte.contains(QStringLiteral("« %1 » n'est pas un nombre").arg(texte)),
             qPrintable(r.messages.last().texte));
    // Nothing was calculated: no label changed on either window, the inputs stay free.
    QCOMPARE(resultats(t), QStringList(12, QString()));
    QCOMPARE(resultats(*t.imprimante()), DepartAffiche);
    QCOMPARE(boitesActivees(t), QList<bool>(4, true));
}

void TestSaisie::paveNumerique_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("touche");
    QTest::addColumn<QString>("texte"); // what the layout gives the key
    QTest::addColumn<bool>("pave"); // typed on the keypad
    QTest::addColumn<QString>("attendu"); // after 438, the key, 5

    const int point = Qt::Key_Period, virgule = Qt::Key_Comma;
    // The French layout's keypad types a point, the German one a comma, the US one a point.
    QTest::newRow("fr_FR, point du pavé") << "fr_FR" << point << "." << true << "438,5";
    QTest::newRow("de_DE, virgule du pavé") << "de_DE" << virgule << "," << true << "438,5";
    QTest::newRow("en_US, point du pavé") << "en_US" << point << "." << true << "438.5";
    QTest::newRow("en_US, virgule du pavé") << "en_US" << virgule << "," << true << "438.5";
    QTest::newRow("ar_EG, point du pavé") << "ar_EG" << point << "." << true << QStringLiteral("438\u066B5");
    QTest::newRow("fa_IR, momayyez du pavé")
        << "fa_IR" << int(Qt::Key_unknown) << QStringLiteral("\u066B") << true << QStringLiteral("438\u066B5");
    // The other keys stay as the filter has them.
    QTest::newRow("fr_FR, point du clavier") << "fr_FR" << point << "." << false << "4385";
    QTest::newRow("en_US, virgule du clavier") << "en_US" << virgule << "," << false << "4385";
    QTest::newRow("fr_FR, moins du pavé") << "fr_FR" << int(Qt::Key_Minus) << "-" << true << "4385";
    QTest::newRow("fr_FR, plus du pavé") << "fr_FR" << int(Qt::Key_Plus) << "+" << true << "4385";
    QTest::newRow("fr_FR, étoile du pavé") << "fr_FR" << int(Qt::Key_Asterisk) << "*" << true << "4385";
}

void TestSaisie::paveNumerique()
{
    QFETCH(QString, locale);
    QFETCH(int, touche);
    QFETCH(QString, texte);
    QFETCH(bool, pave);
    QFETCH(QString, attendu);
    const QLocale avant;
    QLocale::setDefault(QLocale(locale));
    const auto retablir = qScopeGuard([avant] { QLocale::setDefault(avant); });

    Boite b;
    QVERIFY(QTest::qWaitForWindowActive(&b.fenetre, delaiFenetre));
    const Qt::KeyboardModifiers modificateurs = pave ? Qt::KeypadModifier : Qt::NoModifier;
    for (const char c : {'4', '3', '8'})
        QTest::sendKeyEvent(QTest::Click, b.saisie, Qt::Key(c), QString(QLatin1Char(c)), modificateurs);
    QTest::sendKeyEvent(QTest::Click, b.saisie, Qt::Key(touche), texte, modificateurs);
    QTest::sendKeyEvent(QTest::Click, b.saisie, Qt::Key_5, QStringLiteral("5"), modificateurs);
    QCOMPARE(b.saisie->text(), attendu);
}

void TestSaisie::depotRefuse_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("pris");
    QTest::newRow("nombre") << "5,5" << true;
    QTest::newRow("lettres") << "abc" << false;
    QTest::newRow("trop long") << "1234567" << false;
}

void TestSaisie::depotRefuse()
{
    // A drop says to the program it comes from whether it was taken: a move refused but
    // reported as done would have that program delete the text.
    QFETCH(QString, texte);
    QFETCH(bool, pris);
    Boite b;
    b.saisie->setText(QStringLiteral("9"));
    QMimeData donnees;
    donnees.setText(texte);
    const QPoint p = finDeLaBoite(b.saisie);
    QDragEnterEvent entree(p, Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton, {});
    entree.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(b.saisie, &entree);
    QDragMoveEvent mouvement(p, Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton, {});
    mouvement.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(b.saisie, &mouvement);
    QCOMPARE(mouvement.isAccepted(), pris);
    QDropEvent depot(QPointF(p), Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton, {});
    depot.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(b.saisie, &depot);
    QCOMPARE(depot.isAccepted(), pris);
    QCOMPARE(depot.dropAction(), pris ? depot.proposedAction() : Qt::IgnoreAction);
    QCOMPARE(b.saisie->text(), pris ? QStringLiteral("9") + texte : QStringLiteral("9"));
}

void TestSaisie::texteLu_data()
{
    QTest::addColumn<QString>("texte");
    for (const char *t : {"", "2", "50", "1255", "438,5"})
        QTest::newRow(*t ? t : "vide") << QString::fromUtf8(t);
}

void TestSaisie::texteLu()
{
    // A screen reader cuts what it reads by the runs of attributes and reads the line at the
    // caret: every offset lies in a run, the runs cover the text with nothing left over, and
    // the caret's line is the whole value, wherever the caret stands. It selects by offsets.
    QFETCH(QString, texte);
    Boite b;
    b.saisie->setText(texte);
    QAccessibleTextInterface *a = QAccessible::queryAccessibleInterface(b.saisie)->textInterface();
    const int n = int(texte.size());
    QCOMPARE(a->characterCount(), n);
    QList<bool> couverts(n, false);
    for (int o = 0; o <= n; ++o) {
        int debut = -1, fin = -1;
        a->attributes(o, &debut, &fin);
        const QString ou = QStringLiteral("offset %1: run %2..%3").arg(o).arg(debut).arg(fin);
        QVERIFY2(0 <= debut && debut <= fin && fin <= n, qPrintable(ou));
        // The offset past the last character starts no run; the run it gives ends the text.
        QVERIFY2(o < n ? debut <= o && o < fin : fin == n, qPrintable(ou));
        for (int i = debut; i < fin; ++i)
            couverts[i] = true;

        b.saisie->setCursorPosition(o);
        QCOMPARE(a->textAtOffset(-2, QAccessible::LineBoundary, &debut, &fin), texte);
        // -2 is the caret for the characters around it too, as a reader spells while moving.
        QCOMPARE(a->textBeforeOffset(-2, QAccessible::CharBoundary, &debut, &fin), texte.mid(o - 1, o > 0 ? 1 : 0));
        QCOMPARE(a->textAfterOffset(-2, QAccessible::CharBoundary, &debut, &fin), texte.mid(o + 1, 1));
        QCOMPARE(a->textAtOffset(o, QAccessible::LineBoundary, &debut, &fin), texte);
        // An empty box has no line to give a place to.
        if (n > 0)
            QCOMPARE(QPair(debut, fin), QPair(0, n));
    }
    QCOMPARE(couverts, QList<bool>(n, true));

    // A selection made from one offset to another, short of the end, is the one read back.
    if (n >= 3) {
        a->setSelection(0, 1, n - 1);
        QCOMPARE(b.saisie->selectedText(), texte.mid(1, n - 2));
        int debut = -1, fin = -1;
        a->selection(0, &debut, &fin);
        QCOMPARE(QPair(debut, fin), QPair(1, n - 1));
    }
}

QTEST_MAIN(TestSaisie)
#include "tst_saisie.moc"
