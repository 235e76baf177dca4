#!/usr/bin/env python3
# Start-up, memory and idle CPU of the game beside the minimal Qt window, measured as a user
# would see them: each program is started N times under a fresh Xvfb, alternately, and for
# each run the script records when its window is mapped (xev), when its content is first
# painted and when it stops changing (screenshots of the window), its peak memory (VmHWM in
# /proc) and the CPU it uses while left alone afterwards (utime + stime in /proc). Prints the
# medians and their ratios.
#
# Usage: bench/startup.py [-n RUNS] [--idle SECONDS] [--minimal-title REGEX] TESSEL MINIMAL_WINDOW
# Needs the Debian packages xvfb, x11-utils (xev), xdotool, libx11-6 and python3.

import argparse, ctypes, hashlib, os, re, select, shutil, signal, statistics, subprocess, sys, time

from xserver import start_xvfb

for tool in ("Xvfb", "xev", "xdotool"):
    if not shutil.which(tool):
        sys.exit(f"startup.py: {tool} is missing (apt-get install xvfb x11-utils xdotool)")

parser = argparse.ArgumentParser(prog="startup.py")
parser.add_argument("-n", "--runs", type=int, default=9, help="measured runs per program (9)")
parser.add_argument("--idle", type=float, default=2.0, help="seconds of idle CPU measurement (2)")
parser.add_argument("--settle", type=float, default=0.5,
                    help="seconds without a pixel change that end start-up (0.5)")
parser.add_argument("--minimal-title", default="^Tessel minimal window$",
                    help="the second program's window title, a regular expression (that of "
                         "this folder's minimal window); the game's for an earlier build")
parser.add_argument("tessel")
parser.add_argument("minimal")
args = parser.parse_args()

PROGRAMS = [("tessel", "^Двухслойные пятнашки$", args.tessel),
            ("minimal", args.minimal_title, args.minimal)]
TICK_MS = 1000 / os.sysconf("SC_CLK_TCK")



def cpu_ms(pid):
    # utime and stime of the whole process, all threads, in clock ticks.
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * TICK_MS


def peak_rss_mib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024
    return float("nan")


def wait_for_map(events, pattern, env, began, game):
    """The first top-level window mapped whose name matches, and when: read from xev, which
    reports each MapNotify as it happens instead of being polled for."""
    text, seen = b"", set()
    while time.monotonic() - began < 30 and game.poll() is None:
        if not select.select([events.stdout], [], [], 0.1)[0]:
            continue
        text += os.read(events.stdout.fileno(), 65536)
        now = time.monotonic()
        for match in re.finditer(rb"MapNotify event.*\n.*?window (0x[0-9a-f]+),", text):
            window = str(int(match.group(1), 16))
            if window in seen:
                continue
            seen.add(window)
            name = subprocess.run(["xdotool", "getwindowname", window], env=env,
                                  capture_output=True, text=True).stdout.strip()
            if re.search(pattern, name):
                return window, now - began
    return None, None


class Screen:
    """Screenshots of one window through a connection of our own to the X server (Debian's
    libX11 through ctypes): a capture costs well under a millisecond, where a new import
    process would take some 20 ms to start."""

    class XImage(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                    ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                    ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]

    def __init__(self, display, window):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XGetImage.restype = ctypes.POINTER(self.XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
            [ctypes.c_void_p] * 7
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window that goes away between two captures is an error to ignore, not a reason
        # for Xlib to end the script.
        self.ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda display, error: 0)
        self.x11.XSetErrorHandler(self.ignore)
        self.connection = self.x11.XOpenDisplay(display.encode())
        self.window = window
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        self.width, self.height = ctypes.c_uint(), ctypes.c_uint()
        border, depth = ctypes.c_uint(), ctypes.c_uint()
        self.x11.XGetGeometry(self.connection, window, *map(ctypes.byref, (
            root, x, y, self.width, self.height, border, depth)))

    def capture(self):
        image = self.x11.XGetImage(self.connection, self.window, 0, 0, self.width, self.height,
                                   ctypes.c_ulong(-1).value, 2)  # all planes, ZPixmap
        if not image:
            return b""
        pixels = ctypes.string_at(image.contents.data,
                                  image.contents.bytes_per_line * image.contents.height)
        self.x11.XFree(image.contents.data)
        self.x11.XFree(image)
        return pixels

    def close(self):
        self.x11.XCloseDisplay(self.connection)


