#!/usr/bin/python3
"""The browser page's budgets, measured in headless Chromium beside a minimal Qt page.

Usage: bench/web_budget.py [-n RUNS] PAGE
  PAGE: the game's built page (build/web); TESSEL_WEB_QT: the Qt it was built with (by default
  what tools/web/qt.sh gives). The minimal window (bench/minimal_window.cpp) is
  built for the browser with the same Qt and options (bench/web_minimal/) into
  build/web-bench/, and put on a copy of the game's page in the game's place.
Measures, on each page, in one run, alternately:
  - the bytes the server sends for a first visit (a fresh profile), the compressed forms served
    where the browser accepts them, counted on the connection by a relay in front of the
    server, until the page shows its window and its service worker (if any) is active;
  - the first paint: the time from the navigation's start (performance.timeOrigin) to the
    first frame of the page's screencast that is already the settled page (the frame that all
    later ones equal), the median of RUNS first visits;
  - over IDLE seconds once the page has settled, the time the page's own tasks take, and the
    CPU that all of Chromium's processes use.
Prints the figures and the budgets (5 MB, 1.5 s, 1.10 times the minimal page, the page's tasks
under 0.1 % of the idle time); exits 1 if one is broken.
"""

import argparse
import base64
import os
import shutil
import socket
import statistics
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

from chromium import Chromium  # noqa: E402
from deadline import TestFailure, wait_until  # noqa: E402
from picture import Picture  # noqa: E402
from web_test import Server  # noqa: E402

TRANSFER_BUDGET = 5_000_000
FIRST_PAINT_BUDGET = 1.5
MINIMAL_RATIO_BUDGET = 1.10
IDLE_SECONDS = 5
# The page is idle when its own thread, where the program runs, is busy for less than this
# share of the idle seconds. All of Chromium's processes together are shown beside it: the
# browser's housekeeping makes them move between 0.2 and 0.8 % of a core with any page.
IDLE_TASKS_BUDGET = 0.001


class CountingRelay:
    """A TCP relay to the server that counts the bytes going to the browser."""

    def __init__(self, port):
        self.target = port
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.sent = 0
        self.lock = threading.Lock()
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                browser, _ = self.listener.accept()
            except OSError:
                return
            server = socket.create_connection(("127.0.0.1", self.target))
            threading.Thread(target=self._pipe, args=(browser, server, False), daemon=True).start()
            threading.Thread(target=self._pipe, args=(server, browser, True), daemon=True).start()

    def _pipe(self, source, sink, counted):
        try:
            while data := source.recv(65536):
                if counted:
                    with self.lock:
                        self.sent += len(data)
                sink.sendall(data)
        except OSError:
            pass
        finally:
            for end in (source, sink):
                try:
                    end.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    def close(self):
        self.listener.close()


def build_minimal_page(game_page, work):
    """The minimal window built for the browser and put on a copy of the game's page."""
    qt = os.environ.get("TESSEL_WEB_QT") or subprocess.run(
        ["bash", os.path.join(ROOT, "tools", "web", "qt.sh")],
        capture_output=True, text=True, check=True).stdout.strip()
    build = os.path.join(work, "minimal-build")
    env = {**os.environ, "EMSDK": os.path.join(os.path.dirname(qt), "emsdk"),
           "NODE_PATH": "/usr/share/nodejs"}
    subprocess.run(["cmake", "-S", os.path.join(HERE, "web_minimal"), "-B", build, "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=MinSizeRel",
                    f"-DCMAKE_TOOLCHAIN_FILE={qt}/lib/cmake/Qt6/qt.toolchain.cmake",
                    "-DQT_CHAINLOAD_TOOLCHAIN_FILE="
                    "/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake"],
                   env=env, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build], env=env, check=True, stdout=subprocess.DEVNULL)
    page = os.path.join(work, "minimal-page")
    shutil.rmtree(page, ignore_errors=True)
    shutil.copytree(game_page, page)
    for name in ("tessel.js", "tessel.wasm"):
        target = os.path.join(page, name)
        shutil.copyfile(os.path.join(build, name), target)
        # Compressed as the game's own are (tools/web/compress.sh).
        subprocess.run(["gzip", "-9", "-n", "-k", "-f", target], check=True)
        if os.path.exists(target + ".br"):
            subprocess.run(["brotli", "-q", "11", "-k", "-f", target], check=True)
    return page


