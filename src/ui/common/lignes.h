// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the main window and of the result sheet: the same captions, units and values,
// at other places on each. Each label is written here once, with its place on both windows.

// moc reads this header through the windows' own and cannot parse accented enumerators;
// there is nothing here for it.
#ifndef Q_MOC_RUN

#include "calc/calcul.h"

#include <iterator>

namespace lignes {

// A row: an input or a result, and the label of its value on each window.
struct Ligne
{
    const char *valeur;        // main window: the input's control, or the result's label
    const char *valeurFeuille; // sheet: the label that receives the input's text, or the result's
    int haut, hautFeuille;     // top on each window, in twips
    bool rouge;                // a result shown in red on the main window, the others in blue
};

// The row of a result: its value's label bears the result's name on both windows.
constexpr Ligne résultat(calc::Résultat r, int haut, int hautFeuille, bool rouge = false)
{
    return {calc::nom(r), calc::nom(r), haut, hautFeuille, rouge};
}

// The five inputs, then the twelve results in the order of calculation.
inline constexpr Ligne Lignes[] = {
    {"Saisie(0)", "Label36", 120, 360, false},
    {"Spire", "Label37", 480, 720, false},
    {"Saisie(1)", "Label38", 840, 1080, false},
    {"Saisie(2)", "Label39", 1200, 1440, false},
    {"Saisie(3)", "Label40", 1560, 1800, false},
    résultat(calc::Résultat::FilPréconisé, 2040, 2280),
    résultat(calc::Résultat::DiamSpire, 2400, 2640),
    résultat(calc::Résultat::EcartSpires, 2760, 3000),
    résultat(calc::Résultat::DiamRéflec, 3120, 3360),
    résultat(calc::Résultat::Espace, 3480, 3720),
    résultat(calc::Résultat::ImpédAnt, 3840, 4080),
    résultat(calc::Résultat::Gain, 4200, 4440),
    résultat(calc::Résultat::Angle, 4560, 4800),
    résultat(calc::Résultat::LongTotalAnt, 4920, 5160),
    résultat(calc::Résultat::LongAdapt, 5280, 5520),
    résultat(calc::Résultat::ImpédAdapt, 5640, 5880, true),
    résultat(calc::Résultat::ImpédLignCoax, 6000, 6240, true),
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

// Where a label stands on one window, in twips; every caption and unit is 255 twips high.
struct Place
{
    int gauche, largeur;
};

enum class Rôle { Légende, Unité }; // part of the caption, left of the value; or the unit, right of it

struct Étiquette
{
    const char *nom;
    const char *texte;
    int ligne; // index into Lignes
    Rôle rôle;
    Place principale, feuille;
    bool rouge;        // red on the main window: the letters that name the drawing's lengths
    bool noireFeuille; // set black on the sheet; the others take its palette's text colour
};

inline constexpr Étiquette Étiquettes[] = {
    {"Affiche(0)", "Fréquence de résonnance :", 0, Rôle::Légende, {120, 2175}, {480, 2175}, false, false},
    {"Label2", "mégahertz", 0, Rôle::Unité, {4440, 975}, {4800, 975}, false, false},
    {"Label1", "Nombre de spires :", 1, Rôle::Légende, {120, 1455}, {480, 1455}, false, false},
    {"Affiche(1)", "Impédance du câble coaxial radio utilisé :", 2, Rôle::Légende, {120, 3015}, {480, 3015}, false, false},
    {"Label3", "ohms", 2, Rôle::Unité, {4440, 735}, {4800, 735}, false, false},
    {"Affiche(2)", "Diamètre du fil de l'hélice utilisé", 3, Rôle::Légende, {120, 2295}, {480, 2295}, false, false},
    {"Label14", "(d)", 3, Rôle::Légende, {2390, 255}, {2760, 255}, true, true},
    {"Label16", ":", 3, Rôle::Légende, {2630, 255}, {3000, 255}, false, false},
    {"Label4", "millimètres", 3, Rôle::Unité, {4440, 855}, {4800, 855}, false, false},
    {"Affiche(3)", "Diamètre intérieur du tube d'adaptation", 4, Rôle::Légende, {120, 2775}, {480, 2775}, false, true},
    {"Label20", "(D)", 4, Rôle::Légende, {2890, 255}, {3255, 255}, true, true},
    {"Label29", ":", 4, Rôle::Légende, {3150, 255}, {3510, 255}, false, true},
    {"Label5", "millimètres", 4, Rôle::Unité, {4440, 735}, {4800, 855}, false, false},
    {"Label6", "Diamètre du fil recommandé :", 5, Rôle::Légende, {120, 2415}, {480, 2415}, false, false},
    {"Label21", "millimètres", 5, Rôle::Unité, {4440, 735}, {4800, 975}, false, false},
    {"Label7", "Diamètre d'une spire :", 6, Rôle::Légende, {120, 1575}, {480, 1575}, false, false},
    {"Label22", "centimètres", 6, Rôle::Unité, {4440, 855}, {4800, 1095}, false, false},
    {"Label8", "Ecartement entre les spires :", 7, Rôle::Légende, {120, 2175}, {480, 2175}, false, false},
    {"Label23", "centimètres", 7, Rôle::Unité, {4440, 855}, {4800, 1095}, false, false},
    {"Label9", "Diamètre minimum du réflecteur :", 8, Rôle::Légende, {120, 2655}, {480, 2655}, false, false},
    {"Label24", "centimètres", 8, Rôle::Unité, {4440, 855}, {4800, 1095}, false, false},
    {"Label10", "Espace entre la première spire et le réflecteur :", 9, Rôle::Légende, {120, 3375}, {480, 3375}, false, false},
    {"Label25", "centimètres", 9, Rôle::Unité, {4440, 975}, {4800, 975}, false, false},
    {"Label11", "Impédance de l'antenne :", 10, Rôle::Légende, {120, 1935}, {480, 1935}, false, false},
    {"Label26", "ohms", 10, Rôle::Unité, {4440, 495}, {4800, 615}, false, false},
    {"Label12", "Gain de l'antenne :", 11, Rôle::Légende, {120, 1455}, {480, 1455}, false, false},
    {"Label27", "dBi", 11, Rôle::Unité, {4440, 495}, {4800, 375}, false, false},
    {"Label13", "Angle du lobe de rayonnement à -3 dB :", 12, Rôle::Légende, {120, 2895}, {480, 2895}, false, false},
    {"Label28", "degrés", 12, Rôle::Unité, {4440, 495}, {4800, 735}, false, false},
    {"Label15", "Longueur totale de l'antenne :", 13, Rôle::Légende, {120, 2175}, {480, 2175}, false, false},
    {"Label30", "centimètres", 13, Rôle::Unité, {4440, 855}, {4800, 975}, false, false},
    {"Label17", "Longueur de l'adaptation", 14, Rôle::Légende, {120, 1815}, {480, 1815}, false, false},
    {"Label31", "(L)", 14, Rôle::Légende, {1920, 255}, {2280, 255}, true, true},
    {"Label35", ":", 14, Rôle::Légende, {2160, 255}, {2520, 255}, false, false},
    {"Label32", "centimètres", 14, Rôle::Unité, {4440, 855}, {4800, 1095}, false, false},
    {"Label18", "Impédance du quart d'onde d'adaptation :", 15, Rôle::Légende, {120, 3135}, {480, 3135}, false, false},
    {"Label33", "ohms", 15, Rôle::Unité, {4440, 375}, {4800, 615}, false, false},
    {"Label19", "Impédance de la ligne \"coaxiale\" d'adaptation :", 16, Rôle::Légende, {120, 3375}, {480, 3375}, false, false},
    {"Label34", "ohms", 16, Rôle::Unité, {4440, 375}, {4800, 615}, false, false},
};

} // namespace lignes

#endif // Q_MOC_RUN
