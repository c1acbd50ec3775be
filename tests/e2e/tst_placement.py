#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the real program's windows open, frame and title bar included.

    tst_placement.py <helixcalc> [repetitions] [--tardif]

On a private Xvfb with a window manager (openbox, which draws title bars and says how thick
they are), the main window must end centred on the screen's available area, frame included,
within a pixel:
- with the window manager there from the start;
- with --tardif only: with the window manager started only once the main window is shown, or
  while the key that shows it is pressed (it then frames a window that is already there).
  Not in the suite: openbox 3.6 never manages a window mapped while it starts, so started
  during the key, on a loaded machine, about once in forty starts it leaves the main window
  unmapped (and the program says "The X11 connection broke (error 1)" when the test then
  stops the X server);
- after the window manager's theme changes to another title bar height, at once after the
  show or later; but once the user has moved the window, a new frame leaves it there, and so
  does sending it to the task bar and bringing it back.
Each of these runs `repetitions` times (3 unless told). Asked by the window manager to
maximise, the main window (sizable: openbox offers to maximise it all the same) comes back
to its size at once.
On a second, 640 x 480 screen, the main window and the tallest window, the beam-width chart
(481 pixels high without its frame), must lie within the screen's area, frame and title bar
included (the chart scrolls its content); the window manager offers no maximise for the
chart, of fixed size, and the chart does not stay maximised when asked to. On a 1366 x 768
screen at the scale 2 (QT_SCALE_FACTOR), 640 x 480 at 1.5 and 1024 x 768 at 1.75, the main
window lies within the area too, to the device pixel (at a scale that is not a whole number
Qt rounds the area, the frame and the window each to whole pixels of the scale). Between
panels along the top and the left edge (dock windows that reserve their strips), it is
centred on the area they leave, on a normal screen and on the second screen of a two-screen
server.
"""
import ctypes
import ctypes.util
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb import (TIMEOUT, Affichage, arreter, attendre, attendre_gestionnaire, autre_xvfb, demarrer,  # noqa: E402
                  demarrer_openbox, derouler, environnement, guetter, sortie, verifier)
from tst_e2e import ACCUEIL, TITRE, TORVEL  # noqa: E402

ANGLE = "Angle d'ouverture à -3 dB d'une antenne hélice en fonction du nombre de spires"
# The "?" button of the beam-width row, in the main window's client area (twips ÷ 15).
BOUTON_ANGLE = (336 + 8, 304 + 8)
# Title font sizes (points) of the themes the tests switch between: each gives another title
# bar height.
TAILLES = (8, 20, 13)


def main():
    arguments = [a for a in sys.argv[1:] if a != "--tardif"]
    tardif = len(arguments) < len(sys.argv) - 1
    if len(arguments) not in (1, 2):
        sys.exit("usage: tst_placement.py <helixcalc> [répétitions] [--tardif]")
    sys.argv[1:] = arguments
    repetitions = int(arguments[1]) if len(arguments) == 2 else 3

    def corps(ecran, execution, processus):
        ecran_normal(ecran, execution, processus)
        for n in range(repetitions):
            if tardif:
                sur_un_autre_ecran(lambda e: gestionnaire_tardif(e, execution, n, pendant_la_touche=False))
                sur_un_autre_ecran(lambda e: gestionnaire_tardif(e, execution, n, pendant_la_touche=True))
            sur_un_autre_ecran(lambda e: autre_theme(e, execution, n))
        sur_un_autre_ecran(lambda e: petit_ecran(e, execution), taille="640x480x24")
        for taille, echelle in (("1366x768", "2"), ("640x480", "1.5"), ("1024x768", "1.75")):
            sur_un_autre_ecran(lambda e: ecran_a_l_echelle(e, execution, echelle), taille=f"{taille}x24")
        sur_un_autre_ecran(lambda e: avec_panneaux(e, execution, "1280x1024", (60, 40, 1220, 984)))
        sur_un_autre_ecran(lambda e: avec_panneaux(e + ".1", execution, "800x600", (60, 40, 740, 560)),
                           seconde="800x600x24")

    derouler("tst_placement", corps)


def sur_un_autre_ecran(essai, taille="1280x1024x24", seconde=None):
    """Runs `essai` on a new Xvfb of its own (with a second screen of the size `seconde`); it
    returns the programs it started."""
    with autre_xvfb(taille, seconde) as (ecran, processus):
        processus.extend(essai(ecran) or [])


def theme(dossier, taille):
    """An openbox configuration whose window titles are written `taille` points high, and
    whose windows go to the task bar and back without sliding."""
    with open("/etc/xdg/openbox/rc.xml", encoding="utf-8") as f:
        texte = f.read()
    texte, n = re.subn(r'(<font place="ActiveWindow">.*?<size>)\d+(</size>)', rf"\g<1>{taille}\g<2>", texte,
                       count=1, flags=re.S)
    if n != 1:
        raise RuntimeError("pas de taille de police des titres dans /etc/xdg/openbox/rc.xml")
    # Without the animation, whose frame slides to and from the task bar's place.
    texte, n = re.subn(r"<animateIconify>yes</animateIconify>", "<animateIconify>no</animateIconify>", texte)
    if n != 1:
        raise RuntimeError("pas d'animateIconify dans /etc/xdg/openbox/rc.xml")
    chemin = os.path.join(dossier, "rc.xml")
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(texte)
    return chemin


class Panneau:
    """A panel along one edge of a screen, as a desktop's task bar is: a dock window that
    reserves its strip (_NET_WM_STRUT_PARTIAL), so that the window manager leaves it out of
    the available area. An X client of the test's own, through Xlib; close() ends it."""

    def __init__(self, ecran, bord, epaisseur):
        x11 = self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
        x11.XCreateSimpleWindow.restype = ctypes.c_ulong
        x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                            ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                            ctypes.c_ulong]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        x11.XMapWindow.argtypes = x11.XSync.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.d = x11.XOpenDisplay(ecran.encode())
        if not self.d:
            raise RuntimeError(f"pas de connexion à l'écran {ecran} pour le panneau")
        n = x11.XDefaultScreen(self.d)
        l, h = x11.XDisplayWidth(self.d, n), x11.XDisplayHeight(self.d, n)
        # Left, right, top, bottom; then the start and end of each strip along its edge.
        place, strut = {
            "haut": ((0, 0, l, epaisseur), [0, 0, epaisseur, 0, 0, 0, 0, 0, 0, l - 1, 0, 0]),
            "gauche": ((0, 0, epaisseur, h), [epaisseur, 0, 0, 0, 0, h - 1, 0, 0, 0, 0, 0, 0]),
        }[bord]
        w = x11.XCreateSimpleWindow(self.d, x11.XDefaultRootWindow(self.d), *place, 0, 0, 0)

        def propriete(nom, sorte, valeurs):
            donnees = (ctypes.c_long * len(valeurs))(*valeurs)
            x11.XChangeProperty(self.d, w, x11.XInternAtom(self.d, nom, False), sorte, 32, 0, donnees,
                                len(valeurs))

        xa_atom, xa_cardinal = 4, 6
        propriete(b"_NET_WM_WINDOW_TYPE", xa_atom, [x11.XInternAtom(self.d, b"_NET_WM_WINDOW_TYPE_DOCK", False)])
        propriete(b"_NET_WM_STRUT_PARTIAL", xa_cardinal, strut)
        propriete(b"_NET_WM_STRUT", xa_cardinal, strut[:4])
        x11.XMapWindow(self.d, w)
        x11.XSync(self.d, False)

    def close(self):
        if self.d:
            self.x11.XCloseDisplay(self.d)
            self.d = None