def chromium_cpu(browser):
    """The CPU seconds of Chromium and every process below it."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append((int(pid), fields))
    ticks = os.sysconf("SC_CLK_TCK")
    total, stack = 0.0, [browser.process.pid]
    while stack:
        pid = stack.pop()
        for child, fields in children.get(pid, []):
            stack.append(child)
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / ticks
        except OSError:
            pass
    return total


def visit(server, idle_seconds):
    """One first visit: bytes sent, first paint in seconds, idle CPU share of a core."""
    relay = CountingRelay(server.port)
    browser = Chromium()
    try:
        session = browser.page()
        session.send("Page.enable")
        session.send("Emulation.setDeviceMetricsOverride", width=1024, height=768,
                     deviceScaleFactor=1, mobile=False)
        session.send("Page.startScreencast", format="png", everyNthFrame=1)
        session.send("Page.navigate", url=f"http://127.0.0.1:{relay.port}/")
        frames = []

        def take_frames(seconds):
            """The frames that come within SECONDS of each other; acknowledged as they come."""
            while True:
                try:
                    frame = session.wait_event("Page.screencastFrame", "a frame", seconds)
                except TestFailure:
                    return
                session.send("Page.screencastFrameAck", sessionId=frame["sessionId"])
                frames.append((frame["metadata"]["timestamp"], frame["data"]))

        session.wait_event("Page.loadEventFired", "the page to load", 60)
        # Until the page is still: no new frame for two seconds (frames come on changes alone).
        take_frames(2)
        if not frames:
            raise TestFailure("the page painted no frame")
        wait_until(lambda: session.evaluate(
            "!navigator.serviceWorker || !navigator.serviceWorker.getRegistration ? true : "
            "navigator.serviceWorker.getRegistration().then(r => !r || (r.active !== null && "
            "r.installing === null && r.waiting === null))"), 60,
            "the service worker to be active")
        origin = session.evaluate("performance.timeOrigin") / 1000
        settled = Picture.decode(base64.b64decode(frames[-1][1]))
        first = next(time for time, data in frames
                     if Picture.decode(base64.b64decode(data)).rgb == settled.rgb)
        session.send("Page.stopScreencast")
        session.send("Performance.enable")
        before_cpu, before = chromium_cpu(browser), time.monotonic()
        metrics_before = {m["name"]: m["value"] for m in session.send("Performance.getMetrics")["metrics"]}
        # Idle is what is measured here: the wait is the measurement's span.
        time.sleep(idle_seconds)
        metrics_after = {m["name"]: m["value"] for m in session.send("Performance.getMetrics")["metrics"]}
        idle_cpu = (chromium_cpu(browser) - before_cpu) / (time.monotonic() - before)
        page_tasks = (metrics_after["TaskDuration"] - metrics_before["TaskDuration"]) / idle_seconds
        return relay.sent, first - origin, idle_cpu, page_tasks
    finally:
        browser.close()
        relay.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("-n", "--runs", type=int, default=7)
    parser.add_argument("page")
    arguments = parser.parse_args()
    work = os.path.join(ROOT, "build", "web-bench")
    os.makedirs(work, exist_ok=True)
    pages = {"game": os.path.abspath(arguments.page),
             "minimal": build_minimal_page(os.path.abspath(arguments.page), work)}
    servers = {name: Server(folder) for name, folder in pages.items()}
    results = {name: [] for name in pages}
    try:
        for run in range(arguments.runs):
            for name in pages:  # alternately, so that both see the same machine
                results[name].append(visit(servers[name], IDLE_SECONDS))
                sent, paint, cpu, tasks = results[name][-1]
                print(f"run {run + 1} {name}: {sent} bytes, first paint {paint:.3f} s, "
                      f"idle: CPU {100 * cpu:.2f} %, page tasks {100 * tasks:.3f} %", flush=True)
    finally:
        for server in servers.values():
            server.stop()

    median = {name: [statistics.median(r[i] for r in runs) for i in range(4)]
              for name, runs in results.items()}
    game, minimal = median["game"], median["minimal"]
    ratio = game[1] / minimal[1]
    print(f"\nmedians of {arguments.runs} first visits each:")
    print(f"{'':8} {'bytes sent':>12} {'first paint':>12} {'idle: CPU':>10} {'page tasks':>11}")
    for name, m in median.items():
        print(f"{name:8} {int(m[0]):>12} {m[1]:>11.3f}s {100 * m[2]:>9.2f}% {100 * m[3]:>10.3f}%")
    checks = [
        (f"transfer {game[0] / 1e6:.2f} MB", game[0] <= TRANSFER_BUDGET, "at most 5 MB"),
        (f"first paint {game[1]:.3f} s", game[1] <= FIRST_PAINT_BUDGET, "at most 1.5 s"),
        (f"first paint {ratio:.2f}x the minimal page's", ratio <= MINIMAL_RATIO_BUDGET,
         "at most 1.10x"),
        (f"idle: the page's tasks {100 * game[3]:.3f} % of the time", game[3] <= IDLE_TASKS_BUDGET,
         "at most 0.1 %"),
    ]
    for what, kept, budget in checks:
        print(f"{'ok  ' if kept else 'OVER'}  {what} ({budget})")
    return 0 if all(kept for _, kept, _ in checks) else 1


if __name__ == "__main__":
    sys.exit(main())
