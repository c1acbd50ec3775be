# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripts that drive the real program share (tests/a11y, tests/e2e,
bench/bilan.py): the check of their call, a private X server, the program's environment and
its start there, openbox and the session bus where a test needs them, checks that wait for
the program, and the commands that drive its windows (xdotool, xclip)."""
import contextlib
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time


# Seconds for each wait: long enough for a loaded two-core machine, the sanitizer build and
# a first start that builds the font cache. Every wait on the program is attendre's.
TIMEOUT = 60

# Seconds that guetter watches for what must not happen (a second window, a second page):
# fifty times the 100 ms after which a pending click comes, so that on a loaded machine the
# program has had the time to do it.
GUET = 5

# What went wrong so far; a script fails at its end when this is not empty.
echecs = []


def verifier_appel(usage, arguments=(1, 1), impression=False, session=False, outils=()):
    """Ends the script before it starts anything where it is not called as it must be: with
    `arguments` (least, most; most None for no limit) arguments, else it says its `usage`;
    with `impression`, under tests/cups.sh, which starts a private print server; with
    `session`, inside dbus-run-session; with each program of `outils` on PATH. Skipped (exit
    77) without the print server or a tool."""
    moins, plus = arguments
    if len(sys.argv) - 1 < moins or plus is not None and len(sys.argv) - 1 > plus:
        sys.exit(f"usage: {os.path.basename(sys.argv[0])} {usage}")
    if impression and os.environ.get("HELIX_CUPS") != "1":
        print("SKIP: à lancer par tests/cups.sh, qui démarre un serveur d'impression privé")
        sys.exit(77)
    if session and "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit("à lancer dans dbus-run-session")
    for outil in outils:
        if not shutil.which(outil):
            print(f"SKIP: {outil} manque (scripts/setup l'installe)")
            sys.exit(77)


def verifier(condition, message):
    if not condition:
        echecs.append(message)
        print("ÉCHEC:", message, flush=True)


def attendre(predicat, quoi):
    """Polls `predicat` until it returns something true, and returns that; raises after
    TIMEOUT seconds, saying what it waited for."""
    fin = time.monotonic() + TIMEOUT
    derniere = None
    while True:
        try:
            r = predicat()
            if r:
                return r
        except Exception as e:  # objects vanish while windows open and close
            derniere = e
        if time.monotonic() >= fin:
            break
        time.sleep(0.1)
    raise TimeoutError(f"délai de {TIMEOUT} s dépassé en attendant {quoi}" + (f" ({derniere!r})" if derniere else ""))


def guetter(predicat, quoi, duree=GUET):
    """Watches for `duree` seconds that `predicat` returns nothing true: `quoi` says what must
    not happen. Fails the script (see verifier) when it happens, and returns what it returned;
    otherwise returns None. Says how long it watched, and how many times it looked."""
    debut = time.monotonic()
    regards = 0
    while True:
        r = predicat()
        regards += 1
        ecoule = time.monotonic() - debut
        if r:
            verifier(False, f"{quoi} : arrivé après {ecoule:.1f} s de guet ({r!r})")
            return r
        if ecoule >= duree:
            print(f"pas vu en {ecoule:.1f} s de guet ({regards} regards) : {quoi}", flush=True)
            return None
        time.sleep(0.05)


def attendre_gestionnaire(env):
    """Waits until the window manager started on env's display (openbox) reads its events."""
    def xprop(nom):
        return sortie("xprop", "-root", nom, env=env)

    attendre(lambda: "window id" in xprop("_NET_SUPPORTING_WM_CHECK"), "le gestionnaire de fenêtres")
    # openbox names itself before it reads its events: a window mapped in between is
    # never managed, never shown (openbox 3.6: about once in fifty starts on a loaded
    # machine). It has begun to read them once it answers a request: one more desktop,
    # then as many as before, asked again until it is done.
    def bureaux():
        return int(xprop("_NET_NUMBER_OF_DESKTOPS").split("=")[-1])

    avant = attendre(bureaux, "le nombre de bureaux")
    for nombre in (avant + 1, avant):
        def demander():
            subprocess.run(["wmctrl", "-n", str(nombre)], env=env, check=True, timeout=TIMEOUT)
            return bureaux() == nombre

        attendre(demander, f"le gestionnaire de fenêtres qui répond ({nombre} bureaux)")


def demarrer(commande, env, processus, **options):
    """Starts `commande` with the environment `env` (and subprocess.Popen's `options`), and
    appends it to the list `processus` of what the script stops at its end (see derouler)."""
    p = subprocess.Popen(commande, env=env, **options)
    processus.append(p)
    return p


