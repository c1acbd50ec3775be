// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the main window and of the result sheet: the same captions, units and values,
// at other places on each. Each row is written here once, with its places on both windows.

#include "calc/calcul.h"

#include <array>
#include <iterator>

namespace lignes {

// Where a label stands on one window, in twips; every caption and unit is one line high
// (forme::HauteurEtiquette).
struct Place
{
    int gauche, largeur;
};

// A label of a row's caption or its unit, with the same text on both windows.
struct Etiquette
{
    const char *nom = nullptr; // none: the row has no such label
    const char *texte = "";
    Place principale{}, feuille{};
    bool rouge = false; // red on the main window: the letters that name the drawing's lengths
    bool noireFeuille = false; // set black on the sheet; the others take its palette's text colour
};

// The height of a row's value on both windows, a text box or a label; the list of the number
// of turns alone is higher.
inline constexpr int HauteurValeur = 285;

// A row: an input or a result. Its caption, in one to three labels left of the value, its
// unit right of it, and on each window the label of its value and its top.
struct Ligne
{
    const char *valeur; // main window: the input's control, or the result's label
    const char *valeurFeuille; // sheet: the label that receives the input's text, or the result's
    int haut, hautFeuille;
    std::array<Etiquette, 3> legende;
    Etiquette unite;
    bool rouge = false; // a result shown in red on the main window, the others in blue
};

// The row of a result: its value's label bears the result's name on both windows.
constexpr Ligne resultat(calc::Resultat r, int haut, int hautFeuille, std::array<Etiquette, 3> legende, Etiquette unite,
                         bool rouge = false)
{
    return {calc::nom(r), calc::nom(r), haut, hautFeuille, legende, unite, rouge};
}

// The five inputs, then the results in the order of calculation.
inline constexpr Ligne Lignes[] = {
    {"Saisie(0)",
     "Label36",
     120,
     360,
     {{{"Affiche(0)", "Fréquence de résonnance :", {120, 2175}, {480, 2175}}}},
     {"Label2", "mégahertz", {4440, 975}, {4800, 975}}},
    {"Spire", "Label37", 480, 720, {{{"Label1", "Nombre de spires :", {120, 1455}, {480, 1455}}}}, {}},
    {"Saisie(1)",
     "Label38",
     840,
     1080,
     {{{"Affiche(1)", "Impédance du câble coaxial radio utilisé :", {120, 3015}, {480, 3015}}}},
     {"Label3", "ohms", {4440, 735}, {4800, 735}}},
    {"Saisie(2)",
     "Label39",
     1200,
     1440,
     {{{"Affiche(2)", "Diamètre du fil de l'hélice utilisé", {120, 2295}, {480, 2295}},
       {"Label14", "(d)", {2390, 255}, {2760, 255}, true, true},
       {"Label16", ":", {2630, 255}, {3000, 255}}}},
     {"Label4", "millimètres", {4440, 855}, {4800, 855}}},
    {"Saisie(3)",
     "Label40",
     1560,
     1800,
     {{{"Affiche(3)", "Diamètre intérieur du tube d'adaptation", {120, 2775}, {480, 2775}, false, true},
       {"Label20", "(D)", {2890, 255}, {3255, 255}, true, true},
       {"Label29", ":", {3150, 255}, {3510, 255}, false, true}}},
     {"Label5", "millimètres", {4440, 735}, {4800, 855}}},
    resultat(calc::Resultat::FilPreconise, 2040, 2280,
             {{{"Label6", "Diamètre du fil recommandé :", {120, 2415}, {480, 2415}}}},
             {"Label21", "millimètres", {4440, 735}, {4800, 975}}),
    resultat(calc::Resultat::DiamSpire, 2400, 2640, {{{"Label7", "Diamètre d'une spire :", {120, 1575}, {480, 1575}}}},
             {"Label22", "centimètres", {4440, 855}, {4800, 1095}}),
    resultat(calc::Resultat::EcartSpires, 2760, 3000,
             {{{"Label8", "Ecartement entre les spires :", {120, 2175}, {480, 2175}}}},
             {"Label23", "centimètres", {4440, 855}, {4800, 1095}}),
    resultat(calc::Resultat::DiamReflec, 3120, 3360,
             {{{"Label9", "Diamètre minimum du réflecteur :", {120, 2655}, {480, 2655}}}},
             {"Label24", "centimètres", {4440, 855}, {4800, 1095}}),
    resultat(calc::Resultat::Espace, 3480, 3720,
             {{{"Label10", "Espace entre la première spire et le réflecteur :", {120, 3375}, {480, 3375}}}},
             {"Label25", "centimètres", {4440, 975}, {4800, 975}}),
    resultat(calc::Resultat::ImpedAnt, 3840, 4080,
             {{{"Label11", "Impédance de l'antenne :", {120, 1935}, {480, 1935}}}},
             {"Label26", "ohms", {4440, 495}, {4800, 615}}),
    resultat(calc::Resultat::Gain, 4200, 4440, {{{"Label12", "Gain de l'antenne :", {120, 1455}, {480, 1455}}}},
             {"Label27", "dBi", {4440, 495}, {4800, 375}}),
    resultat(calc::Resultat::Angle, 4560, 4800,
             {{{"Label13", "Angle du lobe de rayonnement à -3 dB :", {120, 2895}, {480, 2895}}}},
             {"Label28", "degrés", {4440, 495}, {4800, 735}}),
    resultat(calc::Resultat::LongTotalAnt, 4920, 5160,
             {{{"Label15", "Longueur totale de l'antenne :", {120, 2175}, {480, 2175}}}},
             {"Label30", "centimètres", {4440, 855}, {4800, 975}}),
    resultat(calc::Resultat::LongAdapt, 5280, 5520,
             {{{"Label17", "Longueur de l'adaptation", {120, 1815}, {480, 1815}},
               {"Label31", "(L)", {1920, 255}, {2280, 255}, true, true},
               {"Label35", ":", {2160, 255}, {2520, 255}}}},
             {"Label32", "centimètres", {4440, 855}, {4800, 1095}}),
    resultat(calc::Resultat::ImpedAdapt, 5640, 5880,
             {{{"Label18", "Impédance du quart d'onde d'adaptation :", {120, 3135}, {480, 3135}}}},
             {"Label33", "ohms", {4440, 375}, {4800, 615}}, true),
    resultat(calc::Resultat::ImpedLignCoax, 6000, 6240,
             {{{"Label19", "Impédance de la ligne \"coaxiale\" d'adaptation :", {120, 3375}, {480, 3375}}}},
             {"Label34", "ohms", {4440, 375}, {4800, 615}}, true),
};

// The inputs in the order of their rows.
inline constexpr calc::Entree EntreesDesLignes[]
    = {calc::Entree::F, calc::Entree::N, calc::Entree::Z0, calc::Entree::d, calc::Entree::D};
inline constexpr int NombreDeLignes = int(std::size(Lignes));
static_assert(NombreDeLignes == int(std::size(EntreesDesLignes)) + calc::NombreDeResultats);

constexpr int ligne(calc::Entree e)
{
    int i = 0;
    while (EntreesDesLignes[i] != e)
        ++i;
    return i;
}
constexpr int ligne(calc::Resultat r)
{
    return int(std::size(EntreesDesLignes)) + int(r);
}
constexpr const Ligne &de(calc::Entree e)
{
    return Lignes[ligne(e)];
}
constexpr const Ligne &de(calc::Resultat r)
{
    return Lignes[ligne(r)];
}
static_assert(
    [] {
        for (int i = 0; i < calc::NombreDeResultats; ++i)
            if (de(calc::Resultat(i)).valeur != calc::nom(calc::Resultat(i)))
                return false;
        return true;
    }(),
    "the result rows follow the order of calculation");

// Calls f on each caption and unit label of a row, from left to right.
template<class F> constexpr void pourChaqueEtiquette(const Ligne &l, F f)
{
    for (const Etiquette &e : l.legende)
        if (e.nom)
            f(e);
    if (l.unite.nom)
        f(l.unite);
}

} // namespace lignes
