#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program in a real X server, driven by the keyboard as a user drives it.

    tests/cups.sh tst_e2e.py <helixcalc>

Starts its own Xvfb and the program, types with xdotool, waits at each step for what the
screenshots of the windows must show, prints one page on the default printer of the private
CUPS server of tests/cups.sh and reads the page back, then quits through the Quit question.
Outside tests/cups.sh (no HELIX_CUPS=1) it is skipped: it never prints on the machine's own
printers. Set HELIX_E2E_CAPTURES to a folder to keep the screenshots.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb import (TIMEOUT, Affichage, attendre, demarrer, derouler, environnement, guetter, sortie,  # noqa: E402
                  verifier, verifier_appel, verifier_fin)

TITRE = "Calculs de cotes pour antennes Hélice"
ACCUEIL = (406, 173)  # client sizes in pixels
TORVEL = (446, 424)

# Client-area rectangles in pixels (twips ÷ 15) of the main window's controls.
SAISIES = [(240, top, 53, 19) for top in (8, 56, 80, 104)]
RESULTATS = {nom: (240, top, 53, 19) for nom, top in [
    ("FilPréconisé", 136), ("DiamSpire", 160), ("EcartSpires", 184), ("DiamRéflec", 208),
    ("Espace", 232), ("ImpédAnt", 256), ("Gain", 280), ("Angle", 304), ("LongTotalAnt", 328),
    ("LongAdapt", 352), ("ImpédAdapt", 376), ("ImpédLignCoax", 400)]}
ROUGES = {"ImpédAdapt", "ImpédLignCoax"}

# Example 1 typed by hand, and what its page must show: the five inputs as typed and the
# twelve results of 438,5 MHz, 75 ohms, 6 mm, 32 mm, 10 turns.
PAGE = ["438,5", "10", "75", "6", "32",
        "6,8", "21,2", "15,1", "54,7", "8,2", "136,3", "15,0", "36,0", "158,7", "11,3", "101,11", "100,33"]


class Image:
    """A screenshot of one window, in RGB."""

    def __init__(self, donnees):
        # Binary PPM: "P6 <width> <height> 255" then the pixels.
        m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", donnees)
        self.largeur, self.hauteur = int(m.group(1)), int(m.group(2))
        self.pixels = donnees[m.end():]

    def zone(self, rect, marge=2):
        """The pixels of a rectangle, without its border."""
        x, y, l, h = rect
        return [tuple(self.pixels[3 * (j * self.largeur + i):3 * (j * self.largeur + i) + 3])
                for j in range(y + marge, y + h - marge) for i in range(x + marge, x + l - marge)]

    def compte(self, rect, sorte):
        tests = {
            "bleu": lambda r, g, b: b > 150 and r < 110 and g < 110,
            "rouge": lambda r, g, b: r > 150 and g < 110 and b < 110,
            "vert": lambda r, g, b: g > 150 and r < 110 and b < 110,
            "foncé": lambda r, g, b: r < 110 and g < 110 and b < 110,
            # The ground of a selected text (Qt's highlight, 48, 140, 198).
            "surligné": lambda r, g, b: b > 150 and r < 110 and 110 <= g <= 180,
        }
        test = tests[sorte]
        return sum(1 for p in self.zone(rect) if test(*p))


def pdfs(dossier):
    try:
        return {e.path: (e.stat().st_mtime_ns, e.stat().st_size)
                for e in os.scandir(dossier) if e.name.endswith(".pdf")}
    except FileNotFoundError:
        return {}


def travaux():
    """Job numbers that the print server knows of, done or pending."""
    return {int(n) for n in re.findall(r"^\S+-(\d+)\s", sortie("lpstat", "-W", "all", "-o"), re.M)}


def travaux_en_cours():
    return sortie("lpstat", "-o").strip() != ""


def encre(chemin):
    """Dark pixels on the page rendered at 50 dpi in grey levels."""
    pgm = subprocess.run(["pdftoppm", "-r", "50", "-gray", "-singlefile", chemin],
                         capture_output=True, timeout=TIMEOUT).stdout
    m = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", pgm)
    return sum(1 for v in pgm[m.end():] if v < 128) if m else 0


