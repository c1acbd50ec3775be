// SPDX-License-Identifier: GPL-3.0-or-later
#include "formules.h"

#include <QLocale>
#include <QTest>
#include <array>
#include <cmath>

// The twelve results of one set of inputs, in the order the calculation produces them.
// The antenna-matching impedance takes the antenna impedance as shown, one decimal.
static std::array<std::optional<double>, 12> évaluer(double F, double Z0, double d, double D, double N)
{
    std::array<std::optional<double>, 12> r;
    r[0] = calc::FilPréconisé(F);
    r[1] = calc::DiamSpire(F);
    r[2] = calc::EcartSpires(F);
    r[3] = calc::DiamRéflec(F);
    r[4] = calc::Espace(F);
    r[5] = calc::ImpédAnt(F, F, calc::Pi);
    r[6] = calc::Gain(N);
    r[7] = calc::Angle(N);
    r[8] = calc::LongTotalAnt(F, N, F);
    r[9] = calc::LongAdapt(F);
    if (r[5])
        r[10] = calc::ImpédAdapt(std::round(*r[5] * 10) / 10, Z0);
    if (auto z = calc::ImpédLignCoax(D, d))
        r[11] = double(*z);
    return r;
}

static QString texte(const QLocale &locale, double v, int i)
{
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', i >= 10 ? 2 : 1);
}

class TestCalc : public QObject
{
    Q_OBJECT
private slots:
    void constantes();
    void exemples_data();
    void exemples();
    void valeursExactes();
    void logarithme_data();
    void logarithme();
    void echecs_data();
    void echecs();
};

void TestCalc::constantes()
{
    // Not the double nearest π: the fifteen-digit constant, about 3.2e-15 below it.
    QCOMPARE(calc::Pi, 3.14159265358979);
    QVERIFY(calc::Pi != M_PI);
    QVERIFY(std::abs((M_PI - calc::Pi) - 3.2e-15) < 0.2e-15);
}

void TestCalc::exemples_data()
{
    QTest::addColumn<QList<double>>("entrées"); // F, Z0, d, D, N
    QTest::addColumn<QStringList>("textes");    // as shown with a decimal point

    QTest::newRow("valeurs de départ") << QList<double>{1255, 50, 2, 8, 8}
        << QStringList{"2.4", "7.4", "5.3", "19.1", "2.9", "136.3", "14.0", "40.2", "44.9", "3.9", "82.55", "83.08"};
    QTest::newRow("premier exemple") << QList<double>{438.5, 75, 6, 32, 10}
        << QStringList{"6.8", "21.2", "15.1", "54.7", "8.2", "136.3", "15.0", "36.0", "158.7", "11.3", "101.11", "100.33"};
    QTest::newRow("second exemple") << QList<double>{2375, 50, 2, 8, 30}
        << QStringList{"1.3", "3.9", "2.8", "10.1", "1.5", "136.3", "19.8", "20.8", "84.9", "2.1", "82.55", "83.08"};
    QTest::newRow("une spire") << QList<double>{1255, 50, 2, 8, 1}
        << QStringList{"2.4", "7.4", "5.3", "19.1", "2.9", "136.3", "5.0", "113.8", "8.1", "3.9", "82.55", "83.08"};
    QTest::newRow("cinquante spires") << QList<double>{1255, 50, 2, 8, 50}
        << QStringList{"2.4", "7.4", "5.3", "19.1", "2.9", "136.3", "22.0", "16.1", "265.8", "3.9", "82.55", "83.08"};
    QTest::newRow("D/d = 10") << QList<double>{1255, 50, 1, 10, 8}
        << QStringList{"2.4", "7.4", "5.3", "19.1", "2.9", "136.3", "14.0", "40.2", "44.9", "3.9", "82.55", "138.00"};
    QTest::newRow("1 MHz sans groupes") << QList<double>{1, 50, 2, 8, 8}
        << QStringList{"3000.0", "9300.0", "6600.0", "24000.0", "3600.0", "136.3", "14.0", "40.2", "56400.0",
                       "4950.0", "82.55", "83.08"};
    QTest::newRow("10 GHz, zéro en tête") << QList<double>{10000, 50, 2, 8, 8}
        << QStringList{"0.3", "0.9", "0.7", "2.4", "0.4", "136.3", "14.0", "40.2", "5.6", "0.5", "82.55", "83.08"};
    QTest::newRow("100 GHz") << QList<double>{100000, 0, 2, 8, 8}
        << QStringList{"0.0", "0.1", "0.1", "0.2", "0.0", "136.3", "14.0", "40.2", "0.6", "0.0", "0.00", "83.08"};
}

