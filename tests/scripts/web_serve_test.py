#!/usr/bin/env python3
"""tools/web/serve.py on a fixture page: WebAssembly goes out as application/wasm, a file's
brotli or gzip form in its place to a client that accepts that encoding (and not one it refuses
with q=0), with its Content-Encoding and Vary, the folder's index page included; the file as it
is to any other, and where it has no forms. The address it prints is where it serves.

Usage: web_serve_test.py SERVE_PY
"""
import gzip
import http.client
import os
import select
import subprocess
import sys
import tempfile
import time

DEADLINE = 10  # seconds for the server to say where it is

failed = False


def fail(message):
    global failed
    failed = True
    print("FAILED ", message)


def main():
    serve = sys.argv[1]
    with tempfile.TemporaryDirectory() as page:
        files = {
            "game.wasm": b"\0asm" + bytes(range(256)) * 40,
            "game.js": b"let game = 1;\n" * 300,
            "plain.js": b"let plain = 2;\n" * 300,  # no forms beside it
            "index.html": b"<!doctype html><title>page</title>\n",
        }
        for name, data in files.items():
            with open(os.path.join(page, name), "wb") as file:
                file.write(data)
        # Marked forms: what was sent shows which was taken.
        for name in ("game.wasm", "game.js", "index.html"):
            with open(os.path.join(page, name + ".gz"), "wb") as file:
                file.write(gzip.compress(files[name]))
            with open(os.path.join(page, name + ".br"), "wb") as file:
                file.write(b"brotli form of " + name.encode())
        server = subprocess.Popen([sys.executable, serve, page, "0"], stdout=subprocess.PIPE)
        try:
            check(server, page)
        finally:
            server.terminate()
            server.wait(DEADLINE)
    sys.exit(1 if failed else 0)


def check(server, page):
    ready, _, _ = select.select([server.stdout], [], [], DEADLINE)
    line = server.stdout.readline().decode() if ready else ""
    if "http://127.0.0.1:" not in line:
        fail(f"it did not say where it serves within {DEADLINE} s: {line!r}")
        return
    port = int(line.rsplit(":", 1)[1].strip().rstrip("/"))
    print("ok      it says where it serves:", line.strip())

    def form(name, suffix):
        with open(os.path.join(page, name + suffix), "rb") as file:
            return file.read()

    cases = [
        # path, Accept-Encoding, wanted type, wanted encoding, wanted body
        ("/game.wasm", "gzip, deflate, br", "application/wasm", "br", form("game.wasm", ".br")),
        ("/game.wasm", "gzip", "application/wasm", "gzip", form("game.wasm", ".gz")),
        ("/game.wasm", None, "application/wasm", None, form("game.wasm", "")),
        ("/game.wasm", "br;q=0, gzip", "application/wasm", "gzip", form("game.wasm", ".gz")),
        ("/game.wasm", "identity", "application/wasm", None, form("game.wasm", "")),
        ("/game.js", "BR", "text/javascript", "br", form("game.js", ".br")),
        ("/plain.js", "gzip, br", "text/javascript", None, form("plain.js", "")),
        ("/", "gzip, br", "text/html", "br", form("index.html", ".br")),
        ("/index.html?v=2", "gzip", "text/html", "gzip", form("index.html", ".gz")),
    ]
    for path, accepts, wanted_type, wanted_encoding, wanted_body in cases:
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=DEADLINE)
        headers = {"Accept-Encoding": accepts} if accepts is not None else {}
        connection.request("GET", path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        got = (response.status, response.getheader("Content-Type", "").split(";")[0],
               response.getheader("Content-Encoding"))
        case = f"{path} with Accept-Encoding {accepts!r}"
        if got != (200, wanted_type, wanted_encoding):
            fail(f"{case}: status, type, encoding {got}, wanted {(200, wanted_type, wanted_encoding)}")
        elif body != wanted_body:
            fail(f"{case}: not the wanted file's bytes ({len(body)} bytes)")
        elif wanted_encoding and "Accept-Encoding" not in (response.getheader("Vary") or ""):
            fail(f"{case}: a compressed form without Vary: Accept-Encoding, which caches need")
        elif response.getheader("Content-Length") != str(len(body)):
            fail(f"{case}: Content-Length {response.getheader('Content-Length')}, sent {len(body)}")
        else:
            print(f"ok      {case}: {wanted_type}, encoding {wanted_encoding}")


if __name__ == "__main__":
    main()