def watch_frames(display, window, began):
    """Captures of the window every couple of milliseconds until the picture has stood still
    for --settle seconds. A capture is dated at its middle, a change halfway between the
    capture that first shows it and the one before. Returns the first paint (the first
    capture that is not one flat colour), the settled frame and the capture spacing."""
    screen = Screen(display, int(window))
    painted = settled = last = None
    gaps = []
    try:
        while time.monotonic() - began < 30:
            start = time.monotonic()
            pixels = screen.capture()
            now = (start + time.monotonic()) / 2 - began
            digest = hashlib.sha1(pixels).digest()
            flat = not pixels or pixels == pixels[:4] * (len(pixels) // 4)
            if last is None or digest != last[1]:
                dated = (last[0] + now) / 2 if last else now
                if not flat and painted is None:
                    painted = dated
                settled = None if flat else dated
            if last:
                gaps.append(now - last[0])
            last = (now, digest)
            if settled is not None and now - settled >= args.settle:
                break
            time.sleep(0.002)
    finally:
        screen.close()
    return painted, settled, statistics.median(gaps) if gaps else float("nan")


def run_once(pattern, command):
    server, display = start_xvfb("startup.py")
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    events = subprocess.Popen(["xev", "-root", "-event", "substructure"], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    game = None
    try:
        time.sleep(0.3)  # time for xev to select its events before the program starts
        began = time.monotonic()
        game = subprocess.Popen([command], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        window, mapped = wait_for_map(events, pattern, env, began, game)
        if window is None:
            return None
        painted, settled, gap = watch_frames(display, window, began)
        if settled is None:
            return None
        startup_cpu = cpu_ms(game.pid)

        # Left alone: memory once start-up is long over, and the CPU of a couple of seconds.
        time.sleep(1.0)
        before = cpu_ms(game.pid)
        time.sleep(args.idle)
        idle = cpu_ms(game.pid) - before
        return {"mapped": mapped * 1000, "painted": painted * 1000, "settled": settled * 1000,
                "cpu": startup_cpu, "hwm": peak_rss_mib(game.pid), "idle": idle,
                "gap": gap * 1000}
    finally:
        if game is not None and game.poll() is None:
            os.killpg(game.pid, signal.SIGTERM)
            try:
                game.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(game.pid, signal.SIGKILL)
                game.wait()
        events.kill()
        events.wait()
        server.terminate()
        server.wait()


results = {label: [] for label, _, _ in PROGRAMS}
for round_ in range(args.runs + 1):  # the first round warms the caches and is not counted
    for label, pattern, command in PROGRAMS:
        figures = run_once(pattern, command)
        if figures is None:
            print(f"{label}: no window, or it never settled", file=sys.stderr)
        elif round_ > 0:
            results[label].append(figures)

COLUMNS = [("mapped", "mapped ms"), ("painted", "first paint ms"), ("settled", "settled ms"),
           ("cpu", "CPU to settle ms"), ("hwm", "peak RSS MiB"),
           ("idle", f"idle CPU ms/{args.idle:g}s")]
medians = {}
print(f"{'':10}{'runs':>6}" + "".join(f"{title:>18}" for _, title in COLUMNS))
for label, runs in results.items():
    if not runs:
        sys.exit(f"startup.py: {label} had no good run")
    medians[label] = {key: statistics.median(r[key] for r in runs) for key, _ in COLUMNS}
    print(f"{label:10}{len(runs):>6}" + "".join(f"{medians[label][key]:>18.1f}" for key, _ in COLUMNS))
ratio = "".join(f"{medians['tessel'][key] / medians['minimal'][key]:>17.2f}x"
                if medians["minimal"][key] else f"{'-':>18}" for key, _ in COLUMNS)
print(f"{'ratio':10}{'':>6}" + ratio)
gap = statistics.median(r["gap"] for runs in results.values() for r in runs)
print(f"Medians of {args.runs} runs each; a screenshot every {gap:.0f} ms dates each paint to "
      f"about +-{gap / 2:.0f} ms; CPU figures count {TICK_MS:.0f} ms clock ticks.")
