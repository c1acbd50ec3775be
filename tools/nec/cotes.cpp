// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// helixcalc-dims F Z0 d D N: the twelve results of the calculator for one design, one
// "name=value" line each at full precision, then "name.texte=..." as the window shows it
// (one or two decimals). Numbers are read and written with a point, whatever the locale.

#include "calc/calcul.h"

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
    // The inputs come in the order of calc::Entree; the matching impedance reads back the
    // antenna impedance as written, one decimal.
    calc::Resultats r;
    const auto echec = calc::Calcul(
        r,
        [&](const calc::Lecture &l) {
            if (const auto *x = std::get_if<calc::Entree>(&l))
                return std::optional(e[int(*x)]);
            return lire(std::get<std::string>(l));
        },
        [](calc::Resultat resultat, double v, int decimales) {
            char texte[64];
            std::snprintf(texte, sizeof texte, "%.*f", decimales, v);
            std::printf("%s=%.17g\n%s.texte=%s\n", calc::nom(resultat), v, calc::nom(resultat), texte);
            return std::string(texte);
        });
    if (echec) {
        std::fprintf(stderr, "helixcalc-dims: %s cannot be calculated for these inputs\n", calc::nom(echec->resultat));
        return 1;
    }
    return 0;
}
