// SPDX-License-Identifier: GPL-3.0-or-later
#include "exemples.h"
#include "formules.h"

#include <QLocale>
#include <QTest>
#include <array>
#include <bit>
#include <cmath>

// The twelve results of one set of inputs, in the order the calculation produces them.
// The antenna-matching impedance takes the antenna impedance as shown, one decimal.
static std::array<std::optional<double>, 12> évaluer(double F, double Z0, double d, double D, double N)
{
    // Each entry starts empty, and the guarded steps for indexes 10 and 11 rely on it: when one is
    // skipped, its entry still reads as a failure.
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
    // Rounds to one decimal: 136.34512 × 10 rounds to 1363, then / 10 gives 136.3. Without an
    // antenna impedance there is nothing to dereference, so r[10] stays empty.
    if (r[5])
        r[10] = calc::ImpédAdapt(std::round(*r[5] * 10) / 10, Z0);
    // The outer D goes before d, the reverse of the parameter order here. Widening the float
    // result to double is exact, so its bits can still be compared.
    if (auto z = calc::ImpédLignCoax(D, d))
        r[11] = double(*z);
    return r;
}

static QString texte(const QLocale &locale, double v, int i)
{
    // Works on a copy because the option below changes the locale. Without that option, a value of
    // 1000 or more would gain a group separator. Indexes 10 and 11 take two decimals, the others
    // one.
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', i >= 10 ? 2 : 1);
}

// Qt Test runs each private slot as a test, and a slot named with _data fills the table for its
// namesake, which then runs once per row.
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

// Compared as bits because QCOMPARE on two doubles allows a relative difference of about 1e-12,
// which would let a gap of seven last-place units pass.
void TestCalc::constantes()
{
    // Not the double nearest π (0x400921FB54442D18): the fifteen-digit constant, seven units
    // of the last place below it.
    QCOMPARE(std::bit_cast<quint64>(calc::Pi), Q_UINT64_C(0x400921FB54442D11));
}

void TestCalc::exemples_data()
{
    QTest::addColumn<int>("exemple"); // in Exemples
    for (int i = 0; i < int(std::size(Exemples)); ++i)
        QTest::newRow(Exemples[i].nom) << i;
}

void TestCalc::exemples()
{
    QFETCH(int, exemple);
    const Exemple &e = Exemples[exemple];
    const auto r = évaluer(e.F, e.Z0, e.d, e.D, e.N);
    // Both locales are named outright, so the result does not depend on the machine's settings.
    const QLocale français(QLocale::French, QLocale::France);
    const QLocale anglais(QLocale::English, QLocale::UnitedStates);
    for (int i = 0; i < 12; ++i) {
        QVERIFY2(r[i].has_value(), qPrintable(QString::number(i)));
        // Base 16 strings make a mismatch print the two bit patterns.
        QCOMPARE(QString::number(std::bit_cast<quint64>(*r[i]), 16), QString::number(e.bits[i], 16));
        QCOMPARE(texte(anglais, *r[i], i), QString::fromUtf8(e.textes[i]));
        QCOMPARE(texte(français, *r[i], i), QString::fromUtf8(e.textes[i]).replace('.', ','));
    }
}

void TestCalc::valeursExactes()
{
    const auto r = évaluer(1255, 50, 2, 8, 8);
    const double attendu[] = {2.39044, 7.41036, 5.25896, 19.12351, 2.86853, 136.34512,
                              14.01153, 40.24279, 44.94024, 3.94422, 82.55301, 83.08428};
    // The expected values carry five decimals, so they are off by at most 5e-6, and 1e-5 leaves
    // room for that.
    for (int i = 0; i < 12; ++i)
        QVERIFY2(std::abs(*r[i] - attendu[i]) < 1e-5, qPrintable(QStringLiteral("%1: %2").arg(i).arg(*r[i], 0, 'g', 10)));

    // From the impedance as shown (136.3), not from 136.345…, which would give 82.57.
    QCOMPARE(texte(QLocale::c(), *calc::ImpédAdapt(136.3, 50), 10), QStringLiteral("82.55"));
    // 136.3 × 75 = 10222.5, whose square root is 101.106, shown as 101.11.
    QCOMPARE(texte(QLocale::c(), *calc::ImpédAdapt(136.3, 75), 10), QStringLiteral("101.11"));
    QCOMPARE(texte(QLocale::c(), *calc::ImpédAdapt(*r[5], 50), 10), QStringLiteral("82.57"));

    // The impedance of the line is single precision throughout: 83.08428 is 0x42A62B27.
    QCOMPARE(QString::number(std::bit_cast<quint32>(*calc::ImpédLignCoax(8, 2)), 16), QStringLiteral("42a62b27"));
}

void TestCalc::logarithme_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<bool>("défini");
    QTest::addColumn<quint32>("attendu"); // bits of the single-precision result
    QTest::newRow("10") << 10.0f << true << 0x3F800000u; // 1
    QTest::newRow("1") << 1.0f << true << 0x00000000u;   // 0
    QTest::newRow("4") << 4.0f << true << 0x3F1A209Bu;   // 0.60206
    // From here on the last column is only a filler: the bits are compared only where a result is
    // defined.
    QTest::newRow("0") << 0.0f << false << 0u;
    QTest::newRow("négatif") << -1.0f << false << 0u;
    QTest::newRow("infini") << INFINITY << false << 0u;
    QTest::newRow("NaN") << NAN << false << 0u;
}

void TestCalc::logarithme()
{
    QFETCH(float, x);
    QFETCH(bool, défini);
    QFETCH(quint32, attendu);
    const auto lg = calc::Log10(x);
    // A mismatch returns from the test here, so the dereference below only meets a present value.
    QCOMPARE(lg.has_value(), défini);
    if (défini)
        QCOMPARE(QString::number(std::bit_cast<quint32>(*lg), 16), QString::number(attendu, 16));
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
    // The antenna impedance is present in this row, so the empty entry 10 comes from the matching
    // formula itself and not from its skipped call.
    QTest::newRow("Z0 < 0") << QList<double>{1255, -50, 2, 8, 8} << 10;
    QTest::newRow("D < 0") << QList<double>{1255, 50, 2, -8, 8} << 11;
    QTest::newRow("F infinie") << QList<double>{INFINITY, 50, 2, 8, 8} << 5;
}

void TestCalc::echecs()
{
    QFETCH(QList<double>, entrées);
    QFETCH(int, premierÉchec);
    const auto r = évaluer(entrées[0], entrées[1], entrées[2], entrées[3], entrées[4]);
    // Unlike a run of calc::Calcul, évaluer goes on after a failure, so entries past the first
    // failing one are left unchecked. With N = 0, entries 0 to 5 must hold values and entry 6 must
    // be empty; with F = 0 the loop does not run.
    for (int i = 0; i < premierÉchec; ++i)
        QVERIFY2(r[i].has_value(), qPrintable(QString::number(i)));
    QVERIFY(!r[premierÉchec].has_value());
}

// Starts a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestCalc)
#include "tst_calc.moc"
