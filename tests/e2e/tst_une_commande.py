#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""One command at a time in the real program, typed quickly on a real keyboard.

    tst_une_commande.py <helixcalc>

For each sequence of the table, starts the program afresh on a private Xvfb, dismisses the
welcome window, types the keys 40 ms apart with xdotool while the program is held still
(an access key clicks its button 100 ms after the key), then checks that one window or question opens and no second one
after it (watched for xvfb.GUET seconds), and that the inputs and results of the main
window behind it are as they were.
"""
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb import (TIMEOUT, Affichage, arreter, attendre, demarrer, derouler, environnement, guetter,  # noqa: E402
                  verifier, verifier_appel)
from tst_e2e import ACCUEIL, RESULTATS, SAISIES, TITRE, TORVEL, Image  # noqa: E402

# Keys (xdotool names), and the title of the one window or question they must open.
SEQUENCES = [
    ("Alt+G Alt+A", ["alt+g", "alt+a"], "Schéma Général de l'antenne"),
    ("Alt+Q Alt+I", ["alt+q", "alt+i"], "Fin du programme"),
    ("Alt+I Alt+N", ["alt+i", "alt+n"], "Comment contacter l'auteur"),
    ("Alt+P Entrée", ["alt+p", "Return"], "Impression"),
]


def main():
    verifier_appel("<helixcalc>")

    def corps(ecran, execution, processus):
        env = environnement(ecran, execution)
        for nom, touches, attendue in SEQUENCES:
            programme = demarrer([sys.argv[1]], env, processus)
            try:
                sequence(programme, env, nom, touches, attendue)
            finally:
                arreter(programme)

    derouler("tst_une_commande", corps)


def sequence(programme, env, nom, touches, attendue):
    affichage = Affichage(env, programme)
    sortie, xdotool = affichage.sortie, affichage.xdotool

    def fenetres():
        """The program's visible top-level windows that have a title: id -> (title, width, height)."""
        trouvees = {}
        for w, taille in affichage.fenetres().items():
            titre = sortie("xdotool", "getwindowname", w).strip()
            if titre:
                trouvees[w] = (titre, *taille)
        return trouvees

    def principale():
        return next((w for w, t in fenetres().items() if t == (TITRE, *TORVEL)), None)

    def autres():
        """Every visible window but the main window (the welcome window is hidden by then)."""
        return {w: t[0] for w, t in fenetres().items() if t != (TITRE, *TORVEL)}

    def zones(w):
        """The pixels of the inputs and results; not of the frequency box, where the caret
        blinks while the window is active."""
        image = Image(subprocess.run(["import", "-window", w, "-depth", "8", "ppm:-"], env=env,
                                     capture_output=True, check=True, timeout=TIMEOUT).stdout)
        return [image.zone(r) for r in SAISIES[1:] + list(RESULTATS.values())]

    attendre(lambda: any(t == (TITRE, *ACCUEIL) for t in fenetres().values()), f"{nom} : la fenêtre d'accueil")
    xdotool("key", "space")
    torvel = attendre(principale, f"{nom} : la fenêtre principale")
    attendre(lambda: not autres(), f"{nom} : l'accueil caché")
    avant = zones(torvel)

    frappe = []
    for i, touche in enumerate(touches):
        frappe += (["sleep", "0.04"] if i else []) + ["key", touche]
    # The program is stopped while xdotool types, so that every key reaches it before the
    # click of the first: on a loaded machine xdotool itself can come back from its 40 ms more
    # than 100 ms late, and the second key then goes to the window that the first opened
    # (Return answers the print question, the print calculates, and the main window changes).
    os.kill(programme.pid, signal.SIGSTOP)
    try:
        xdotool(*frappe)
    finally:
        os.kill(programme.pid, signal.SIGCONT)

    vues = dict(attendre(autres, f"{nom} : une fenêtre ouverte"))

    def autre():
        """What is open besides the one expected window, at the same time or after it."""
        ouvertes = autres()
        vues.update(ouvertes)
        if len(ouvertes) > 1:
            return f"ouvertes à la fois : {sorted(ouvertes.values())}"
        if sorted(vues.values()) != [attendue]:
            return f"ouvertes {sorted(vues.values())}, attendue {attendue!r}"
        return None

    guetter(autre, f"{nom} : une autre fenêtre que « {attendue} »")

    # Out of the way (there is no window manager: it just moves), so that the main window
    # shows all its inputs and results again; one closed since then is no failure.
    for w in vues:
        sortie("xdotool", "windowmove", w, "0", "0")
    attendre(lambda: zones(torvel) == avant, f"{nom} : les saisies et résultats d'avant, derrière « {attendue} »")
    verifier(programme.poll() is None, f"{nom} : le programme s'est arrêté")


if __name__ == "__main__":
    main()