def verifier_fin(programme, nom="le programme", delai=TIMEOUT):
    """Waits up to `delai` seconds for `programme` to end, and checks that it ended with 0."""
    try:
        code = programme.wait(delai)
    except subprocess.TimeoutExpired:
        raise TimeoutError(f"délai de {delai} s dépassé : {nom} ne s'est pas terminé") from None
    verifier(code == 0, f"{nom} s'est terminé avec le code {code}")


def arreter(processus, delai=5):
    """Ends a process that the script started, by its own handle."""
    if processus and processus.poll() is None:
        processus.terminate()
        try:
            processus.wait(delai)
        except subprocess.TimeoutExpired:
            processus.kill()
            processus.wait()


def lire_ligne(fd, delai):
    """What is written on `fd` up to its first newline, or up to its end. The writer may send
    a line in several writes: the pipe stays open until the newline has come, so that no
    write meets a closed pipe."""
    fin = time.monotonic() + delai
    lu = b""
    while b"\n" not in lu:
        reste = fin - time.monotonic()
        if reste <= 0 or not select.select([fd], [], [], reste)[0]:
            break
        morceau = os.read(fd, 64)
        if not morceau:
            break
        lu += morceau
    return lu.decode(errors="replace")


def lancer_xvfb(taille="1280x1024x24", seconde=None):
    """Starts Xvfb with a screen of `taille` and returns it with its display name (":N"); what
    the server says goes to the file named by its attribute `journal` (see etat_xvfb). With
    `seconde`, the server has a second screen of that size, ":N.1".

    The server picks a free display number itself and writes it on a pipe once it accepts
    clients. -noreset: the server stays as it is when its last client leaves."""
    lecture, ecriture = os.pipe()
    journal = tempfile.NamedTemporaryFile(prefix="xvfb-", suffix=".log", delete=False)
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(ecriture), "-noreset", "-screen", "0", taille,
         *(["-screen", "1", seconde] if seconde else []), "-nolisten", "tcp"],
        pass_fds=(ecriture,), stdout=journal, stderr=subprocess.STDOUT)
    journal.close()
    xvfb.journal = journal.name
    os.close(ecriture)
    try:
        ligne = lire_ligne(lecture, TIMEOUT)
    finally:
        os.close(lecture)
    if ligne.endswith("\n") and ligne.strip().isdigit() and xvfb.poll() is None:
        return xvfb, f":{ligne.strip()}"
    message = f"Xvfb n'a pas donné de numéro d'écran en {TIMEOUT} s (lu : {ligne!r}) ; {etat_xvfb(xvfb)}"
    arreter(xvfb)
    effacer_journal(xvfb)
    raise RuntimeError(message)


@contextlib.contextmanager
def autre_xvfb(taille="1280x1024x24", seconde=None):
    """One more private Xvfb (see lancer_xvfb), for a `with` block: it gets the display's name
    and a list for the programs it starts there, which are stopped at its end, whatever
    happens, and then the server."""
    xvfb, processus = None, []
    try:
        xvfb, ecran = lancer_xvfb(taille, seconde)
        yield ecran, processus
    finally:
        arreter_xvfb(xvfb, processus)


def arreter_xvfb(xvfb, processus):
    """Stops the programs of the list `processus`, then the server `xvfb`, and removes its log."""
    for p in processus:
        arreter(p)
    arreter(xvfb)
    effacer_journal(xvfb)


def etat_xvfb(xvfb):
    """After a failure: whether the server was still running, and the end of what it said."""
    if xvfb is None:
        return "Xvfb non démarré"
    etat = "en marche" if xvfb.poll() is None else f"arrêté (code {xvfb.returncode})"
    try:
        with open(xvfb.journal, encoding="utf-8", errors="replace") as f:
            fin = f.read()[-2000:]
    except OSError:
        fin = ""
    return f"Xvfb {etat}" + (f"; il a écrit :\n{fin}" if fin.strip() else "")


def effacer_journal(xvfb):
    if xvfb is not None:
        try:
            os.unlink(xvfb.journal)
        except OSError:
            pass


def environnement(ecran, execution, locale="fr_FR.UTF-8", **autres):
    """The environment of a program on the X display `ecran` through Qt's xcb platform, with
    the private runtime folder `execution`, under `locale` (None: the caller's), and the
    variables `autres`."""
    env = dict(os.environ, DISPLAY=ecran, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=execution, **autres)
    if locale:
        env.update(LC_ALL=locale, LANG=locale)
    return env


def dossiers_prives(execution, *autres):
    """A home and XDG folders of the script's own in `execution`: {name: path} for "home",
    "config", "cache", "data" and each of `autres`, and the variables that give them to a
    program (its settings kept in memory, not in dconf)."""
    prive = {d: os.path.join(execution, d) for d in ("home", "config", "cache", "data", *autres)}
    for d in prive.values():
        os.makedirs(d, mode=0o700)
    return prive, {"HOME": prive["home"], "XDG_CONFIG_HOME": prive["config"], "XDG_CACHE_HOME": prive["cache"],
                   "XDG_DATA_HOME": prive["data"], "GSETTINGS_BACKEND": "memory"}


