#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one test program in a real X server with the accessibility bus up, as on a desktop
with a screen reader, and exits with its code.

Run inside a private D-Bus session:  dbus-run-session -- sous_xvfb.py <test> [arguments]
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb import TIMEOUT, derouler, verifier  # noqa: E402


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: sous_xvfb.py <test> [arguments]")
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit("à lancer dans dbus-run-session")

    def corps(ecran, execution, processus):
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        # Qt turns its accessibility on once the accessibility bus is there: start it, on
        # this display, as a screen reader starting with the session would.
        bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "UpdateActivationEnvironment", GLib.Variant("(a{ss})", ({"DISPLAY": ecran},)),
                      None, Gio.DBusCallFlags.NONE, TIMEOUT * 1000)
        bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "StartServiceByName", GLib.Variant("(su)", ("org.a11y.Bus", 0)),
                      None, Gio.DBusCallFlags.NONE, TIMEOUT * 1000)
        env = dict(os.environ, DISPLAY=ecran, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=execution,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        test = subprocess.Popen(sys.argv[1:], env=env)
        processus.append(test)
        code = test.wait(600)
        verifier(code == 0, f"{os.path.basename(sys.argv[1])} s'est terminé avec le code {code}")

    derouler(os.path.basename(sys.argv[1]), corps)


if __name__ == "__main__":
    main()
