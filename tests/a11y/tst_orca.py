#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program heard through the real screen reader, driven by the keyboard only.

Run inside a private D-Bus session:  dbus-run-session -- tst_orca.py <helixcalc>
On its own Xvfb, with openbox, the accessibility bus and Orca, which speaks through a
speech-dispatcher of the test's own: its output module writes each message it is given into
a file instead of a sound card. Orca, speech-dispatcher and the bus's services get a home and
XDG folders of their own. Each step presses keys as a blind user would and waits, up to the
suite's deadline, until Orca has said what the user needs to hear; the transcript of each
step is printed.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb import TIMEOUT, attendre, derouler, verifier  # noqa: E402

TITRE = "Calculs de cotes pour antennes Hélice"
# Captions of the main window that a screen reader reads out only when it reads the whole
# window, as it does a dialog that comes back to the front: a caption not followed by its
# value, as the announcement of the results follows it.
LEGENDES = [r"Ecartement entre les spires :(?! \d)", r"Diamètre minimum du réflecteur :(?! \d)",
            r"Espace entre la première spire et le réflecteur :(?! \d)"]


def configurer_parole(dossier, fichier):
    """speech-dispatcher's configuration: one output module, the generic one, whose command
    appends the text of each message to `fichier` (the module quotes the text itself), in
    chunks long enough that no sentence is cut. Audio goes to ALSA's null device: no sound
    card, no sound server."""
    os.makedirs(os.path.join(dossier, "modules"))
    with open(os.path.join(dossier, "speechd.conf"), "w", encoding="utf-8") as f:
        f.write(f'LogLevel 3\nLogDir "{dossier}"\nDefaultLanguage "fr"\n'
                'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                'AddModule "fichier" "sd_generic" "fichier.conf"\nDefaultModule fichier\n')
    with open(os.path.join(dossier, "modules", "fichier.conf"), "w", encoding="utf-8") as f:
        f.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \'$DATA\' >> {fichier}"\n'
                'GenericMaxChunkLength 10000\n'
                'GenericLanguage "fr" "fr" "utf-8"\nAddVoice "fr" "MALE1" "fr"\nDefaultVoice "fr"\n')


