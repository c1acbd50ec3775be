#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program in a real X server: what a paste brings into the frequency box.

    tst_collage.py <helixcalc>

Starts its own Xvfb, the program and xclip (which holds the clipboard and the primary
selection). Right-clicks in Saisie(0), takes a screenshot of the open menu, chooses its
paste entry with the clipboard holding "-1255", and reads the box back: unchanged; the
same entry with "9" does paste. Then the middle button, with the primary selection. The
box is read by selecting it and copying it (Ctrl+A, Ctrl+C), which the X clipboard gives
back. Set HELIX_E2E_CAPTURES to a folder to keep the screenshots.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb import (TIMEOUT, Affichage, attendre, demarrer, derouler, environnement, verifier,  # noqa: E402
                  verifier_appel)

TITRE = "Calculs de cotes pour antennes Hélice"
ACCUEIL = (406, 173)  # client sizes in pixels
TORVEL = (446, 424)
# The middle of Saisie(0) in the main window's client area (3600, 120, 800, 285 twips),
# 53 pixels wide.
FREQUENCE = (240 + 26, 8 + 9)


def main():
    verifier_appel("<helixcalc>", outils=["xclip"])

    def corps(ecran, execution, processus):
        env = environnement(ecran, execution)
        scenario(demarrer([sys.argv[1]], env, processus), env, processus)

    derouler("tst_collage", corps)


def scenario(programme, env, processus):
    captures = os.environ.get("HELIX_E2E_CAPTURES")
    affichage = Affichage(env, programme, processus)
    xdotool, fenetres, fenetre, tenir = affichage.xdotool, affichage.fenetres, affichage.fenetre, affichage.tenir

    def capture(etape):
        if captures:
            subprocess.run(["import", "-window", "root", os.path.join(captures, f"collage-{etape}.png")],
                           env=env, check=True, timeout=TIMEOUT)

    def texte_de_la_boite():
        """The text of the focused box, as Ctrl+C copies it; End then leaves it unselected."""
        return affichage.copie("ctrl+a", "ctrl+c", "End", quoi="la copie de la boîte")

    def menu():
        return next((w for w in fenetres() if w != torvel), None)

    def coller_par_le_menu(texte, etape, x):
        tenir(texte, "clipboard")
        xdotool("mousemove", "--window", torvel, str(x), str(FREQUENCE[1]), "click", "3")
        attendre(menu, "le menu de la boîte")
        capture(etape)
        # "Co&ller" in Qt's French translation: its access key, as a keyboard user chooses it.
        xdotool("key", "l")
        attendre(lambda: menu() is None, "le menu fermé")

    attendre(lambda: fenetre(ACCUEIL), "la fenêtre d'accueil")
    xdotool("key", "space")
    torvel = attendre(lambda: fenetre(TORVEL), "la fenêtre principale")
    attendre(lambda: fenetre(ACCUEIL) is None, "l'accueil caché")
    verifier(texte_de_la_boite() == "1255", "la fréquence de départ")

    # Each click away from the one before, so that no two make a double click.
    coller_par_le_menu("-1255", "menu-moins", FREQUENCE[0] - 20)
    lu = texte_de_la_boite()
    verifier(lu == "1255", f"« Coller » du menu avec -1255 : la boîte montre {lu!r}")
    capture("apres-moins")
    coller_par_le_menu("9", "menu-neuf", FREQUENCE[0])
    lu = texte_de_la_boite()
    verifier(lu == "12559", f"« Coller » du menu avec 9 : la boîte montre {lu!r}")

    # The middle button pastes the primary selection where it is clicked: past the end,
    # then before the start.
    for texte, x, attendu in (("-1255", FREQUENCE[0] + 24, "12559"), ("9", FREQUENCE[0] - 23, "912559")):
        tenir(texte, "primary")
        xdotool("mousemove", "--window", torvel, str(x), str(FREQUENCE[1]), "click", "2")
        lu = texte_de_la_boite()
        verifier(lu == attendu, f"clic du milieu avec {texte} : la boîte montre {lu!r}")


if __name__ == "__main__":
    main()
