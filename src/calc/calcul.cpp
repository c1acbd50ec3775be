// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/calcul.h"

#include "calc/formules.h"

namespace calc {

std::optional<Echec> Calcul(Resultats &r, const Lecteur &lecteur, const Ecrivain &ecrivain)
{
    r.Pi = Pi;

    std::optional<Lecture> illisible;
    const auto lire = [&](Lecture quoi) -> std::optional<double> {
        std::optional<double> v = lecteur(quoi);
        if (!v)
            illisible = std::move(quoi);
        return v;
    };
    const auto F = [&] { return lire(Entree::F); };
    const auto N = [&] { return lire(Entree::N); };

    std::optional<Echec> echec;
    std::string ecrit; // the text of the last result written
    // Stores a result and writes it; or notes where the calculation stopped.
    const auto poser = [&](auto &champ, Resultat resultat, auto valeur) {
        if (!valeur) {
            echec = Echec{resultat, illisible};
            return false;
        }
        champ = *valeur;
        ecrit = ecrivain(resultat, double(*champ), decimales(resultat));
        return true;
    };
    // A formula of one input, applied when that input could be read.
    const auto avec = [](std::optional<double> x, auto formule) -> decltype(formule(0.0)) {
        return x ? formule(*x) : std::nullopt;
    };

    if (!poser(r.FilPreconise, Resultat::FilPreconise, avec(F(), FilPreconise))
        || !poser(r.DiamSpire, Resultat::DiamSpire, avec(F(), DiamSpire))
        || !poser(r.EcartSpires, Resultat::EcartSpires, avec(F(), EcartSpires))
        || !poser(r.DiamReflec, Resultat::DiamReflec, avec(F(), DiamReflec))
        || !poser(r.Espace, Resultat::Espace, avec(F(), Espace)))
        return echec;

    // The frequency is read twice: once for the circumference, once for the wavelength.
    std::optional<double> zAnt;
    if (const auto f1 = F())
        if (const auto f2 = F())
            zAnt = ImpedAnt(*f1, *f2, r.Pi);
    if (!poser(r.ImpedAnt, Resultat::ImpedAnt, zAnt))
        return echec;
    const std::string impedAntEcrite = ecrit;

    if (!poser(r.Gain, Resultat::Gain, avec(N(), Gain)) || !poser(r.Angle, Resultat::Angle, avec(N(), Angle)))
        return echec;

    std::optional<double> longueur;
    if (const auto f1 = F())
        if (const auto n = N())
            if (const auto f2 = F())
                longueur = LongTotalAnt(*f1, *n, *f2);
    if (!poser(r.LongTotalAnt, Resultat::LongTotalAnt, longueur)
        || !poser(r.LongAdapt, Resultat::LongAdapt, avec(F(), LongAdapt)))
        return echec;

    // The antenna impedance as written, rounded to one decimal, then the cable's.
    std::optional<double> zAdapt;
    if (const auto zs = lire(impedAntEcrite))
        if (const auto z0 = lire(Entree::Z0))
            zAdapt = ImpedAdapt(*zs, *z0);
    if (!poser(r.ImpedAdapt, Resultat::ImpedAdapt, zAdapt))
        return echec;

    std::optional<float> zLigne;
    if (const auto tube = lire(Entree::D))
        if (const auto fil = lire(Entree::d))
            zLigne = ImpedLignCoax(*tube, *fil);
    if (!poser(r.ImpedLignCoax, Resultat::ImpedLignCoax, zLigne))
        return echec;
    return std::nullopt;
}

} // namespace calc
