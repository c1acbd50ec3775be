#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A name server that answers one name lookup, then none: a lookup that libcups waits on.

    resolveur.py [--aucune]

It listens on 127.0.0.1, port 53 (in a network namespace of the test's own), prints "prêt"
on its first line, then serves until it is ended. Every name is 127.0.0.1, with no IPv6
address, for the queries of the first socket that asks; the queries of any later socket,
that is of any later lookup, are never answered; with --aucune, no query is.
"""
import socket
import struct
import sys


def reponse(requete):
    """The answer to `requete`: an A record of 127.0.0.1 to a query for an A record, else none."""
    fin = 12
    while requete[fin]:
        fin += 1 + requete[fin]
    fin += 1
    sorte, = struct.unpack(">H", requete[fin:fin + 2])
    question = requete[12:fin + 4]
    a = sorte == 1
    tete = requete[:2] + struct.pack(">HHHHH", 0x8180, 1, int(a), 0, 0)
    enregistrement = struct.pack(">HHHIH", 0xC00C, 1, 1, 60, 4) + socket.inet_aton("127.0.0.1") if a else b""
    return tete + question + enregistrement


def main():
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    aucune = sys.argv[1:] == ["--aucune"]
    s.bind(("127.0.0.1", 53))
    print("prêt", flush=True)
    premier = None
    while True:
        requete, client = s.recvfrom(4096)
        premier = premier or client
        print("%s:%d" % client, file=sys.stderr, flush=True)
        if client == premier and not aucune and len(requete) > 12:
            s.sendto(reponse(requete), client)


if __name__ == "__main__":
    main()
