#!/usr/bin/env python3
# Instructions from exec to the first frame put on the X server, for the game beside a minimal
# Qt window, at several scale factors: each program runs once per scale under valgrind's
# callgrind (all threads counted together) on an Xvfb of its own, with a fresh HOME and no
# window manager. Callgrind dumps its counts as the program enters the first X call that puts
# pixels into a window (xcb_shm_put_image, or xcb_put_image without shared memory); the first
# dump is the figure. Unlike wall-clock time, the count barely moves on a busy machine.
#
# Usage: bench/instructions.py [--scales 1,2,3] [--runs N] TESSEL MINIMAL_WINDOW
# Needs the Debian packages valgrind, xvfb, fontconfig and python3.

import argparse, os, re, shutil, signal, statistics, subprocess, sys, tempfile, time

from xserver import start_xvfb

for tool in ("valgrind", "Xvfb", "fc-cache"):
    if not shutil.which(tool):
        sys.exit(f"instructions.py: {tool} is missing (apt-get install valgrind xvfb fontconfig)")

parser = argparse.ArgumentParser(prog="instructions.py")
parser.add_argument("--scales", default="1,2,3", help="QT_SCALE_FACTOR values (1,2,3)")
parser.add_argument("-n", "--runs", type=int, default=1,
                    help="runs per program and scale; the median is kept (1)")
parser.add_argument("--timeout", type=float, default=120, help="seconds to wait for a frame (120)")
parser.add_argument("tessel")
parser.add_argument("minimal")
args = parser.parse_args()
scales = args.scales.split(",")

FIRST_FRAME = ["xcb_shm_put_image", "xcb_put_image"]



def private_fontconfig(directory):
    """The system's fontconfig setup with a cache of its own, built once here: a program that
    rewrites the shared cache (one under libfaketime fakes the times fontconfig checks) would
    make every later run rescan the fonts. The runs then all find the cache warm."""
    source = os.environ.get("FONTCONFIG_FILE", "/etc/fonts/fonts.conf")
    text = open(source).read()
    text = text.replace(">conf.d</include>", ">/etc/fonts/conf.d</include>")
    text = re.sub(r"<cachedir[^>]*>.*?</cachedir>", "", text, flags=re.S)
    text = text.replace("</fontconfig>", f"<cachedir>{directory}/cache</cachedir>\n</fontconfig>")
    path = os.path.join(directory, "fonts.conf")
    with open(path, "w") as file:
        file.write(text)
    subprocess.run(["fc-cache"], env=dict(os.environ, FONTCONFIG_FILE=path), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return path


def count_once(command, scale, work, fonts):
    """Instructions of one run up to its first frame, or None when no frame came."""
    server, display = start_xvfb("instructions.py")
    home = tempfile.mkdtemp(dir=work, prefix="home-")
    out = os.path.join(home, "callgrind.out")
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "DISPLAY": display,
           "QT_QPA_PLATFORM": "xcb", "QT_SCALE_FACTOR": scale, "LANG": "C.UTF-8",
           "FONTCONFIG_FILE": fonts, "XDG_RUNTIME_DIR": home}
    program = None
    try:
        program = subprocess.Popen(
            ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] +
            [f"--dump-before={name}" for name in FIRST_FRAME] + [os.path.abspath(command)],
            env=env, cwd=home, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        # The first dump is complete once its closing "totals:" line is there.
        first = out + ".1"
        began = time.monotonic()
        while time.monotonic() - began < args.timeout and program.poll() is None:
            if os.path.exists(first):
                for line in open(first):
                    if line.startswith("totals:"):
                        return int(line.split()[1])
            time.sleep(0.05)
        return None
    finally:
        if program is not None and program.poll() is None:
            os.killpg(program.pid, signal.SIGKILL)
            program.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(home, ignore_errors=True)


with tempfile.TemporaryDirectory(prefix="tessel-instructions-") as work:
    fonts = private_fontconfig(work)
    figures = {}
    for scale in scales:
        for label, command in (("tessel", args.tessel), ("minimal", args.minimal)):
            counts = [count_once(command, scale, work, fonts) for _ in range(args.runs)]
            if None in counts:
                sys.exit(f"instructions.py: {label} at scale {scale} put no frame on the screen")
            figures[label, scale] = statistics.median(counts)

print(f"{'scale':>6}{'tessel':>16}{'minimal':>16}{'ratio':>9}")
for scale in scales:
    game, minimal = figures["tessel", scale], figures["minimal", scale]
    print(f"{scale:>6}{game / 1e6:>14.1f} M{minimal / 1e6:>14.1f} M{game / minimal:>8.3f}x")
print("Instructions from exec to the first frame put on the X server (callgrind, all threads).")
