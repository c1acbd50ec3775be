#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program as a screen reader sees it, over AT-SPI.

Run inside a private D-Bus session:  dbus-run-session -- tst_a11y.py <helixcalc>
Starts its own Xvfb and the program, dismisses the welcome window with an AT-SPI key
event, presses "Calculer !" through its accessible action and reads the twelve results
(name = the shown value as it is said, description = caption and unit), then answers the Quit question
through the message box's own buttons.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from atspi import Accessibles  # noqa: E402
from xvfb import (attendre, bus_de_session, demarrer, derouler, environnement, guetter, verifier,  # noqa: E402
                  verifier_appel, verifier_fin)


# Accessible description of each result and its name for the start-up antenna (1255 MHz,
# 50 ohms, 2 mm, 8 mm, 8 turns): the value shown, its decimal comma said as a word.
RESULTATS = [
    ("Diamètre du fil recommandé, millimètres", "2 virgule 4"),
    ("Diamètre d'une spire, centimètres", "7 virgule 4"),
    ("Ecartement entre les spires, centimètres", "5 virgule 3"),
    ("Diamètre minimum du réflecteur, centimètres", "19 virgule 1"),
    ("Espace entre la première spire et le réflecteur, centimètres", "2 virgule 9"),
    ("Impédance de l'antenne, ohms", "136 virgule 3"),
    ("Gain de l'antenne, dBi", "14 virgule 0"),
    ("Angle du lobe de rayonnement à -3 dB, degrés", "40 virgule 2"),
    ("Longueur totale de l'antenne, centimètres", "44 virgule 9"),
    ("Longueur de l'adaptation (L), centimètres", "3 virgule 9"),
    ("Impédance du quart d'onde d'adaptation, ohms", "82 virgule 55"),
    ('Impédance de la ligne "coaxiale" d\'adaptation, ohms', "83 virgule 08"),
]

# Accessible name of each input and its start-up text.
ENTREES = [
    ("Fréquence de résonnance", "1255"),
    ("Impédance du câble coaxial radio utilisé", "50"),
    ("Diamètre du fil de l'hélice utilisé (d)", "2"),
    ("Diamètre intérieur du tube d'adaptation (D)", "8"),
]

TITRE = "Calculs de cotes pour antennes Hélice"


