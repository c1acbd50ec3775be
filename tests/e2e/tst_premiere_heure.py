#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program as a newcomer first uses it, keys typed with xdotool, read over AT-SPI.

Run inside a private D-Bus session:  dbus-run-session -- tst_premiere_heure.py <helixcalc>

On its own Xvfb with openbox and the accessibility bus, with a home and configuration
folder of its own and no print service:
- past the welcome window, 438,5 typed at once replaces the frequency and calculates;
- the main keyboard's point, a space and pastes of "1 255,5" and "1255.5" leave the box as
  it was, and the note below it, "Refusé : chiffres et virgule seulement…", is seen (a shown
  label beside the box) and heard (a notification), the focus staying in the box and no
  message box opening;
- the wheel over the turns list changes nothing while it has not the focus, and turns it
  once it has;
- a print with d = D saved as PDF (the only new file in the home and configuration folders),
  then Calculer: the emptied diameter boxes are unlocked, the focus in the first; corrected,
  they calculate;
- Tab to the general drawing's printer button, Enter: the print question.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from atspi import Accessibles  # noqa: E402
from xvfb import (Affichage, attendre, attendre_gestionnaire, bus_de_session, demarrer, demarrer_openbox,  # noqa: E402
                  derouler, dossiers_prives, environnement, guetter, verifier, verifier_appel, verifier_fin)

TITRE = "Calculs de cotes pour antennes Hélice"
TORVEL = (446, 424)  # client size in pixels
# The middle of the turns list in the main window's client area (3600, 480, 800, 315 twips).
SPIRE = (240 + 26, 32 + 10)
REFUS = "Refusé : chiffres et virgule seulement, 7 caractères au plus."
# The results of 438,5 MHz that depend on the frequency alone.
FREQUENCE_438_5 = {"Diamètre d'une spire, centimètres": "21,2", "Diamètre minimum du réflecteur, centimètres": "54,7",
                   "Longueur de l'adaptation (L), centimètres": "11,3"}
# The start-up antenna's impedance of the coaxial line (d = 2, D = 8).
LIGNE = ('Impédance de la ligne "coaxiale" d\'adaptation, ohms', "83,08")


def main():
    verifier_appel("<helixcalc>", session=True, outils=["openbox", "xclip", "xprop", "wmctrl"])

    def corps(ecran, execution, processus):
        prive, dossiers = dossiers_prives(execution)
        env = environnement(ecran, execution, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                            CUPS_SERVER=os.path.join(execution, "pas-de-cups.sock"), **dossiers)
        bus_de_session({"DISPLAY": ecran, "XDG_RUNTIME_DIR": execution, **dossiers})
        demarrer_openbox(env, processus)
        attendre_gestionnaire(env)
        # The library connects to the accessibility bus at import. The listener is registered
        # before the program starts, which asks the bus once at start-up what is listened to.
        import pyatspi
        from gi.repository import GLib
        oreille = Oreille(pyatspi, GLib)
        programme = demarrer([sys.argv[1]], env, processus)
        scenario(programme, env, processus, prive, pyatspi, oreille)
        verifier_fin(programme)

    derouler("tst_premiere_heure", corps)


def arbre(*dossiers):
    """Every file and folder under these folders, with its size and time of change."""
    vu = {}
    for dossier in dossiers:
        for racine, sous, fichiers in os.walk(dossier):
            for nom in sous + fichiers:
                chemin = os.path.join(racine, nom)
                s = os.lstat(chemin)
                vu[chemin] = (s.st_size, s.st_mtime_ns)
    return vu


class Oreille:
    """What a screen reader hears of the program's notifications: each source that shows, read
    at once, or again later when the program is too busy to answer at once."""

    def __init__(self, pyatspi, GLib):
        self.pyatspi, self.GLib = pyatspi, GLib
        self.entendu = []
        pyatspi.Registry.registerEventListener(self.ecouter, "object:state-changed:showing")

    def lire(self, source):
        try:
            return source.name if source.getRole() == self.pyatspi.ROLE_NOTIFICATION else ""
        except Exception:
            return None

    def ecouter(self, e):
        if e.detail1 == 1:
            self.entendu.append([e.source, self.lire(e.source)])

    def __call__(self):
        contexte = self.GLib.MainContext.default()
        while contexte.pending():
            contexte.iteration(False)
        for e in self.entendu:
            if e[1] is None:
                e[1] = self.lire(e[0])
        return [nom for _, nom in self.entendu if nom]


