#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A print server's faults on demand: a proxy in front of a CUPS socket.

    mandataire.py <socket of the server> <local socket to make> <rule>...

It listens on a free port of 127.0.0.1 and on the local socket it is given, prints the port on
the first line of its output, then serves until it is ended. Each IPP operation seen is written
to standard error (the request line, for a request that is not IPP). A Host: that names
another host than the loopback is passed on as "localhost", the only name that the server
takes from a local client. An operation is given in hex (0x0006: Send-Document; 0: every
one). Rules:

    passe                   nothing but passing on
    tenir:OP                the server's answers on that connection, from the request of OP
                            on, are kept back but for the interim "100 Continue"
    filet:OP:RATE           every answer trickles at RATE bytes a second from the request of
                            OP on, on that connection and on every later one
    fermer:OP               the request of OP reaches the server whole; as its answer comes,
                            the connection to the program is closed without it
    couper:OP               the request of OP is cut after its first bytes: the server gets
                            no more of it, the program sends it whole, then both connections
                            close
    repondre:OP:STATUS      the request of OP is answered with STATUS: an IPP status (0x0507)
                            or an HTTP one (http400). A success status (below 0x0100) is put
                            in the server's own answer to the request; otherwise the server
                            never sees the request
    http404                 every request is answered with HTTP 404, the server never asked
"""
import os
import re
import socket
import sys
import threading
import time

CONTINUE = b"HTTP/1.1 100 Continue\r\n\r\n"
HOTE = re.compile(rb"(host:[ \t]*)(\[[^]]*\]|[^:]*)(:[0-9]+)?[ \t]*", re.IGNORECASE)


def pour_le_serveur(tete):
    """`tete` with its Host: naming the loopback. The server takes no other name from a local
    client (it answers HTTP 400), and libcups names the host as it was told to, a name of the
    test's own included, that resolves to 127.0.0.1."""
    def local(ligne):
        m = HOTE.fullmatch(ligne)
        if not m or m.group(2).lower() in (b"localhost", b"127.0.0.1", b"[::1]"):
            return ligne
        return m.group(1) + b"localhost" + (m.group(3) or b"")

    return b"\r\n".join(local(l) for l in tete.split(b"\r\n"))


class Regles:
    def __init__(self, textes):
        self.tenir, self.fermer, self.couper = set(), set(), set()
        self.filets, self.reponses = {}, {}
        self.filet = None  # the rate once a trickle has started
        self.tout404 = False
        for t in textes:
            champs = t.split(":")
            if champs[0] == "passe":
                continue
            if champs[0] == "http404":
                self.tout404 = True
                continue
            op = int(champs[1], 16)
            if champs[0] == "tenir":
                self.tenir.add(op)
            elif champs[0] == "fermer":
                self.fermer.add(op)
            elif champs[0] == "couper":
                self.couper.add(op)
            elif champs[0] == "filet":
                self.filets[op] = int(champs[2])
                if op == 0:
                    self.filet = int(champs[2])
            elif champs[0] == "repondre":
                self.reponses[op] = champs[2]
            else:
                raise SystemExit("mandataire.py: unknown rule " + t)


class Connexion:
    """What one connection of the program has asked for so far."""

    def __init__(self):
        self.tenue = False
        self.fermer = False
        self.statut = None  # the IPP status to put in the next answer
        self.verrou = threading.Lock()


