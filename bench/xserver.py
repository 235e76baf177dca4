# A private X server for the benchmark scripts beside this file.
import os, select, subprocess, sys


def start_xvfb(who):
    """A fresh X server on a free display; -displayfd tells which one it took. Returns the
    server's process and its display name; ends the program, named WHO, if it does not start."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=[write_end],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        if not select.select([read_end], [], [], 10)[0] or not (chunk := os.read(read_end, 16)):
            server.kill()
            sys.exit(f"{who}: Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()
