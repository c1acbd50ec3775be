#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program in a real X server under six locales, two of which write their own
digits (ar_EG, fa_IR): the start-up antenna calculated, Exemple 1, then a page printed.

    dbus-run-session -- tests/cups.sh tst_locales.py <helixcalc>

For each locale, starts the program, dismisses the welcome window, presses "Calculer !",
"Exemple 1" and "Im&primer" through their accessible actions and answers the print question
OK. The results read over AT-SPI (name = the shown value as a screen reader says it) and the page printed on the default
queue of the private CUPS server (read back with pdftotext) must be the worked results,
written with the digits 0 to 9 and the locale's decimal separator.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from atspi import Accessibles  # noqa: E402
from xvfb import (Affichage, arreter, attendre, bus_de_session, demarrer, derouler, environnement,  # noqa: E402
                  sortie, verifier, verifier_appel)

TITRE = "Calculs de cotes pour antennes Hélice"
# Separators of Qt's locales: the Arabic decimal separator U+066B for ar_EG and fa_IR.
LOCALES = [("ar_EG.UTF-8", "\u066b"), ("fa_IR.UTF-8", "\u066b"), ("fr_FR.UTF-8", ","),
           ("de_DE.UTF-8", ","), ("en_US.UTF-8", "."), ("C.UTF-8", ".")]
DEPART = ["2,4", "7,4", "5,3", "19,1", "2,9", "136,3", "14,0", "40,2", "44,9", "3,9", "82,55", "83,08"]
EXEMPLE1 = ["6,8", "21,2", "15,1", "54,7", "8,2", "136,3", "15,0", "36,0", "158,7", "11,3", "101,11", "100,33"]
ENTREES1 = ["438,5", "10", "75", "6", "32"]


def pdfs(dossier):
    return {e.path: (e.stat().st_mtime_ns, e.stat().st_size) for e in os.scandir(dossier) if e.name.endswith(".pdf")}


def main():
    verifier_appel("<helixcalc>", impression=True, session=True)

    def corps(ecran, execution, processus):
        bus_de_session({"DISPLAY": ecran})
        import pyatspi
        for locale, separateur in LOCALES:
            env = environnement(ecran, execution, locale, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            programme = demarrer([sys.argv[1]], env, processus)
            scenario(programme, env, pyatspi, locale, separateur)
            arreter(programme)
            processus.remove(programme)

    derouler("tst_locales", corps)


def scenario(programme, env, pyatspi, locale, separateur):
    def avec(textes):
        return [t.replace(",", separateur) for t in textes]

    def dits(textes):
        # A decimal comma reaches a screen reader as a word, so that the speech chain says
        # the number; the other separators as they are.
        return [t.replace(",", " virgule ") for t in avec(textes)]

    acc = Accessibles(pyatspi, programme.pid)
    frais, fenetre, descendants = acc.frais, acc.fenetre, acc.descendants

    def appuyer(racine, nom):
        acc.appuyer(acc.bouton(racine, nom))

    def resultats(torvel):
        # The result labels are the ones that carry a description, in the order of the window.
        etiquettes = [frais(l) for l in descendants(torvel, pyatspi.ROLE_LABEL) if l.description]
        etiquettes.sort(key=lambda l: l.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)[1])
        return [l.name for l in etiquettes]

    def montre(torvel, attendus, quoi):
        lus = attendre(lambda: (lambda r: r if r == attendus else None)(resultats(torvel)), f"{locale} : {quoi}")
        verifier(lus == attendus, f"{locale} : {quoi} : {lus}")

    attendre(acc.application, f"{locale} : le programme sur le bus d'accessibilité")
    attendre(lambda: fenetre(TITRE), f"{locale} : la fenêtre d'accueil")
    Affichage(env, programme).xdotool("key", "space")
    torvel = attendre(lambda: (lambda w: w if w and w.getRole() == pyatspi.ROLE_FRAME else None)(fenetre(TITRE)),
                      f"{locale} : la fenêtre principale")

    appuyer(torvel, "Calculer !")
    montre(torvel, dits(DEPART), "les résultats de l'antenne de départ")
    appuyer(torvel, "Exemple 1")
    montre(torvel, dits(EXEMPLE1), "les résultats de l'exemple 1")
    frequence = next(frais(t) for t in descendants(torvel, pyatspi.ROLE_TEXT) if t.name == "Fréquence de résonnance")
    lu = frequence.queryText().getText(0, -1)
    # Locked, the box reads as the results do.
    verifier(lu == dits(["438,5"])[0], f"{locale} : l'exemple 1 écrit la fréquence {lu!r}")

    dossier = os.environ["HELIX_CUPS_SORTIE"]
    avant = pdfs(dossier)
    appuyer(torvel, "Imprimer")
    question = attendre(lambda: fenetre("Impression"), f"{locale} : la question d'impression")
    appuyer(question, "OK")

    def page():
        nouveaux = [p for p, s in pdfs(dossier).items() if avant.get(p) != s]
        return nouveaux if nouveaux and all(re.search(r"^Pages:", sortie("pdfinfo", p), re.M) for p in nouveaux) \
            else None

    nouveaux = attendre(page, f"{locale} : la page imprimée dans {dossier}")
    mots = sortie("pdftotext", "-layout", nouveaux[0], "-").split()
    print(f"{locale} : à l'écran {resultats(torvel)}, sur la page {[m for m in mots if re.search(r'[0-9]', m)]}",
          flush=True)
    for valeur in avec(ENTREES1 + EXEMPLE1):
        verifier(valeur in mots, f"{locale} : la page ne montre pas {valeur!r} ({' '.join(mots)})")


if __name__ == "__main__":
    main()