class Parole:
    """What Orca has said so far, read from the module's file."""

    def __init__(self, fichier):
        self.fichier = fichier
        self.lu = 0

    def tout(self):
        try:
            with open(self.fichier, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def etape(self, nom, agir, attendus, absents=()):
        """Does `agir()`, then waits until what is said from then on matches every pattern of
        `attendus`, and checks that none of `absents` was said up to that point. Prints and
        returns what was said. Orca speaks in the order of the events: what a step must not
        say would come before what it must, the focus, which is said last."""
        debut = len(self.tout())
        agir()

        def dit():
            texte = self.tout()[debut:]
            return texte if all(re.search(m, texte, re.MULTILINE) for m in attendus) else None
        try:
            texte = attendre(dit, f"Orca : {nom}")
        except TimeoutError as e:
            texte = self.tout()[debut:]
            manque = [m for m in attendus if not re.search(m, texte, re.MULTILINE)]
            print(f"--- {nom} (incomplet) :\n{texte}", flush=True)
            raise TimeoutError(f"{e} ; jamais dit : {manque}") from None
        print(f"--- {nom} :\n{texte}", end="" if texte.endswith("\n") else "\n", flush=True)
        for m in absents:
            trouve = re.search(m, texte)
            verifier(not trouve, f"{nom} : Orca a dit « {trouve and trouve.group(0)} »")
        return texte


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tst_orca.py <helixcalc>")
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit("à lancer dans dbus-run-session")

    def corps(ecran, execution, processus):
        prive = {d: os.path.join(execution, d) for d in ("home", "config", "data", "cache", "parole")}
        for d in prive.values():
            os.makedirs(d, mode=0o700)
        fichier = os.path.join(prive["parole"], "dit.txt")
        configurer_parole(prive["parole"], fichier)
        prise = os.path.join(prive["parole"], "speechd.sock")
        env = dict(os.environ, DISPLAY=ecran, XDG_RUNTIME_DIR=execution, HOME=prive["home"],
                   XDG_CONFIG_HOME=prive["config"], XDG_DATA_HOME=prive["data"],
                   XDG_CACHE_HOME=prive["cache"], GSETTINGS_BACKEND="memory",
                   SPEECHD_ADDRESS=f"unix_socket:{prise}", LC_ALL="fr_FR.UTF-8", LANG="fr_FR.UTF-8")
        # The services D-Bus starts on demand (the accessibility bus and its registry) run on
        # this display, with the private folders.
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        activation = {k: env[k] for k in ("DISPLAY", "XDG_RUNTIME_DIR", "HOME", "XDG_CONFIG_HOME",
                                          "XDG_DATA_HOME", "XDG_CACHE_HOME", "GSETTINGS_BACKEND")}
        bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (activation,)),
                      None, Gio.DBusCallFlags.NONE, TIMEOUT * 1000)
        bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "StartServiceByName", GLib.Variant("(su)", ("org.a11y.Bus", 0)),
                      None, Gio.DBusCallFlags.NONE, TIMEOUT * 1000)

        def lancer(commande, **options):
            p = subprocess.Popen(commande, env=options.pop("env", env), **options)
            processus.append(p)
            return p

        journal = open(os.path.join(prive["parole"], "orca.out"), "w", encoding="utf-8")
        lancer(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        attendre(lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True, text=True).stdout,
            "openbox")
        lancer(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", prive["parole"],
                "--communication-method", "unix_socket", "--socket-path", prise,
                "--pid-file", os.path.join(prive["parole"], "speechd.pid")],
               stdout=journal, stderr=subprocess.STDOUT)
        attendre(lambda: os.path.exists(prise), "la prise de speech-dispatcher")
        parole = Parole(fichier)
        orca = os.path.join(prive["parole"], "orca.debug")
        # Orca refuses to start while another process named orca runs for the same user, on
        # the whole machine (it asks pgrep): this one is alone on its display and its buses,
        # and must not stop because another test, run side by side, has its own.
        outils = os.path.join(prive["parole"], "outils")
        os.makedirs(outils)
        with open(os.path.join(outils, "pgrep"), "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(outils, "pgrep"), 0o755)
        env_orca = dict(env, PATH=outils + os.pathsep + env.get("PATH", ""))
        try:
            parole.etape("Orca démarre", lambda: lancer(["orca", "--debug-file", orca], env=env_orca,
                                                       stdout=journal, stderr=subprocess.STDOUT),
                         [r"\S"])
            scenario(parole, lancer, env)
        except Exception:
            # Orca's own account of the events it got and what it made of them.
            try:
                with open(orca, encoding="utf-8", errors="replace") as f:
                    print("--- fin du journal d'Orca :\n" + f.read()[-6000:], flush=True)
            except OSError:
                pass
            raise

    derouler("tst_orca", corps)


def scenario(parole, lancer, env):
    def touches(*t):
        return lambda: subprocess.run(["xdotool", "key", "--delay", "100", *t], env=env, check=True)

    programme = None

    def demarrer():
        nonlocal programme
        programme = lancer([sys.argv[1]], env=dict(env, QT_QPA_PLATFORM="xcb",
                                                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))

    # The welcome window: its title, and what to do.
    parole.etape("accueil", demarrer, [re.escape(TITRE), r"Appuyez sur une touche pour continuer\."])
    # A key: the main window, where the focus is and the whole value, not every caption (Orca 48
    # leaves the role of a text out).
    parole.etape("une touche", touches("space"), [r"Fréquence de résonnance(?: texte)?\.\n1255\b"], LEGENDES)
    # The turns: caption and value on focus (Orca 48 says the value inside the caption's line
    # too), the new value at each change.
    parole.etape("Tab, les spires", touches("Tab"), [r"Nombre de spires :(?: 8)? liste déroulante(?:\.\n| )8\.?$"])
    parole.etape("Bas", touches("Down"), [r"^9\.?$"])
    parole.etape("Bas encore", touches("Down"), [r"^10\.?$"])
    # The other boxes, each value whole.
    parole.etape("Tab, l'impédance", touches("Tab"), [r"coaxial radio utilisé texte\.\n50\b"])
    parole.etape("Tab, le fil", touches("Tab"), [r"\(d\) texte\.\n2\b"])
    parole.etape("Tab, le tube", touches("Tab"), [r"\(D\) texte\.\n8\b"])
    # Calculate: that it is done, and each result with its caption and unit.
    parole.etape("Entrée, calcul", touches("Return"),
                 [r"Calcul effectué", r"Diamètre du fil recommandé : 2,4 millimètres",
                  r"Gain de l'antenne : 15,0 dBi\.", r"Impédance de la ligne \"coaxiale\" d'adaptation : 83,08 ohms"])
    # A drawing says what it shows; back in the main window, only where the focus is.
    parole.etape("Alt+G, le schéma", touches("alt+g"),
                 [r"Schéma Général de l'antenne", r"Schéma de l'antenne vue de côté"])
    parole.etape("Alt+F4, retour", touches("alt+F4"), [re.escape(TITRE), r"Calculer ! bouton"], LEGENDES)
    # The "?" of the gain is named by its chart, and the chart says what is plotted.
    parole.etape("Tab Tab, le « ? » du gain", touches("Tab", "Tab"),
                 [r"Gain théorique en fonction du nombre de spires bouton"])
    parole.etape("Espace, la courbe du gain", touches("space"),
                 [r"Courbe du gain G, en dBd, en fonction du nombre de spires, de 5 à 12,3 spires",
                  r"pointillés"])
    parole.etape("Alt+F4, retour", touches("alt+F4"), [r"Gain théorique en fonction du nombre de spires bouton"],
                 LEGENDES)
    # Escape is Example 2.
    parole.etape("Échap, exemple 2", touches("Escape"),
                 [r"Calcul effectué", r"Diamètre du fil recommandé : 1,3 millimètres",
                  r"Impédance de la ligne \"coaxiale\" d'adaptation : 83,08 ohms"])
    # A message box is read; closed, it leaves the focus said, not the window.
    parole.etape("Alt+Q, la question", touches("alt+q"),
                 [r"Fin du programme", r"Etes-vous sûr de vouloir quitter le programme \?"])
    parole.etape("Échap, non", touches("Escape"), [re.escape(TITRE), r"Calculer ! bouton"], LEGENDES)
    parole.etape("Alt+N, nouveau", touches("alt+n"), [r"Entrées et résultats effacés"])
    parole.etape("Alt+Q, la question", touches("alt+q"), [r"Fin du programme"])
    touches("Return")()
    code = programme.wait(TIMEOUT)
    verifier(code == 0, f"le programme s'est terminé avec le code {code}")


if __name__ == "__main__":
    main()
