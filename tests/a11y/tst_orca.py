#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program heard through the real screen reader, driven by the keyboard only.

Run inside a private D-Bus session:  dbus-run-session -- tst_orca.py <helixcalc>
On its own Xvfb, with openbox, the accessibility bus and Orca, which speaks through a
speech-dispatcher of the test's own set up as the system's (its configuration, its symbols
pre-processing and its espeak-ng module), with the sound going nowhere. The module's log
holds each message as the synthesiser got it; `espeak-ng -x` says how it pronounces it.
Orca, speech-dispatcher and the bus's services get a home and XDG folders of their own.
Each step presses keys as a blind user would and waits, up to the suite's deadline, until
the synthesiser has been given what the user needs to hear; the transcript of each step is
printed, with its number of words.
"""
import html
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb import (TIMEOUT, Affichage, arreter, attendre, attendre_gestionnaire, bus_de_session, demarrer,  # noqa: E402
                  demarrer_openbox, derouler, dossiers_prives, environnement, verifier, verifier_appel,
                  verifier_fin)

TITRE = "Calculs de cotes pour antennes Hélice"
# Captions of the main window that a screen reader reads out only when it reads the whole
# window, as it does a dialog that comes back to the front: a caption not followed by its
# value, as the announcement of the results follows it.
LEGENDES = [r"Ecartement entre les spires :(?! \d)", r"Diamètre minimum du réflecteur :(?! \d)",
            r"Espace entre la première spire et le réflecteur :(?! \d)"]


def configurer_parole(dossier):
    """speech-dispatcher as Debian ships it: the system's own configuration (its symbols
    pre-processing included) and its espeak-ng module, copied into `dossier`. Only what a
    test needs is changed: the logs go into `dossier`, the module logs each message it is
    given, and the sound goes to ALSA's null device (no sound card, no sound server).
    Returns the module's log."""
    shutil.copytree("/etc/speech-dispatcher", dossier, dirs_exist_ok=True)
    with open(os.path.join(dossier, "speechd.conf"), "a", encoding="utf-8") as f:
        f.write(f'\nLogDir "{dossier}"\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                'DefaultModule espeak-ng\n')
    module = os.path.join(dossier, "modules", "espeak-ng.conf")
    with open(module, encoding="utf-8") as f:
        reglages = re.sub(r"(?m)^\s*Debug\s+\d+\s*$", "", f.read())
    with open(module, "w", encoding="utf-8") as f:
        f.write(reglages + "\nDebug 1\n")
    return os.path.join(dossier, "espeak-ng.log")


def phonemes(ssml):
    """What espeak-ng pronounces for a message as the module gives it (SSML), in its
    phoneme notation, without the stress marks, pauses and word breaks that depend on the
    context."""
    sortie = subprocess.run(["espeak-ng", "-q", "-x", "-m", "-v", "fr", ssml], capture_output=True,
                            text=True, check=True).stdout
    return re.sub(r"_[:!|]?|[',\s]", "", sortie)


class Parole:
    """What the synthesiser has been given so far, read from the espeak-ng module's log:
    one message a line, markup taken out."""

    MESSAGE = re.compile(r"Requested data: \|(.*?)\| (-?\d+) \d+$", re.S | re.M)
    # speech-dispatcher's type of a message that names a key; espeak-ng says a key that is one
    # character as that character's name (Orca 48 echoes typed characters so).
    TOUCHE = "3"

    def __init__(self, journal):
        self.journal = journal

    def messages(self):
        try:
            with open(self.journal, encoding="utf-8", errors="replace") as f:
                trouves = self.MESSAGE.findall(f.read())
        except FileNotFoundError:
            return []
        return [f'<say-as interpret-as="characters">{html.escape(m)}</say-as>'
                if genre == self.TOUCHE and len(m) == 1 else m for m, genre in trouves]

    @staticmethod
    def texte(ssml):
        return html.unescape(re.sub(r"<[^>]*>", "", ssml)).strip()

    def tout(self, depuis=0):
        return "".join(self.texte(m) + "\n" for m in self.messages()[depuis:])

    def etape(self, nom, agir, attendus, absents=(), entendus=()):
        """Does `agir()`, then waits until what the synthesiser is given from then on matches
        every pattern of `attendus` and, pronounced by espeak-ng, holds what espeak-ng alone
        pronounces for each text of `entendus` (numbers as the window shows them, "82,55
        ohms": it says them as numbers, "virgule" and all, as a listener must hear them); checks
        that none of `absents` was said up to that point. Prints and returns what was said.
        Orca speaks in the order of the events: what a step must not say would come before
        what it must, the focus, which is said last."""
        debut = len(self.messages())
        agir()
        voulus = [(e, phonemes(e)) for e in entendus]
        for e, p in voulus:
            verifier("virgyl" in p or "," not in e, f"espeak-ng seul ne dit pas « {e} » comme un nombre ({p})")

        def manque(texte, ssml):
            manquent = [m for m in attendus if not re.search(m, texte, re.MULTILINE)]
            if voulus:
                dit = phonemes(" ".join(ssml))
                manquent += [f"entendu « {e} » ({p})" for e, p in voulus if p not in dit]
            return manquent

        def dit():
            ssml = self.messages()[debut:]
            texte = "".join(self.texte(m) + "\n" for m in ssml)
            return texte if not manque(texte, ssml) else None
        try:
            texte = attendre(dit, f"Orca : {nom}")
        except TimeoutError as e:
            ssml = self.messages()[debut:]
            texte = self.tout(debut)
            print(f"--- {nom} (incomplet) :\n{texte}--- prononcé : {phonemes(' '.join(ssml))}", flush=True)
            raise TimeoutError(f"{e} ; jamais dit : {manque(texte, ssml)}") from None
        print(f"--- {nom} ({len(texte.split())} mots) :\n{texte}", end="", flush=True)
        for m in absents:
            trouve = re.search(m, texte)
            verifier(not trouve, f"{nom} : Orca a dit « {trouve and trouve.group(0)} »")
        return texte


def main():
    verifier_appel("<helixcalc>", session=True)

    def corps(ecran, execution, processus):
        prive, dossiers = dossiers_prives(execution, "parole")
        journal_module = configurer_parole(prive["parole"])
        prise = os.path.join(prive["parole"], "speechd.sock")
        env = environnement(ecran, execution, SPEECHD_ADDRESS=f"unix_socket:{prise}", **dossiers)
        # The services D-Bus starts on demand (the accessibility bus and its registry) run on
        # this display, with the private folders.
        bus = bus_de_session({"DISPLAY": ecran, "XDG_RUNTIME_DIR": execution, **dossiers}, accessibilite=True)
        from gi.repository import Gio, GLib

        def lancer(commande, **options):
            return demarrer(commande, options.pop("env", env), processus, **options)

        journal = open(os.path.join(prive["parole"], "orca.out"), "w", encoding="utf-8")
        demarrer_openbox(env, processus)
        attendre_gestionnaire(env)
        lancer(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", prive["parole"],
                "--communication-method", "unix_socket", "--socket-path", prise,
                "--pid-file", os.path.join(prive["parole"], "speechd.pid")],
               stdout=journal, stderr=subprocess.STDOUT)
        attendre(lambda: os.path.exists(prise), "la prise de speech-dispatcher")
        parole = Parole(journal_module)
        # Orca's own account of the events it got and what it made of them (and of its braille),
        # one file for each Orca started.
        debogages = []
        # Orca refuses to start while another process named orca runs for the same user, on
        # the whole machine (it asks pgrep): this one is alone on its display and its buses,
        # and must not stop because another test, run side by side, has its own.
        outils = os.path.join(prive["parole"], "outils")
        os.makedirs(outils)
        with open(os.path.join(outils, "pgrep"), "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(outils, "pgrep"), 0o755)
        env_orca = dict(env, PATH=outils + os.pathsep + env.get("PATH", ""))
        orcas = []

        # The accessibility bus's registry, which tells the programs what a screen reader listens to.
        adresse = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, TIMEOUT * 1000).unpack()[0]
        a11y = Gio.DBusConnection.new_for_address_sync(
            adresse, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)

        def ecoutes():
            """(listener's bus name, event) pairs, event names in lower case without their
            punctuation ("Window:Activate:" and "window:activate" alike)."""
            paires = a11y.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                                    "GetRegisteredEvents", None, GLib.VariantType("(a(ss))"),
                                    Gio.DBusCallFlags.NONE, TIMEOUT * 1000).unpack()[0]
            return {(nom, re.sub(r"[^a-z]", "", e.lower())) for nom, e in paires}

        def demarrer_orca():
            deja = {nom for nom, _ in ecoutes()}
            debogages.append(os.path.join(prive["parole"], f"orca-{len(debogages) + 1}.debug"))
            orcas.append(lancer(["orca", "--debug-file", debogages[-1]], env=env_orca, stdout=journal,
                                stderr=subprocess.STDOUT))
            # Orca says it has started before it listens to the windows and the focus: a key
            # pressed in between (no user is that quick) changes a window it never hears of.
            attendre(lambda: {"windowactivate", "objectstatechangedfocused"}
                     <= {e for nom, e in ecoutes() if nom not in deja}, "Orca à l'écoute des fenêtres et du focus")

        def arreter_orca():
            arreter(orcas.pop())
            # As on a desktop where no screen reader runs now.
            for propriete in ("IsEnabled", "ScreenReaderEnabled"):
                bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                              GLib.Variant("(ssv)", ("org.a11y.Status", propriete, GLib.Variant("b", False))),
                              None, Gio.DBusCallFlags.NONE, TIMEOUT * 1000)
        try:
            parole.etape("Orca démarre", demarrer_orca, [r"\S"])
            scenario(parole, lancer, env)
            orca_plus_tard(parole, lancer, env, demarrer_orca, arreter_orca)
        except Exception:
            # Orca's own account of the events it got and what it made of them.
            try:
                with open(debogages[-1], encoding="utf-8", errors="replace") as f:
                    print("--- fin du journal d'Orca :\n" + f.read()[-6000:], flush=True)
            except OSError:
                pass
            raise
        finally:
            # HELIX_ORCA_JOURNAUX=<folder> keeps Orca's and speech-dispatcher's logs there.
            if os.environ.get("HELIX_ORCA_JOURNAUX"):
                shutil.copytree(prive["parole"], os.environ["HELIX_ORCA_JOURNAUX"], dirs_exist_ok=True,
                                ignore=shutil.ignore_patterns("*.sock"))

    derouler("tst_orca", corps)