def main():
    verifier_appel("<helixcalc>", impression=True)
    defaut = sortie("lpstat", "-d")
    m = re.search(r":\s*(\S+)\s*$", defaut)
    if not m:
        sys.exit(f"pas d'imprimante par défaut sur le serveur privé (lpstat -d : {defaut.strip()!r})")
    print(f"imprimante par défaut : {m.group(1)}, pages dans {os.environ['HELIX_CUPS_SORTIE']}", flush=True)

    def corps(ecran, execution, processus):
        env = environnement(ecran, execution)
        scenario(demarrer([sys.argv[1]], env, processus), env)

    derouler("tst_e2e", corps)


def scenario(programme, env):
    captures = os.environ.get("HELIX_E2E_CAPTURES")
    numero = [0]
    affichage = Affichage(env, programme)
    xdotool, fenetre = affichage.xdotool, affichage.fenetre

    def capture(w, etape):
        donnees = subprocess.run(["import", "-window", w, "-depth", "8", "ppm:-"], env=env, capture_output=True,
                                 check=True, timeout=TIMEOUT).stdout
        if captures:
            numero[0] += 1
            with open(os.path.join(captures, f"{numero[0]:03d}-{etape}.ppm"), "wb") as f:
                f.write(donnees)
        return Image(donnees)

    def montre(w, etape, conditions):
        """Waits until a screenshot of `w` meets every condition (what it must show -> test of
        the image), and returns that screenshot; at the deadline, says which did not hold."""
        manquent = list(conditions)

        def prete():
            image = capture(w, etape)
            manquent[:] = [quoi for quoi, test in conditions.items() if not test(image)]
            return None if manquent else image
        try:
            return attendre(prete, f"{etape} : {', '.join(conditions)}")
        except TimeoutError as e:
            raise TimeoutError(f"{e} ; toujours pas : {', '.join(manquent)}") from None

    def au_clavier(w, quoi):
        """Keys go to the window that has the input focus: wait for `w` to have it."""
        attendre(lambda: affichage.sortie("xdotool", "getwindowfocus").strip() == w, f"le focus clavier sur {quoi}")

    def vivant():
        verifier(programme.poll() is None, "le programme s'est arrêté")
        if programme.poll() is not None:
            raise RuntimeError(f"le programme s'est terminé ({programme.returncode})")

    def resultats_affiches(image):
        return all(image.compte(r, "rouge" if nom in ROUGES else "bleu") > 10 for nom, r in RESULTATS.items())

    def sans_resultat(image):
        return not any(image.compte(r, "bleu") or image.compte(r, "rouge") for r in RESULTATS.values())

    # Start: the welcome window alone, its title in green.
    accueil = attendre(lambda: fenetre(ACCUEIL, TITRE), "la fenêtre d'accueil")
    verifier(fenetre(TORVEL, TITRE) is None, "la fenêtre principale est déjà là au départ")
    montre(accueil, "accueil", {"le titre vert de l'accueil": lambda i: i.compte((0, 8, 406, 60), "vert") > 200})

    # The first key hides it and opens the main window, with no result yet.
    au_clavier(accueil, "l'accueil")
    xdotool("key", "space")
    torvel = attendre(lambda: fenetre(TORVEL, TITRE), "la fenêtre principale")
    attendre(lambda: fenetre(ACCUEIL, TITRE) is None, "l'accueil caché")
    # The frequency selected, so that what the user types replaces it.
    depart = montre(torvel, "depart", {
        "les valeurs de départ": lambda i: all(i.compte(SAISIES[k], "foncé") > 5 for k in range(1, 4)),
        "la fréquence choisie": lambda i: i.compte(SAISIES[0], "surligné") > 50})
    verifier(sans_resultat(depart), "des résultats avant tout calcul")

    # Enter clicks "&Calculer !": the twelve results appear, blue and red.
    au_clavier(torvel, "la fenêtre principale")
    xdotool("key", "Return")
    calcul = montre(torvel, "calcul", {"les douze résultats en bleu et rouge": resultats_affiches})
    vivant()

    # Escape clicks "Exemple 2": other inputs, other results.
    def change(rect):
        return lambda image: calcul.zone(rect) != image.zone(rect)

    xdotool("key", "Escape")
    montre(torvel, "exemple2", {
        "les résultats de l'exemple 2 en bleu et rouge": resultats_affiches,
        "la fréquence de l'exemple 2": change(SAISIES[0]),
        **{f"{nom} changé par l'exemple 2": change(RESULTATS[nom]) for nom in ("FilPréconisé", "Gain", "LongTotalAnt")}})

    # Alt+N: inputs and results emptied.
    xdotool("key", "alt+n")
    montre(torvel, "nouveau", {"les résultats vidés": sans_resultat,
                               "les saisies vidées": lambda i: not any(i.compte(s, "foncé") for s in SAISIES)})

    # Typing into the frequency box, where New left the focus.
    xdotool("type", "--delay", "50", "438,5")
    montre(torvel, "frequence", {"la fréquence tapée": lambda i: i.compte(SAISIES[0], "foncé") > 5})
    # The rest of Example 1, by hand: Tab goes to the turns, then the three other boxes.
    for touches in (["10"], ["75"], ["6"], ["32"]):
        xdotool("key", "Tab")
        xdotool("type", "--delay", "50", *touches)
    montre(torvel, "saisies", {"les saisies tapées": lambda i: all(i.compte(s, "foncé") > 3 for s in SAISIES)})
    vivant()

    # Alt+P asks, Return answers OK, and one page goes to the default printer.
    dossier = os.environ["HELIX_CUPS_SORTIE"]
    avant = pdfs(dossier)
    travaux_avant = travaux()
    xdotool("key", "alt+p")
    question = attendre(lambda: fenetre(titre="Impression"), "la question d'impression")
    au_clavier(question, "la question d'impression")
    capture(question, "impression")
    xdotool("key", "Return")
    attendre(lambda: fenetre(titre="Impression") is None, "la question fermée")

    def fini():
        # The job is done, and its page is a whole PDF file.
        nouveaux = [p for p, s in pdfs(dossier).items() if avant.get(p) != s]
        if not (travaux() - travaux_avant and not travaux_en_cours() and nouveaux):
            return None
        return nouveaux if all(re.search(r"^Pages:", sortie("pdfinfo", p), re.M) for p in nouveaux) else None

    nouveaux = attendre(fini, f"la page imprimée dans {dossier}")
    # The queue writes every page into the same file: a second one shows as a second job, or
    # as that file written again.
    imprimes = pdfs(dossier)

    def de_trop():
        t, f = sorted(travaux() - travaux_avant), pdfs(dossier)
        return f"travaux {t}, fichiers {f}" if len(t) > 1 or f != imprimes else None

    guetter(de_trop, "un second travail ou une seconde page")
    nouveaux_travaux = sorted(travaux() - travaux_avant)
    verifier(len(nouveaux_travaux) == 1 and len(nouveaux) == 1,
             f"un travail et une page attendus : travaux {nouveaux_travaux}, fichiers {nouveaux}")
    pages = re.search(r"Pages:\s+(\d+)", sortie("pdfinfo", nouveaux[0]))
    verifier(pages and pages.group(1) == "1", f"{nouveaux[0]} : {pages.group(1) if pages else '?'} pages au lieu d'une")
    verifier(encre(nouveaux[0]) > 500, f"{nouveaux[0]} : page blanche")
    mots = sortie("pdftotext", "-layout", nouveaux[0], "-").split()
    for valeur in PAGE:
        verifier(valeur in mots, f"la page ne montre pas {valeur}")
    apres = capture(torvel, "imprime")
    verifier(resultats_affiches(apres), "les résultats de l'exemple 1 à l'écran après l'impression")
    vivant()

    # Alt+Q asks, Return answers Yes (the default button), and the program ends cleanly.
    # With no window manager on this display, nobody hands the focus back to the main window
    # once the print question has closed: do what a window manager would do.
    xdotool("windowfocus", "--sync", torvel)
    au_clavier(torvel, "la fenêtre principale")
    xdotool("key", "alt+q")
    question = attendre(lambda: fenetre(titre="Fin du programme"), "la question de fin")
    au_clavier(question, "la question de fin")
    capture(question, "fin")
    xdotool("key", "Return")
    verifier_fin(programme)


if __name__ == "__main__":
    main()
