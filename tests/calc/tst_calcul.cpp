// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation driven without a window: a reader that answers from a table of inputs and
// counts what it is asked, a writer that formats with a decimal point and keeps the texts.

#include "calc/calcul.h"
#include "exemples.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <ostream>
#include <vector>

// A failing case names itself.
static void PrintTo(const Exemple &e, std::ostream *os)
{
    *os << e.nom;
}

using calc::Entree;
using calc::Lecture;
using calc::Resultat;

namespace {

constexpr double Illisible = std::numeric_limits<double>::quiet_NaN();

// F, Z0, d, D, N; a NaN is an input whose text is not a number.
using Entrees = std::array<double, 5>;

const char *nom(Entree e)
{
    static const char *const noms[] = {"F", "Z0", "d", "D", "N"};
    return noms[int(e)];
}

// The record's result fields, in the order of the results.
std::array<std::optional<double>, 12> champs(const calc::Resultats &r)
{
    std::array<std::optional<double>, 12> c
        = {r.FilPreconise, r.DiamSpire, r.EcartSpires,  r.DiamReflec, r.Espace,    r.ImpedAnt,
           r.Gain,         r.Angle,     r.LongTotalAnt, r.LongAdapt,  r.ImpedAdapt};
    if (r.ImpedLignCoax)
        c[11] = double(*r.ImpedLignCoax);
    return c;
}

// What one calculation asked and wrote, in order: "F" for a reading of an input, "«136.3»"
// for a reading of a written text, "ImpédAnt=136.3" for a result written.
struct Fenetre
{
    explicit Fenetre(const Entrees &e) : entrees(e) { }

    Entrees entrees;
    std::vector<std::string> journal;
    std::array<std::string, calc::NombreDeResultats> textes;
    std::map<std::string, int> lectures;
    // The text the writer returns for ImpédAnt instead of its own, when not empty.
    std::string impedAntAffichee;

