// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What a calculation announces to a screen reader: each result that changes on the main
// window, once; nothing from the result sheet, which is never shown. Needs Qt's
// accessibility switched on: run under tests/a11y/sous_xvfb.py.
#include "fenetre.h"
#include "ui/common/polices.h"
#include "ui/main/torvel.h"
#include "ui/windows/imprimante.h"

#include <QAccessible>
#include <QHash>
#include <QTest>

using namespace fenetre;

namespace {

struct Recu
{
    QPointer<QObject> objet;
    QAccessible::Event type;
    // What the source was at that moment.
    QAccessible::Role role = QAccessible::NoRole;
    QString nom;
};

// What reached the accessibility layer while the test listened.
QList<Recu> annonces;

void ecouter(QAccessibleEvent *e)
{
    QAccessibleInterface *i = e->accessibleInterface();
    annonces.append(
        {e->object(), e->type(), i ? i->role() : QAccessible::NoRole, i ? i->text(QAccessible::Name) : QString()});
}

// The notifications spoken while the test listened.
QStringList notifications()
{
    QStringList dites;
    for (const Recu &a : std::as_const(annonces))
        if (a.type == QAccessible::ObjectShow && a.role == QAccessible::Notification)
            dites << a.nom;
    return dites;
}

bool dans(const QObject *o, const QObject *racine)
{
    for (; o; o = o->parent())
        if (o == racine)
            return true;
    return false;
}

} // namespace

class TestAnnonces : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void calcul_data();
    void calcul();
    void commande_data();
    void commande();
    void spires_data();
    void spires();
    void refus();
    void cleanup() { QAccessible::installUpdateHandler(nullptr); }
};

void TestAnnonces::initTestCase()
{
    forme::installerPolices();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server and the accessibility bus (tests/a11y/sous_xvfb.py)");
    // As long as the other real-window tests wait: a loaded machine, a cold font cache.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), delaiFenetre);
}

// Each row: the inputs as the user left them before pressing "Calculer !" a second time.
void TestAnnonces::calcul_data()
{
    QTest::addColumn<QString>("frequence");
    QTest::addColumn<QString>("spires");
    QTest::newRow("mêmes entrées") << "1255"
                                   << "8";
    QTest::newRow("autre fréquence") << "2375"
                                     << "8";
    QTest::newRow("autres spires") << "1255"
                                   << "12";
}

void TestAnnonces::calcul()
{
    QFETCH(QString, frequence);
    QFETCH(QString, spires);
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowExposed(&t, delaiFenetre));
    annonces.clear();
    QAccessible::installUpdateHandler(&ecouter);

    // The first calculation also builds the sheet: it announces nothing either.
    const QStringList vides = resultats(t);
    QVERIFY(t.Calcul());
    Imprimante *feuille = t.imprimante();
    QVERIFY(feuille);
    const QStringList premiers = resultats(t);

    saisie(t, 0)->setEnabled(true);
    spire(t)->setEnabled(true);
    saisie(t, 0)->setText(frequence);
    spire(t)->setCurrentText(spires);
    QVERIFY(t.Calcul());
    const QStringList seconds = resultats(t);
    QAccessible::installUpdateHandler(nullptr);

    // The sheet was written: it holds what the window shows.
    QCOMPARE(resultats(*feuille), seconds);
    QCOMPARE(feuille->texte(calc::Entree::F), frequence);

    for (const Recu &a : std::as_const(annonces))
        QVERIFY2(!dans(a.objet, feuille), qPrintable(QStringLiteral("the sheet announced %1 on %2")
                                                         .arg(a.type)
                                                         .arg(a.objet ? a.objet->objectName() : QString())));

    // On the window, one name change for each result whose text changed, at each calculation.
    int changements = 0;
    for (int i = 0; i < 12; ++i) {
        const QObject *etiquette = t.findChild<QLabel *>(NomsDesResultats[i]);
        int noms = 0;
        for (const Recu &a : std::as_const(annonces))
            if (a.objet == etiquette) {
                QCOMPARE(a.type, QAccessible::NameChanged);
                ++noms;
            }
        const int attendues = (premiers[i] != vides[i]) + (seconds[i] != premiers[i]);
        QVERIFY2(noms == attendues, qPrintable(NomsDesResultats[i]));
        changements += seconds[i] != premiers[i];
    }
    QCOMPARE(changements > 0, frequence != QLatin1String("1255") || spires != QLatin1String("8"));
}

void TestAnnonces::commande_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("affiches");
    QTest::newRow("Calculer !") << 1 << DepartAffiche;
    QTest::newRow("Exemple 1") << 3 << Exemple1Affiche;
    QTest::newRow("Exemple 2") << 4 << Exemple2Affiche;
    QTest::newRow("Nouveau") << 0 << QStringList();
}