void TestCalc::exemples()
{
    QFETCH(QList<double>, entrées);
    QFETCH(QStringList, textes);
    const auto r = évaluer(entrées[0], entrées[1], entrées[2], entrées[3], entrées[4]);
    const QLocale français(QLocale::French, QLocale::France);
    const QLocale anglais(QLocale::English, QLocale::UnitedStates);
    for (int i = 0; i < 12; ++i) {
        QVERIFY2(r[i].has_value(), qPrintable(QString::number(i)));
        QCOMPARE(texte(anglais, *r[i], i), textes[i]);
        QCOMPARE(texte(français, *r[i], i), QString(textes[i]).replace('.', ','));
    }
}

void TestCalc::valeursExactes()
{
    const auto r = évaluer(1255, 50, 2, 8, 8);
    const double attendu[] = {2.39044, 7.41036, 5.25896, 19.12351, 2.86853, 136.34512,
                              14.01153, 40.24279, 44.94024, 3.94422, 82.55301, 83.08428};
    for (int i = 0; i < 12; ++i)
        QVERIFY2(std::abs(*r[i] - attendu[i]) < 1e-5, qPrintable(QStringLiteral("%1: %2").arg(i).arg(*r[i], 0, 'g', 10)));

    // From the impedance as shown (136.3), not from 136.345…, which would give 82.57.
    QCOMPARE(texte(QLocale::c(), *calc::ImpédAdapt(136.3, 50), 10), QStringLiteral("82.55"));
    QCOMPARE(texte(QLocale::c(), *calc::ImpédAdapt(136.3, 75), 10), QStringLiteral("101.11"));
    QCOMPARE(texte(QLocale::c(), *calc::ImpédAdapt(*r[5], 50), 10), QStringLiteral("82.57"));

    // The impedance of the line is single precision throughout.
    const float z = *calc::ImpédLignCoax(8, 2);
    const float q = float(8.0 / 2.0);
    const float lq = float(std::log(double(q)) / std::log(10.0));
    QCOMPARE(z, float(double(lq) * 138.0));
    // The gain's product with 10 is not rounded to single precision.
    const float lg = *calc::Log10(float(8 * 0.208));
    QCOMPARE(*calc::Gain(8), double(lg) * 10.0 + 11.8);
}

void TestCalc::logarithme_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<bool>("défini");
    QTest::addColumn<float>("attendu");
    QTest::newRow("10") << 10.0f << true << 1.0f;
    QTest::newRow("1") << 1.0f << true << 0.0f;
    QTest::newRow("4") << 4.0f << true << float(std::log(4.0) / std::log(10.0));
    QTest::newRow("0") << 0.0f << false << 0.0f;
    QTest::newRow("négatif") << -1.0f << false << 0.0f;
    QTest::newRow("infini") << INFINITY << false << 0.0f;
    QTest::newRow("NaN") << NAN << false << 0.0f;
}

void TestCalc::logarithme()
{
    QFETCH(float, x);
    QFETCH(bool, défini);
    QFETCH(float, attendu);
    const auto lg = calc::Log10(x);
    QCOMPARE(lg.has_value(), défini);
    if (défini)
        QCOMPARE(*lg, attendu);
}

void TestCalc::echecs_data()
{
    QTest::addColumn<QList<double>>("entrées");
    QTest::addColumn<int>("premierÉchec"); // index of the first result that fails
    QTest::newRow("F = 0") << QList<double>{0, 50, 2, 8, 8} << 0;
    QTest::newRow("N = 0") << QList<double>{1255, 50, 2, 8, 0} << 6;
    QTest::newRow("d = 0") << QList<double>{1255, 50, 0, 8, 8} << 11;
    QTest::newRow("D = 0") << QList<double>{1255, 50, 2, 0, 8} << 11;
    QTest::newRow("d = D = 0") << QList<double>{1255, 50, 0, 0, 8} << 11;
    QTest::newRow("Z0 < 0") << QList<double>{1255, -50, 2, 8, 8} << 10;
    QTest::newRow("D < 0") << QList<double>{1255, 50, 2, -8, 8} << 11;
    QTest::newRow("F infinie") << QList<double>{INFINITY, 50, 2, 8, 8} << 5;
}

void TestCalc::echecs()
{
    QFETCH(QList<double>, entrées);
    QFETCH(int, premierÉchec);
    const auto r = évaluer(entrées[0], entrées[1], entrées[2], entrées[3], entrées[4]);
    for (int i = 0; i < premierÉchec; ++i)
        QVERIFY2(r[i].has_value(), qPrintable(QString::number(i)));
    QVERIFY(!r[premierÉchec].has_value());
}

QTEST_GUILESS_MAIN(TestCalc)
#include "tst_calc.moc"
