#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on Wayland, from start to quit.

Run inside a private D-Bus session:  dbus-run-session -- tst_wayland.py <helixcalc>

A weston of the test's own (its own runtime folder and socket, stopped by its pid) draws on
a private Xvfb with its X11 backend: its headless backend has no seat, so nothing could press
a key there, and AT-SPI synthesises keys on X only. xdotool types and clicks in weston's
window, weston hands them to the program, which runs with QT_QPA_PLATFORM=wayland and is read
over AT-SPI. Weston's output is smaller than the main window and the general drawing, so
that weston puts them at its top left corner, where the test knows their title bars.

A key dismisses the welcome window; Enter calculates; the maximise button that Qt's title
bar draws on every window leaves the main window as it is (a window of fixed size keeps its
size even maximised, so nothing here would show it maximised; the drawings leave that state
by the same code as the main window); Alt+G opens the drawing, whose close box closes it;
Alt+Q asks the Quit question, answered Oui: the program ends with 0.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from atspi import Accessibles  # noqa: E402
from xvfb import (TIMEOUT, Affichage, attendre, demarrer, derouler, guetter, verifier, verifier_appel,  # noqa: E402
                  verifier_fin)

TITRE = "Calculs de cotes pour antennes Hélice"
SCHEMA = "Schéma Général de l'antenne"
ACCUEIL = (406, 173)  # client sizes in pixels
TORVEL = (446, 424)
SCHEMA_TAILLE = (441, 249)
# Qt's title bar on Wayland: 30 pixels high, 3-pixel borders; its buttons are 18 pixels wide,
# 5 apart, the last 8 pixels from the right edge: the close box is centred 17 pixels from the
# right edge of the frame, the maximise button 40.
BORDS = (3, 30, 3, 3)
FERMER, AGRANDIR = 17, 40
# Narrower and lower than both windows framed, as wide as the drawing framed: weston puts each
# at its top left corner, and the drawing's title bar buttons are on its output.
SORTIE = (SCHEMA_TAILLE[0] + BORDS[0] + BORDS[2], 250)
SOCKET = "helix-wayland"


def main():
    verifier_appel("<helixcalc>", session=True)

    def corps(ecran, execution, processus):
        x11 = dict(os.environ, DISPLAY=ecran)
        config = os.path.join(execution, "weston.ini")
        with open(config, "w", encoding="utf-8") as f:
            # No panel: the output's whole area is free for windows. No on-screen keyboard.
            f.write("[core]\nidle-time=0\n[shell]\npanel-position=none\n[input-method]\npath=\n")
        weston = demarrer(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={SORTIE[0]}", f"--height={SORTIE[1]}",
             f"--socket={SOCKET}", f"--config={config}"],
            dict(x11, XDG_RUNTIME_DIR=execution), processus, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        attendre(lambda: os.path.exists(os.path.join(execution, SOCKET)) or weston.poll() is not None,
                 "la prise de weston")
        verifier(weston.poll() is None, f"weston s'est arrêté (code {weston.returncode})")
        if weston.poll() is not None:
            return
        # No DISPLAY: the program cannot fall back to X.
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=SOCKET, XDG_RUNTIME_DIR=execution,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="fr_FR.UTF-8", LANG="fr_FR.UTF-8")
        programme = demarrer([sys.argv[1]], env, processus)
        import pyatspi  # connects to the accessibility bus at import
        scenario(programme, pyatspi, x11)
        verifier_fin(programme)

    derouler("tst_wayland", corps)


