#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What tests/cups-machine.sh notices, against the private scheduler of tests/cups.sh posing
as the machine's.

    tests/cups.sh tst_cups_machine.py <cups-machine.sh>

For each case: the queues put back as tests/cups.sh made them (PDF, the default), what the
case does before the check, "avant", what it does during the tests, "après"; which must
fail and name the change, or pass. A folder of the script's own stands for /etc/cups and
another for the home folder. Outside tests/cups.sh it is skipped: it never touches the
machine's own print server.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb import TIMEOUT, attendre, verifier, echecs  # noqa: E402

GARDE = sys.argv[1] if len(sys.argv) == 2 else sys.exit("usage: tst_cups_machine.py <cups-machine.sh>")
if os.environ.get("HELIX_CUPS") != "1" or not os.environ.get("CUPS_SERVER", "").startswith(
        os.environ.get("CUPS_SERVERROOT", "") + "/"):
    print("SKIP: à lancer par tests/cups.sh, qui démarre un serveur d'impression privé")
    sys.exit(77)
PRIVE = os.environ["CUPS_SERVER"]
DOSSIER = tempfile.mkdtemp(prefix="helix-cups-machine-")
ETC, MAISON = os.path.join(DOSSIER, "etc"), os.path.join(DOSSIER, "maison")


def cups(*commande):
    """A command of the private server's clients, which must succeed."""
    return subprocess.run(commande, capture_output=True, text=True, check=True, timeout=TIMEOUT).stdout


def travail_imprime():
    """A page sent to the default printer, and printed: the job is over before "après"."""
    fini_avant = cups("lpstat", "-W", "completed", "-o")
    cups("lp", os.path.abspath(__file__))
    attendre(lambda: cups("lpstat", "-o").strip() == "" and cups("lpstat", "-W", "completed", "-o") != fini_avant,
             "la fin du travail")


def ecrire_printers_conf(nom):
    """printers.conf as the scheduler writes it, long after the queue was made."""
    with open(os.path.join(ETC, "printers.conf"), "w") as f:
        f.write(f"NextPrinterId 3\n<Printer {nom}>\nDeviceURI file:///dev/null\nAccepting Yes\n</Printer>\n")


def remettre():
    """The queues as tests/cups.sh made them, and no printers.conf."""
    for nom in re.findall(r"^device for ([^:]+):", cups("lpstat", "-v"), re.M):
        if nom != "PDF":
            cups("lpadmin", "-x", nom)
    cups("cupsenable", "PDF")
    cups("cupsaccept", "PDF")
    cups("lpadmin", "-d", "PDF")
    if os.path.exists(os.path.join(ETC, "printers.conf")):
        os.unlink(os.path.join(ETC, "printers.conf"))


def rien():
    pass


def ajouter(nom):
    return lambda: cups("lpadmin", "-p", nom, "-E", "-v", "file:///dev/null")


# Case, the socket of the "machine's" scheduler, what is done before "avant" and during the
# tests, and what "après" must say when it fails (None: it must pass).
CAS = [
    ("rien de changé", PRIVE, rien, rien, None),
    ("un travail imprimé sur l'imprimante par défaut", PRIVE, rien, travail_imprime,
     r"new jobs on the machine's print server: PDF-\d+"),
    ("une imprimante arrêtée", PRIVE, rien, lambda: cups("cupsdisable", "PDF"), r"(?m)^\+printer PDF disabled$"),
    ("une imprimante ajoutée", PRIVE, rien, ajouter("AJOUTEE"), r"(?m)^\+printer AJOUTEE enabled$"),
    ("l'imprimante par défaut changée", PRIVE, ajouter("AUTRE"), lambda: cups("lpadmin", "-d", "AUTRE"),
     r"(?m)^\+system default destination: AUTRE$"),
    # The scheduler answers at once, and writes its printers.conf up to half a minute later.
    ("une imprimante ajoutée juste avant, écrite en retard", PRIVE, ajouter("AVANT"),
     lambda: ecrire_printers_conf("AVANT"), None),
    ("un travail imprimé juste avant", PRIVE, travail_imprime, rien, None),
    # The history forgets jobs as it fills or ages.
    ("un travail d'avant oublié", PRIVE, travail_imprime, lambda: cups("cancel", "-a", "-x", "PDF"), None),
    # No scheduler: the files are all there is, and nobody rewrites them.
    ("pas de serveur, rien de changé", os.path.join(ETC, "cups.sock"), rien, rien, None),
    ("pas de serveur, une imprimante écrite", os.path.join(ETC, "cups.sock"), rien,
     lambda: ecrire_printers_conf("ECRITE"), r"(?m)^\+<Printer ECRITE>$"),
]


def main():
    os.mkdir(ETC)
    os.mkdir(MAISON)
    try:
        cas()
    finally:
        shutil.rmtree(DOSSIER)
    if echecs:
        sys.exit(f"{len(echecs)} échec(s)")
    print("tst_cups_machine: tout est conforme")


def cas():
    env = dict(os.environ, HELIX_CUPS_MACHINE_SOCKET="", HELIX_CUPS_MACHINE_ETC=ETC, HOME=MAISON)
    instantane = os.path.join(MAISON, "instantane.txt")
    for nom, socket, avant, pendant, attendu in CAS:
        remettre()
        avant()
        env["HELIX_CUPS_MACHINE_SOCKET"] = socket
        a = subprocess.run(["bash", GARDE, "avant", instantane], env=env, capture_output=True, text=True,
                           timeout=TIMEOUT)
        verifier(a.returncode == 0, f"{nom} : « avant » a échoué ({a.returncode}) : {a.stdout}{a.stderr}")
        en_marche = "scheduler: running" in a.stdout
        verifier(en_marche == (socket == PRIVE), f"{nom} : « avant » a vu :\n{a.stdout}")
        pendant()
        p = subprocess.run(["bash", GARDE, "après", instantane], env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True, timeout=TIMEOUT)
        if attendu is None:
            verifier(p.returncode == 0 and "print server is as it was" in p.stdout,
                     f"{nom} : « après » aurait dû passer ({p.returncode}) :\n{p.stdout}")
        else:
            verifier(p.returncode == 1 and re.search(attendu, p.stdout),
                     f"{nom} : « après » aurait dû échouer ({p.returncode}) en disant {attendu!r} :\n{p.stdout}")
        print(f"{nom} : {'passe' if p.returncode == 0 else 'échoue'}", flush=True)


if __name__ == "__main__":
    main()