class Bureau:
    """A display with its window manager and the program started on it."""

    def __init__(self, ecran, execution, processus=None, gestionnaire=True, config=None, echelle=None,
                 panneaux=(), zone=None):
        """With `panneaux` ((edge, thickness) pairs), the panels stand on the screen before
        the program starts, and the available area must become `zone`; close() ends them."""
        self.env = environnement(ecran, execution, **({"QT_SCALE_FACTOR": echelle} if echelle else {}))
        self.processus = [] if processus is None else processus
        self.config = config
        self.zone = None
        self.panneaux = []
        if gestionnaire:
            self.demarrer_gestionnaire()
            self.attendre_gestionnaire()
            self.panneaux = [Panneau(ecran, bord, epaisseur) for bord, epaisseur in panneaux]
            if zone:
                self.lire_zone(zone)
        self.programme = demarrer([sys.argv[1]], self.env, self.processus)
        affichage = Affichage(self.env, self.programme)
        self.xdotool, self.fenetre = affichage.xdotool, affichage.fenetre

    def close(self):
        """The panels end before the X server does: Xlib ends a program whose server is gone."""
        for p in self.panneaux:
            p.close()

    def demarrer_gestionnaire(self):
        demarrer_openbox(self.env, self.processus, self.config)

    def attendre_gestionnaire(self):
        attendre_gestionnaire(self.env)
        self.lire_zone()

    def lire_zone(self, attendue=None):
        """The available area of the screen (of the current desktop), once it is `attendue`."""
        def zone():
            z = tuple(int(n) for n in re.findall(r"\d+", sortie("xprop", "-root", "_NET_WORKAREA",
                                                                 env=self.env).split("=")[-1])[:4])
            return len(z) == 4 and (attendue is None or z == attendue) and z

        self.zone = attendre(zone, f"la zone disponible de l'écran {attendue or ''}")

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

    def ecart(self, w):
        """Twice the distance from the centre of the framed window to the centre of the
        area, along each axis (None before it is framed)."""
        c = self.cadre(w)
        zx, zy, zl, zh = self.zone
        return None if c is None else (2 * c[0] + c[2] - (2 * zx + zl), 2 * c[1] + c[3] - (2 * zy + zh))

    def centree(self, w):
        e = self.ecart(w)
        return e is not None and abs(e[0]) <= 2 and abs(e[1]) <= 2

    def verifier_centree(self, w, quoi):
        try:
            attendre(lambda: self.centree(w), f"{quoi} centrée")
        except TimeoutError as erreur:
            e = self.ecart(w)
            verifier(False, f"{erreur} : {quoi} {self.cadre(w)} (cadre compris) pas centrée sur la zone "
                            f"{self.zone} à un pixel près : écart des centres {e and (e[0] / 2, e[1] / 2)}")

    def verifier_pas_d_agrandissement(self, w, quoi, fixe):
        """A window of fixed size is offered no maximise; asked to maximise, a window does
        not stay maximised and keeps its size (openbox maximises a sizable window although
        it does not ask for a maximise button)."""
        if fixe:
            actions = sortie("xprop", "-id", w, "_NET_WM_ALLOWED_ACTIONS", env=self.env)
            verifier("_NET_WM_ACTION_CLOSE" in actions and "MAXIMIZE" not in actions,
                     f"{quoi} : le gestionnaire de fenêtres offre {actions.strip()}")
        taille = self.client(w)[2:]
        def etat():
            return sortie("xprop", "-id", w, "_NET_WM_STATE", env=self.env)

        for demande in ("add,maximized_vert,maximized_horz", "add,above"):
            subprocess.run(["wmctrl", "-i", "-r", w, "-b", demande], env=self.env, check=True, timeout=TIMEOUT)
        # The window manager answers requests in turn: once it has put the window above the
        # others, it has answered the request to maximise it; from then on, the window must
        # come back from the maximised state, if it was put there.
        attendre(lambda: "_NET_WM_STATE_ABOVE" in etat(), f"{quoi} au-dessus des autres")
        try:
            attendre(lambda: "MAXIMIZED" not in etat() and self.client(w)[2:] == taille,
                     f"{quoi} revenue de l'agrandissement")
        except TimeoutError:
            pass
        verifier("MAXIMIZED" not in etat() and self.client(w)[2:] == taille,
                 f"{quoi} agrandie à la demande : {etat().strip()}, {self.client(w)[2:]} au lieu de {taille}")

    def verifier_dans_la_zone(self, nom, w):
        """The framed window within the available area, once it is there (the program fits
        it once it knows its frame), its title bar included."""
        zx, zy, zl, zh = self.zone

        def dedans():
            c = self.cadre(w)
            return c is not None and c[0] >= zx and c[1] >= zy and c[0] + c[2] <= zx + zl and c[1] + c[3] <= zy + zh

        try:
            attendre(dedans, f"{nom} dans la zone {self.zone}")
        except TimeoutError as erreur:
            verifier(False, f"{erreur} : {nom} {self.cadre(w)} (cadre compris)")
        verifier(self.cadre(w)[4] > 0, f"{nom} : pas de barre de titre ({self.cadre(w)})")

    def touche(self):
        self.xdotool("key", "space")

    def principale(self):
        attendre(lambda: self.fenetre(ACCUEIL, TITRE), "la fenêtre d'accueil")
        self.touche()
        return attendre(lambda: self.fenetre(TORVEL, TITRE), "la fenêtre principale")

    def reconfigurer(self, taille):
        theme(os.path.dirname(self.config), taille)
        subprocess.run(["openbox", "--reconfigure"], env=self.env, check=True, timeout=TIMEOUT)


