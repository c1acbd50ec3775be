// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What a calculation announces to a screen reader: each result that changes on the main
// window, once; nothing from the result sheet, which is never shown. Needs Qt's
// accessibility switched on: run under tests/a11y/sous_xvfb.py.
#include "fenetre.h"
#include "print/imprimante.h"
#include "ui/common/polices.h"
#include "ui/main/torvel.h"

#include <QAccessible>
#include <QHash>
#include <QTest>

using namespace fenetre;

namespace {

struct Annonce
{
    QPointer<QObject> objet;
    QAccessible::Event type;
};

// What reached the accessibility layer while the test listened.
QList<Annonce> annonces;

void ecouter(QAccessibleEvent *e)
{
    annonces.append({e->object(), e->type()});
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

    for (const Annonce &a : std::as_const(annonces))
        QVERIFY2(!dans(a.objet, feuille), qPrintable(QStringLiteral("the sheet announced %1 on %2")
                                                         .arg(a.type)
                                                         .arg(a.objet ? a.objet->objectName() : QString())));

    // On the window, one name change for each result whose text changed, at each calculation.
    int changements = 0;
    for (int i = 0; i < 12; ++i) {
        const QObject *etiquette = t.findChild<QLabel *>(NomsDesResultats[i]);
        int noms = 0;
        for (const Annonce &a : std::as_const(annonces))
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

QTEST_MAIN(TestAnnonces)
#include "tst_annonces.moc"