def bus_de_session(variables, accessibilite=False):
    """The private D-Bus session (dbus-run-session) with `variables` (DISPLAY at least) in the
    environment of the services it starts on demand, the accessibility bus and its registry
    among them; with `accessibilite`, the accessibility bus started now, as a screen reader
    starting with the session starts it (Qt then turns its own accessibility on)."""
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (variables,)),
                  None, Gio.DBusCallFlags.NONE, TIMEOUT * 1000)
    if accessibilite:
        bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "StartServiceByName", GLib.Variant("(su)", ("org.a11y.Bus", 0)),
                      None, Gio.DBusCallFlags.NONE, TIMEOUT * 1000)
    return bus


def demarrer_openbox(env, processus, config=None):
    """Starts the window manager openbox on the display of `env`, with the configuration file
    `config` if given; see attendre_gestionnaire."""
    return demarrer(["openbox", "--sm-disable"] + (["--config-file", config] if config else []), env, processus,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def derouler(nom, corps):
    """Runs one real-window test and ends the script with its verdict: a private Xvfb and a
    private runtime folder, then corps(ecran, execution, processus), which appends the
    programs it starts to the list `processus`. Whatever happens, they and the server are
    stopped; after a failure, what the server said is printed."""
    xvfb = None
    processus = []
    with tempfile.TemporaryDirectory() as execution:
        os.chmod(execution, 0o700)
        try:
            xvfb, ecran = lancer_xvfb()
            corps(ecran, execution, processus)
        except Exception as e:
            echecs.append(repr(e))
            print("ÉCHEC:", repr(e), flush=True)
        finally:
            if echecs:
                print(etat_xvfb(xvfb), flush=True)
            arreter_xvfb(xvfb, processus)
    if echecs:
        sys.exit(f"{len(echecs)} échec(s)")
    print(f"{nom}: tout est conforme")


def sortie(*commande, env=None):
    """What `commande` writes on its standard output, as text, within TIMEOUT seconds; its
    error output and its exit status are not read."""
    return subprocess.run(commande, env=env, capture_output=True, text=True, timeout=TIMEOUT).stdout


class Affichage:
    """A program's windows on a private X display, driven as a user drives them: `env` is the
    environment that names the display (DISPLAY), `programme` the program's process; the
    helpers that must keep running (xclip) are appended to the list `processus`."""

    def __init__(self, env, programme=None, processus=None):
        self.env, self.programme, self.processus = env, programme, processus

    def sortie(self, *commande):
        """sortie() of a command run on this display."""
        return sortie(*commande, env=self.env)

    def xdotool(self, *arguments):
        """Runs xdotool on this display; raises when it fails."""
        subprocess.run(["xdotool", *arguments], env=self.env, check=True, timeout=TIMEOUT)

    def fenetres(self, titre=None):
        """The program's visible top-level windows, with their sizes: {id: (width, height)};
        with `titre`, only the windows of that title."""
        motif = ["--name", f"^{re.escape(titre)}$"] if titre is not None else [""]
        trouvees = {}
        for w in self.sortie("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.programme.pid),
                             *motif).split():
            geometrie = self.sortie("xdotool", "getwindowgeometry", "--shell", w)
            taille = dict(re.findall(r"(WIDTH|HEIGHT)=(\d+)", geometrie))
            if taille:
                trouvees[w] = (int(taille["WIDTH"]), int(taille["HEIGHT"]))
        return trouvees

    def fenetre(self, taille=None, titre=None):
        """The first of fenetres(titre) whose size is `taille` (of any size when None), or None."""
        return next((w for w, t in self.fenetres(titre).items() if taille is None or t == taille), None)

    def tenir(self, texte, selection="clipboard"):
        """Makes xclip the owner of the clipboard, or of the primary selection ("primary"),
        holding `texte`; returns once the display gives `texte` back."""
        xclip = demarrer(["xclip", "-quiet", "-selection", selection, "-i"], self.env, self.processus,
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        xclip.stdin.write(texte.encode())
        xclip.stdin.close()
        attendre(lambda: self.sortie("xclip", "-o", "-selection", selection) == texte, f"{texte!r} dans {selection}")

    def copie(self, *touches, quoi="la copie"):
        """What the keys `touches` (Ctrl+A, Ctrl+C in a box) copy to the clipboard: a mark held
        there first, the clipboard is read until it holds something else."""
        self.tenir("(marque)")
        self.xdotool("key", *touches)
        return attendre(lambda: (lambda t: t if t != "(marque)" else None)(
            self.sortie("xclip", "-o", "-selection", "clipboard")), quoi)