def ecran_normal(ecran, execution, processus):
    bureau = Bureau(ecran, execution, processus)
    torvel = bureau.principale()
    # Placed once when shown, then again once framed: wait for the second placement.
    bureau.verifier_centree(torvel, "fenêtre principale")
    bureau.verifier_pas_d_agrandissement(torvel, "la fenêtre principale", fixe=False)
    arreter(bureau.programme)


def avec_panneaux(ecran, execution, taille, zone):
    """Panels along the top (40 pixels) and the left (60) of the screen: the main window is
    centred on what they leave, not on the whole screen."""
    bureau = Bureau(ecran, execution, panneaux=[("haut", 40), ("gauche", 60)], zone=zone)
    try:
        torvel = bureau.principale()
        bureau.verifier_centree(torvel, f"fenêtre principale sur l'écran {ecran} ({taille}) entre deux panneaux")
    finally:
        for p in bureau.processus:
            arreter(p)
        bureau.close()


def gestionnaire_tardif(ecran, execution, n, pendant_la_touche):
    """The main window shown on a display without a window manager; one starts then, and
    frames it."""
    bureau = Bureau(ecran, execution, gestionnaire=False)
    attendre(lambda: bureau.fenetre(ACCUEIL, TITRE), "la fenêtre d'accueil")
    if pendant_la_touche:
        bureau.demarrer_gestionnaire()
        bureau.touche()
    else:
        bureau.touche()
        attendre(lambda: bureau.fenetre(TORVEL, TITRE), "la fenêtre principale")
        bureau.demarrer_gestionnaire()
    bureau.attendre_gestionnaire()
    torvel = attendre(lambda: bureau.fenetre(TORVEL, TITRE), "la fenêtre principale")
    quand = "pendant la touche" if pendant_la_touche else "après la fenêtre"
    bureau.verifier_centree(torvel, f"[{n}] gestionnaire démarré {quand} : fenêtre principale")
    return bureau.processus


