#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the real program's windows open, frame and title bar included.

    tst_placement.py <helixcalc>

On a private Xvfb with a window manager (openbox, which draws title bars and says how thick
they are), the main window must open centred on the screen's available area, frame
included, within a pixel. On a second, 640 x 480 screen, the main window and the tallest
window, the beam-width chart (481 pixels high without its frame), must lie across the
screen with their title bar on it, not above its top edge.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb import TIMEOUT, arreter, attendre, derouler, effacer_journal, lancer_xvfb, verifier  # noqa: E402
from tst_e2e import ACCUEIL, TITRE, TORVEL, sortie  # noqa: E402

ANGLE = "Angle d'ouverture à -3 dB d'une antenne hélice en fonction du nombre de spires"
# The "?" button of the beam-width row, in the main window's client area (twips ÷ 15).
BOUTON_ANGLE = (336 + 8, 304 + 8)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tst_placement.py <helixcalc>")

    def corps(ecran, execution, processus):
        ecran_normal(ecran, execution, processus)
        petit, xvfb = None, None
        try:
            xvfb, petit = lancer_xvfb(taille="640x480x24")
            petit_ecran(petit, execution, processus)
        finally:
            arreter(xvfb)
            effacer_journal(xvfb)

    derouler("tst_placement", corps)


class Bureau:
    """A display with its window manager and the program started on it."""

    def __init__(self, ecran, execution, processus):
        self.env = dict(os.environ, DISPLAY=ecran, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=execution,
                        LC_ALL="fr_FR.UTF-8", LANG="fr_FR.UTF-8")
        gestionnaire = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processus.append(gestionnaire)
        attendre(lambda: "window id" in sortie("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", env=self.env),
                 "le gestionnaire de fenêtres")
        self.zone = tuple(int(n) for n in attendre(
            lambda: re.findall(r"\d+", sortie("xprop", "-root", "_NET_WORKAREA", env=self.env).split("=")[-1])[:4],
            "la zone disponible de l'écran"))
        self.programme = subprocess.Popen([sys.argv[1]], env=self.env)
        processus.append(self.programme)

    def fenetre(self, titre, taille=None):
        for w in sortie("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.programme.pid),
                        "--name", f"^{re.escape(titre)}$", env=self.env).split():
            if taille is None or self.client(w)[2:] == taille:
                return w
        return None

    def client(self, w):
        """Position on the screen and size of the window's client area (xdotool counts the
        frame in the position of a framed window)."""
        g = dict(re.findall(r"(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)",
                            sortie("xwininfo", "-id", w, env=self.env)))
        return (int(g["Absolute upper-left X"]), int(g["Absolute upper-left Y"]), int(g["Width"]),
                int(g["Height"]))

    def cadre(self, w):
        """The window with its frame, once the window manager has framed it (else None)."""
        bords = re.findall(r"-?\d+", sortie("xprop", "-id", w, "_NET_FRAME_EXTENTS", env=self.env).split("=")[-1])
        if len(bords) != 4:
            return None
        gauche, droite, haut, bas = map(int, bords)
        x, y, l, h = self.client(w)
        return x - gauche, y - haut, l + gauche + droite, h + haut + bas, haut

    def principale(self):
        attendre(lambda: self.fenetre(TITRE, ACCUEIL), "la fenêtre d'accueil")
        subprocess.run(["xdotool", "key", "space"], env=self.env, check=True, timeout=TIMEOUT)
        return attendre(lambda: self.fenetre(TITRE, TORVEL), "la fenêtre principale")


def ecran_normal(ecran, execution, processus):
    bureau = Bureau(ecran, execution, processus)
    torvel = bureau.principale()
    zx, zy, zl, zh = bureau.zone

    def ecart():
        c = bureau.cadre(torvel)
        return None if c is None else (2 * c[0] + c[2] - (2 * zx + zl), 2 * c[1] + c[3] - (2 * zy + zh))

    # Placed once when shown, then again once framed: wait for the second placement.
    def centree():
        e = ecart()
        return e is not None and abs(e[0]) <= 2 and abs(e[1]) <= 2

    try:
        attendre(centree, "la fenêtre principale centrée")
    except TimeoutError as erreur:
        e = ecart()
        verifier(False, f"{erreur} : fenêtre principale {bureau.cadre(torvel)} (cadre compris) pas centrée sur "
                        f"la zone {bureau.zone} à un pixel près : écart des centres {e and (e[0] / 2, e[1] / 2)}")
    arreter(bureau.programme)


def petit_ecran(ecran, execution, processus):
    bureau = Bureau(ecran, execution, processus)
    zx, zy, zl, zh = bureau.zone

    def sur_l_ecran(nom, w):
        c = attendre(lambda: bureau.cadre(w), f"le cadre de {nom}")
        x, y, l, h, titre = c
        verifier(y >= zy, f"{nom} : le haut du cadre {c} est au-dessus de la zone {bureau.zone}")
        verifier(x >= zx and x + l <= zx + zl, f"{nom} : le cadre {c} déborde de la zone {bureau.zone} en largeur")
        verifier(titre > 0, f"{nom} : pas de barre de titre ({c})")
        return c

    torvel = bureau.principale()
    c = sur_l_ecran("la fenêtre principale", torvel)
    verifier(c[1] + c[3] <= zy + zh, f"la fenêtre principale {c} déborde de la zone {bureau.zone} en hauteur")

    # The "?" of the beam-width row opens the chart.
    subprocess.run(["xdotool", "mousemove", "--window", torvel, *map(str, BOUTON_ANGLE), "click", "1"],
                   env=bureau.env, check=True, timeout=TIMEOUT)
    angle = attendre(lambda: bureau.fenetre(ANGLE), "le graphique de l'angle d'ouverture")
    sur_l_ecran("le graphique de l'angle d'ouverture", angle)
    arreter(bureau.programme)


if __name__ == "__main__":
    main()