def main():
    verifier_appel("<helixcalc>", session=True)

    def corps(ecran, execution, processus):
        # The accessibility bus and its registry, started on demand by D-Bus, synthesise
        # keys on this display.
        bus_de_session({"DISPLAY": ecran})
        programme = demarrer([sys.argv[1]], environnement(ecran, execution, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                             processus)
        # Imported only now: the library connects to the accessibility bus at import.
        import pyatspi
        from gi.repository import Atspi
        scenario(programme, pyatspi, Atspi)
        verifier_fin(programme)

    derouler("tst_a11y", corps)


def scenario(programme, pyatspi, Atspi):
    acc = Accessibles(pyatspi, programme.pid)
    frais, application, montre, descendants, bouton, appuyer = (
        acc.frais, acc.application, acc.montre, acc.descendants, acc.bouton, acc.appuyer)

    def fenetre(role, nom):
        return acc.fenetre(nom, role=role)

    def resultats(torvel):
        # The result labels are the ones that carry a description.
        return {frais(l).description: l.name for l in descendants(torvel, pyatspi.ROLE_LABEL) if l.description}

    attendre(application, "le programme sur le bus d'accessibilité")
    # The welcome window is a dialog, read out whole with its prompt; the main window a frame,
    # which a screen reader does not read out again each time it comes back to it.
    accueil = attendre(lambda: fenetre(pyatspi.ROLE_DIALOG, TITRE), "la fenêtre d'accueil")
    verifier(any(frais(l).name == "Appuyez sur une touche pour continuer."
                 for l in descendants(accueil, pyatspi.ROLE_LABEL)), "l'invite de l'accueil est lue")

    # A character key, as the user would press it: the space bar, once the window has the
    # keyboard.
    attendre(lambda: frais(accueil).getState().contains(pyatspi.STATE_ACTIVE), "l'accueil actif, qui reçoit les touches")
    Atspi.generate_keyboard_event(0x20, None, Atspi.KeySynthType.SYM)
    torvel = attendre(lambda: fenetre(pyatspi.ROLE_FRAME, TITRE), "la fenêtre principale")
    attendre(lambda: not montre(accueil), "l'accueil caché")

    # Inputs: the caption of their row as name, the start-up values as text.
    saisies = [frais(t) for t in descendants(torvel, pyatspi.ROLE_TEXT)]
    lu = {t.name: t.queryText().getText(0, -1) for t in saisies}
    for nom, valeur in ENTREES:
        verifier(lu.get(nom) == valeur, f"saisie « {nom} » : {lu.get(nom)!r} au lieu de {valeur!r}")
    verifier(all(t.description.startswith("En ") for t in saisies), "les saisies disent leur unité")
    # The combo box reads its item, and its caption through the labelled-by relation.
    combos = [frais(c) for c in descendants(torvel, pyatspi.ROLE_COMBO_BOX)]
    verifier([c.name for c in combos] == ["8"], f"liste des spires : {[c.name for c in combos]}")
    legendes = [r.getTarget(i).name for c in combos for r in c.getRelationSet()
                if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
    verifier(legendes == ["Nombre de spires :"], f"légende de la liste des spires : {legendes}")

    # Buttons read their captions without the ampersand; the "?" buttons are named by the
    # chart they open.
    for nom in ("Nouveau", "Calculer !", "Quitter", "Exemple 1", "Exemple 2",
                "Schéma Général de l'antenne", "Schéma de l'Adaptation d'impédance",
                "Imprimer", "Informations", "Gain théorique en fonction du nombre de spires",
                "Angle d'ouverture à -3 dB en fonction du nombre de spires"):
        bouton(torvel, nom)
    muets = [b for b in descendants(torvel, pyatspi.ROLE_PUSH_BUTTON) if frais(b).name == "?"]
    verifier(not muets, f"{len(muets)} bouton(s) nommé(s) « ? »")

    # Before any calculation the results have their descriptions but no value.
    avant = resultats(torvel)
    verifier(sorted(avant) == sorted(d for d, _ in RESULTATS), f"descriptions des résultats : {sorted(avant)}")
    verifier(all(v == "" for v in avant.values()), f"résultats non vides au départ : {avant}")

    appuyer(bouton(torvel, "Calculer !"))
    attendre(lambda: all(resultats(torvel).get(d) == v for d, v in RESULTATS), "les douze résultats")
    apres = resultats(torvel)
    for description, valeur in RESULTATS:
        verifier(apres.get(description) == valeur,
                 f"« {description} » : {apres.get(description)!r} au lieu de {valeur!r}")

    # "Imprimer" says what it prints. Pressed again while its own question is open, it asks
    # no second question: one print at a time, whatever presses the button.
    imprimer = bouton(torvel, "Imprimer")
    verifier(frais(imprimer).description == "Imprime la feuille des résultats du calcul",
             f"description de « Imprimer » : {imprimer.description!r}")

    def questions_d_impression():
        return [w for w in application() or [] if w is not None and frais(w).name == "Impression" and montre(w)]

    appuyer(imprimer)
    question = attendre(lambda: next(iter(questions_d_impression()), None), "la question d'impression")
    appuyer(imprimer)
    # The click follows its press about 100 ms later; the button is up again once it has come.
    attendre(lambda: not frais(imprimer).getState().contains(pyatspi.STATE_PRESSED), "le second appui joué")
    appuyer(bouton(question, "Annuler"))
    attendre(lambda: not questions_d_impression(), "la question fermée")
    guetter(questions_d_impression, "une seconde question d'impression")

    # A message box reads its title and its text; its buttons are pressed like the others.
    appuyer(bouton(torvel, "Quitter"))
    question = attendre(lambda: fenetre(pyatspi.ROLE_ALERT, "Fin du programme")
                        or fenetre(pyatspi.ROLE_DIALOG, "Fin du programme"), "la question de fin")
    textes = [frais(l).name for l in descendants(question, pyatspi.ROLE_LABEL)]
    verifier("Etes-vous sûr de vouloir quitter le programme ?" in textes, f"texte de la question : {textes}")
    # The text is also the description of the button that has the focus, said with it after the
    # key that opened the box, which may cut the reading of the box short.
    oui = frais(bouton(question, "Oui"))
    verifier(oui.description == "Etes-vous sûr de vouloir quitter le programme ?",
             f"description de « Oui » : {oui.description!r}")
    appuyer(bouton(question, "Non"))
    attendre(lambda: not fenetre(pyatspi.ROLE_ALERT, "Fin du programme")
             and not fenetre(pyatspi.ROLE_DIALOG, "Fin du programme"), "la question fermée")
    guetter(lambda: programme.poll() is not None and f"code {programme.returncode}", "le programme terminé après « Non »")
    verifier(resultats(torvel).get(RESULTATS[0][0]) == RESULTATS[0][1], "« Non » n'a rien changé")

    appuyer(bouton(torvel, "Quitter"))
    question = attendre(lambda: fenetre(pyatspi.ROLE_ALERT, "Fin du programme")
                        or fenetre(pyatspi.ROLE_DIALOG, "Fin du programme"), "la question de fin")
    appuyer(bouton(question, "Oui"))


if __name__ == "__main__":
    main()