def touches_sur(env):
    """What makes the action of a step that presses keys 100 ms apart on the display of `env`:
    touches_sur(env)("Tab", "Return")."""
    xdotool = Affichage(env).xdotool
    return lambda *t: lambda: xdotool("key", "--delay", "100", *t)


def scenario(parole, lancer, env):
    touches = touches_sur(env)
    programme = None

    def lancer_programme():
        nonlocal programme
        programme = lancer([sys.argv[1]])

    # The welcome window: its title, and what to do.
    parole.etape("accueil", lancer_programme, [re.escape(TITRE), r"Appuyez sur une touche pour continuer\."])
    # A key: the main window, where the focus is and the whole value, not every caption (Orca 48
    # leaves the role of a text out).
    parole.etape("une touche", touches("space"), [r"Fréquence de résonnance(?: texte)?\.\n1255\b"], LEGENDES)
    # A new frequency, each key echoed: the comma heard as "virgule", whether Orca says the word
    # (Orca 43) or hands the synthesiser the key (Orca 48). A key's echo that the next key cuts
    # short never reaches the synthesiser: the comma has a step of its own.
    parole.etape("438", touches("ctrl+a", "4", "3", "8"), [r"^8$"])
    parole.etape(",", touches("comma"), [r"^(?:virgule|,)$"], entendus=["virgule"])
    parole.etape("5", touches("5"), [r"^5$"])
    # A key the box refuses: what it takes, heard at once, the focus left in the box.
    parole.etape("un point refusé", touches("period"),
                 [r"Refusé\b.* chiffres et virgule seulement, 7 caractères au plus"])
    # The turns: caption and value on focus (Orca 48 says the value inside the caption's line
    # too; speech-dispatcher says the colon), the new value at each change.
    parole.etape("Tab, les spires", touches("Tab"),
                 [r"Nombre de spires(?: deux points)? :(?: 8)? liste déroulante(?:\.\n| )8\.?$"])
    parole.etape("Bas", touches("Down"), [r"^9\.?$"])
    parole.etape("Bas encore", touches("Down"), [r"^10\.?$"])
    # The other boxes, each value whole.
    parole.etape("Tab, l'impédance", touches("Tab"), [r"coaxial radio utilisé(?: texte)?\.\n50\b"])
    parole.etape("Tab, le fil", touches("Tab"), [r"\(d\b.*\)(?: texte)?\.\n2\b"])
    parole.etape("Tab, le tube", touches("Tab"), [r"\(D\b.*\)(?: texte)?\.\n8\b"])
    # Calculate: that it is done, and each result with its caption and unit, every decimal
    # number heard as one: one decimal, a whole number's ",0", two decimals.
    parole.etape("Entrée, calcul", touches("Return"),
                 [r"Calcul effectué", r"Diamètre du fil recommandé", r"Gain de l'antenne", r"coaxiale"],
                 entendus=["6,8 millimètres", "21,2 centimètres", "15,0 dBi", "82,55 ohms", "83,08 ohms"])
    # The inputs that gave the results, locked: Orca's flat review, from the top, reads each
    # value on the line of its caption, followed by its unit.
    lu = [parole.etape("Insert+7, revue depuis le haut", touches("Insert+KP_Home"),
                       [r"Fréquence de résonnance\b.* 438 virgule 5 mégahertz$"], entendus=["438,5 mégahertz"])]
    for ligne in range(1, 6):
        lu.append(parole.etape(f"9, ligne suivante ({ligne})", touches("KP_Page_Up"), [r"\S"]))
    for ligne in (r"^Nombre de spires\b.*: 10\b", r"^Impédance du câble coaxial radio utilisé\b.*: 50 ohms$",
                  r"^Diamètre du fil de l'hélice utilisé\b.*: 2 millimètres$",
                  r"^Diamètre intérieur du tube d'adaptation\b.*: 8 millimètres$"):
        verifier(re.search(ligne, "".join(lu), re.M), f"revue à plat : pas de ligne {ligne}")
    # A drawing says what it shows; back in the main window, only where the focus is.
    parole.etape("Alt+G, le schéma", touches("alt+g"),
                 [r"Schéma Général de l'antenne", r"Schéma de l'antenne vue de côté"])
    parole.etape("Alt+F4, retour", touches("alt+F4"), [re.escape(TITRE), r"Calculer ! bouton"], LEGENDES)
    # The "?" of the gain is named by its chart, and the chart says what is plotted.
    parole.etape("Tab Tab, le « ? » du gain", touches("Tab", "Tab"),
                 [r"Gain théorique en fonction du nombre de spires bouton"])
    parole.etape("Espace, la courbe du gain", touches("space"),
                 [r"Courbe du gain G, en dBd, en fonction du nombre de spires", r"pointillés"],
                 entendus=["de 5 à 12,3 spires", "12,1 dBd"])
    parole.etape("Alt+F4, retour", touches("alt+F4"), [r"Gain théorique en fonction du nombre de spires bouton"],
                 LEGENDES)
    # Escape is Example 2.
    parole.etape("Échap, exemple 2", touches("Escape"),
                 [r"Calcul effectué", r"Diamètre du fil recommandé", r"coaxiale"],
                 entendus=["1,3 millimètres"])
    # New: the window emptied, and where the focus is.
    parole.etape("Alt+N, nouveau", touches("alt+n"),
                 [r"Entrées et résultats effacés", r"Fréquence de résonnance(?: texte)?\.$"])
    # The equal diameters: the message box's text and its button. On a busy machine Orca 48
    # handles the key that opened the box once the box is up: it starts reading the box, title
    # and text, and cuts that short as it goes on with the key. The text must come with the
    # button, said next. Once the box is closed, the emptied wire box has the focus.
    parole.etape("1255, 50, 2 et 2, Entrée", touches("1", "2", "5", "5", "Tab", "Tab", "5", "0", "Tab", "2", "Tab",
                                                     "2", "Return"),
                 [r"sont identiques", r"^OK bouton\.$"])
    parole.etape("Entrée, OK", touches("Return"), [r"\(d\b.*\)(?: texte)?\.$"], LEGENDES)
    # The tube smaller than the wire: the same.
    parole.etape("2 et 1,5, Entrée", touches("2", "Tab", "1", "comma", "5", "Return"),
                 [r"inférieur au diamètre du fil", r"^OK bouton\.$"])
    parole.etape("Entrée, OK", touches("Return"), [r"\(d\b.*\)(?: texte)?\.$"], LEGENDES)
    # A box left empty: the message, then the focus where it was, with what the box holds.
    parole.etape("2, Entrée", touches("2", "Return"), [r"Vous devez entrer des valeurs", r"^OK bouton\.$"])
    parole.etape("Entrée, OK", touches("Return"), [r"\(d\b.*\)(?: texte)?\.\n2\b"], LEGENDES)
    # A message box is read; closed, it leaves the focus said, not the window.
    parole.etape("Alt+Q, la question", touches("alt+q"),
                 [r"Etes-vous sûr de vouloir quitter le programme"])
    parole.etape("Échap, non", touches("Escape"), [r"\(d\b.*\)(?: texte)?\.\n2\b"], LEGENDES)
    # The tube again: calculated.
    parole.etape("Tab, 8, Entrée", touches("Tab", "8", "Return"), [r"Calcul effectué"])
    # The about window, read with its values.
    parole.etape("Alt+I, les informations", touches("alt+i"),
                 [r"Comment contacter l'auteur", r"Packet Radio\b.*: N0CALL\b", r"E-mail\b.*: n0call\b",
                  r"Site Web\b.*: http\b", r"Locator\b.*: AA00AA\b"])
    parole.etape("Alt+F4, retour", touches("alt+F4"), [re.escape(TITRE)])
    # No print service: the message offers a PDF file; Enter takes the name proposed.
    parole.etape("Alt+P, imprimer", touches("alt+p"), [r"Veuillez préparer l'imprimante"])
    # The offer's text is read too, if only with the focus: Orca 43 may handle the release of
    # Enter once the new box is up, take that box for the window it already knows and say its
    # focus only.
    parole.etape("Entrée, OK", touches("Return"), [r"enregistrer dans un fichier PDF", r"^Oui bouton"])
    # The dialog, the proposed name first (its title too, when Orca does not handle the dialog's
    # opening after its first event, as above).
    parole.etape("Entrée, oui", touches("Return"), [r"^Calculs de cotes pour antennes Hélice point pdf\b"])
    parole.etape("Entrée, enregistrer", touches("Return"),
                 [r"Page enregistrée dans le fichier Calculs de cotes pour antennes Hélice point pdf"])
    parole.etape("Alt+Q, la question", touches("alt+q"), [r"Etes-vous sûr de vouloir quitter"])
    touches("Return")()
    verifier_fin(programme)


def orca_plus_tard(parole, lancer, env, demarrer_orca, arreter_orca):
    """The program started while no screen reader runs, then Orca: it finds the program,
    as after a restart of Orca, and hears it from the first key on."""
    touches = touches_sur(env)

    arreter_orca()
    programme = lancer([sys.argv[1]])
    attendre(lambda: Affichage(env, programme).fenetre(titre=TITRE), "la fenêtre d'accueil")
    parole.etape("Orca démarre après le programme", demarrer_orca, [r"Lecteur d.écran activé"])
    # The main window that the key opens is heard, by its title or by its focus and value:
    # Orca 48 reads the window as it handles the key once the window is up, and cuts that short
    # as it goes on with the key. Without the program on the bus, Orca says the key only.
    parole.etape("une touche, entendue", touches("space"),
                 [re.escape(TITRE) + r" cadre|^Fréquence de résonnance(?: texte)?\.\n1255\b"])
    parole.etape("Alt+Q, la question", touches("alt+q"), [r"Etes-vous sûr de vouloir quitter"])
    touches("Return")()
    verifier_fin(programme)


if __name__ == "__main__":
    main()
