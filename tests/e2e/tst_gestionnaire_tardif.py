#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A window manager that comes after the program (a session restored, a window manager
replaced) leaves the keyboard where the user had it.

    tst_gestionnaire_tardif.py <helixcalc>

openbox, started on a display where the program's welcome window has the keyboard, takes the
keyboard for itself and gives it to no window: the welcome window must get it back, so that
the first key typed opens the main window. Then `openbox --replace`, while the main window
has the keyboard: the main window must get it back, and Alt+Q must ask the Quit question.
On a second display, another application (xmessage) has taken the keyboard from the welcome
window when openbox starts: for GUET seconds, the welcome window must not take it back.
Each display is a private Xvfb.
"""
import ctypes
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb import (Affichage, arreter, attendre, attendre_gestionnaire, autre_xvfb, demarrer, derouler,  # noqa: E402
                  environnement, guetter, verifier_appel)
from tst_e2e import ACCUEIL, TITRE, TORVEL  # noqa: E402
from tst_fermeture import Client, XEvent  # noqa: E402

FIN = "Fin du programme"


class Sonde(Client):
    """A client that pings a window as a window manager does (_NET_WM_PING) and waits for the
    answer, which the program sends to the root window: once it has come, the program has read
    every event that reached it before the ping."""

    def __init__(self, ecran):
        super().__init__(ecran)
        x = self.x
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.ping = x.XInternAtom(self.affichage, b"_NET_WM_PING", 0)
        x.XSelectInput(self.affichage, x.XDefaultRootWindow(self.affichage), 1 << 17)  # StructureNotify
        x.XFlush(self.affichage)

    def attendre_lecture(self, fenetre, quoi):
        self.envoyer_protocole(fenetre, self.ping, 0, fenetre)

        def reponse():
            r = XEvent()
            while self.x.XPending(self.affichage):
                self.x.XNextEvent(self.affichage, ctypes.byref(r))
                c = r.xclient
                if c.type == 33 and c.message_type == self.protocoles and c.data[0] == self.ping \
                        and c.data[2] == fenetre:
                    return True
            return False

        attendre(reponse, quoi)


class Ecran(Affichage):
    """One private display, with what the programs started there need: their windows, the
    keyboard's focus, openbox's WM_STATE."""

    def __init__(self, ecran, execution, processus):
        super().__init__(environnement(ecran, execution), processus=processus)

    def lancer(self, *commande):
        return demarrer(commande, self.env, self.processus, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def lancer_programme(self):
        """The program, whose windows fenetre() finds from then on."""
        self.programme = self.lancer(sys.argv[1])
        return self.programme

    def clavier(self):
        """The window that has the keyboard (nothing when it is on none, or follows the pointer)."""
        return self.sortie("xdotool", "getwindowfocus").strip()

    def attendre_clavier(self, w, quoi):
        attendre(lambda: self.clavier() == w, f"le clavier dans {quoi}")

    def attendre_geree(self, w, quoi):
        attendre(lambda: "window state: Normal" in self.sortie("xprop", "-id", w, "WM_STATE"),
                 f"{quoi} prise en charge par openbox")


def repris(ecran, execution, processus):
    e = Ecran(ecran, execution, processus)
    programme = e.lancer_programme()
    accueil = attendre(lambda: e.fenetre(ACCUEIL, TITRE), "la fenêtre d'accueil")
    e.attendre_clavier(accueil, "la fenêtre d'accueil, sans gestionnaire")
    openbox = e.lancer("openbox", "--sm-disable")
    attendre_gestionnaire(e.env)
    e.attendre_geree(accueil, "la fenêtre d'accueil")
    e.attendre_clavier(accueil, "la fenêtre d'accueil, une fois prise en charge par openbox")
    # One key only: the first one must open the main window.
    e.xdotool("key", "space")
    torvel = attendre(lambda: e.fenetre(TORVEL, TITRE), "la fenêtre principale à la première touche")
    e.attendre_clavier(torvel, "la fenêtre principale")

    remplacant = e.lancer("openbox", "--sm-disable", "--replace")
    attendre(lambda: openbox.poll() is not None, "la fin de l'openbox remplacé")
    attendre_gestionnaire(e.env)
    e.attendre_clavier(torvel, "la fenêtre principale, après openbox --replace")
    e.xdotool("key", "alt+q")
    attendre(lambda: e.fenetre(titre=FIN), "la question de Alt+Q")
    e.xdotool("key", "Return")
    attendre(lambda: programme.poll() is not None, "la fin du programme")
    arreter(remplacant)


def laisse(ecran, execution, processus):
    e = Ecran(ecran, execution, processus)
    e.lancer_programme()
    accueil = attendre(lambda: e.fenetre(ACCUEIL, TITRE), "la fenêtre d'accueil")
    e.attendre_clavier(accueil, "la fenêtre d'accueil, sans gestionnaire")
    e.lancer("xmessage", "autre application")
    # xmessage does not say its process id: found by its class.
    message = attendre(lambda: e.sortie("xdotool", "search", "--onlyvisible", "--class", "^Xmessage$").split()[0],
                       "la fenêtre de xmessage")
    e.xdotool("windowfocus", "--sync", message)
    e.attendre_clavier(message, "xmessage")
    sonde = Sonde(ecran)
    try:
        sonde.attendre_lecture(int(accueil), "le programme qui a lu que xmessage a le clavier")
    finally:
        sonde.fermer_connexion()
    e.lancer("openbox", "--sm-disable")
    attendre_gestionnaire(e.env)
    e.attendre_geree(accueil, "la fenêtre d'accueil")
    e.attendre_geree(message, "xmessage")
    guetter(lambda: e.clavier() == accueil, "la fenêtre d'accueil reprend le clavier laissé à xmessage")


def main():
    verifier_appel("<helixcalc>")

    def corps(ecran, execution, processus):
        repris(ecran, execution, processus)
        # openbox leaves its marks on the root window: the second case on a display of its own.
        with autre_xvfb() as (second, autres):
            laisse(second, execution, autres)

    derouler("tst_gestionnaire_tardif", corps)


if __name__ == "__main__":
    main()