    std::optional<calc::Echec> calculer(calc::Resultats &r)
    {
        return calc::Calcul(
            r,
            [this](const Lecture &l) -> std::optional<double> {
                if (const Entree *e = std::get_if<Entree>(&l)) {
                    journal.push_back(nom(*e));
                    ++lectures[nom(*e)];
                    const double v = entrees[int(*e)];
                    return std::isnan(v) ? std::nullopt : std::optional(v);
                }
                const std::string &texte = std::get<std::string>(l);
                journal.push_back("«" + texte + "»");
                char *fin = nullptr;
                const double v = std::strtod(texte.c_str(), &fin);
                return texte.empty() || *fin ? std::nullopt : std::optional(v);
            },
            [this](Resultat res, double v, int decimales) {
                char tampon[64];
                std::snprintf(tampon, sizeof tampon, "%.*f", decimales, v);
                std::string texte = tampon;
                if (res == Resultat::ImpedAnt && !impedAntAffichee.empty())
                    texte = impedAntAffichee;
                textes[int(res)] = texte;
                journal.push_back(std::string(calc::nom(res)) + "=" + texte);
                return texte;
            });
    }
};

// The worked examples: every text as written, and every value of the record bit for bit.
class CasTypes : public testing::TestWithParam<Exemple>
{ };

TEST_P(CasTypes, TextesEtValeurs)
{
    const Exemple &e = GetParam();
    Fenetre f({e.F, e.Z0, e.d, e.D, e.N});
    calc::Resultats r;
    const auto echec = f.calculer(r);
    ASSERT_FALSE(echec) << calc::nom(echec->resultat);
    const auto c = champs(r);
    for (int i = 0; i < calc::NombreDeResultats; ++i) {
        EXPECT_EQ(f.textes[i], e.textes[i]) << calc::nom(Resultat(i));
        ASSERT_TRUE(c[i]) << calc::nom(Resultat(i));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*c[i]), e.bits[i]) << calc::nom(Resultat(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Calcul, CasTypes, testing::ValuesIn(Exemples), [](const testing::TestParamInfo<Exemple> &i) {
    // Test names take letters, digits and underscores only.
    std::string nom = i.param.nom;
    for (char &c : nom)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return nom;
});

// Every reading and every write of one calculation, in order: each use of an input is a
// reading of its own, and the matching impedance reads back the antenna impedance as written.
TEST(Calcul, LecturesEtEcrituresDansLOrdre)
{
    Fenetre f({1255, 50, 2, 8, 8});
    calc::Resultats r;
    ASSERT_FALSE(f.calculer(r));
    const std::vector<std::string> attendu = {"F",
                                              "FilPréconisé=2.4",
                                              "F",
                                              "DiamSpire=7.4",
                                              "F",
                                              "EcartSpires=5.3",
                                              "F",
                                              "DiamRéflec=19.1",
                                              "F",
                                              "Espace=2.9",
                                              "F",
                                              "F",
                                              "ImpédAnt=136.3",
                                              "N",
                                              "Gain=14.0",
                                              "N",
                                              "Angle=40.2",
                                              "F",
                                              "N",
                                              "F",
                                              "LongTotalAnt=44.9",
                                              "F",
                                              "LongAdapt=3.9",
                                              "«136.3»",
                                              "Z0",
                                              "ImpédAdapt=82.55",
                                              "D",
                                              "d",
                                              "ImpédLignCoax=83.08"};
    EXPECT_EQ(f.journal, attendu);
    const std::map<std::string, int> lectures = {{"F", 10}, {"N", 3}, {"Z0", 1}, {"D", 1}, {"d", 1}};
    EXPECT_EQ(f.lectures, lectures);
}

// The record keeps the values as computed, unrounded; the line impedance in single precision.
TEST(Calcul, Enregistrement)
{
    Fenetre f({1255, 50, 2, 8, 8});
    calc::Resultats r;
    ASSERT_FALSE(f.calculer(r));
    EXPECT_EQ(r.Pi, 3.14159265358979);
    const double attendu[] = {2.39044,  7.41036,  5.25896,  19.12351, 2.86853,  136.34512,
                              14.01153, 40.24279, 44.94024, 3.94422,  82.55301, 83.08428};
    const auto c = champs(r);
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(c[i]) << calc::nom(Resultat(i));
        EXPECT_NEAR(*c[i], attendu[i], 1e-5) << calc::nom(Resultat(i));
    }
    static_assert(std::is_same_v<decltype(r.ImpedLignCoax), std::optional<float>>);
}

// From the antenna impedance as the window shows it, not from the value: 136.3 gives 82.55
// where 136.345… would give 82.57, and another text shown gives another impedance.
TEST(Calcul, AdaptationDepuisLeTexteAffiche)
{
    Fenetre f({1255, 50, 2, 8, 8});
    f.impedAntAffichee = "200.0";
    calc::Resultats r;
    ASSERT_FALSE(f.calculer(r));
    EXPECT_EQ(f.textes[int(Resultat::ImpedAdapt)], "100.00");
    // The record keeps the value as computed.
    EXPECT_NEAR(*r.ImpedAnt, 136.34512, 1e-5);
}

struct CasDEchec
{
    const char *nom;
    Entrees entrees;
    std::string impedAntAffichee; // what the window shows for ImpédAnt, when not its own text
    calc::Echec echec;
    int lectures; // readings made, the failing one included
};

void PrintTo(const CasDEchec &c, std::ostream *os)
{
    *os << c.nom;
}

class Echecs : public testing::TestWithParam<CasDEchec>
{ };

// Stops at the first failure, inside the failing result: nothing more is read or written,
// and the later results keep the values and texts of the calculation before.
TEST_P(Echecs, ArretAuPremierEchec)
{
    const CasDEchec &c = GetParam();
    calc::Resultats r;
    Fenetre avant({1255, 50, 2, 8, 8});
    ASSERT_FALSE(avant.calculer(r));
    const auto champsAvant = champs(r);

    Fenetre f(c.entrees);
    f.impedAntAffichee = c.impedAntAffichee;
    f.textes = avant.textes;
    const std::optional<calc::Echec> echec = f.calculer(r);
    ASSERT_TRUE(echec);
    EXPECT_EQ(calc::nom(echec->resultat), std::string(calc::nom(c.echec.resultat)));
    EXPECT_EQ(echec->illisible, c.echec.illisible);

    int lectures = 0;
    int ecrits = 0;
    for (const std::string &e : f.journal)
        (e.find('=') == std::string::npos ? lectures : ecrits) += 1;
    EXPECT_EQ(lectures, c.lectures);
    EXPECT_EQ(ecrits, int(c.echec.resultat));
    const auto champsApres = champs(r);
    for (int i = int(c.echec.resultat); i < 12; ++i) {
        EXPECT_EQ(champsApres[i], champsAvant[i]) << calc::nom(Resultat(i));
        EXPECT_EQ(f.textes[i], avant.textes[i]) << calc::nom(Resultat(i));
    }
}

constexpr double X = Illisible;
const std::optional<Lecture> Calcule; // the formula failed on numbers it could read

INSTANTIATE_TEST_SUITE_P(
    Calcul, Echecs,
    testing::Values(CasDEchec{"F_nulle", {0, 50, 2, 8, 8}, "", {Resultat::FilPreconise, Calcule}, 1},
                    CasDEchec{"F_illisible", {X, 50, 2, 8, 8}, "", {Resultat::FilPreconise, Entree::F}, 1},
                    // 300 / F is zero: finite up to the antenna impedance, 0 / 0 there.
                    CasDEchec{"F_infinie", {INFINITY, 50, 2, 8, 8}, "", {Resultat::ImpedAnt, Calcule}, 7},
                    CasDEchec{"N_nul", {1255, 50, 2, 8, 0}, "", {Resultat::Gain, Calcule}, 8},
                    CasDEchec{"N_illisible", {1255, 50, 2, 8, X}, "", {Resultat::Gain, Entree::N}, 8},
                    CasDEchec{"ImpedAnt_affichee_illisible",
                              {1255, 50, 2, 8, 8},
                              "n/a",
                              {Resultat::ImpedAdapt, Lecture(std::string("n/a"))},
                              14},
                    CasDEchec{"Z0_illisible", {1255, X, 2, 8, 8}, "", {Resultat::ImpedAdapt, Entree::Z0}, 15},
                    CasDEchec{"Z0_negative", {1255, -50, 2, 8, 8}, "", {Resultat::ImpedAdapt, Calcule}, 15},
                    CasDEchec{"D_nul", {1255, 50, 2, 0, 8}, "", {Resultat::ImpedLignCoax, Calcule}, 17},
                    CasDEchec{"D_illisible", {1255, 50, 2, X, 8}, "", {Resultat::ImpedLignCoax, Entree::D}, 16},
                    CasDEchec{"D_negatif", {1255, 50, 2, -8, 8}, "", {Resultat::ImpedLignCoax, Calcule}, 17},
                    CasDEchec{"d_nul", {1255, 50, 0, 8, 8}, "", {Resultat::ImpedLignCoax, Calcule}, 17},
                    CasDEchec{"d_et_D_nuls", {1255, 50, 0, 0, 8}, "", {Resultat::ImpedLignCoax, Calcule}, 17},
                    CasDEchec{"d_illisible", {1255, 50, X, 8, 8}, "", {Resultat::ImpedLignCoax, Entree::d}, 17}),
    [](const testing::TestParamInfo<CasDEchec> &i) { return std::string(i.param.nom); });

} // namespace
