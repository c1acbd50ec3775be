#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up of the program against a bare Qt window, and the summary of every figure.

    bilan.py <build/bench> <fenetres.json> [runs]

Runs bench_demarrage (the program's own main.cpp, ending after the first paint of the
welcome window) and bench_fenetre_nue (a bare 406 × 173 window, same ending) in turns on a
private Xvfb, times each run from start to exit and reads its peak memory (getrusage of the
child), then prints them with the Google Benchmark medians against their targets.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from xvfb import arrêter, effacer_journal, lancer_xvfb  # noqa: E402

CIBLES = {"Calcul": 100e-6, "page": 50e-3, "démarrage": 1.15, "mémoire": 8.0}


def une_fois(programme, env):
    """Of one run: seconds to the painted window, seconds to the end of the process, and
    peak resident memory in KiB."""
    début = time.monotonic_ns()
    p = subprocess.Popen([programme], env=dict(env, HELIX_T0=str(début)),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    sortie = p.stdout.read().decode()
    _, statut, usage = os.wait4(p.pid, 0)
    durée = (time.monotonic_ns() - début) / 1e9
    p.returncode = os.waitstatus_to_exitcode(statut)
    if p.returncode != 0:
        sys.exit(f"{programme} s'est terminé avec le code {p.returncode}")
    peinture = [int(l.split()[1]) for l in sortie.splitlines() if l.startswith("premiere_peinture_ns ")]
    if not peinture:
        sys.exit(f"{programme} n'a pas dit quand sa fenêtre a été peinte")
    return peinture[0] / 1e9, durée, usage.ru_maxrss


def démarrages(dossier, tours):
    xvfb, écran = lancer_xvfb()
    try:
        with tempfile.TemporaryDirectory() as exécution:
            os.chmod(exécution, 0o700)
            env = dict(os.environ, DISPLAY=écran, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=exécution)
            programmes = {nom: os.path.join(dossier, nom) for nom in ("bench_demarrage", "bench_fenetre_nue")}
            mesures = {nom: [] for nom in programmes}
            for nom, chemin in programmes.items():  # warm the file cache
                for _ in range(3):
                    une_fois(chemin, env)
            for _ in range(tours):  # in turns, so that a busy moment weighs on both
                for nom, chemin in programmes.items():
                    mesures[nom].append(une_fois(chemin, env))
            return mesures
    finally:
        arrêter(xvfb)
        effacer_journal(xvfb)


def médianes_benchmark(chemin):
    with open(chemin, encoding="utf-8") as f:
        données = json.load(f)
    facteurs = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return {b["run_name"]: b["real_time"] * facteurs[b["time_unit"]]
            for b in données["benchmarks"] if b.get("aggregate_name") == "median"}


def main():
    dossier, json_fenêtres = sys.argv[1], sys.argv[2]
    tours = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    médianes = médianes_benchmark(json_fenêtres)
    mesures = démarrages(dossier, tours)

    def ligne(nom, valeur, cible, unité, tenu):
        print(f"  {nom:<46} {valeur:>10} {unité:<4} cible {cible:<12} {'tenue' if tenu else 'MANQUÉE'}")

    print("\nBilan (médianes)")
    calcul = médianes["BM_Calcul"]
    ligne("Calcul, avec l'écriture des étiquettes", f"{calcul * 1e6:.1f}", f"< {CIBLES['Calcul'] * 1e6:.0f} µs",
          "µs", calcul < CIBLES["Calcul"])
    for nom, libellé in [("BM_PageImprimée", "page par impression::imprimer (PDF 1200 dpi)"),
                         ("BM_FeuillePdf600", "feuille sur une page PDF à 600 dpi"),
                         ("BM_FeuilleImage600", "feuille sur une image à 600 dpi")]:
        if nom in médianes:
            ligne(libellé, f"{médianes[nom] * 1e3:.1f}", f"< {CIBLES['page'] * 1e3:.0f} ms", "ms",
                  médianes[nom] < CIBLES["page"])

    def médiane(nom, i):
        return statistics.median(m[i] for m in mesures[nom])

    print(f"\nDémarrage, {len(mesures['bench_demarrage'])} lancements de chaque en alternance (médianes) :")
    for nom, libellé in [("bench_demarrage", "programme"), ("bench_fenetre_nue", "fenêtre nue")]:
        print(f"  {libellé:<12} fenêtre peinte {médiane(nom, 0) * 1e3:6.1f} ms, fin du processus "
              f"{médiane(nom, 1) * 1e3:6.1f} ms, mémoire de pointe {médiane(nom, 2) / 1024:.1f} Mio")
    rss_prog = médiane("bench_demarrage", 2) / 1024
    rss_nue = médiane("bench_fenetre_nue", 2) / 1024
    rapport = médiane("bench_demarrage", 0) / médiane("bench_fenetre_nue", 0)
    ligne("démarrage à la fenêtre peinte, rapport", f"{rapport:.3f}", f"≤ {CIBLES['démarrage']}", "",
          rapport <= CIBLES["démarrage"])
    print(f"  {'(processus entier, rapport)':<46} "
          f"{médiane('bench_demarrage', 1) / médiane('bench_fenetre_nue', 1):>10.3f}")
    ligne("mémoire de pointe, écart", f"{rss_prog - rss_nue:+.1f}", f"≤ {CIBLES['mémoire']:.0f} Mio", "Mio",
          rss_prog - rss_nue <= CIBLES["mémoire"])


if __name__ == "__main__":
    main()
