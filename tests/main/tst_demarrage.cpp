// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fenetre.h"
#include "ui/common/geometrie.h"
#include "ui/common/polices.h"
#include "ui/main/programme.h"
#include "ui/main/torvel.h"
#include "ui/windows/accueil.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace fenetre;

// The program as it starts: only the welcome window, until its first character key.
class TestDemarrage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { forme::installerPolices(); }
    void accueilSeul();
    // Before any test function that builds the main window: the translation, once in, stays.
    void traductionAvecTorvel();
    void premiereTouche_data();
    void premiereTouche();
    void toucheSansCaractere();
    void fermetureRefusee();
    void toucheMaintenue_data();
    void toucheMaintenue();
};

static QStringList fenetresVisibles()
{
    QStringList l;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            l << w->objectName();
    return l;
}

void TestDemarrage::accueilSeul()
{
    Programme p(ouvrirTorvel);
    p.demarrer();
    QVERIFY(QTest::qWaitForWindowExposed(p.accueil()));
    QCOMPARE(fenetresVisibles(), QStringList{QStringLiteral("Accueil")});
    QVERIFY(!p.torvel());
    QVERIFY(QApplication::topLevelWidgets().size() == 1);

    Accueil *a = p.accueil();
    QCOMPARE(a->size(), QSize(406, 173));
    QVERIFY(a->windowFlags() & Qt::FramelessWindowHint); // no title bar: cannot be moved or closed
    QVERIFY(a->windowFlags() & Qt::Tool); // not in the task bar
    struct Ligne
    {
        const char *nom, *texte;
        QColor couleur;
        bool gras, souligne;
    };
    // Green and red darkened from 0, 255, 0 and 255, 0, 0 to keep 4.5:1 on the light ground.
    const Ligne lignes[] = {
        {"Label6", "Calculs de cotes", QColor(0, 122, 0), true, false},
        {"Label7", "pour antennes Hélice", QColor(0, 122, 0), true, false},
        {"Label2", "version 1.4 pour Windows 95 / 98", QApplication::palette().color(QPalette::WindowText), false,
         false},
        {"Label3", "Appuyez sur une touche pour continuer.", QColor(212, 0, 0), false, true},
    };
    for (const Ligne &l : lignes) {
        auto *e = a->findChild<QLabel *>(QString::fromUtf8(l.nom));
        QVERIFY2(e, l.nom);
        QCOMPARE(e->text(), QString::fromUtf8(l.texte));
        QCOMPARE(e->palette().color(QPalette::WindowText), l.couleur);
        QCOMPARE(e->font().bold(), l.gras);
        QCOMPARE(e->font().underline(), l.souligne);
        QCOMPARE(e->font().family(), forme::times(11.25).family());
        QCOMPARE(int(e->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
        QVERIFY(e->fontMetrics().horizontalAdvance(e->text()) <= e->width());
    }
    QCOMPARE(a->findChild<QLabel *>(QStringLiteral("Label4"))->palette().color(QPalette::WindowText),
             QColor(0, 0, 255));
    auto *photo = a->findChild<QLabel *>(QStringLiteral("Picture1"));
    QVERIFY(photo);
    QCOMPARE(photo->geometry(), forme::rectTwips(3720, 1080, 2295, 1455));
    QVERIFY(!photo->pixmap().isNull());
}

// Qt's French texts come with the main window, the first window that can show a message box
// (the welcome window has no command): the welcome window does not wait for them, and they
// are in as soon as the main window exists, before it can ask anything.
void TestDemarrage::traductionAvecTorvel()
{
    const auto traduit = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes") == QStringLiteral("&Oui"); };
    Programme p(ouvrirTorvel);
    p.demarrer();
    QVERIFY(QTest::qWaitForWindowExposed(p.accueil()));
    QVERIFY(!traduit());
    QTest::sendKeyEvent(QTest::KeyAction::Click, p.accueil(), Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
    QVERIFY(p.torvel());
    QVERIFY(traduit());

    // The Quit question and a failed check, answered, in French.
    QStringList boutons;
    {
        Repondeur r({QMessageBox::No, QMessageBox::Ok});
        r.aLOuverture = [&](QMessageBox *box) {
            for (QAbstractButton *b : box->buttons())
                boutons << b->text();
        };
        bouton(*p.torvel(), QStringLiteral("Command1(2)"))->click();
        saisie(*qobject_cast<Torvel *>(p.torvel()), 0)->clear();
        bouton(*p.torvel(), QStringLiteral("Command1(1)"))->click();
        QCOMPARE(r.titres().size(), 2);
    }
    boutons.sort();
    QCOMPARE(boutons, QStringList({"&Non", "&Oui", "OK"}));
}

void TestDemarrage::premiereTouche_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("modificateurs");
    const int aucun = Qt::NoModifier, majuscule = Qt::ShiftModifier;
    QTest::newRow("lettre") << int(Qt::Key_A) << "a" << aucun;
    QTest::newRow("chiffre") << int(Qt::Key_7) << "7" << aucun;
    QTest::newRow("ponctuation") << int(Qt::Key_Period) << "." << aucun;
    QTest::newRow("espace") << int(Qt::Key_Space) << " " << aucun;
    QTest::newRow("entrée") << int(Qt::Key_Return) << "\r" << aucun;
    QTest::newRow("échappement") << int(Qt::Key_Escape) << "\x1b" << aucun;
    QTest::newRow("retour arrière") << int(Qt::Key_Backspace) << "\b" << aucun;
    // A capital, and a digit where the layout puts the digits on the shifted level (French).
    QTest::newRow("majuscule") << int(Qt::Key_A) << "A" << majuscule;
    QTest::newRow("chiffre en majuscule") << int(Qt::Key_7) << "7" << majuscule;
}

void TestDemarrage::premiereTouche()
{
    QFETCH(int, touche);
    QFETCH(QString, texte);
    QFETCH(int, modificateurs);
    Programme p(ouvrirTorvel);
    p.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(p.accueil()));
    QTest::sendKeyEvent(QTest::KeyAction::Click, p.accueil(), Qt::Key(touche), texte,
                        Qt::KeyboardModifiers(modificateurs));

    QVERIFY(!p.accueil()->isVisible());
    auto *t = qobject_cast<Torvel *>(p.torvel());
    QVERIFY(t);
    QVERIFY(t->isVisible());
    QVERIFY(!t->isModal());
    QVERIFY(QTest::qWaitForWindowActive(t));
    const QStringList attendus = {"1255", "50", "2", "8"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(t->findChild<QLineEdit *>(QStringLiteral("Saisie(%1)").arg(i))->text(), attendus[i]);
    QCOMPARE(t->findChild<QComboBox *>(QStringLiteral("Spire"))->currentText(), QStringLiteral("8"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Saisie(0)"));
    // No calculation ran, and the key was typed nowhere.
    for (const char *n : {"FilPréconisé", "Gain", "ImpédLignCoax"})
        QCOMPARE(t->findChild<QLabel *>(QString::fromUtf8(n))->text(), QString());
    QVERIFY(!t->imprimante());
    // Keys from now on belong to the main window; the welcome window stays hidden.
    QTest::keyClicks(QApplication::focusWidget(), "9");
    QVERIFY(!p.accueil()->isVisible());
    QCOMPARE(fenetresVisibles(), QStringList{QStringLiteral("Torvel")});
}

void TestDemarrage::toucheSansCaractere()
{
    Programme p(ouvrirTorvel);
    p.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(p.accueil()));
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Down, Qt::Key_F1, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
        QTest::keyClick(p.accueil(), k);
    QTest::mouseClick(p.accueil(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(p.accueil()->findChild<QWidget *>(QStringLiteral("Picture1")), Qt::LeftButton);
    QVERIFY(p.accueil()->isVisible());
    QVERIFY(!p.torvel());
}

// The window manager's close (Alt+F4, a task list) would hide the only window and leave the
// program running unseen: only a character key dismisses the welcome window.
void TestDemarrage::fermetureRefusee()
{
    Programme p(ouvrirTorvel);
    p.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(p.accueil()));
    QVERIFY(!p.accueil()->close());
    QVERIFY(p.accueil()->isVisible());
    QVERIFY(!p.torvel());
    QTest::sendKeyEvent(QTest::KeyAction::Click, p.accueil(), Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
    QVERIFY(p.torvel());
    QVERIFY(p.torvel()->isVisible());
}

void TestDemarrage::toucheMaintenue_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("relachee"); // the main window sees the key's release
    QTest::addColumn<QString>("ensuite"); // the frequency after the key is pressed and held again
    QTest::newRow("chiffre") << int(Qt::Key_5) << "5" << true << "125555";
    QTest::newRow("retour arrière") << int(Qt::Key_Backspace) << "\b" << true << "12";
    QTest::newRow("relâchement perdu") << int(Qt::Key_Backspace) << "\b" << false << "12";
}

// A key held down on the welcome window repeats into the box that gets the focus: the
// repeats belong to the key that opened the main window and change nothing there. Pressed
// again, the key types and repeats as usual, also when its release went elsewhere.
void TestDemarrage::toucheMaintenue()
{
    QFETCH(int, touche);
    QFETCH(QString, texte);
    QFETCH(bool, relachee);
    QFETCH(QString, ensuite);
    Programme p(ouvrirTorvel);
    p.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(p.accueil()));
    QTest::sendKeyEvent(QTest::KeyAction::Press, p.accueil(), Qt::Key(touche), texte, Qt::NoModifier);
    QVERIFY(p.torvel());
    QVERIFY(QTest::qWaitForWindowActive(p.torvel()));
    auto *frequence = p.torvel()->findChild<QLineEdit *>(QStringLiteral("Saisie(0)"));
    QCOMPARE(QApplication::focusWidget(), frequence);

    const auto envoyer = [&](QEvent::Type type, bool repetee) {
        QKeyEvent e(type, touche, Qt::NoModifier, texte, repetee);
        QApplication::sendEvent(QApplication::focusWidget(), &e);
    };
    for (int i = 0; i < 3; ++i) {
        envoyer(QEvent::KeyRelease, true);
        envoyer(QEvent::KeyPress, true);
    }
    QCOMPARE(frequence->text(), QStringLiteral("1255"));

    // The caret after the text, where a click puts it, so that each key typed shows.
    frequence->end(false);
    if (relachee)
        envoyer(QEvent::KeyRelease, false);
    envoyer(QEvent::KeyPress, false);
    envoyer(QEvent::KeyRelease, true);
    envoyer(QEvent::KeyPress, true);
    envoyer(QEvent::KeyRelease, false);
    QCOMPARE(frequence->text(), ensuite);
}

QTEST_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
