#!/usr/bin/python3
"""The real program in a real X server, driven by the keyboard as a user drives it.

    tst_e2e.py <helixcalc>

Starts its own Xvfb and the program, types with xdotool, checks each step on screenshots
of the windows, prints one page on the default CUPS printer (a cups-pdf queue) and reads
the page back, then quits through the Quit question. Without a default printer it is
skipped, unless HELIX_CUPS=1 says that scripts/test has set one up. Set
HELIX_E2E_CAPTURES to a folder to keep the screenshots.
"""
import os
import pwd
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb import TIMEOUT, attendre, dérouler, vérifier  # noqa: E402

TITRE = "Calculs de cotes pour antennes Hélice"
ACCUEIL = (406, 173)  # client sizes in pixels
TORVEL = (446, 424)

# Client-area rectangles in pixels (twips ÷ 15) of the main window's controls.
SAISIES = [(240, top, 53, 19) for top in (8, 56, 80, 104)]
RÉSULTATS = {nom: (240, top, 53, 19) for nom, top in [
    ("FilPréconisé", 136), ("DiamSpire", 160), ("EcartSpires", 184), ("DiamRéflec", 208),
    ("Espace", 232), ("ImpédAnt", 256), ("Gain", 280), ("Angle", 304), ("LongTotalAnt", 328),
    ("LongAdapt", 352), ("ImpédAdapt", 376), ("ImpédLignCoax", 400)]}
ROUGES = {"ImpédAdapt", "ImpédLignCoax"}

# Example 1 typed by hand, and what its page must show: the five inputs as typed and the
# twelve results of 438,5 MHz, 75 ohms, 6 mm, 32 mm, 10 turns.
PAGE = ["438,5", "10", "75", "6", "32",
        "6,8", "21,2", "15,1", "54,7", "8,2", "136,3", "15,0", "36,0", "158,7", "11,3", "101,11", "100,33"]


def sortie(*commande, env=None):
    return subprocess.run(commande, env=env, capture_output=True, text=True, timeout=TIMEOUT).stdout


class Image:
    """A screenshot of one window, in RGB."""

    def __init__(self, données):
        # Binary PPM: "P6 <width> <height> 255" then the pixels.
        m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", données)
        self.largeur, self.hauteur = int(m.group(1)), int(m.group(2))
        self.pixels = données[m.end():]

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
        }
        test = tests[sorte]
        return sum(1 for p in self.zone(rect) if test(*p))


def dossier_pdf():
    """Where the cups-pdf backend writes the pages of this user."""
    dossier = "/var/spool/cups-pdf/${USER}"
    try:
        with open("/etc/cups/cups-pdf.conf", encoding="utf-8") as f:
            for ligne in f:
                m = re.match(r"\s*Out\s+(\S+)", ligne)
                if m:
                    dossier = m.group(1)
    except OSError:
        pass
    compte = pwd.getpwuid(os.getuid())
    return dossier.replace("${HOME}", compte.pw_dir).replace("${USER}", compte.pw_name)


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
    if len(sys.argv) != 2:
        sys.exit("usage: tst_e2e.py <helixcalc>")
    défaut = sortie("lpstat", "-d")
    m = re.search(r":\s*(\S+)\s*$", défaut)
    if not m:
        message = (f"pas d'imprimante par défaut (lpstat -d : {défaut.strip()!r}) : "
                   "scripts/test démarre cupsd et y ajoute la file PDF")
        if os.environ.get("HELIX_CUPS") != "1":
            print("SKIP:", message)
            sys.exit(77)
        sys.exit(message)
    print(f"imprimante par défaut : {m.group(1)}, pages dans {dossier_pdf()}", flush=True)

    def corps(écran, exécution, processus):
        env = dict(os.environ, DISPLAY=écran, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=exécution,
                   LC_ALL="fr_FR.UTF-8", LANG="fr_FR.UTF-8")
        programme = subprocess.Popen([sys.argv[1]], env=env)
        processus.append(programme)
        scénario(programme, env)

    dérouler("tst_e2e", corps)


