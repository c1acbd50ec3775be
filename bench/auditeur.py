#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's ears, for the benchmark of Calcul under a screen reader: listens on
AT-SPI for text and name changes, as a reader does, and counts what it hears.

Run on the session bus that the benchmarked program uses. Writes "prêt" once its listener
is registered. The benchmark marks each calculation by writing "banc [" before it and
"banc ]" after it into a box of its own: the events heard in between are the calculation's.
When it writes "banc fin <calculations> <results changed>", this writes "annonces <events>
calculs <n> changés <m>". On SIGTERM, writes "entendus <every event heard>" and ends.
"""
import signal
import sys

import pyatspi
from gi.repository import GLib

entendus = 0
dans_un_calcul = False
annonces = 0


def entendre(evenement):
    global entendus, dans_un_calcul, annonces
    entendus += 1
    texte = evenement.any_data if evenement.type.startswith("object:text-changed") else None
    if isinstance(texte, str) and texte.startswith("banc "):
        # The old mark goes out of the box, the new one comes in.
        if not evenement.type.startswith("object:text-changed:insert"):
            return
        if texte == "banc [":
            dans_un_calcul = True
        elif texte == "banc ]":
            dans_un_calcul = False
        elif texte.startswith("banc fin "):
            calculs, changes = texte.split()[2:4]
            print(f"annonces {annonces} calculs {calculs} changés {changes}", flush=True)
            annonces = 0
    elif dans_un_calcul:
        annonces += 1


def finir():
    pyatspi.Registry.stop()
    return GLib.SOURCE_REMOVE


pyatspi.Registry.registerEventListener(entendre, "object:text-changed", "object:property-change:accessible-name")
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, finir)
print("prêt", flush=True)
pyatspi.Registry.start()
print(f"entendus {entendus}", flush=True)
sys.exit(0)
