#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program in a real X server: the keypad's decimal key under the keyboard layouts
of French, German and US users, and the number rows of the Persian, Hindi and Bengali
layouts, which type their own digits.

    tst_pave.py <helixcalc>

For each layout (setxkbmap) and locale, starts the program, empties the frequency box and
types 438, the keypad's decimal key (KP_Decimal) and 5 with xdotool; the box must read
438,5 under fr_FR and de_DE, 438.5 under en_US. Under ir, in and bd the digits are the
number row's own (xdotool presses the key that types each), and a letter of the layout and
the Persian decimal separator of Shift+3 come between them, refused as before. The box is
read by selecting and copying it (Ctrl+A, Ctrl+C), which the X clipboard gives back through
xclip.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb import (TIMEOUT, Affichage, arreter, attendre, demarrer, derouler, environnement, verifier,  # noqa: E402
                  verifier_appel)

ACCUEIL = (406, 173)  # client sizes in pixels
TORVEL = (446, 424)

LATINS = ["4", "3", "8", "KP_Decimal", "5"]
CAS = [("fr", "fr_FR.UTF-8", LATINS, "438,5"), ("de", "de_DE.UTF-8", LATINS, "438,5"),
       ("us", "en_US.UTF-8", LATINS, "438.5"),
       ("ir", "fr_FR.UTF-8", ["Arabic_dad", "Farsi_4", "Farsi_3", "U066B", "Farsi_8", "KP_Decimal", "Farsi_5"],
        "438,5"),
       ("in", "en_US.UTF-8", ["U094C", "U096A", "U0969", "U096E", "KP_Decimal", "U096B"], "438.5"),
       ("bd", "fr_FR.UTF-8", ["U0999", "U09EA", "U09E9", "U09EE", "KP_Decimal", "U09EB"], "438,5")]


def main():
    verifier_appel("<helixcalc>", outils=["xclip", "setxkbmap", "xkbcomp"])

    def corps(ecran, execution, processus):
        for disposition, locale, touches, attendu in CAS:
            env = environnement(ecran, execution, locale)
            programme = demarrer([sys.argv[1]], env, processus)
            lu = taper(programme, env, processus, disposition, touches)
            verifier(lu == attendu, f"clavier {disposition}, {locale} : {' '.join(touches)} donne {lu!r}, "
                                    f"attendu {attendu!r}")
            arreter(programme)
            processus.remove(programme)

    derouler("tst_pave", corps)


def taper(programme, env, processus, disposition, touches):
    affichage = Affichage(env, programme, processus)
    sortie, xdotool, fenetre = affichage.sortie, affichage.xdotool, affichage.fenetre

    def disposer(nom):
        subprocess.run(["setxkbmap", nom], env=env, check=True, timeout=TIMEOUT)
        # The layout is the one asked for, the keys to type included.
        carte = sortie("xkbcomp", "-xkb", env["DISPLAY"], "-")
        verifier(nom == "us" or all(t in carte for t in touches if t != "KP_Decimal"),
                 f"clavier {nom} : {touches} ne sont pas tous sur le clavier")

    attendre(lambda: fenetre(ACCUEIL), "la fenêtre d'accueil")
    disposer("us")
    xdotool("key", "space")
    attendre(lambda: fenetre(TORVEL), "la fenêtre principale")
    attendre(lambda: fenetre(ACCUEIL) is None, "l'accueil caché")
    # The focus is in the frequency box, which holds 1255: select it all and type over it.
    xdotool("key", "ctrl+a", "BackSpace")
    # Only the typing under the layout: where a layout has no key for a character (the
    # letters of ctrl+a and ctrl+c under ir, in and bd), xdotool maps one for a moment, which
    # the program may read after the moment has passed.
    disposer(disposition)
    xdotool("key", *touches)
    disposer("us")
    return affichage.copie("ctrl+a", "ctrl+c", quoi=f"la copie de la boîte (clavier {disposition})")


if __name__ == "__main__":
    main()
