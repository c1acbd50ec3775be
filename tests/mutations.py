#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Applies each fault of tests/mutations.txt to a scratch copy of the tree, one at a time,
builds the copy and runs the test that must catch the fault.

    tests/mutations.py [--part K/N] [-j JOBS] [word...]

With words, only the faults whose name holds one of them. With --part K/N, only the K-th of N
equal shares of the list (K from 1), so that N copies can run side by side, each building with
its share of the processors, or with JOBS jobs when -j says so (on a shared machine). A fault is caught when its test
fails, and for a QtTest program when the function it names is among the failures. Exits 1 if
a fault survives or no longer applies. The copy (the files git knows, as they are in the
worktree) lives in a temporary folder, removed at the end; the tree itself is never changed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(ICI)


def lire_liste(chemin):
    mutations, courante = [], None
    with open(chemin, encoding="utf-8") as f:
        for ligne in f:
            ligne = ligne.rstrip("\n")
            if not ligne.strip() or ligne.startswith("#"):
                continue
            cle, _, valeur = ligne.partition(": ")
            if cle == "name":
                courante = {"name": valeur}
                mutations.append(courante)
            elif cle in ("file", "find", "replace", "test") and courante is not None:
                if cle in ("find", "replace"):
                    valeur = re.sub(r"\\(\\|n)", lambda m: "\n" if m.group(1) == "n" else "\\", valeur)
                courante[cle] = valeur
            else:
                sys.exit(f"mutations.txt: ligne incomprise : {ligne!r}")
    for m in mutations:
        manque = {"file", "find", "replace", "test"} - m.keys()
        if manque:
            sys.exit(f"mutations.txt: « {m['name']} » sans {', '.join(sorted(manque))}")
    return mutations


def lancer(commande, dossier, journal):
    with open(journal, "w", encoding="utf-8") as j:
        return subprocess.run(commande, cwd=dossier, stdout=j, stderr=subprocess.STDOUT).returncode


def main():
    mots = sys.argv[1:]
    part, parts = 1, 1
    if mots[:1] == ["--part"] and len(mots) >= 2 and re.fullmatch(r"[1-9][0-9]*/[1-9][0-9]*", mots[1]):
        part, parts = map(int, mots[1].split("/"))
        mots = mots[2:]
        if part > parts:
            sys.exit(f"--part {part}/{parts} : il n'y a que {parts} parts")
    travaux = str(max(1, (os.cpu_count() or 2) // parts))
    if mots[:1] == ["-j"] and len(mots) >= 2 and re.fullmatch(r"[1-9][0-9]*", mots[1]):
        travaux = mots[1]
        mots = mots[2:]
    mutations = [m for m in lire_liste(os.path.join(ICI, "mutations.txt"))
                 if not mots or any(w in m["name"] for w in mots)][part - 1::parts]
    if not mutations:
        sys.exit("aucune mutation ne correspond")
    fichiers = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                              cwd=RACINE, capture_output=True, check=True).stdout.decode().split("\0")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="fr_FR.UTF-8", LANG="fr_FR.UTF-8")
    os.environ.update(env)
    survivantes = 0
    with tempfile.TemporaryDirectory(prefix="helix-mutations-") as copie:
        for f in filter(None, fichiers):
            if os.path.isfile(os.path.join(RACINE, f)):
                os.makedirs(os.path.dirname(os.path.join(copie, f)), exist_ok=True)
                shutil.copy2(os.path.join(RACINE, f), os.path.join(copie, f))
        build = os.path.join(copie, "build")
        journal = os.path.join(copie, "journal.txt")
        print("construction de la copie…", flush=True)
        if (lancer(["cmake", "-S", ".", "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], copie, journal)
                or lancer(["cmake", "--build", build, "-j", travaux], copie, journal)):
            sys.exit(f"la copie intacte ne se construit pas :\n{open(journal, encoding='utf-8').read()[-3000:]}")
        for m in mutations:
            test, _, fonction = m["test"].partition(" ")
            chemin = os.path.join(copie, m["file"])
            with open(chemin, encoding="utf-8") as f:
                intact = f.read()
            if intact.count(m["find"]) != 1:
                print(f"NE S'APPLIQUE PLUS  {m['name']} ({m['file']} : texte trouvé {intact.count(m['find'])} fois)")
                survivantes += 1
                continue
            debut = time.monotonic()
            try:
                with open(chemin, "w", encoding="utf-8") as f:
                    f.write(intact.replace(m["find"], m["replace"]))
                if lancer(["cmake", "--build", build, "-j", travaux], copie, journal):
                    verdict = "ne compile plus"
                else:
                    code = lancer(["ctest", "--test-dir", build, "-R", f"^{re.escape(test)}$", "--output-on-failure"],
                                  copie, journal)
                    sortie = open(journal, encoding="utf-8", errors="replace").read()
                    if code == 0:
                        verdict = None
                    elif fonction and not re.search(rf"^(FAIL!\s+:\s+\w+::{re.escape(fonction)}\("
                                                    rf"|\[  FAILED  \] \S*\.{re.escape(fonction)}\b)", sortie, re.M):
                        verdict = None
                        print(f"  {test} a échoué, mais pas dans {fonction} :")
                        print("\n".join(l for l in sortie.splitlines() if l.startswith(("FAIL!", "[  FAILED  ]")))
                              or sortie[-1500:])
                    else:
                        verdict = "attrapée"
            finally:
                with open(chemin, "w", encoding="utf-8") as f:
                    f.write(intact)
            duree = time.monotonic() - debut
            if verdict is None:
                survivantes += 1
                print(f"SURVIT              {m['name']} — {m['test']} passe ({duree:.0f} s)", flush=True)
            else:
                print(f"{verdict.upper():<20}{m['name']} — par {m['test']} ({duree:.0f} s)", flush=True)
    if survivantes:
        sys.exit(f"{survivantes} mutation(s) non attrapée(s)")
    print(f"les {len(mutations)} mutations sont attrapées")


if __name__ == "__main__":
    main()
