#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the include graph between the folders of src/ and fails on an include that runs up
a floor or sideways, and on a Qt header in the engine.

Each folder of src/ is a floor and includes only its own headers and those of the floors
below it. The bottom floor holds three folders that know nothing of each other: the engine
(pure C++), the pictures and the print service.

    tests/source/etages.py            the tree's src/
    tests/source/etages.py --essai    also proves, on fixtures, that it finds what it must
"""
import re
import sys
import tempfile
from pathlib import Path

RACINE = Path(__file__).resolve().parents[2]
# From the bottom up; the folders of one floor may not include each other.
ETAGES = (
    ("calc", "resources", "print"),
    ("ui/common",),
    ("ui/windows",),
    ("ui/main",),
    ("main.cpp",),
)
# Folders that must stay free of Qt.
SANS_QT = ("calc",)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def etage(dossier):
    for niveau, dossiers in enumerate(ETAGES):
        if dossier in dossiers:
            return niveau
    return None


def dossier_de(chemin):
    """The floor folder of a path relative to src/ ("ui/main/torvel.h" gives "ui/main")."""
    for dossiers in ETAGES:
        for d in dossiers:
            if chemin == d or chemin.startswith(d + "/"):
                return d
    return None


def verifier(src):
    """(edges, errors) of the tree under src."""
    aretes, erreurs = set(), []
    for fichier in sorted(src.rglob("*")):
        if fichier.suffix not in (".h", ".cpp") or not fichier.is_file():
            continue
        relatif = fichier.relative_to(src).as_posix()
        de = dossier_de(relatif)
        if de is None:
            erreurs.append(f"{relatif}: in no floor of the list")
            continue
        texte = fichier.read_text(encoding="utf-8")
        for m in INCLUDE.finditer(texte):
            ligne = texte.count("\n", 0, m.start()) + 1
            ou = f"src/{relatif}:{ligne}"
            if m.group(1) == "<":
                if de in SANS_QT and re.match(r"Q[A-Za-z]|qt", m.group(2)):
                    erreurs.append(f"{ou}: the engine includes Qt ({m.group(2)})")
                continue
            vers = dossier_de(m.group(2))
            if vers is None:
                erreurs.append(f"{ou}: {m.group(2)} is not named from src/ by its folder")
                continue
            if vers == de:
                continue
            aretes.add((de, vers))
            if etage(vers) > etage(de):
                erreurs.append(f"{ou}: {de} includes {m.group(2)}, a floor above it")
            elif etage(vers) == etage(de):
                erreurs.append(f"{ou}: {de} includes {m.group(2)}, beside it on its floor")
    return aretes, erreurs


def essai():
    """Errors in the check itself, found on small trees with a known fault."""
    cas = {
        "upward": ("ui/common/couleurs.cpp", '#include "ui/main/torvel.h"\n', "a floor above"),
        "sideways": ("calc/formules.cpp", '#include "print/impression.h"\n', "beside it"),
        "Qt in the engine": ("calc/formules.cpp", "#include <QString>\n", "includes Qt"),
        "unqualified": ("ui/windows/accueil.cpp", '#include "torvel.h"\n', "by its folder"),
        "clean": ("ui/main/torvel.cpp", '#include "ui/windows/accueil.h"\n#include <QString>\n', None),
    }
    fautes = []
    for nom, (chemin, texte, attendu) in cas.items():
        with tempfile.TemporaryDirectory() as dossier:
            fichier = Path(dossier) / chemin
            fichier.parent.mkdir(parents=True)
            fichier.write_text("// a fixture\n" + texte, encoding="utf-8")
            _, erreurs = verifier(Path(dossier))
        if attendu is None and erreurs:
            fautes.append(f"essai {nom}: found {erreurs}")
        if attendu is not None and not any(attendu in e for e in erreurs):
            fautes.append(f"essai {nom}: not found (got {erreurs})")
    return fautes


def main():
    aretes, erreurs = verifier(RACINE / "src")
    print("include graph between the folders of src/ (floor: folder -> folders it includes):")
    for niveau, dossiers in reversed(list(enumerate(ETAGES))):
        for d in dossiers:
            vers = sorted(v for de, v in aretes if de == d)
            print(f"  {niveau}: {d} -> {', '.join(vers) or '(nothing)'}")
    if "--essai" in sys.argv[1:]:
        erreurs += essai()
    for e in erreurs:
        print(e)
    return 1 if erreurs else 0


if __name__ == "__main__":
    sys.exit(main())