def autre_theme(ecran, execution, n):
    """The title bar changes height: once at once after the show, once later; then the user
    moves the window and it changes again."""
    dossier = os.path.join(execution, f"openbox-{n}")
    os.makedirs(dossier, exist_ok=True)
    bureau = Bureau(ecran, execution, config=theme(dossier, TAILLES[0]))

    def nouveau_titre(taille, quoi):
        avant = bureau.cadre(torvel)
        bureau.reconfigurer(taille)
        return attendre(lambda: (lambda c: c and c[4] != avant[4] and c)(bureau.cadre(torvel)),
                        f"la nouvelle barre de titre ({quoi})")

    attendre(lambda: bureau.fenetre(ACCUEIL, TITRE), "la fenêtre d'accueil")
    bureau.touche()
    torvel = attendre(lambda: bureau.fenetre(TORVEL, TITRE) if bureau.cadre(bureau.fenetre(TORVEL, TITRE) or "0")
                      else None, "la fenêtre principale encadrée")
    nouveau_titre(TAILLES[1], "juste après l'ouverture")
    bureau.verifier_centree(torvel, f"[{n}] titre changé juste après l'ouverture : fenêtre principale")
    nouveau_titre(TAILLES[2], "plus tard")
    bureau.verifier_centree(torvel, f"[{n}] titre changé plus tard : fenêtre principale")

    # The user's move: the window goes near the top left corner, and stays there, then when
    # the frame changes again. (A frame that changes within a tenth of a second of the move
    # would find the program not yet sure that the user moved it.)
    bureau.xdotool("windowmove", torvel, "20", "30")
    deplacee = attendre(lambda: (lambda c: pres_du_coin(c) and c)(bureau.cadre(torvel)), "la fenêtre déplacée")

    def replacee():
        return (lambda c: not pres_du_coin(c) and c)(bureau.cadre(torvel))

    guetter(replacee, f"[{n}] fenêtre déplacée en {deplacee[:2]} puis replacée")
    nouveau_titre(TAILLES[0], "après le déplacement")
    guetter(replacee, f"[{n}] fenêtre déplacée en {deplacee[:2]} puis replacée quand son cadre a changé")

    # Sent to the task bar and brought back, it comes back where the user left it.
    def etat():
        return sortie("xprop", "-id", torvel, "WM_STATE", "_NET_WM_STATE", env=bureau.env)

    bureau.xdotool("windowminimize", torvel)
    attendre(lambda: "Iconic" in etat() and "_NET_WM_STATE_HIDDEN" in etat(), f"[{n}] la fenêtre réduite")
    subprocess.run(["wmctrl", "-i", "-a", torvel], env=bureau.env, check=True, timeout=TIMEOUT)
    attendre(lambda: "Normal" in etat() and "_NET_WM_STATE_HIDDEN" not in etat()
             and "IsViewable" in sortie("xwininfo", "-id", torvel, env=bureau.env), f"[{n}] la fenêtre rendue")
    guetter(replacee, f"[{n}] fenêtre déplacée en {deplacee[:2]}, réduite puis rendue, et replacée")
    return bureau.processus


