// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/calcul.h"

#include "calc/formules.h"

namespace calc {

std::optional<Échec> Calcul(Résultats &r, const Lecteur &lecteur, const Écrivain &écrivain)
{
    r.Pi = Pi;

    std::optional<Lecture> illisible;
    const auto lire = [&](Lecture quoi) -> std::optional<double> {
        std::optional<double> v = lecteur(quoi);
        if (!v)
            illisible = std::move(quoi);
        return v;
    };
    const auto F = [&] { return lire(Entrée::F); };
    const auto N = [&] { return lire(Entrée::N); };

    std::optional<Échec> échec;
    std::string écrit; // the text of the last result written
    // Stores a result and writes it; or notes where the calculation stopped.
    const auto poser = [&](auto &champ, Résultat résultat, auto valeur) {
        if (!valeur) {
            échec = Échec{résultat, illisible};
            return false;
        }
        champ = *valeur;
        écrit = écrivain(résultat, double(*champ), décimales(résultat));
        return true;
    };
    // A formula of one input, applied when that input could be read.
    const auto avec = [](std::optional<double> x, auto formule) -> decltype(formule(0.0)) {
        return x ? formule(*x) : std::nullopt;
    };

    if (!poser(r.FilPréconisé, Résultat::FilPréconisé, avec(F(), FilPréconisé))
        || !poser(r.DiamSpire, Résultat::DiamSpire, avec(F(), DiamSpire))
        || !poser(r.EcartSpires, Résultat::EcartSpires, avec(F(), EcartSpires))
        || !poser(r.DiamRéflec, Résultat::DiamRéflec, avec(F(), DiamRéflec))
        || !poser(r.Espace, Résultat::Espace, avec(F(), Espace)))
        return échec;

    // The frequency is read twice: once for the circumference, once for the wavelength.
    std::optional<double> zAnt;
    if (const auto f1 = F())
        if (const auto f2 = F())
            zAnt = ImpédAnt(*f1, *f2, r.Pi);
    if (!poser(r.ImpédAnt, Résultat::ImpédAnt, zAnt))
        return échec;
    const std::string impédAntÉcrite = écrit;

    if (!poser(r.Gain, Résultat::Gain, avec(N(), Gain)) || !poser(r.Angle, Résultat::Angle, avec(N(), Angle)))
        return échec;

    std::optional<double> longueur;
    if (const auto f1 = F())
        if (const auto n = N())
            if (const auto f2 = F())
                longueur = LongTotalAnt(*f1, *n, *f2);
    if (!poser(r.LongTotalAnt, Résultat::LongTotalAnt, longueur)
        || !poser(r.LongAdapt, Résultat::LongAdapt, avec(F(), LongAdapt)))
        return échec;

    // The antenna impedance as written, rounded to one decimal, then the cable's.
    std::optional<double> zAdapt;
    if (const auto zs = lire(impédAntÉcrite))
        if (const auto z0 = lire(Entrée::Z0))
            zAdapt = ImpédAdapt(*zs, *z0);
    if (!poser(r.ImpédAdapt, Résultat::ImpédAdapt, zAdapt))
        return échec;

    std::optional<float> zLigne;
    if (const auto tube = lire(Entrée::D))
        if (const auto fil = lire(Entrée::d))
            zLigne = ImpédLignCoax(*tube, *fil);
    if (!poser(r.ImpédLignCoax, Résultat::ImpédLignCoax, zLigne))
        return échec;
    return std::nullopt;
}

} // namespace calc