void TestAnnonces::commande()
{
    // After each command whose effect is away from the focus, one notification says what
    // happened: the calculation done with each result, caption, value and unit, in the
    // window's order; or the window emptied.
    QFETCH(int, index);
    QFETCH(QStringList, affiches);
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowExposed(&t, 60000));
    annonces.clear();
    QAccessible::installUpdateHandler(&ecouter);
    t.Command1_Click(index);
    QAccessible::installUpdateHandler(nullptr);

    const QStringList dites = notifications();
    QCOMPARE(dites.size(), 1);
    const QString dit = dites.first();
    if (affiches.isEmpty()) {
        QCOMPARE(dit, QStringLiteral("Entrées et résultats effacés, nombre de spires 2."));
        return;
    }
    QCOMPARE(resultats(t), affiches);
    QVERIFY2(dit.startsWith(QStringLiteral("Calcul effectué. ")), qPrintable(dit));
    const QStringList phrases = {
        "Diamètre du fil recommandé : %1 millimètres.",
        "Diamètre d'une spire : %1 centimètres.",
        "Ecartement entre les spires : %1 centimètres.",
        "Diamètre minimum du réflecteur : %1 centimètres.",
        "Espace entre la première spire et le réflecteur : %1 centimètres.",
        "Impédance de l'antenne : %1 ohms.",
        "Gain de l'antenne : %1 dBi.",
        "Angle du lobe de rayonnement à -3 dB : %1 degrés.",
        "Longueur totale de l'antenne : %1 centimètres.",
        "Longueur de l'adaptation (L) : %1 centimètres.",
        "Impédance du quart d'onde d'adaptation : %1 ohms.",
        "Impédance de la ligne \"coaxiale\" d'adaptation : %1 ohms.",
    };
    qsizetype ou = 0;
    for (int i = 0; i < 12; ++i) {
        // Each value with its decimal comma as a word, the form the speech chain says as a number.
        const QString phrase = phrases[i].arg(QString(affiches[i]).replace(u',', QStringLiteral(" virgule ")));
        const qsizetype trouve = dit.indexOf(phrase, ou);
        QVERIFY2(trouve >= ou, qPrintable(QStringLiteral("« %1 » not in order in « %2 »").arg(phrase, dit)));
        ou = trouve + phrase.size();
    }
    QCOMPARE(ou, dit.size());
}

void TestAnnonces::spires_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<QString>("entendu"); // empty: no item announced
    QTest::newRow("Bas") << int(Qt::Key_Down) << "9";
    QTest::newRow("Haut") << int(Qt::Key_Up) << "7";
    QTest::newRow("Fin") << int(Qt::Key_End) << "50";
    QTest::newRow("Début, déjà au premier") << int(Qt::Key_Home) << "1";
    QTest::newRow("écrit par le programme") << 0 << "";
}

void TestAnnonces::spires()
{
    // A change of the number of turns from the keyboard announces the new item as focused,
    // the list being closed; a change the program writes with the focus elsewhere does not.
    QFETCH(int, touche);
    QFETCH(QString, entendu);
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowExposed(&t, 60000));
    QComboBox *s = spire(t);
    if (touche) {
        QVERIFY(QTest::qWaitForWindowActive(&t, 60000));
        s->setFocus();
        QTRY_VERIFY(s->hasFocus());
    }
    annonces.clear();
    QAccessible::installUpdateHandler(&ecouter);
    if (touche)
        QTest::keyClick(s, Qt::Key(touche));
    else
        s->setCurrentText(QStringLiteral("12"));
    QAccessible::installUpdateHandler(nullptr);

    QStringList elements;
    for (const Recu &a : std::as_const(annonces))
        if (a.type == QAccessible::Focus && a.role == QAccessible::ListItem)
            elements << a.nom;
    QCOMPARE(elements, entendu.isEmpty() ? QStringList() : QStringList{entendu});
    QCOMPARE(s->currentText(), entendu.isEmpty() ? QStringLiteral("12") : entendu);
    // Its value reads as text too, which is what a screen reader reads on focus.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(s);
    QCOMPARE(a->textInterface()->text(0, a->textInterface()->characterCount()), s->currentText());
    QCOMPARE(a->text(QAccessible::Value), s->currentText());
}

void TestAnnonces::refus()
{
    // A refused key is heard as what the box takes, the focus staying where it is: no focus
    // event, no message box.
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(&t, 60000));
    QLineEdit *frequence = saisie(t, 0);
    QTRY_VERIFY(frequence->hasFocus());
    annonces.clear();
    QAccessible::installUpdateHandler(&ecouter);
    QTest::keyClick(frequence, Qt::Key_Period, Qt::NoModifier);
    QAccessible::installUpdateHandler(nullptr);

    QCOMPARE(notifications(), QStringList{"Refusé : chiffres et virgule seulement, 7 caractères au plus."});
    for (const Recu &a : std::as_const(annonces))
        QVERIFY2(a.type != QAccessible::Focus, qPrintable(a.nom));
    QCOMPARE(frequence->text(), QStringLiteral("1255"));
    QCOMPARE(QApplication::focusWidget(), frequence);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestAnnonces)
#include "tst_annonces.moc"
