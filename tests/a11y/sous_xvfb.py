#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one test program in a real X server with the accessibility bus up, as on a desktop
with a screen reader, and exits with its code.

Run inside a private D-Bus session:  dbus-run-session -- sous_xvfb.py <test> [arguments]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb import bus_de_session, demarrer, derouler, environnement, verifier_appel, verifier_fin  # noqa: E402


def main():
    verifier_appel("<test> [arguments]", arguments=(1, None), session=True)

    def corps(ecran, execution, processus):
        # Qt turns its accessibility on once the accessibility bus is there: start it, on
        # this display, as a screen reader starting with the session would.
        bus_de_session({"DISPLAY": ecran}, accessibilite=True)
        env = environnement(ecran, execution, locale=None, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        verifier_fin(demarrer(sys.argv[1:], env, processus), os.path.basename(sys.argv[1]), delai=600)

    derouler(os.path.basename(sys.argv[1]), corps)


if __name__ == "__main__":
    main()
