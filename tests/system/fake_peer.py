#!/usr/bin/env python3
"""Broken servers and connections for the game to start against: a compositor or an X server
that hangs up, one that never answers, a proxy that cuts a real one off after some bytes, and
a connection handed over that is none.

  fake_peer.py close PATH              accepts on the Unix socket PATH and hangs up at once
  fake_peer.py silent PATH             accepts and never answers
  fake_peer.py cut PATH TARGET N up|down
                                       passes connections on to the socket TARGET, file
                                       descriptors and all, and cuts each once N bytes have
                                       gone up (client to server) or down
  fake_peer.py socketpair COMMAND...   runs COMMAND with WAYLAND_SOCKET naming one end of a
                                       socket pair whose other end is closed
  fake_peer.py cookie FILE             writes an X authority file with a random cookie, for an
                                       X server that refuses clients without it

A server's socket appears at PATH only once it accepts (bound and renamed into place).
"""
import array
import os
import selectors
import socket
import sys


def listening(path):
    temporary = f"{path}.{os.getpid()}"
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(temporary)
    server.listen(16)
    os.rename(temporary, path)
    return server


def receive(sock):
    """Bytes and file descriptors, as Wayland passes them."""
    fds = array.array("i")
    data, ancillary, _, _ = sock.recvmsg(65536, socket.CMSG_SPACE(64 * fds.itemsize))
    for level, kind, payload in ancillary:
        if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
            fds.frombytes(payload[: len(payload) - len(payload) % fds.itemsize])
    return data, list(fds)


def cut(path, target, limit, direction):
    server = listening(path)
    selector = selectors.DefaultSelector()
    selector.register(server, selectors.EVENT_READ)
    peers, passed = {}, {}
    while True:
        for key, _ in selector.select():
            sock = key.fileobj
            if sock is server:
                client, _ = server.accept()
                upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                upstream.connect(target)
                peers[client], peers[upstream] = upstream, client
                passed[client], passed[upstream] = 0, 0
                selector.register(client, selectors.EVENT_READ, "up")
                selector.register(upstream, selectors.EVENT_READ, "down")
                continue
            if sock not in peers:
                continue
            other = peers[sock]
            try:
                data, fds = receive(sock)
            except OSError:
                data, fds = b"", []
            counted = key.data == direction
            if counted:
                data = data[: max(0, limit - passed[sock])]
                passed[sock] += len(data)
            if data:
                ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
                try:
                    other.sendmsg([data], ancillary)
                except OSError:
                    data = b""
            for fd in fds:
                os.close(fd)
            if not data or (counted and passed[sock] >= limit):
                for end in (sock, other):
                    selector.unregister(end)
                    peers.pop(end)
                    end.close()


def main():
    mode = sys.argv[1]
    if mode == "close":
        server = listening(sys.argv[2])
        while True:
            server.accept()[0].close()
    elif mode == "silent":
        server = listening(sys.argv[2])
        kept = []
        while True:
            kept.append(server.accept()[0])
    elif mode == "cut":
        cut(sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5])
    elif mode == "socketpair":
        ours, theirs = socket.socketpair()
        ours.close()
        os.set_inheritable(theirs.fileno(), True)
        os.environ["WAYLAND_SOCKET"] = str(theirs.fileno())
        os.execvp(sys.argv[2], sys.argv[2:])
    elif mode == "cookie":
        def counted(field):
            return len(field).to_bytes(2, "big") + field
        # Any address and display (FamilyWild), as xauth would write it.
        entry = (0xFFFF).to_bytes(2, "big") + counted(b"") + counted(b"")
        entry += counted(b"MIT-MAGIC-COOKIE-1") + counted(os.urandom(16))
        with open(sys.argv[2], "wb") as file:
            file.write(entry)
    else:
        sys.exit(f"fake_peer.py: no mode {mode!r}")


main()
