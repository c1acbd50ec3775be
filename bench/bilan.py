#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The figures that need a real X server, and the summary of every figure against its target.

    bilan.py <build/bench> <fenetres.json> [runs]

Run inside a private D-Bus session (bench/run does). On a private Xvfb:
- start-up: bench_demarrage (the program's own main.cpp), bench_contenu_accueil (the same
  welcome content from a plain Qt program: the floor for this content) and bench_fenetre_nue
  (a bare window of the same size: the toolkit's floor) in turns, each ending after its first
  complete frame. Of each run: the time to that frame, the time to the end of the process,
  and the peak resident memory that the process itself read from /proc/self/status (VmHWM);
- Calcul and the repaint it causes on the shown window, on xcb;
- Calcul with a screen reader listening: the accessibility bus started on this session and
  bench/auditeur.py registered for text and name changes.
The Google Benchmark medians of the offscreen run come from <fenetres.json>.
"""
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(ICI, "..", "tests"))
from xvfb import TIMEOUT, arrêter, effacer_journal, lancer_xvfb, lire_ligne  # noqa: E402

CIBLES = {"Calcul": 100e-6, "lecteur": 150e-6, "page": 50e-3, "démarrage": 1.05, "mémoire": 1.0}

# Launched in this order, in turns, so that a busy moment of the machine weighs on all three.
PROGRAMMES = [("bench_demarrage", "programme"),
              ("bench_contenu_accueil", "même contenu, Qt seul"),
              ("bench_fenetre_nue", "fenêtre nue")]

RÉPÉTITIONS = ["--benchmark_repetitions=10", "--benchmark_report_aggregates_only=true"]


def une_fois(programme, env):
    """Of one run: seconds to the first complete frame, seconds to the end of the process,
    peak resident memory in KiB."""
    début = time.monotonic_ns()
    p = subprocess.Popen([programme], env=dict(env, HELIX_T0=str(début)),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    sortie = p.stdout.read().decode()
    code = p.wait()
    durée = (time.monotonic_ns() - début) / 1e9
    if code != 0:
        sys.exit(f"{programme} s'est terminé avec le code {code}")
    valeurs = dict(l.split(maxsplit=1) for l in sortie.splitlines() if " " in l)
    if "premiere_peinture_ns" not in valeurs or "vmhwm_kib" not in valeurs:
        sys.exit(f"{programme} n'a dit ni quand sa première image a été complète, ni sa mémoire : {sortie!r}")
    return int(valeurs["premiere_peinture_ns"]) / 1e9, durée, int(valeurs["vmhwm_kib"])


def démarrages(dossier, env, tours):
    chemins = {nom: os.path.join(dossier, nom) for nom, _ in PROGRAMMES}
    mesures = {nom: [] for nom in chemins}
    for chemin in chemins.values():  # the file cache and the font cache warm
        for _ in range(3):
            une_fois(chemin, env)
    for _ in range(tours):
        for nom, chemin in chemins.items():
            mesures[nom].append(une_fois(chemin, env))
    return mesures


def médianes_benchmark(chemin):
    with open(chemin, encoding="utf-8") as f:
        données = json.load(f)
    facteurs = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    médianes = {}
    for b in données["benchmarks"]:
        if b.get("aggregate_name") == "median" and not b.get("error_occurred"):
            médianes[b["run_name"]] = b["real_time"] * facteurs[b["time_unit"]]
            médianes[b["run_name"] + "/compteurs"] = b
    return médianes


def benchmark(dossier, env, filtre, sortie):
    subprocess.run([os.path.join(dossier, "bench_fenetres"), f"--benchmark_filter={filtre}", *RÉPÉTITIONS,
                    f"--benchmark_out={sortie}", "--benchmark_out_format=json"], env=env, check=True)
    return médianes_benchmark(sortie)


def sous_lecteur(dossier, env, écran):
    """Calcul with the accessibility bus up and a listener registered; returns the medians
    and how many events the listener heard."""
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # The bus and its registry, started on demand, work on this display.
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment", GLib.Variant("(a{ss})", ({"DISPLAY": écran},)),
                  None, Gio.DBusCallFlags.NONE, TIMEOUT * 1000)
    auditeur = subprocess.Popen(["/usr/bin/python3", os.path.join(ICI, "auditeur.py")], env=env,
                                stdout=subprocess.PIPE)
    try:
        if lire_ligne(auditeur.stdout.fileno(), TIMEOUT).strip() != "prêt":
            sys.exit("l'auditeur AT-SPI n'a pas démarré")
        médianes = benchmark(dossier, dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"), "BM_CalculLecteurDÉcran",
                             os.path.join(dossier, "lecteur.json"))
        auditeur.send_signal(signal.SIGTERM)
        fin = auditeur.communicate(timeout=TIMEOUT)[0].decode().split()
        entendus = int(fin[-1]) if fin[:1] == ["entendus"] else None
        return médianes, entendus
    finally:
        arrêter(auditeur)


def main():
    dossier, json_fenêtres = sys.argv[1], sys.argv[2]
    tours = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit("à lancer dans dbus-run-session")
    médianes = médianes_benchmark(json_fenêtres)
    exécution = tempfile.mkdtemp(prefix="helix-bench-")
    xvfb, écran = lancer_xvfb()
    try:
        env = dict(os.environ, DISPLAY=écran, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=exécution)
        mesures = démarrages(dossier, env, tours)
        print("== Calcul et repeinte (Xvfb)", flush=True)
        xcb = benchmark(dossier, env, "BM_CalculEtAffichage", os.path.join(dossier, "fenetres_xcb.json"))
        # Last: the accessibility bus, once up, stays up for this session and this display.
        print("== Calcul sous lecteur d'écran (Xvfb, AT-SPI)", flush=True)
        lecteur, entendus = sous_lecteur(dossier, env, écran)
    finally:
        arrêter(xvfb)
        effacer_journal(xvfb)
        shutil.rmtree(exécution, ignore_errors=True)

    def ligne(nom, valeur, unité, cible="", tenu=None):
        verdict = "" if tenu is None else ("tenue" if tenu else "MANQUÉE")
        print(f"  {nom:<48} {valeur:>10} {unité:<4} {cible:<13} {verdict}")

    print("\nBilan (médianes)")
    calcul = médianes["BM_Calcul"]
    ligne("Calcul, avec l'écriture des étiquettes", f"{calcul * 1e6:.1f}", "µs",
          f"cible < {CIBLES['Calcul'] * 1e6:.0f}", calcul < CIBLES["Calcul"])
    for nom, où in [("offscreen", médianes), ("Xvfb", xcb)]:
        if "BM_CalculEtAffichage" in où:
            peintes = où["BM_CalculEtAffichage/compteurs"].get("étiquettes_peintes", 0)
            ligne(f"Calcul et repeinte de la fenêtre, {nom}", f"{où['BM_CalculEtAffichage'] * 1e6:.1f}", "µs",
                  f"({peintes:.0f} étiquettes peintes)")
        else:
            ligne(f"Calcul et repeinte de la fenêtre, {nom}", "échec", "")
    if "BM_CalculLecteurDÉcran" in lecteur:
        t = lecteur["BM_CalculLecteurDÉcran"]
        ligne("Calcul sous lecteur d'écran (AT-SPI)", f"{t * 1e6:.1f}", "µs",
              f"cible ≤ {CIBLES['lecteur'] * 1e6:.0f}", t <= CIBLES["lecteur"])
        print(f"  {'':<48} (l'auditeur a entendu {entendus} changements)")
    else:
        ligne("Calcul sous lecteur d'écran (AT-SPI)", "échec", "", "", False)
    for nom, libellé in [("BM_PageImprimée", "page par impression::imprimer (PDF 1200 dpi)"),
                         ("BM_FeuillePdf600", "feuille sur une page PDF à 600 dpi"),
                         ("BM_FeuilleImage600", "feuille sur une image à 600 dpi")]:
        if nom in médianes:
            ligne(libellé, f"{médianes[nom] * 1e3:.1f}", "ms", f"cible < {CIBLES['page'] * 1e3:.0f}",
                  médianes[nom] < CIBLES["page"])

    def médiane(nom, i):
        return statistics.median(m[i] for m in mesures[nom])

    print(f"\nDémarrage, {tours} lancements de chaque en alternance (médianes) :")
    print(f"  {'':<24} {'1re image complète':>19} {'processus entier':>17} {'mémoire de pointe':>18}")
    for nom, libellé in PROGRAMMES:
        print(f"  {libellé:<24} {médiane(nom, 0) * 1e3:16.1f} ms {médiane(nom, 1) * 1e3:14.1f} ms "
              f"{médiane(nom, 2) / 1024:14.1f} Mio")
    programme = PROGRAMMES[0][0]
    for plancher, libellé, jugé in [(PROGRAMMES[1][0], "rapport au même contenu", True),
                                    (PROGRAMMES[2][0], "rapport à la fenêtre nue", False)]:
        image = médiane(programme, 0) / médiane(plancher, 0)
        processus = médiane(programme, 1) / médiane(plancher, 1)
        mémoire = (médiane(programme, 2) - médiane(plancher, 2)) / 1024
        print(f"  {libellé:<24} {image:19.3f} {processus:17.3f} {mémoire:+14.1f} Mio")
        if jugé:
            ligne("  1re image complète, rapport au même contenu", f"{image:.3f}", "",
                  f"cible ≤ {CIBLES['démarrage']}", image <= CIBLES["démarrage"])
            ligne("  processus entier, rapport au même contenu", f"{processus:.3f}", "",
                  f"cible ≤ {CIBLES['démarrage']}", processus <= CIBLES["démarrage"])
            ligne("  mémoire de pointe, écart au même contenu", f"{mémoire:+.1f}", "Mio",
                  f"cible ≤ +{CIBLES['mémoire']:.0f}", mémoire <= CIBLES["mémoire"])
        else:
            print(f"  {'':<24} (pour information : le plancher de la boîte à outils, sans texte)")


if __name__ == "__main__":
    main()
