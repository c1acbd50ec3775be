#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The figures that need a real X server, and the summary of every figure against its target.

    bilan.py <build/bench> <fenetres.json> [runs] [--essai]

Run inside a private D-Bus session (bench/run does). On a private Xvfb:
- start-up: bench_demarrage (the program's own main.cpp), bench_contenu_accueil (the same
  welcome content, its photograph's pixels read the same way, from a plain Qt program: the
  floor for this content) and bench_fenetre_nue (a bare window of the same size: the
  toolkit's floor) in turns, each ending after its first complete frame. Of each run: the
  time to that frame, the time to the end of the process, and the peak resident memory that
  the process itself read from /proc/self/status (VmHWM). First, the program's first frame
  and the floor's, as the X server holds them, must be the same pixels (no ratio is given
  otherwise), and the files each had mapped by then are listed against each other; the load
  average is given before and after the launches;
- Calcul and the repaint it causes on the shown window, on xcb;
- Calcul with a screen reader listening: the accessibility bus started on this session and
  bench/auditeur.py registered for text and name changes; its time, and how many events the
  listener heard per calculation against the results that changed.
The Google Benchmark medians of the offscreen run come from <fenetres.json>.

Every program run has a time limit; one that overruns it, crashes or says nothing is a
failure naming the program, and the exit status is not zero. --essai (the suite's smoke run):
one launch of each program and one repetition of each case, no figure judged.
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
from xvfb import TIMEOUT, arreter, bus_de_session, effacer_journal, environnement, lancer_xvfb, lire_ligne  # noqa: E402

CIBLES = {"Calcul": 100e-6, "page": 50e-3, "démarrage": 1.03, "mémoire": 0.3}

# Launched in this order, in turns, so that a busy moment of the machine weighs on all three.
PROGRAMMES = [("bench_demarrage", "programme"),
              ("bench_contenu_accueil", "même contenu, Qt seul"),
              ("bench_fenetre_nue", "fenêtre nue")]

# Of the Google Benchmark runs; --essai makes it one repetition of one iteration.
REPETITIONS = ["--benchmark_repetitions=10", "--benchmark_report_aggregates_only=true"]
ESSAI = ["--benchmark_repetitions=1", "--benchmark_min_time=0"]
# Seconds that one start-up may take, the sanitizer build and a loaded machine included; a
# whole Google Benchmark run, its ten repetitions included.
LIMITE_LANCEMENT = TIMEOUT
LIMITE_BENCHMARK = 15 * TIMEOUT


def une_fois(programme, env):
    """Of one run: seconds to the first complete frame, seconds to the end of the process,
    peak resident memory in KiB."""
    nom = os.path.basename(programme)
    debut = time.monotonic_ns()
    p = subprocess.Popen([programme], env=dict(env, HELIX_T0=str(debut)),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        sortie = p.communicate(timeout=LIMITE_LANCEMENT)[0].decode()
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
        sys.exit(f"ÉCHEC : {nom} ne s'est pas terminé dans les {LIMITE_LANCEMENT} s après son lancement")
    duree = (time.monotonic_ns() - debut) / 1e9
    if p.returncode != 0:
        sys.exit(f"ÉCHEC : {nom} s'est terminé avec le code {p.returncode}")
    valeurs = dict(l.split(maxsplit=1) for l in sortie.splitlines() if " " in l)
    if "premiere_peinture_ns" not in valeurs or "vmhwm_kib" not in valeurs:
        sys.exit(f"ÉCHEC : {nom} n'a dit ni quand sa première image a été complète, ni sa mémoire : {sortie!r}")
    return int(valeurs["premiere_peinture_ns"]) / 1e9, duree, int(valeurs["vmhwm_kib"])


def pixels_ppm(chemin):
    """The width, the height and the RGB bytes of a binary PPM (P6) file."""
    with open(chemin, "rb") as f:
        donnees = f.read()
    champs, i = [], 0
    while len(champs) < 4:
        while donnees[i:i + 1].isspace():
            i += 1
        debut = i
        while i < len(donnees) and not donnees[i:i + 1].isspace():
            i += 1
        champs.append(donnees[debut:i])
    if champs[0] != b"P6" or champs[3] != b"255":
        sys.exit(f"ÉCHEC : {chemin} n'est pas une image PPM binaire à 8 bits")
    largeur, hauteur = int(champs[1]), int(champs[2])
    return largeur, hauteur, donnees[i + 1:i + 1 + 3 * largeur * hauteur]


def premieres_images(dossier, env, execution):
    """One launch of the program and of its floor, each writing the picture of its first
    frame as the X server holds it and the files it had mapped by then. Exits, printing no
    ratio, unless the two pictures are the same pixel for pixel: only then is the floor the
    program's content. Returns the files mapped by each."""
    images, objets = {}, {}
    for nom in (PROGRAMMES[0][0], PROGRAMMES[1][0]):
        image = os.path.join(execution, nom + ".ppm")
        cartes = os.path.join(execution, nom + ".cartes")
        une_fois(os.path.join(dossier, nom), dict(env, HELIX_IMAGE=image, HELIX_CARTES=cartes))
        images[nom] = pixels_ppm(image)
        with open(cartes, encoding="utf-8") as f:
            objets[nom] = [l.split(" ", 1)[1] for l in f.read().splitlines() if l.startswith("objet ")]
    (lp, hp, p), (lf, hf, f) = images.values()
    if (lp, hp) != (lf, hf):
        sys.exit(f"ÉCHEC : la première image du plancher fait {lf} × {hf} pixels, celle du programme {lp} × {hp} : "
                 "aucun rapport n'est donné")
    differents = sum(p[i:i + 3] != f[i:i + 3] for i in range(0, len(p), 3))
    if differents:
        sys.exit(f"ÉCHEC : la première image du plancher diffère de celle du programme en {differents} pixels sur "
                 f"{lp * hp} : ce n'est pas le même contenu, aucun rapport n'est donné")
    return objets


def demarrages(dossier, env, tours, chauffe):
    chemins = {nom: os.path.join(dossier, nom) for nom, _ in PROGRAMMES}
    mesures = {nom: [] for nom in chemins}
    for chemin in chemins.values():  # the file cache and the font cache warm
        for _ in range(chauffe):
            une_fois(chemin, env)
    for _ in range(tours):
        for nom, chemin in chemins.items():
            mesures[nom].append(une_fois(chemin, env))
    return mesures


def medianes_benchmark(chemin):
    """Of each case of a Google Benchmark JSON file: the median over its repetitions, or its
    one run; and the cases that failed, with what they said."""
    with open(chemin, encoding="utf-8") as f:
        donnees = json.load(f)
    facteurs = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    medianes, echecs = {}, {}
    for b in donnees["benchmarks"]:
        nom = b["run_name"]
        if b.get("error_occurred"):
            echecs[nom] = b.get("error_message", "")
        elif b.get("aggregate_name") == "median" or b.get("run_type") == "iteration":
            medianes[nom] = b["real_time"] * facteurs[b["time_unit"]]
            medianes[nom + "/compteurs"] = b
    return medianes, echecs


def benchmark(dossier, env, filtre, sortie, repetitions):
    commande = [os.path.join(dossier, "bench_fenetres"), f"--benchmark_filter={filtre}", *repetitions,
                f"--benchmark_out={sortie}", "--benchmark_out_format=json"]
    try:
        p = subprocess.run(commande, env=env, timeout=LIMITE_BENCHMARK)
    except subprocess.TimeoutExpired:
        sys.exit(f"ÉCHEC : bench_fenetres {filtre} ne s'est pas terminé dans les {LIMITE_BENCHMARK} s")
    if p.returncode != 0:
        sys.exit(f"ÉCHEC : bench_fenetres {filtre} s'est terminé avec le code {p.returncode}")
    return medianes_benchmark(sortie)


def sous_lecteur(dossier, env, ecran, repetitions):
    """Calcul with the accessibility bus up and a listener registered: the medians, the
    failed cases, what the listener heard of the marked calculations (events, calculations,
    results changed) and how many events it heard in all."""
    # The bus and its registry, started on demand, work on this display.
    bus_de_session({"DISPLAY": ecran})
    auditeur = subprocess.Popen(["/usr/bin/python3", os.path.join(ICI, "auditeur.py")], env=env,
                                stdout=subprocess.PIPE)
    try:
        if lire_ligne(auditeur.stdout.fileno(), TIMEOUT).strip() != "prêt":
            sys.exit("ÉCHEC : l'auditeur AT-SPI n'a pas démarré")
        medianes, echecs = benchmark(dossier, dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"), "BM_CalculLecteur",
                                     os.path.join(dossier, "lecteur.json"), repetitions)
        annonces = None
        if not any(nom.startswith("BM_CalculLecteurAnnonces") for nom in echecs):
            # The events of the program's last marks may still be on their way.
            mots = lire_ligne(auditeur.stdout.fileno(), TIMEOUT).split()
            if mots[:1] != ["annonces"] or len(mots) != 6:
                sys.exit(f"ÉCHEC : l'auditeur n'a pas entendu la fin des calculs marqués ({' '.join(mots)!r})")
            annonces = int(mots[1]), int(mots[3]), int(mots[5])
        auditeur.send_signal(signal.SIGTERM)
        fin = auditeur.communicate(timeout=TIMEOUT)[0].decode().split()
        entendus = int(fin[-1]) if fin[-2:-1] == ["entendus"] else None
        return medianes, echecs, annonces, entendus
    finally:
        arreter(auditeur)


def main():
    arguments = [a for a in sys.argv[1:] if a != "--essai"]
    essai = len(arguments) < len(sys.argv) - 1
    dossier, json_fenetres = arguments[0], arguments[1]
    tours = 1 if essai else int(arguments[2]) if len(arguments) > 2 else 40
    repetitions = ESSAI if essai else REPETITIONS
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit("à lancer dans dbus-run-session")
    medianes, echecs = medianes_benchmark(json_fenetres)
    execution = tempfile.mkdtemp(prefix="helix-bench-")
    xvfb, ecran = lancer_xvfb()
    try:
        env = environnement(ecran, execution, locale=None)
        objets = premieres_images(dossier, env, execution)
        charge_avant = os.getloadavg()
        mesures = demarrages(dossier, env, tours, 0 if essai else 3)
        charge_apres = os.getloadavg()
        print("== Calcul et repeinte (Xvfb)", flush=True)
        xcb, echecs_xcb = benchmark(dossier, env, "BM_CalculEtAffichage", os.path.join(dossier, "fenetres_xcb.json"),
                                    repetitions)
        # Last: the accessibility bus, once up, stays up for this session and this display.
        print("== Calcul sous lecteur d'écran (Xvfb, AT-SPI)", flush=True)
        lecteur, echecs_lecteur, annonces, entendus = sous_lecteur(dossier, env, ecran, repetitions)
    finally:
        arreter(xvfb)
        effacer_journal(xvfb)
        shutil.rmtree(execution, ignore_errors=True)

    def ligne(nom, valeur, unite, cible="", tenu=None):
        verdict = "" if tenu is None or essai else ("tenue" if tenu else "MANQUÉE")
        print(f"  {nom:<48} {valeur:>10} {unite:<4} {cible:<13} {verdict}")

    print("\nBilan (médianes)" + (" — essai : une mesure de chaque, aucune cible jugée" if essai else ""))
    if "BM_Calcul" in medianes:
        calcul = medianes["BM_Calcul"]
        ligne("Calcul, avec l'écriture des étiquettes", f"{calcul * 1e6:.1f}", "µs",
              f"cible < {CIBLES['Calcul'] * 1e6:.0f}", calcul < CIBLES["Calcul"])
    else:
        ligne("Calcul, avec l'écriture des étiquettes", "échec", "", "", False)
    for nom, ou in [("offscreen", medianes), ("Xvfb", xcb)]:
        if "BM_CalculEtAffichage" in ou:
            peintes = ou["BM_CalculEtAffichage/compteurs"].get("étiquettes_peintes", 0)
            ligne(f"Calcul et repeinte de la fenêtre, {nom}", f"{ou['BM_CalculEtAffichage'] * 1e6:.1f}", "µs",
                  f"({peintes:.0f} étiquettes peintes)")
        else:
            ligne(f"Calcul et repeinte de la fenêtre, {nom}", "échec", "")
    # Under a screen reader, the time is that of the toolkit's bridge, which sends every event
    # whatever the program does: what the program answers for is what the reader hears.
    if "BM_CalculLecteurDEcran" in lecteur:
        ligne("Calcul sous lecteur d'écran (AT-SPI)", f"{lecteur['BM_CalculLecteurDEcran'] * 1e6:.1f}", "µs",
              f"(entendus : {entendus})")
    else:
        ligne("Calcul sous lecteur d'écran (AT-SPI)", "échec", "", "", False)
    if annonces:
        evenements, calculs, changes = annonces
        ligne("  événements entendus par calcul", f"{evenements / calculs:.2f}", "",
              f"cible {changes / calculs:.0f}", evenements == changes)
        print(f"  {'':<48} (un par résultat changé, aucun pour les autres ; {calculs} calculs)")
    else:
        ligne("  événements entendus par calcul", "échec", "", "", False)
    for nom, libelle in [("BM_PageImprimee", "page par impression::imprimer (PDF 1200 dpi)"),
                         ("BM_FeuillePdf600", "feuille sur une page PDF à 600 dpi"),
                         ("BM_FeuilleImage600", "feuille sur une image à 600 dpi")]:
        if nom in medianes:
            ligne(libelle, f"{medianes[nom] * 1e3:.1f}", "ms", f"cible < {CIBLES['page'] * 1e3:.0f}",
                  medianes[nom] < CIBLES["page"])
        else:
            ligne(libelle, "échec", "", "", False)

    def mediane(nom, i):
        return statistics.median(m[i] for m in mesures[nom])

    print(f"\nDémarrage, {tours} lancement(s) de chaque en alternance (médianes) ; charge moyenne sur 1, 5 et "
          f"15 min : {' '.join(f'{c:.2f}' for c in charge_avant)} avant, {' '.join(f'{c:.2f}' for c in charge_apres)} "
          f"après ; {os.cpu_count()} processeurs")
    print("  1re image du programme et du même contenu : identiques, pixel pour pixel")
    print(f"  {'':<24} {'1re image complète':>19} {'processus entier':>17} {'mémoire de pointe':>18}")
    for nom, libelle in PROGRAMMES:
        print(f"  {libelle:<24} {mediane(nom, 0) * 1e3:16.1f} ms {mediane(nom, 1) * 1e3:14.1f} ms "
              f"{mediane(nom, 2) / 1024:14.1f} Mio")
    programme = PROGRAMMES[0][0]
    for plancher, libelle, juge in [(PROGRAMMES[1][0], "rapport au même contenu", True),
                                    (PROGRAMMES[2][0], "rapport à la fenêtre nue", False)]:
        image = mediane(programme, 0) / mediane(plancher, 0)
        processus = mediane(programme, 1) / mediane(plancher, 1)
        memoire = (mediane(programme, 2) - mediane(plancher, 2)) / 1024
        print(f"  {libelle:<24} {image:19.3f} {processus:17.3f} {memoire:+14.1f} Mio")
        if juge:
            ligne("  1re image complète, rapport au même contenu", f"{image:.3f}", "",
                  f"cible ≤ {CIBLES['démarrage']}", image <= CIBLES["démarrage"])
            ligne("  processus entier, rapport au même contenu", f"{processus:.3f}", "",
                  f"cible ≤ {CIBLES['démarrage']}", processus <= CIBLES["démarrage"])
            ligne("  mémoire de pointe, écart au même contenu", f"{memoire:+.2f}", "Mio",
                  f"cible ≤ +{CIBLES['mémoire']}", memoire <= CIBLES["mémoire"])
        else:
            print(f"  {'':<24} (pour information : le plancher de la boîte à outils, sans texte)")

    programme_seul = [o for o in objets[PROGRAMMES[0][0]] if o not in objets[PROGRAMMES[1][0]]]
    plancher_seul = [o for o in objets[PROGRAMMES[1][0]] if o not in objets[PROGRAMMES[0][0]]]
    communs = len(objets[PROGRAMMES[0][0]]) - len(programme_seul)
    print(f"\nFichiers chargés à la 1re image : {communs} en commun avec le même contenu, et")
    for libelle, seuls in [("le programme seul", programme_seul), ("le même contenu seul", plancher_seul)]:
        print(f"  {libelle} :")
        for o in seuls:
            taille = os.path.getsize(o) if os.path.exists(o) else 0
            print(f"    {o} ({taille / 1024:.0f} Kio)")

    tous = {**echecs, **echecs_xcb, **echecs_lecteur}
    for nom, message in tous.items():
        print(f"ÉCHEC : {nom} : {message}")
    if tous:
        sys.exit(f"ÉCHEC : {len(tous)} cas en erreur")


if __name__ == "__main__":
    main()
