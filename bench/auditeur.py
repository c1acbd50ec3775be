#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's ears, for the benchmark of Calcul under a screen reader: listens on
AT-SPI for text and name changes, as a reader does, and counts what it hears.

Run on the session bus that the benchmarked program uses. Writes "prêt" once its listener
is registered; on SIGTERM, writes "entendus <n>" and ends.
"""
import signal
import sys

import pyatspi
from gi.repository import GLib

entendus = 0


def entendre(_):
    global entendus
    entendus += 1


def finir():
    pyatspi.Registry.stop()
    return GLib.SOURCE_REMOVE


pyatspi.Registry.registerEventListener(entendre, "object:text-changed", "object:property-change:accessible-name")
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, finir)
print("prêt", flush=True)
pyatspi.Registry.start()
print(f"entendus {entendus}", flush=True)
sys.exit(0)