def pres_du_coin(c):
    """Whether the framed window is still near the top left corner where the user put it
    (the window manager may keep the frame's corner or the client's there)."""
    return c is not None and 0 <= c[0] < 60 and 0 <= c[1] < 60


def petit_ecran(ecran, execution):
    bureau = Bureau(ecran, execution)

    torvel = bureau.principale()
    bureau.verifier_dans_la_zone("la fenêtre principale", torvel)

    # The "?" of the beam-width row opens the chart.
    bureau.xdotool("mousemove", "--window", torvel, *map(str, BOUTON_ANGLE), "click", "1")
    angle = attendre(lambda: bureau.fenetre(titre=ANGLE), "le graphique de l'angle d'ouverture")
    bureau.verifier_dans_la_zone("le graphique de l'angle d'ouverture", angle)
    bureau.verifier_pas_d_agrandissement(angle, "le graphique de l'angle d'ouverture", fixe=True)
    return bureau.processus


def ecran_a_l_echelle(ecran, execution, echelle):
    """At these scales the main window, 848 pixels high with its frame at the scale 2, is more
    than the screen."""
    bureau = Bureau(ecran, execution, echelle=echelle)
    accueil = attendre(lambda: bureau.fenetre(titre=TITRE), "la fenêtre d'accueil")
    bureau.touche()
    torvel = attendre(lambda: next((w for w in [bureau.fenetre(titre=TITRE)] if w and w != accueil), None),
                      "la fenêtre principale")
    bureau.verifier_dans_la_zone(f"la fenêtre principale à l'échelle {echelle}", torvel)
    return bureau.processus


if __name__ == "__main__":
    main()
