// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/formules.h"

#include <QLocale>
#include <QTest>
#include <array>
#include <bit>
#include <cmath>

// One result as shown, with a decimal point.
static QString texte(double v, int decimales)
{
    return QLocale::c().toString(v, 'f', decimales);
}

class TestFormules : public QObject
{
    Q_OBJECT
private slots:
    void constantes();
    void valeursExactes();
    void logarithme_data();
    void logarithme();
};

void TestFormules::constantes()
{
    // Not the double nearest π (0x400921FB54442D18): the fifteen-digit constant, seven units
    // of the last place below it.
    QCOMPARE(std::bit_cast<quint64>(calc::Pi), Q_UINT64_C(0x400921FB54442D11));
}

void TestFormules::valeursExactes()
{
    // The antenna impedance does not depend on the frequency: 136.34512 for any.
    const double zAnt = *calc::ImpedAnt(1255, 1255, calc::Pi);
    QVERIFY(std::abs(zAnt - 136.34512) < 1e-5);
    QCOMPARE(texte(*calc::ImpedAnt(2375, 2375, calc::Pi), 1), QStringLiteral("136.3"));

    // From the impedance as shown (136.3), not from 136.345…, which would give 82.57.
    QCOMPARE(texte(*calc::ImpedAdapt(136.3, 50), 2), QStringLiteral("82.55"));
    QCOMPARE(texte(*calc::ImpedAdapt(136.3, 75), 2), QStringLiteral("101.11"));
    QCOMPARE(texte(*calc::ImpedAdapt(zAnt, 50), 2), QStringLiteral("82.57"));

    // The impedance of the line is single precision throughout: 83.08428 is 0x42A62B27.
    QCOMPARE(QString::number(std::bit_cast<quint32>(*calc::ImpedLignCoax(8, 2)), 16), QStringLiteral("42a62b27"));
}

void TestFormules::logarithme_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<bool>("defini");
    QTest::addColumn<quint32>("attendu"); // bits of the single-precision result
    QTest::newRow("10") << 10.0f << true << 0x3F800000u; // 1
    QTest::newRow("1") << 1.0f << true << 0x00000000u; // 0
    QTest::newRow("4") << 4.0f << true << 0x3F1A209Bu; // 0.60206
    QTest::newRow("0") << 0.0f << false << 0u;
    QTest::newRow("négatif") << -1.0f << false << 0u;
    QTest::newRow("infini") << INFINITY << false << 0u;
    QTest::newRow("NaN") << NAN << false << 0u;
}

void TestFormules::logarithme()
{
    QFETCH(float, x);
    QFETCH(bool, defini);
    QFETCH(quint32, attendu);
    const auto lg = calc::Log10(x);
    QCOMPARE(lg.has_value(), defini);
    if (defini)
        QCOMPARE(QString::number(std::bit_cast<quint32>(*lg), 16), QString::number(attendu, 16));
}

QTEST_GUILESS_MAIN(TestFormules)
#include "tst_formules.moc"
