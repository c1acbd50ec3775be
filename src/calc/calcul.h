// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation: the twelve results in their order, each from inputs read afresh as it
// needs them, kept in the record of results and handed to the window as they are computed.
// No Qt here: the window supplies the reader of its inputs and the writer of its labels.

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <variant>

namespace calc {

// The inputs: frequency in MHz, cable impedance in ohms, wire and tube diameters in
// millimetres, number of turns.
enum class Entree { F, Z0, d, D, N };

// The results, in the order of calculation.
enum class Resultat {
    FilPreconise,
    DiamSpire,
    EcartSpires,
    DiamReflec,
    Espace,
    ImpedAnt,
    Gain,
    Angle,
    LongTotalAnt,
    LongAdapt,
    ImpedAdapt,
    ImpedLignCoax,
};
inline constexpr int NombreDeResultats = 12;

// Their names, which are also those of their labels on the windows.
inline constexpr const char *NomsDesResultats[] = {
    "FilPréconisé", "DiamSpire", "EcartSpires",  "DiamRéflec", "Espace",     "ImpédAnt",
    "Gain",         "Angle",     "LongTotalAnt", "LongAdapt",  "ImpédAdapt", "ImpédLignCoax",
};
static_assert(std::size(NomsDesResultats) == NombreDeResultats);
constexpr const char *nom(Resultat r)
{
    return NomsDesResultats[int(r)];
}

// Decimals of a result's text: two for the two matching impedances, one for the others.
constexpr int decimales(Resultat r)
{
    return r >= Resultat::ImpedAdapt ? 2 : 1;
}

// The record of the last calculation: the constant Pi, then one field per result, empty
// until a calculation writes it.
struct Resultats
{
    double Pi = 0;
    std::optional<double> FilPreconise, DiamSpire, EcartSpires, DiamReflec, Espace, ImpedAnt, Gain, Angle, LongTotalAnt,
        LongAdapt, ImpedAdapt;
    std::optional<float> ImpedLignCoax;
};

// What the reader is asked for: an input, read afresh from where the window holds it, or a
// text that the calculation has written, read back the same way.
using Lecture = std::variant<Entree, std::string>;
// The number read, or nothing when the text is not a number.
using Lecteur = std::function<std::optional<double>(const Lecture &)>;
// Shows a result with `decimales` decimals and returns its text as shown.
using Ecrivain = std::function<std::string(Resultat, double valeur, int decimales)>;

// Where a calculation stopped.
struct Echec
{
    Resultat resultat;
    // The reading that gave no number; empty when the numbers were read but the formula
    // failed on them (a value not finite, a square root or a logarithm out of its domain).
    std::optional<Lecture> illisible;

    bool operator==(const Echec &) const = default;
};

// Writes Pi into the record, then computes the results in their order. For each, reads its
// inputs in the order its formula takes them (every use a new reading), stores the value in
// the record and hands it to `ecrire`. The matching impedance takes the antenna impedance as
// written, one decimal, read back. Stops at the first failure, inside the result being
// computed: the later results and their texts are left as they were. Empty when all twelve
// results were written.
std::optional<Echec> Calcul(Resultats &record, const Lecteur &lire, const Ecrivain &ecrire);

} // namespace calc
