// SPDX-License-Identifier: GPL-3.0-or-later
// helixcalc-dims F Z0 d D N: the twelve results of the calculator for one design, one
// "name=value" line each at full precision, then "name.texte=..." as the window shows it
// (one or two decimals). Numbers are read and written with a point, whatever the locale.

#include "formules.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

std::optional<double> lire(std::string_view texte)
{
    double v = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
    if (erreur != std::errc() || fin != texte.data() + texte.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Writes one result; false when its formula could not be carried out.
bool écrire(const char *nom, std::optional<double> v, int décimales)
{
    if (!v) {
        std::fprintf(stderr, "helixcalc-dims: %s cannot be calculated for these inputs\n", nom);
        return false;
    }
    std::printf("%s=%.17g\n%s.texte=%.*f\n", nom, *v, nom, décimales, *v);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: helixcalc-dims F_MHz Z0_ohm d_mm D_mm N_turns\n");
        return 2;
    }
    const char *noms[] = {"F", "Z0", "d", "D", "N"};
    double e[5];
    for (int i = 0; i < 5; ++i) {
        const auto v = lire(argv[i + 1]);
        if (!v) {
            std::fprintf(stderr, "helixcalc-dims: %s is not a number: '%s'\n", noms[i], argv[i + 1]);
            return 2;
        }
        e[i] = *v;
    }
    const auto [F, Z0, d, D, N] = e;

    const auto zAnt = calc::ImpédAnt(F, F, calc::Pi);
    // The matching impedance takes the antenna impedance as the window shows it: one decimal,
    // read back.
    std::optional<double> zAdapt;
    if (zAnt) {
        char texte[64];
        std::snprintf(texte, sizeof texte, "%.1f", *zAnt);
        zAdapt = calc::ImpédAdapt(std::strtod(texte, nullptr), Z0);
    }
    const auto zLigne = calc::ImpédLignCoax(D, d);

    const bool ok = écrire("FilPréconisé", calc::FilPréconisé(F), 1)
        && écrire("DiamSpire", calc::DiamSpire(F), 1)
        && écrire("EcartSpires", calc::EcartSpires(F), 1)
        && écrire("DiamRéflec", calc::DiamRéflec(F), 1)
        && écrire("Espace", calc::Espace(F), 1)
        && écrire("ImpédAnt", zAnt, 1)
        && écrire("Gain", calc::Gain(N), 1)
        && écrire("Angle", calc::Angle(N), 1)
        && écrire("LongTotalAnt", calc::LongTotalAnt(F, N, F), 1)
        && écrire("LongAdapt", calc::LongAdapt(F), 1)
        && écrire("ImpédAdapt", zAdapt, 2)
        && écrire("ImpédLignCoax", zLigne ? std::optional<double>(*zLigne) : std::nullopt, 2);
    return ok ? 0 : 1;
}
