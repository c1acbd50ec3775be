"""What the scripts that drive the real program share (tests/a11y, tests/e2e,
bench/bilan.py): a private X server, and checks that wait for the program."""
import os
import random
import select
import subprocess
import sys
import tempfile
import time


# Seconds for each wait; the sanitizer build starts slowly.
TIMEOUT = 30

# What went wrong so far; a script fails at its end when this is not empty.
échecs = []


def vérifier(condition, message):
    if not condition:
        échecs.append(message)
        print("ÉCHEC:", message, flush=True)


def attendre(prédicat, quoi, délai=TIMEOUT):
    """Polls `prédicat` until it returns something true; raises after `délai` seconds."""
    fin = time.monotonic() + délai
    dernière = None
    while time.monotonic() < fin:
        try:
            r = prédicat()
            if r:
                return r
        except Exception as e:  # objects vanish while windows open and close
            dernière = e
        time.sleep(0.1)
    raise TimeoutError(f"délai dépassé en attendant {quoi}" + (f" ({dernière})" if dernière else ""))


def arrêter(processus, délai=5):
    """Ends a process that the script started, by its own handle."""
    if processus and processus.poll() is None:
        processus.terminate()
        try:
            processus.wait(délai)
        except subprocess.TimeoutExpired:
            processus.kill()
            processus.wait()


def lancer_xvfb(délai=30):
    """Starts Xvfb and returns it with its display name (":N"); what the server says goes to
    the file named by its attribute `journal` (see état_xvfb).

    The number is drawn from a high range, away from the low numbers that desktops and
    servers started by hand take; a number in use makes the server exit at once, and another
    is tried. The server writes its number on the pipe once it accepts clients."""
    for _ in range(20):
        numéro = random.randrange(100, 30000)
        lecture, écriture = os.pipe()
        journal = tempfile.NamedTemporaryFile(prefix=f"xvfb-{numéro}-", suffix=".log", delete=False)
        xvfb = subprocess.Popen(
            ["Xvfb", f":{numéro}", "-displayfd", str(écriture), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"],
            pass_fds=(écriture,), stdout=journal, stderr=subprocess.STDOUT)
        journal.close()
        xvfb.journal = journal.name
        os.close(écriture)
        prêt, _, _ = select.select([lecture], [], [], délai)
        lu = os.read(lecture, 64).decode().strip() if prêt else ""
        os.close(lecture)
        if lu == str(numéro):
            return xvfb, f":{numéro}"
        arrêter(xvfb)
        os.unlink(xvfb.journal)
    raise RuntimeError("Xvfb n'a pas démarré")


def état_xvfb(xvfb):
    """After a failure: whether the server was still running, and the end of what it said."""
    if xvfb is None:
        return "Xvfb non démarré"
    état = "en marche" if xvfb.poll() is None else f"arrêté (code {xvfb.returncode})"
    try:
        with open(xvfb.journal, encoding="utf-8", errors="replace") as f:
            fin = f.read()[-2000:]
    except OSError:
        fin = ""
    return f"Xvfb {état}" + (f"; il a écrit :\n{fin}" if fin.strip() else "")


def effacer_journal(xvfb):
    if xvfb is not None:
        try:
            os.unlink(xvfb.journal)
        except OSError:
            pass


def dérouler(nom, corps):
    """Runs one real-window test and ends the script with its verdict: a private Xvfb and a
    private runtime folder, then corps(écran, exécution, processus), which appends the
    programs it starts to the list `processus`. Whatever happens, they and the server are
    stopped; after a failure, what the server said is printed."""
    xvfb = None
    processus = []
    with tempfile.TemporaryDirectory() as exécution:
        os.chmod(exécution, 0o700)
        try:
            xvfb, écran = lancer_xvfb()
            corps(écran, exécution, processus)
        except Exception as e:
            échecs.append(repr(e))
            print("ÉCHEC:", repr(e), flush=True)
        finally:
            if échecs:
                print(état_xvfb(xvfb), flush=True)
            for p in processus:
                arrêter(p)
            arrêter(xvfb)
            effacer_journal(xvfb)
    if échecs:
        sys.exit(f"{len(échecs)} échec(s)")
    print(f"{nom}: tout est conforme")