def scénario(programme, env):
    captures = os.environ.get("HELIX_E2E_CAPTURES")
    numéro = [0]

    def xdotool(*args):
        subprocess.run(["xdotool", *args], env=env, check=True, timeout=TIMEOUT)

    def fenêtres(nom):
        """Visible top-level windows of the program whose title is `nom`, with their sizes."""
        trouvées = {}
        for w in sortie("xdotool", "search", "--all", "--onlyvisible", "--pid", str(programme.pid),
                        "--name", f"^{re.escape(nom)}$", env=env).split():
            g = sortie("xdotool", "getwindowgeometry", "--shell", w, env=env)
            taille = dict(re.findall(r"(WIDTH|HEIGHT)=(\d+)", g))
            if taille:
                trouvées[w] = (int(taille["WIDTH"]), int(taille["HEIGHT"]))
        return trouvées

    def fenêtre(nom, taille=None):
        return next((w for w, t in fenêtres(nom).items() if taille is None or t == taille), None)

    def capture(w, étape):
        données = subprocess.run(["import", "-window", w, "-depth", "8", "ppm:-"], env=env, capture_output=True,
                                 check=True, timeout=TIMEOUT).stdout
        if captures:
            numéro[0] += 1
            with open(os.path.join(captures, f"{numéro[0]:02d}-{étape}.ppm"), "wb") as f:
                f.write(données)
        return Image(données)

    def vivant():
        vérifier(programme.poll() is None, "le programme s'est arrêté")
        if programme.poll() is not None:
            raise RuntimeError(f"le programme s'est terminé ({programme.returncode})")

    # Start: the welcome window alone, its title in green.
    accueil = attendre(lambda: fenêtre(TITRE, ACCUEIL), "la fenêtre d'accueil")
    vérifier(fenêtre(TITRE, TORVEL) is None, "la fenêtre principale est déjà là au départ")
    image = capture(accueil, "accueil")
    vérifier(image.compte((0, 8, 406, 60), "vert") > 200, "le titre vert de l'accueil")

    # The first key hides it and opens the main window, with no result yet.
    xdotool("key", "space")
    torvel = attendre(lambda: fenêtre(TITRE, TORVEL), "la fenêtre principale")
    attendre(lambda: fenêtre(TITRE, ACCUEIL) is None, "l'accueil caché")
    départ = capture(torvel, "depart")
    vérifier(all(départ.compte(SAISIES[i], "foncé") > 5 for i in range(4)), "les valeurs de départ")
    vérifier(not any(départ.compte(r, "bleu") or départ.compte(r, "rouge") for r in RÉSULTATS.values()),
             "des résultats avant tout calcul")

    def résultats_affichés(image):
        return all(image.compte(r, "rouge" if nom in ROUGES else "bleu") > 10 for nom, r in RÉSULTATS.items())

    # Enter clicks "&Calculer !": the twelve results appear, blue and red.
    xdotool("key", "Return")
    calcul = attendre(lambda: (lambda i: i if résultats_affichés(i) else None)(capture(torvel, "calcul")),
                      "les résultats du calcul")
    vivant()

    # Escape clicks "Exemple 2": other inputs, other results.
    def changé(avant, après, rect):
        return avant.zone(rect) != après.zone(rect)

    xdotool("key", "Escape")
    exemple = attendre(lambda: (lambda i: i if changé(calcul, i, RÉSULTATS["FilPréconisé"]) else None)(
        capture(torvel, "exemple2")), "les résultats de l'exemple 2")
    vérifier(résultats_affichés(exemple), "les résultats de l'exemple 2 en bleu et rouge")
    for nom in ("FilPréconisé", "Gain", "LongTotalAnt"):
        vérifier(changé(calcul, exemple, RÉSULTATS[nom]), f"{nom} n'a pas changé avec l'exemple 2")
    vérifier(changé(calcul, exemple, SAISIES[0]), "la fréquence de l'exemple 2")

    # Alt+N: inputs and results emptied.
    def vide(image):
        return (not any(image.compte(r, "bleu") or image.compte(r, "rouge") for r in RÉSULTATS.values())
                and not any(image.compte(s, "foncé") for s in SAISIES))

    xdotool("key", "alt+n")
    attendre(lambda: vide(capture(torvel, "nouveau")), "les saisies et les résultats vidés")

    # Typing into the frequency box, where New left the focus.
    xdotool("type", "--delay", "50", "438,5")
    attendre(lambda: capture(torvel, "frequence").compte(SAISIES[0], "foncé") > 5, "la fréquence tapée")
    # The rest of Example 1, by hand: Tab goes to the turns, then the three other boxes.
    for touches in (["10"], ["75"], ["6"], ["32"]):
        xdotool("key", "Tab")
        xdotool("type", "--delay", "50", *touches)
    attendre(lambda: all(capture(torvel, "saisies").compte(s, "foncé") > 3 for s in SAISIES), "les saisies tapées")
    vivant()

    # Alt+P asks, Return answers OK, and one page goes to the default printer.
    dossier = dossier_pdf()
    avant = pdfs(dossier)
    travaux_avant = travaux()
    xdotool("key", "alt+p")
    question = attendre(lambda: fenêtre("Impression"), "la question d'impression")
    capture(question, "impression")
    xdotool("key", "Return")
    attendre(lambda: fenêtre("Impression") is None, "la question fermée")

    def fini():
        nouveaux = [p for p, s in pdfs(dossier).items() if avant.get(p) != s]
        return nouveaux if travaux() - travaux_avant and not travaux_en_cours() and nouveaux else None

    nouveaux = attendre(fini, f"la page imprimée dans {dossier}", délai=60)
    time.sleep(0.5)  # the backend may still be closing the file
    nouveaux_travaux = sorted(travaux() - travaux_avant)
    vérifier(len(nouveaux_travaux) == 1 and len(nouveaux) == 1,
             f"un travail et une page attendus : travaux {nouveaux_travaux}, fichiers {nouveaux}")
    pages = re.search(r"Pages:\s+(\d+)", sortie("pdfinfo", nouveaux[0]))
    vérifier(pages and pages.group(1) == "1", f"{nouveaux[0]} : {pages.group(1) if pages else '?'} pages au lieu d'une")
    vérifier(encre(nouveaux[0]) > 500, f"{nouveaux[0]} : page blanche")
    # cups-pdf's Ghostscript keeps the glyphs but not their text: the text is read from the
    # document that the program handed to the server, which keeps it with the job.
    document = f"/var/spool/cups/d{nouveaux_travaux[-1]:05d}-001"
    vérifier(os.path.exists(document), f"le serveur n'a pas gardé le document du travail ({document})")
    if os.path.exists(document):
        mots = sortie("pdftotext", "-layout", document, "-").split()
        for valeur in PAGE:
            vérifier(valeur in mots, f"la page ne montre pas {valeur}")
    après = capture(torvel, "imprime")
    vérifier(résultats_affichés(après), "les résultats de l'exemple 1 à l'écran après l'impression")
    vivant()

    # Alt+Q asks, Return answers Yes (the default button), and the program ends cleanly.
    # With no window manager on this display, nobody hands the focus back to the main window
    # once the print question has closed: do what a window manager would do.
    xdotool("windowfocus", "--sync", torvel)
    xdotool("key", "alt+q")
    question = attendre(lambda: fenêtre("Fin du programme"), "la question de fin")
    capture(question, "fin")
    xdotool("key", "Return")
    try:
        code = programme.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        raise TimeoutError("le programme ne s'est pas terminé après « Oui »")
    vérifier(code == 0, f"le programme s'est terminé avec le code {code}")


if __name__ == "__main__":
    main()
