// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of every window fits its label on a system without the Liberation fonts, in a
// font asked for by the name of one that is there: this test gives fontconfig a
// configuration of its own that sees only the DejaVu fonts.

#include "polices_privees.h"
#include "ui/common/geometrie.h"
#include "ui/common/polices.h"
#include "ui/main/torvel.h"
#include "ui/windows/accueil.h"
#include "ui/windows/illustration.h"
#include "ui/windows/imprimante.h"
#include "ui/windows/informations.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A caption and the width it has.
struct Legende
{
    const QWidget *widget;
    QString texte;
    int largeur;
};

QList<Legende> legendes(const QWidget &fenetre)
{
    QList<Legende> l;
    for (const QLabel *e : fenetre.findChildren<QLabel *>())
        if (!e->text().isEmpty())
            l.append({e, e->text(), e->contentsRect().width()});
    for (const QGroupBox *g : fenetre.findChildren<QGroupBox *>())
        l.append({g, g->title(), g->width()});
    return l;
}

bool tient(const Legende &l, const QFont &police)
{
    return QFontMetrics(police).horizontalAdvance(l.texte) <= l.largeur;
}

using Fabrique = std::function<std::unique_ptr<QWidget>()>;

} // namespace

Q_DECLARE_METATYPE(Fabrique)

class TestPolices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void legendes_data();
    void legendes();
};

void TestPolices::initTestCase()
{
    forme::installerPolices();
    // DejaVu, and fontconfig's generic names.
    QStringList familles = QFontDatabase::families();
    familles.removeIf([](const QString &f) { return QStringList{"Sans Serif", "Serif", "Monospace"}.contains(f); });
    QVERIFY2(!familles.isEmpty() && familles.filter(QRegularExpression("^DejaVu ")).size() == familles.size(),
             qPrintable(familles.join(", ")));
    QVERIFY(QFontInfo(forme::sansSerif()).family().startsWith("DejaVu Sans"));
    QVERIFY(QFontInfo(forme::times(11.25)).family().startsWith("DejaVu Serif"));
    // At the sizes set for Liberation, these captions do not fit.
    QVERIFY(
        !tient({nullptr, "Espace entre la première spire et le réflecteur :", forme::px(3375)}, forme::sansSerif()));
    QVERIFY(
        !tient({nullptr, "Appuyez sur une touche pour continuer.", forme::px(3735)}, forme::times(11.25, false, true)));
}

void TestPolices::legendes_data()
{
    QTest::addColumn<Fabrique>("fabrique");
    QTest::newRow("Torvel") << Fabrique([] { return std::make_unique<Torvel>(); });
    QTest::newRow("Imprimante") << Fabrique([] { return std::make_unique<Imprimante>(nullptr); });
    QTest::newRow("Accueil") << Fabrique([] { return std::make_unique<Accueil>(); });
    QTest::newRow("Informations") << Fabrique([] { return std::make_unique<Informations>(nullptr); });
    // The two drawings have no caption; the charts have their credit line.
    using S = Illustration::Sorte;
    QTest::newRow("InfoGain") << Fabrique([] { return std::make_unique<Illustration>(S::InfoGain, nullptr); });
    QTest::newRow("InfoAngle") << Fabrique([] { return std::make_unique<Illustration>(S::InfoAngle, nullptr); });
}

void TestPolices::legendes()
{
    QFETCH(Fabrique, fabrique);
    const std::unique_ptr<QWidget> fenetre = fabrique();
    const QList<Legende> toutes = ::legendes(*fenetre);
    QVERIFY(!toutes.isEmpty());

    QStringList coupees;
    for (const Legende &l : toutes)
        if (!tient(l, l.widget->font()))
            coupees << QStringLiteral("%1 « %2 »").arg(l.widget->objectName(), l.texte);
    QCOMPARE(coupees, QStringList());

    // Every font is asked for by the name of an installed family: Qt never has to search for
    // a stand-in.
    QStringList absentes;
    QList<QWidget *> widgets = fenetre->findChildren<QWidget *>();
    widgets << fenetre.get();
    for (const QWidget *w : std::as_const(widgets))
        if (!QFontDatabase::families().contains(w->font().family()))
            absentes << QStringLiteral("%1 « %2 »").arg(w->objectName(), w->font().family());
    QCOMPARE(absentes, QStringList());

    // The largest size that fits: one pixel more, and some caption of that size and
    // typeface is cut. Sizes as set for Liberation are left alone.
    const QList<int> nominales = {forme::sansSerif().pixelSize(), forme::sansSerif(9.75).pixelSize(),
                                  forme::times(11.25).pixelSize(), forme::times(20.25).pixelSize()};
    QMap<std::pair<QString, int>, QList<Legende>> parTaille;
    for (const Legende &l : toutes)
        parTaille[{l.widget->font().family(), l.widget->font().pixelSize()}].append(l);
    for (auto it = parTaille.cbegin(); it != parTaille.cend(); ++it) {
        if (nominales.contains(it.key().second))
            continue;
        const bool uneCoupee = std::any_of(it->begin(), it->end(), [](const Legende &l) {
            QFont plus = l.widget->font();
            plus.setPixelSize(plus.pixelSize() + 1);
            return !tient(l, plus);
        });
        QVERIFY2(uneCoupee, qPrintable(QStringLiteral("%1 %2 px : un pixel de plus tiendrait encore")
                                           .arg(it.key().first)
                                           .arg(it.key().second)));
    }
}

int main(int argc, char *argv[])
{
    // Only the DejaVu fonts.
    QTemporaryDir dossier;
    policesPrivees(dossier, QStringLiteral("/usr/share/fonts/truetype/dejavu"));

    QApplication app(argc, argv);
    TestPolices test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_polices.moc"
