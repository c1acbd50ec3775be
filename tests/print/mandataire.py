#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A print server's faults on demand: a TCP proxy on 127.0.0.1 in front of a CUPS socket.

    mandataire.py <socket of the server> passe
    mandataire.py <socket of the server> tenir <operation>
    mandataire.py <socket of the server> filet <operation> <bytes per second>
    mandataire.py <socket of the server> http404

It prints its port on the first line of its output, then serves until it is ended. "tenir"
stops the server's answers on a connection from the request of that IPP operation (hex, as
0x0006) on, but for the interim "100 Continue"; "filet" trickles every answer from that
request on, on that connection and on every later one (operation 0: from the start);
"http404" answers every request with HTTP 404 without asking the server. Each IPP operation
seen is written to standard error.
"""
import socket
import sys
import threading
import time

CONTINUE = b"HTTP/1.1 100 Continue\r\n\r\n"


class Etat:
    def __init__(self, mode, operation, debit):
        self.mode = mode
        self.operation = operation
        self.debit = debit
        self.filet = mode == "filet" and operation == 0


def requetes(client, amont, etat, tenu):
    """Reads the client's requests, passes them on, and notes each one's IPP operation."""
    tampon = bytearray()

    def lire(n):
        while len(tampon) < n:
            d = client.recv(65536)
            if not d:
                raise EOFError
            tampon.extend(d)
        morceau = bytes(tampon[:n])
        del tampon[:n]
        return morceau

    def ligne():
        while b"\r\n" not in tampon:
            d = client.recv(65536)
            if not d:
                raise EOFError
            tampon.extend(d)
        i = tampon.index(b"\r\n") + 2
        morceau = bytes(tampon[:i])
        del tampon[:i]
        return morceau

    def envoyer(donnees):
        if amont is not None:
            amont.sendall(donnees)

    def operation(debut):
        if len(debut) < 4:
            return
        op = int.from_bytes(debut[2:4], "big")
        print("0x%04x" % op, file=sys.stderr, flush=True)
        if op == etat.operation:
            if etat.mode == "tenir":
                tenu.set()
            elif etat.mode == "filet":
                etat.filet = True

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
            if etat.mode == "http404":
                client.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
            envoyer(tete)
            if champs.get("transfer-encoding", "").lower() == "chunked":
                debut = b""
                while True:
                    taille = ligne()
                    n = int(taille.split(b";")[0], 16)
                    donnees = lire(n + 2)
                    if len(debut) < 4:
                        debut += donnees[:n]
                        if len(debut) >= 4:
                            operation(debut)
                    envoyer(taille + donnees)
                    if n == 0:
                        break
            else:
                n = int(champs.get("content-length", "0"))
                if n >= 4:
                    debut = lire(4)
                    operation(debut)
                    envoyer(debut)
                    n -= 4
                while n > 0:
                    morceau = lire(min(n, 65536))
                    envoyer(morceau)
                    n -= len(morceau)
    except (EOFError, OSError, ValueError):
        pass
    finally:
        for s in (client, amont):
            if s is not None:
                try:
                    s.shutdown(socket.SHUT_WR if s is amont else socket.SHUT_RDWR)
                except OSError:
                    pass


def reponses(client, amont, etat, tenu):
    """Passes the server's answers back: whole, held, or trickled."""
    try:
        while True:
            d = amont.recv(65536)
            if not d:
                break
            if tenu.is_set():
                while d.startswith(CONTINUE):
                    client.sendall(CONTINUE)
                    d = d[len(CONTINUE):]
                continue
            if etat.filet:
                pas = max(1, etat.debit // 20)
                for i in range(0, len(d), pas):
                    client.sendall(d[i:i + pas])
                    time.sleep(len(d[i:i + pas]) / etat.debit)
            else:
                client.sendall(d)
    except OSError:
        pass
    finally:
        try:
            client.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def main():
    serveur, mode = sys.argv[1], sys.argv[2]
    operation = int(sys.argv[3], 16) if len(sys.argv) > 3 else -1
    debit = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    etat = Etat(mode, operation, debit)
    ecoute = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    ecoute.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    ecoute.bind(("127.0.0.1", 0))
    ecoute.listen(16)
    print(ecoute.getsockname()[1], flush=True)
    while True:
        client, _ = ecoute.accept()
        amont = None
        if mode != "http404":
            amont = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            amont.connect(serveur)
        tenu = threading.Event()
        threading.Thread(target=requetes, args=(client, amont, etat, tenu), daemon=True).start()
        if amont is not None:
            threading.Thread(target=reponses, args=(client, amont, etat, tenu), daemon=True).start()


if __name__ == "__main__":
    main()
