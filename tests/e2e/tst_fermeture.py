#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""One close request, one close: the real program's picture window asked to close by a
client, as xdotool or an assistive tool asks it.

    tst_fermeture.py <helixcalc> [requests]

On a private Xvfb, first without a window manager, then with one (openbox): opens the
general drawing with Alt+G, sends it one WM_DELETE_WINDOW client message (through libX11, as
any client sends it) as soon as it is shown, and waits for it to go; `requests` times in a
row (50 unless told), each request once. Each Alt+G after the first needs the keyboard back
in the main window once the drawing has closed, and so does the Alt+Q at the end, which must
ask the Quit question.
"""
import ctypes
import ctypes.util
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb import (Affichage, attendre, attendre_gestionnaire, demarrer, demarrer_openbox, derouler,  # noqa: E402
                  environnement, sortie, verifier, verifier_appel)
from tst_e2e import ACCUEIL, TITRE, TORVEL  # noqa: E402

SCHEMA = "Schéma Général de l'antenne"
FIN = "Fin du programme"
# How long a window asked once to close is given to go.
DELAI_FERMETURE = 10


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class Client:
    """A connection to the display that asks windows to close, as a window manager's close
    box or an assistive tool does: a WM_DELETE_WINDOW message of the WM_PROTOCOLS kind."""

    def __init__(self, ecran):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                      ctypes.POINTER(XEvent)]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.affichage = self.x.XOpenDisplay(ecran.encode())
        if not self.affichage:
            raise RuntimeError(f"pas de connexion à {ecran}")
        self.protocoles = self.x.XInternAtom(self.affichage, b"WM_PROTOCOLS", 0)
        self.fermer = self.x.XInternAtom(self.affichage, b"WM_DELETE_WINDOW", 0)

    def envoyer_protocole(self, fenetre, protocole, *donnees):
        """Sends `fenetre` a message of the WM_PROTOCOLS kind: `protocole`, then `donnees`."""
        e = XEvent()
        e.xclient.type = 33  # ClientMessage
        e.xclient.window = fenetre
        e.xclient.message_type = self.protocoles
        e.xclient.format = 32
        for i, donnee in enumerate((protocole, *donnees)):
            e.xclient.data[i] = donnee
        verifier(self.x.XSendEvent(self.affichage, fenetre, 0, 0, ctypes.byref(e)) != 0, "XSendEvent a échoué")
        self.x.XFlush(self.affichage)

    def demander_fermeture(self, fenetre):
        self.envoyer_protocole(fenetre, self.fermer, 0)  # CurrentTime, as xdotool sends it

    def fermer_connexion(self):
        self.x.XCloseDisplay(self.affichage)


def main():
    verifier_appel("<helixcalc> [demandes]", arguments=(1, 2))
    demandes = int(sys.argv[2]) if len(sys.argv) == 3 else 50

    def corps(ecran, execution, processus):
        for gestionnaire in (False, True):
            essai(ecran, execution, processus, demandes, gestionnaire)

    derouler("tst_fermeture", corps)


def essai(ecran, execution, processus, demandes, gestionnaire):
    quand = "avec openbox" if gestionnaire else "sans gestionnaire de fenêtres"
    env = environnement(ecran, execution)
    if gestionnaire:
        demarrer_openbox(env, processus)
        attendre_gestionnaire(env)
    programme = demarrer([sys.argv[1]], env, processus)

    affichage = Affichage(env, programme)
    xdotool, fenetre = affichage.xdotool, affichage.fenetre

    accueil = attendre(lambda: fenetre(ACCUEIL, TITRE), "la fenêtre d'accueil")
    if gestionnaire:
        xdotool("windowactivate", "--sync", accueil)
    xdotool("key", "space")
    torvel = attendre(lambda: fenetre(TORVEL, TITRE), "la fenêtre principale")
    client = Client(ecran)
    fermees, ignorees = 0, 0
    try:
        for n in range(demandes):
            if gestionnaire:
                attendre(lambda: sortie("xdotool", "getactivewindow", env=env).strip() == torvel,
                         f"[{quand} {n}] la fenêtre principale active")
            xdotool("key", "alt+g")
            schema = attendre(lambda: fenetre(titre=SCHEMA), f"[{quand} {n}] le schéma général")
            # At once, as soon as it is shown: the request that used to be lost.
            client.demander_fermeture(int(schema))
            fin = time.monotonic() + DELAI_FERMETURE
            while fenetre(titre=SCHEMA) and time.monotonic() < fin:
                time.sleep(0.05)
            if fenetre(titre=SCHEMA):
                ignorees += 1
                # Closed all the same, so that the next round starts from the main window.
                client.demander_fermeture(int(schema))
                attendre(lambda: fenetre(titre=SCHEMA) is None, f"[{quand} {n}] le schéma fermé à la seconde demande")
            else:
                fermees += 1
    finally:
        client.fermer_connexion()
    print(f"{quand} : {demandes} demandes de fermeture, {fermees} fermetures, {ignorees} ignorées "
          f"({DELAI_FERMETURE} s laissées à chacune)")
    verifier(ignorees == 0, f"{quand} : {ignorees} demandes de fermeture sur {demandes} ignorées")
    # The keyboard is back in the main window.
    xdotool("key", "alt+q")
    attendre(lambda: fenetre(titre=FIN), f"{quand} : la question de Alt+Q")
    xdotool("key", "Return")
    attendre(lambda: programme.poll() is not None, f"{quand} : la fin du programme")
    processus.remove(programme)



if __name__ == "__main__":
    main()
