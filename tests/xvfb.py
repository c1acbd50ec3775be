"""A private X server for the scripts that drive the real program (tests/a11y, tests/e2e,
bench/bilan.py)."""
import os
import random
import select
import subprocess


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
    """Starts Xvfb and returns it with its display name (":N").

    The number is drawn from a high range, away from the low numbers that desktops and
    servers started by hand take; a number in use makes the server exit at once, and another
    is tried. The server writes its number on the pipe once it accepts clients."""
    for _ in range(20):
        numéro = random.randrange(100, 30000)
        lecture, écriture = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", f":{numéro}", "-displayfd", str(écriture), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"],
            pass_fds=(écriture,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(écriture)
        prêt, _, _ = select.select([lecture], [], [], délai)
        lu = os.read(lecture, 64).decode().strip() if prêt else ""
        os.close(lecture)
        if lu == str(numéro):
            return xvfb, f":{numéro}"
        arrêter(xvfb)
    raise RuntimeError("Xvfb n'a pas démarré")