def scenario(programme, pyatspi, x11):
    xdotool = Affichage(x11).xdotool
    acc = Accessibles(pyatspi, programme.pid)
    frais, montre, taille, descendants = acc.frais, acc.montre, acc.taille, acc.descendants

    def actif(a):
        return frais(a).getState().contains(pyatspi.STATE_ACTIVE)

    def fenetre(nom, dimensions=None):
        # By name and size, whatever role the program gives its windows: the welcome window
        # and the main window bear the same title.
        return acc.fenetre(nom, dimensions=dimensions)

    def cliquer(largeur, depuis_la_droite):
        # A title bar button, so far from the right edge of a framed window at weston's top
        # left whose client area is `largeur` wide.
        xdotool("mousemove", str(largeur + BORDS[0] + BORDS[2] - depuis_la_droite), str(BORDS[1] // 2), "click", "1")
        # Away again: the pointer over a window is no part of what it shows.
        xdotool("mousemove", "5", str(SORTIE[1] - 5))

    def ecran():
        # Weston's output below the title bars, as weston last drew it on the X display.
        return subprocess.run(["import", "-window", "root", "-crop", f"{SORTIE[0]}x{SORTIE[1] - BORDS[1]}+0+{BORDS[1]}",
                               "rgb:-"], env=x11, capture_output=True, check=True, timeout=TIMEOUT).stdout

    attendre(acc.application, "le programme sur le bus d'accessibilité")
    accueil = attendre(lambda: fenetre(TITRE, ACCUEIL), "la fenêtre d'accueil")
    attendre(lambda: actif(accueil), "l'accueil actif, qui reçoit les touches")
    # Keys go to the X window under the pointer: weston's.
    xdotool("mousemove", "5", str(SORTIE[1] - 5))
    xdotool("key", "space")
    torvel = attendre(lambda: fenetre(TITRE, TORVEL), "la fenêtre principale")
    attendre(lambda: not montre(accueil), "l'accueil caché")
    attendre(lambda: actif(torvel), "la fenêtre principale active")

    xdotool("key", "Return")
    # A result's accessible name is its value as a screen reader says it.
    attendre(lambda: "136 virgule 3" in [frais(l).name for l in descendants(torvel, pyatspi.ROLE_LABEL)],
             "l'impédance de l'antenne calculée (136,3)")

    cliquer(TORVEL[0], AGRANDIR)
    guetter(lambda: taille(torvel) != TORVEL and taille(torvel), "la fenêtre principale agrandie")
    # The main window alone, its results shown and the focus on a button (no caret blinks).
    principale = ecran()

    xdotool("key", "alt+g")
    schema = attendre(lambda: fenetre(SCHEMA), "le schéma général")
    attendre(lambda: actif(schema), "le schéma général actif")
    verifier(taille(schema) == SCHEMA_TAILLE, f"schéma général de {taille(schema)} au lieu de {SCHEMA_TAILLE}")
    cliquer(SCHEMA_TAILLE[0], FERMER)
    attendre(lambda: not fenetre(SCHEMA), "le schéma général fermé")
    attendre(lambda: actif(torvel), "la fenêtre principale de nouveau active")

    # Again, the close box clicked as soon as the drawing shows: one click, one close, and the
    # keyboard back in the main window each time. "Shows" is on the screen: weston maps the
    # drawing and gives it the keyboard, but takes it into account for the pointer only as it
    # next draws the output; until then a click goes to the main window beneath (seen with
    # WAYLAND_DEBUG on a busy machine: the drawing activated, the click delivered to the main
    # window, the pointer entering the drawing 3 ms later).
    for n in range(5):
        xdotool("key", "alt+g")
        schema = attendre(lambda: fenetre(SCHEMA), f"[{n}] le schéma général")
        attendre(lambda: actif(schema), f"[{n}] le schéma général actif")
        attendre(lambda: ecran() != principale, f"[{n}] le schéma général à l'écran")
        cliquer(SCHEMA_TAILLE[0], FERMER)
        attendre(lambda: not fenetre(SCHEMA), f"[{n}] le schéma général fermé d'un clic")
        attendre(lambda: actif(torvel), f"[{n}] la fenêtre principale de nouveau active")

    xdotool("key", "alt+q")
    question = attendre(lambda: fenetre("Fin du programme"), "la question de fin")
    oui = next(b for b in descendants(question, pyatspi.ROLE_PUSH_BUTTON) if frais(b).name == "Oui")
    action = oui.queryAction()
    action.doAction(next(i for i in range(action.nActions) if action.getName(i) in ("Press", "Appuyer")))


if __name__ == "__main__":
    main()
