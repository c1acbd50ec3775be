// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/formules.h"

#include <cmath>

namespace calc {

namespace {

std::optional<double> fini(double v)
{
    // Division by zero raises nothing in floating point: F = 0 gives an infinity, which becomes
    // empty here.
    return std::isfinite(v) ? std::optional(v) : std::nullopt;
}

// Every length result is a multiple of the wavelength 300 / F (metres).
std::optional<double> multipleDeLambda(double F, double facteur)
{
    // The factor also carries the unit: at 1255 MHz the wavelength is 0.2390 m, so 31 gives 7.41
    // cm (0.31 wavelength) and 10 gives 2.39 mm.
    return fini((300 / F) * facteur);
}

} // namespace

std::optional<float> Log10(float LogNeperien)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(LogNeperien > 0))
        return std::nullopt;
    const float lg = float(std::log(double(LogNeperien)) / std::log(10.0));
    return std::isfinite(lg) ? std::optional(lg) : std::nullopt;
}

std::optional<double> FilPreconise(double F)
{
    return multipleDeLambda(F, 10);
}
std::optional<double> DiamSpire(double F)
{
    return multipleDeLambda(F, 31);
}
std::optional<double> EcartSpires(double F)
{
    return multipleDeLambda(F, 22);
}
std::optional<double> DiamReflec(double F)
{
    return multipleDeLambda(F, 80);
}
std::optional<double> Espace(double F)
{
    return multipleDeLambda(F, 12);
}

std::optional<double> ImpedAnt(double F1, double F2, double pi)
{
    const double C = ((((300 / F1) * 0.31) / 2) * 2) * pi;
    if (!std::isfinite(C))
        return std::nullopt;
    // With F1 equal to F2 the wavelength cancels out, leaving about 0.31 × π × 140 = 136.35 at any
    // frequency.
    return fini((C / (300 / F2)) * 140);
}

std::optional<double> Gain(double N)
{
    const float g = float(N * 0.208);
    if (!std::isfinite(g))
        return std::nullopt;
    // Zero or negative turns end here, since Log10 refuses them. For N = 8, log10(1.664) = 0.2211
    // leads to 14.01.
    const std::optional<float> lg = Log10(g);
    if (!lg)
        return std::nullopt;
    // The single-precision constant 10, but a product kept in double.
    const double produit = double(*lg) * double(10.0f);
    if (!std::isfinite(produit))
        return std::nullopt;
    return fini(produit + 11.8);
}

std::optional<double> Angle(double N)
{
    const double n = N * 0.22;
    // Zero passes this test, but the division below then gives an infinity that fini empties. N =
    // 8 gives 40.2 degrees.
    if (!std::isfinite(n) || n < 0)
        return std::nullopt;
    const double s = std::sqrt(n);
    return fini(52 / (s * 0.974));
}

std::optional<double> LongTotalAnt(double F1, double N, double F2)
{
    const double a = (300 / F1) * 0.22;
    if (!std::isfinite(a))
        return std::nullopt;
    const double b = N * a;
    if (!std::isfinite(b))
        return std::nullopt;
    // Metres to centimetres: for 8 turns at 1255 MHz, (0.0287 + 0.4207) × 100 = 44.9.
    return fini((((300 / F2) * 0.12) + b) * 100);
}

std::optional<double> LongAdapt(double F)
{
    return fini((49.5 / F) * 100);
}

std::optional<double> ImpedAdapt(double Zs, double Z0)
{
    const double produit = Zs * Z0;
    if (!std::isfinite(produit) || produit < 0)
        return std::nullopt;
    // Needs no fini: the root of a finite, non-negative product is finite. 136.3 and 50 give
    // 82.55.
    return std::sqrt(produit);
}

std::optional<float> ImpedLignCoax(double D, double d)
{
    const float q = float(D / d);
    // Catches d = 0 before the logarithm. A ratio below 1 is accepted and gives a negative
    // impedance.
    if (!std::isfinite(q))
        return std::nullopt;
    const std::optional<float> lq = Log10(q);
    if (!lq)
        return std::nullopt;
    const float z = float(double(*lq) * double(138.0f));
    return std::isfinite(z) ? std::optional(z) : std::nullopt;
}

} // namespace calc
