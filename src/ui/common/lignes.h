// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the main window and of the result sheet: the same captions, units and values,
// at other places on each. Each row is written here once, with its places on both windows.

// moc reads this header through the windows' own and cannot parse accented enumerators;
// there is nothing here for it.
#ifndef Q_MOC_RUN

#include "calc/calcul.h"

#include <array>
#include <iterator>

namespace lignes {

// Where a label stands on one window, in twips; every caption and unit is 255 twips high.
struct Place
{
    int gauche, largeur;
};

// A label of a row's caption or its unit, with the same text on both windows.
struct Étiquette
{
    const char *nom = nullptr; // none: the row has no such label
    const char *texte = "";
    Place principale{}, feuille{};
    bool rouge = false;        // red on the main window: the letters that name the drawing's lengths
    bool noireFeuille = false; // set black on the sheet; the others take its palette's text colour
};

// A row: an input or a result. Its caption, in one to three labels left of the value, its
// unit right of it, and on each window the label of its value and its top.
struct Ligne
{
    const char *valeur;        // main window: the input's control, or the result's label
    const char *valeurFeuille; // sheet: the label that receives the input's text, or the result's
    int haut, hautFeuille;
    std::array<Étiquette, 3> légende;
    Étiquette unité;
    bool rouge = false; // a result shown in red on the main window, the others in blue
};

// The row of a result: its value's label bears the result's name on both windows.
constexpr Ligne résultat(calc::Résultat r, int haut, int hautFeuille, std::array<Étiquette, 3> légende,
                         Étiquette unité, bool rouge = false)
{
    return {calc::nom(r), calc::nom(r), haut, hautFeuille, légende, unité, rouge};
}

// The five inputs, then the results in the order of calculation.
inline constexpr Ligne Lignes[] = {
    {"Saisie(0)", "Label36", 120, 360, {{{"Affiche(0)", "Fréquence de résonnance :", {120, 2175}, {480, 2175}}}},
     {"Label2", "mégahertz", {4440, 975}, {4800, 975}}},
    {"Spire", "Label37", 480, 720, {{{"Label1", "Nombre de spires :", {120, 1455}, {480, 1455}}}}, {}},
    {"Saisie(1)", "Label38", 840, 1080,
     {{{"Affiche(1)", "Impédance du câble coaxial radio utilisé :", {120, 3015}, {480, 3015}}}},
     {"Label3", "ohms", {4440, 735}, {4800, 735}}},
    {"Saisie(2)", "Label39", 1200, 1440,
     {{{"Affiche(2)", "Diamètre du fil de l'hélice utilisé", {120, 2295}, {480, 2295}},
       {"Label14", "(d)", {2390, 255}, {2760, 255}, true, true},
       {"Label16", ":", {2630, 255}, {3000, 255}}}},
     {"Label4", "millimètres", {4440, 855}, {4800, 855}}},
    {"Saisie(3)", "Label40", 1560, 1800,
     {{{"Affiche(3)", "Diamètre intérieur du tube d'adaptation", {120, 2775}, {480, 2775}, false, true},
       {"Label20", "(D)", {2890, 255}, {3255, 255}, true, true},
       {"Label29", ":", {3150, 255}, {3510, 255}, false, true}}},
     {"Label5", "millimètres", {4440, 735}, {4800, 855}}},
    résultat(calc::Résultat::FilPréconisé, 2040, 2280,
             {{{"Label6", "Diamètre du fil recommandé :", {120, 2415}, {480, 2415}}}},
             {"Label21", "millimètres", {4440, 735}, {4800, 975}}),
    résultat(calc::Résultat::DiamSpire, 2400, 2640,
             {{{"Label7", "Diamètre d'une spire :", {120, 1575}, {480, 1575}}}},
             {"Label22", "centimètres", {4440, 855}, {4800, 1095}}),
    résultat(calc::Résultat::EcartSpires, 2760, 3000,
             {{{"Label8", "Ecartement entre les spires :", {120, 2175}, {480, 2175}}}},
             {"Label23", "centimètres", {4440, 855}, {4800, 1095}}),
    résultat(calc::Résultat::DiamRéflec, 3120, 3360,
             {{{"Label9", "Diamètre minimum du réflecteur :", {120, 2655}, {480, 2655}}}},
             {"Label24", "centimètres", {4440, 855}, {4800, 1095}}),
    résultat(calc::Résultat::Espace, 3480, 3720,
             {{{"Label10", "Espace entre la première spire et le réflecteur :", {120, 3375}, {480, 3375}}}},
             {"Label25", "centimètres", {4440, 975}, {4800, 975}}),
    résultat(calc::Résultat::ImpédAnt, 3840, 4080,
             {{{"Label11", "Impédance de l'antenne :", {120, 1935}, {480, 1935}}}},
             {"Label26", "ohms", {4440, 495}, {4800, 615}}),
    résultat(calc::Résultat::Gain, 4200, 4440,
             {{{"Label12", "Gain de l'antenne :", {120, 1455}, {480, 1455}}}},
             {"Label27", "dBi", {4440, 495}, {4800, 375}}),
    résultat(calc::Résultat::Angle, 4560, 4800,
             {{{"Label13", "Angle du lobe de rayonnement à -3 dB :", {120, 2895}, {480, 2895}}}},
             {"Label28", "degrés", {4440, 495}, {4800, 735}}),
    résultat(calc::Résultat::LongTotalAnt, 4920, 5160,
             {{{"Label15", "Longueur totale de l'antenne :", {120, 2175}, {480, 2175}}}},
             {"Label30", "centimètres", {4440, 855}, {4800, 975}}),
    résultat(calc::Résultat::LongAdapt, 5280, 5520,
             {{{"Label17", "Longueur de l'adaptation", {120, 1815}, {480, 1815}},
               {"Label31", "(L)", {1920, 255}, {2280, 255}, true, true},
               {"Label35", ":", {2160, 255}, {2520, 255}}}},
             {"Label32", "centimètres", {4440, 855}, {4800, 1095}}),
    résultat(calc::Résultat::ImpédAdapt, 5640, 5880,
             {{{"Label18", "Impédance du quart d'onde d'adaptation :", {120, 3135}, {480, 3135}}}},
             {"Label33", "ohms", {4440, 375}, {4800, 615}}, true),
    résultat(calc::Résultat::ImpédLignCoax, 6000, 6240,
             {{{"Label19", "Impédance de la ligne \"coaxiale\" d'adaptation :", {120, 3375}, {480, 3375}}}},
             {"Label34", "ohms", {4440, 375}, {4800, 615}}, true),
};

// The inputs in the order of their rows.
inline constexpr calc::Entrée EntréesDesLignes[] = {calc::Entrée::F, calc::Entrée::N, calc::Entrée::Z0,
                                                    calc::Entrée::d, calc::Entrée::D};
inline constexpr int NombreDeLignes = int(std::size(Lignes));
static_assert(NombreDeLignes == int(std::size(EntréesDesLignes)) + calc::NombreDeRésultats);

constexpr int ligne(calc::Entrée e)
{
    int i = 0;
    while (EntréesDesLignes[i] != e)
        ++i;
    return i;
}
constexpr int ligne(calc::Résultat r)
{
    return int(std::size(EntréesDesLignes)) + int(r);
}
constexpr const Ligne &de(calc::Entrée e)
{
    return Lignes[ligne(e)];
}
constexpr const Ligne &de(calc::Résultat r)
{
    return Lignes[ligne(r)];
}
static_assert([] {
    for (int i = 0; i < calc::NombreDeRésultats; ++i)
        if (de(calc::Résultat(i)).valeur != calc::nom(calc::Résultat(i)))
            return false;
    return true;
}(), "the result rows follow the order of calculation");

// Calls f on each caption and unit label of a row, from left to right.
template<class F>
constexpr void pourChaqueÉtiquette(const Ligne &l, F f)
{
    for (const Étiquette &e : l.légende)
        if (e.nom)
            f(e);
    if (l.unité.nom)
        f(l.unité);
}

} // namespace lignes

#endif // Q_MOC_RUN
