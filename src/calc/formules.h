// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dimension formulas of a helical antenna and its quarter-wave matching section.
// Each keeps its own order of operations, precision and constants: every single-precision
// rounding is where the formula puts it, so the one- and two-decimal texts are exact. No Qt here.

#include <optional>

namespace calc {

// The constant of the program: the double nearest 3.14159265358979, not the double nearest π.
inline constexpr double Pi = 3.14159265358979;

// Decimal logarithm of a single-precision value: ln(x) / ln(10) in double, rounded to single.
// Empty when x is not above zero or the quotient is not finite.
std::optional<float> Log10(float LogNeperien);

// Every formula returns an empty value when one of its checked intermediate points is not
// finite, or it takes the square root of a negative number or the logarithm of a number
// not above zero. F in MHz, Z0 in ohms, d and D in millimetres, N turns.
std::optional<double> FilPreconise(double F); // millimetres
std::optional<double> DiamSpire(double F); // centimetres
std::optional<double> EcartSpires(double F); // centimetres
std::optional<double> DiamReflec(double F); // centimetres
std::optional<double> Espace(double F); // centimetres
// Two readings of the frequency, and the record's Pi.
std::optional<double> ImpedAnt(double F1, double F2, double pi);
std::optional<double> Gain(double N); // dBi
std::optional<double> Angle(double N); // degrees
// The frequency is read twice here too: before and after the number of turns.
std::optional<double> LongTotalAnt(double F1, double N, double F2);
std::optional<double> LongAdapt(double F); // centimetres
// Zs is the antenna impedance as displayed, read back from its one-decimal text.
std::optional<double> ImpedAdapt(double Zs, double Z0);
std::optional<float> ImpedLignCoax(double D, double d);

} // namespace calc
