#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's first frame loads only what the welcome window shows.

    tst_premiere_image.py <bench_demarrage>

bench_demarrage is the program built from its own main.cpp with the start-up probe of
bench/premiere_peinture.cpp, which ends it after its first complete frame and writes what the
process had mapped by then and the families of the captions shown. Run on a private Xvfb:
- no image format plugin: the photograph's pixels are prepared at build time;
- neither Qt's SVG module nor a translation file: the first frame draws no SVG and can show
  no message box;
- no font file whose family is not that of a caption shown;
- every caption's font asks for the family it is shown in: none for a family that is not
  installed, which would send Qt through fontconfig's search for a stand-in;
- the program's own file holds none of the code of the main window and of the windows it
  opens, the calculation and the printing: that is in the program's library, loaded at the
  first key, and the first frame maps nothing of it.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb import TIMEOUT, demarrer, derouler, environnement, verifier, verifier_appel, verifier_fin  # noqa: E402

POLICES = (".ttf", ".otf", ".ttc", ".otc", ".pfb", ".pfa", ".pcf", ".pcf.gz")


def famille(fichier):
    """The family that fontconfig reads in a font file (its first name)."""
    r = subprocess.run(["fc-scan", "--format", "%{family[0]}\n", fichier], capture_output=True, text=True,
                       timeout=TIMEOUT, check=True)
    return r.stdout.splitlines()[0] if r.stdout.strip() else "?"


def main():
    verifier_appel("<bench_demarrage>")

    def corps(ecran, execution, processus):
        cartes = os.path.join(execution, "cartes.txt")
        programme = demarrer([sys.argv[1]], environnement(ecran, execution, HELIX_CARTES=cartes), processus,
                             stdout=subprocess.DEVNULL)
        verifier_fin(programme)
        with open(cartes, encoding="utf-8") as f:
            lignes = [l.split(" ", 1) for l in f.read().splitlines()]
        objets = [v for k, v in lignes if k == "objet"]
        montrees = {v for k, v in lignes if k == "police"}
        print("familles montrées :", ", ".join(sorted(montrees)))
        verifier(montrees, "aucune légende montrée à la première image")
        # A family asked for that is not the one shown sent Qt searching for a stand-in.
        demandees = {v for k, v in lignes if k == "demandee"}
        verifier(demandees <= montrees, f"familles demandées sans être installées : {sorted(demandees - montrees)}")

        greffons = [o for o in objets if "/imageformats/" in o or "/iconengines/" in o]
        verifier(not greffons, f"greffons d'images chargés : {greffons}")
        # The first frame draws no SVG and can show no message box.
        svg = [o for o in objets if os.path.basename(o).startswith("libQt6Svg")]
        verifier(not svg, f"module SVG de Qt chargé : {svg}")
        traductions = [o for o in objets if o.endswith(".qm")]
        verifier(not traductions, f"traductions chargées : {traductions}")

        fichiers = [o for o in objets if o.endswith(POLICES)]
        for fichier in fichiers:
            f = famille(fichier)
            print(f"police chargée : {fichier} ({f})")
            verifier(f in montrees, f"{fichier} ({f}) chargée sans être montrée")
        verifier(fichiers, "aucun fichier de police chargé : la liste des objets ne dit rien")

    # Of the classes and namespaces that only the main window uses.
    ailleurs = ("Torvel::", "Saisie::", "Illustration::", "Imprimante::", "Informations::", "impression::",
                "calc::")
    symboles = subprocess.run(["nm", "-C", "--defined-only", sys.argv[1]], capture_output=True, text=True,
                              timeout=TIMEOUT, check=True).stdout.splitlines()
    verifier(symboles, "nm ne lit aucun symbole dans le programme")
    en_trop = [l.split(" ", 2)[-1] for l in symboles if any(c in l for c in ailleurs)]
    verifier(not en_trop, f"code de la fenêtre principale dans le programme : {en_trop[:5]}")

    derouler("tst_premiere_image", corps)


if __name__ == "__main__":
    main()