def reponse_ipp(debut, statut):
    """An IPP answer with `statut`, to the request that begins with `debut`."""
    corps = b"\x02\x00" + statut.to_bytes(2, "big") + debut[4:8]
    corps += b"\x01"
    corps += b"\x47" + (18).to_bytes(2, "big") + b"attributes-charset" + (5).to_bytes(2, "big") + b"utf-8"
    corps += b"\x48" + (27).to_bytes(2, "big") + b"attributes-natural-language" + (2).to_bytes(2, "big") + b"en"
    corps += b"\x03"
    return (b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: %d\r\n\r\n" % len(corps)) + corps


def requetes(client, amont, regles, cnx):
    """Reads the program's requests and passes them on, each as its rules say."""
    tampon = bytearray()

    def recevoir():
        d = client.recv(65536)
        if not d:
            raise EOFError
        tampon.extend(d)

    def lire(n):
        while len(tampon) < n:
            recevoir()
        morceau = bytes(tampon[:n])
        del tampon[:n]
        return morceau

    def ligne():
        while b"\r\n" not in tampon:
            recevoir()
        return lire(tampon.index(b"\r\n") + 2)

    try:
        while True:
            tete = b""
            while not tete.endswith(b"\r\n\r\n"):
                tete += ligne()
            champs = {}
            for l in tete.decode("latin-1").split("\r\n")[1:]:
                if ":" in l:
                    k, v = l.split(":", 1)
                    champs[k.strip().lower()] = v.strip()
            if regles.tout404:
                client.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
            elif champs.get("expect", "").lower() == "100-continue":
                # The request goes on only once its operation is known: the program is told
                # to send its body now, and the server is not asked.
                client.sendall(CONTINUE)
                tete = b"".join(l for l in tete.splitlines(True) if not l.lower().startswith(b"expect:"))
            morcele = champs.get("transfer-encoding", "").lower() == "chunked"
            # The start of the body, up to the operation and the request id.
            debut = b""
            entame = b""
            termine = False
            if morcele:
                while len(debut) < 8 and not termine:
                    taille = ligne()
                    n = int(taille.split(b";")[0], 16)
                    donnees = lire(n + 2)
                    debut += donnees[:n]
                    entame += taille + donnees
                    termine = n == 0
                reste = None
            else:
                reste = int(champs.get("content-length", "0"))
                entame = lire(min(reste, 8))
                debut = entame
                reste -= len(entame)
            op = int.from_bytes(debut[2:4], "big") if len(debut) >= 4 else -1
            if op >= 0:
                print("0x%04x" % op, file=sys.stderr, flush=True)
            else:
                print(tete.split(b"\r\n")[0].decode("latin-1"), file=sys.stderr, flush=True)
            if op in regles.tenir:
                cnx.tenue = True
            if op in regles.filets:
                regles.filet = regles.filets[op]
            reponse = regles.reponses.get(op)
            direct = reponse is not None and (reponse.startswith("http") or int(reponse, 16) >= 0x100)
            passe = not regles.tout404 and not direct
            if reponse is not None and not direct:
                cnx.statut = int(reponse, 16)
            if op in regles.fermer:
                cnx.fermer = True
            coupe = op in regles.couper
            if passe:
                amont.sendall(pour_le_serveur(tete) + entame)

            # The rest of the body: passed on, or read and dropped.
            def suite(donnees):
                if passe and not coupe:
                    amont.sendall(donnees)

            if morcele:
                while not termine:
                    taille = ligne()
                    n = int(taille.split(b";")[0], 16)
                    suite(taille + lire(n + 2))
                    termine = n == 0
            else:
                while reste > 0:
                    morceau = lire(min(reste, 65536))
                    suite(morceau)
                    reste -= len(morceau)
            if coupe:
                break
            if direct:
                if reponse.startswith("http"):
                    code = int(reponse[4:])
                    client.sendall(b"HTTP/1.1 %d Refus\r\nContent-Length: 0\r\n\r\n" % code)
                else:
                    client.sendall(reponse_ipp(debut, int(reponse, 16)))
    except (EOFError, OSError, ValueError):
        pass
    finally:
        for s in (client, amont):
            if s is not None:
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass


def reponses(client, amont, regles, cnx):
    """Passes the server's answers back: whole, held, trickled, rewritten or cut."""
    tampon = b""
    try:
        while True:
            d = amont.recv(65536)
            if not d:
                break
            tampon += d
            # The interim answers always go through.
            while tampon.startswith(CONTINUE):
                client.sendall(CONTINUE)
                tampon = tampon[len(CONTINUE):]
            if not tampon or CONTINUE.startswith(tampon):
                continue
            if cnx.tenue:
                tampon = b""
                continue
            if cnx.fermer:
                break
            if cnx.statut is not None:
                # The status is the third and fourth bytes of the body.
                fin = tampon.find(b"\r\n\r\n")
                if fin < 0:
                    continue
                corps = fin + 4
                if b"chunked" in tampon[:fin].lower():
                    saut = tampon.find(b"\r\n", corps)
                    if saut < 0:
                        continue
                    corps = saut + 2
                if len(tampon) < corps + 4:
                    continue
                tampon = tampon[:corps + 2] + cnx.statut.to_bytes(2, "big") + tampon[corps + 4:]
                cnx.statut = None
            if regles.filet:
                pas = max(1, regles.filet // 20)
                for i in range(0, len(tampon), pas):
                    client.sendall(tampon[i:i + pas])
                    time.sleep(len(tampon[i:i + pas]) / regles.filet)
            else:
                client.sendall(tampon)
            tampon = b""
    except OSError:
        pass
    finally:
        try:
            client.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def servir(ecoute, serveur, regles):
    while True:
        client, _ = ecoute.accept()
        amont = None
        if not regles.tout404:
            amont = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            amont.connect(serveur)
        cnx = Connexion()
        threading.Thread(target=requetes, args=(client, amont, regles, cnx), daemon=True).start()
        if amont is not None:
            threading.Thread(target=reponses, args=(client, amont, regles, cnx), daemon=True).start()


def main():
    serveur, local = sys.argv[1], sys.argv[2]
    regles = Regles(sys.argv[3:])
    tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    tcp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    tcp.bind(("127.0.0.1", 0))
    tcp.listen(16)
    if os.path.exists(local):
        os.unlink(local)
    unix = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    unix.bind(local)
    unix.listen(16)
    threading.Thread(target=servir, args=(unix, serveur, regles), daemon=True).start()
    print(tcp.getsockname()[1], flush=True)
    servir(tcp, serveur, regles)


if __name__ == "__main__":
    main()