def scenario(programme, env, processus, prive, pyatspi, ecoute):
    acc = Accessibles(pyatspi, programme.pid)
    frais, fenetre, descendants, bouton = acc.frais, acc.fenetre, acc.descendants, acc.bouton

    affichage = Affichage(env, programme, processus)
    xdotool, tenir = affichage.xdotool, affichage.tenir

    def touches(*t):
        xdotool("key", "--delay", "50", *t)

    def taper(texte):
        xdotool("type", "--delay", "50", texte)

    def valeur(attendu):
        # A result's name is its shown text, its decimal comma said as a word.
        return {attendu, attendu.replace(",", " virgule ")}

    def saisies(torvel):
        """The four boxes, in their order on the window."""
        boites = [frais(t) for t in descendants(torvel, pyatspi.ROLE_TEXT)]
        boites.sort(key=lambda t: t.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)[1])
        return boites[:4]

    def texte(t):
        return frais(t).queryText().getText(0, -1)

    def etat(t, s):
        return frais(t).getState().contains(s)

    def resultats(torvel):
        return {frais(l).description: l.name for l in descendants(torvel, pyatspi.ROLE_LABEL) if l.description}

    def calcule(torvel, attendus):
        return all(resultats(torvel).get(d) in valeur(v) for d, v in attendus.items())

    def message(titre):
        return fenetre(titre, role=pyatspi.ROLE_ALERT) or fenetre(titre, role=pyatspi.ROLE_DIALOG)

    def autre_fenetre():
        noms = [frais(w).name for w in acc.application() or [] if w is not None and acc.montre(w)
                and w.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)]
        return noms or None

    attendre(acc.application, "le programme sur le bus d'accessibilité")
    accueil = attendre(lambda: fenetre(TITRE, role=pyatspi.ROLE_DIALOG), "la fenêtre d'accueil")
    attendre(lambda: etat(accueil, pyatspi.STATE_ACTIVE), "l'accueil actif")

    # 1. The first key, then the frequency typed at once: it replaces 1255, and calculates.
    touches("space")
    torvel = attendre(lambda: fenetre(TITRE, role=pyatspi.ROLE_FRAME), "la fenêtre principale")
    attendre(lambda: etat(torvel, pyatspi.STATE_ACTIVE), "la fenêtre principale active")
    frequence, impedance, fil, tube = saisies(torvel)
    attendre(lambda: etat(frequence, pyatspi.STATE_FOCUSED), "le focus dans la fréquence")
    taper("438,5")
    attendre(lambda: texte(frequence) in valeur("438,5"), "438,5 dans la fréquence")
    touches("Return")
    attendre(lambda: calcule(torvel, FREQUENCE_438_5), "les résultats de 438,5 MHz")
    print(f"1. tapé 438,5 : la fréquence lit {texte(frequence)!r}, "
          f"{ {d.split(',')[0]: resultats(torvel)[d] for d in FREQUENCE_438_5} }", flush=True)

    # 2. Refused keys and pastes: the box as it was, the note seen and heard, the focus kept.
    torvel_x = attendre(lambda: affichage.fenetre(TORVEL), "la fenêtre principale sous X")
    touches("alt+n")
    attendre(lambda: texte(frequence) == "" and etat(frequence, pyatspi.STATE_FOCUSED), "Nouveau")

    def remarque():
        for w in acc.application() or []:
            if w is not None and frais(w).name == REFUS and acc.montre(w):
                return w
        return None

    for nom, agir, attendu in [
            ("le point du clavier principal", lambda: taper("438.5"), "4385"),
            ("une espace", lambda: taper(" "), "4385"),
            ("un collage de « 1 255,5 »", lambda: (tenir("1 255,5"), touches("ctrl+a", "ctrl+v")), "4385"),
            ("un collage de « 1255.5 »", lambda: (tenir("1255.5"), touches("ctrl+a", "ctrl+v")), "4385")]:
        avant = len(ecoute())
        agir()
        attendre(lambda: texte(frequence) == attendu, f"{nom} : la fréquence à {attendu!r}")
        note = attendre(remarque, f"{nom} : la remarque affichée")
        try:
            attendre(lambda: REFUS in ecoute()[avant:], f"{nom} : la remarque entendue")
        except TimeoutError:
            print(f"entendu jusque-là : {ecoute()}", flush=True)
            raise
        x, y = frais(note).queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
        bx, by = frequence.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
        _, bh = frequence.queryComponent().getSize()
        verifier(abs(x - bx) <= 2 and 0 <= y - (by + bh) <= 4,
                 f"{nom} : la remarque en {(x, y)}, la boîte en {(bx, by)} de {bh} de haut")
        verifier(etat(frequence, pyatspi.STATE_FOCUSED), f"{nom} : le focus a quitté la fréquence")
        print(f"2. {nom} : la fréquence lit {texte(frequence)!r}, vu et entendu : {ecoute()[avant:]}", flush=True)
    guetter(autre_fenetre, "une boîte de message après un refus")
    # Each refusal heard once.
    verifier(ecoute().count(REFUS) == 4, f"entendu après les quatre refus : {ecoute()}")

    # 5. The wheel over the turns list: nothing until the list has the focus.
    spire = [frais(c) for c in descendants(torvel, pyatspi.ROLE_COMBO_BOX)][0]
    depart = frais(spire).name
    xdotool("mousemove", "--window", torvel_x, str(SPIRE[0]), str(SPIRE[1]), "click", "5", "click", "5", "click", "5")
    guetter(lambda: (frais(spire).name != depart or not etat(frequence, pyatspi.STATE_FOCUSED))
            and f"spires {frais(spire).name}", "la roue hors du focus change les spires ou le focus")
    touches("Tab")
    attendre(lambda: etat(spire, pyatspi.STATE_FOCUSED), "le focus dans la liste des spires")
    xdotool("click", "5", "click", "5", "click", "5")
    attendre(lambda: frais(spire).name == str(int(depart) + 3), f"les spires de {depart} à {int(depart) + 3}")
    print(f"5. trois crans hors du focus : {depart} ; dans la liste : {frais(spire).name}", flush=True)

    # 4. A print with d = D, saved as PDF, then Calculer: the emptied boxes unlocked and
    # focused, and once corrected they calculate.
    touches("shift+Tab")
    attendre(lambda: etat(frequence, pyatspi.STATE_FOCUSED), "le focus dans la fréquence")
    taper("1255")
    touches("Tab", "Tab")
    taper("50")
    touches("Tab")
    taper("8")
    touches("Tab")
    taper("8")
    attendre(lambda: [texte(t) for t in (frequence, impedance, fil, tube)] == ["1255", "50", "8", "8"],
             "1255, 50, 8 et 8 dans les boîtes")
    maison = [prive["home"], prive["config"]]
    avant = arbre(*maison)
    touches("alt+p")
    attendre(lambda: message("Impression"), "la question d'impression")
    touches("Return")
    attendre(lambda: message("Impression"), "l'offre de PDF")
    touches("Return")
    attendre(lambda: fenetre("Enregistrer la page en PDF"), "la boîte d'enregistrement")
    pdf = os.path.join(prive["home"], "feuille.pdf")
    touches("ctrl+a")
    taper(pdf)
    touches("Return")

    def enregistre():
        try:
            with open(pdf, "rb") as f:
                return f.read(5) == b"%PDF-" and not fenetre("Enregistrer la page en PDF")
        except OSError:
            return False
    attendre(enregistre, f"la page enregistrée dans {pdf}")
    apres = arbre(*maison)
    nouveaux = sorted(set(apres) - set(avant))
    changes = sorted(p for p in avant if apres.get(p) != avant[p])
    verifier(nouveaux == [pdf] and not changes,
             f"dossiers personnel et de configuration : nouveaux {nouveaux}, changés ou disparus {changes}")
    print(f"4. enregistré en PDF ({os.path.getsize(pdf)} octets) ; nouveau dans {maison} : {nouveaux}, "
          f"changés : {changes}", flush=True)
    attendre(lambda: not etat(fil, pyatspi.STATE_ENABLED), "les entrées verrouillées par l'impression")
    touches("alt+c")
    attendre(lambda: message("Valeurs incorrectes !"), "le message des diamètres égaux")
    touches("Return")
    attendre(lambda: not message("Valeurs incorrectes !"), "le message fermé")
    attendre(lambda: texte(fil) == "" and texte(tube) == "", "les deux diamètres vidés")
    attendre(lambda: all(etat(t, pyatspi.STATE_ENABLED) and etat(t, pyatspi.STATE_SENSITIVE) for t in (fil, tube))
             and etat(fil, pyatspi.STATE_FOCUSED), "les diamètres déverrouillés, le focus dans le fil")
    taper("2")
    touches("Tab")
    taper("8")
    touches("Return")
    attendre(lambda: calcule(torvel, dict([LIGNE])), "le calcul des diamètres corrigés")
    print(f"4. Calculer après l'impression : diamètres vidés et déverrouillés, corrigés en 2 et 8 : "
          f"{LIGNE[0]} {resultats(torvel)[LIGNE[0]]}", flush=True)

    # 6. Tab to the drawing's printer button, then Enter: the print question.
    touches("alt+g")
    schema = attendre(lambda: fenetre("Schéma Général de l'antenne"), "le schéma général")
    attendre(lambda: etat(schema, pyatspi.STATE_ACTIVE), "le schéma général actif")
    imprimer = bouton(schema, "Imprimer")
    touches("Tab")
    attendre(lambda: etat(imprimer, pyatspi.STATE_FOCUSED), "le focus sur le bouton d'impression")
    touches("Return")
    attendre(lambda: message("Impression"), "la question d'impression après Entrée")
    print("6. Tab puis Entrée sur le bouton d'impression du schéma : la question d'impression", flush=True)
    touches("Escape")
    attendre(lambda: not message("Impression"), "la question annulée")
    touches("alt+F4")
    attendre(lambda: not fenetre("Schéma Général de l'antenne"), "le schéma fermé")
    attendre(lambda: etat(torvel, pyatspi.STATE_ACTIVE), "la fenêtre principale active")
    touches("alt+q")
    attendre(lambda: message("Fin du programme"), "la question de fin")
    touches("Return")


if __name__ == "__main__":
    main()
