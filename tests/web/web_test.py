#!/usr/bin/python3
"""The game's page in headless Chromium, played as a person plays it and judged by its pixels
against the desktop build's tessel-paint, tessel-solve and tessel-deal.

Usage: web_test.py [--browser chromium|firefox] PAGE TOOLS [CASE...]
  --browser: Chromium headless (the default), or Firefox ESR on an X server of its own
  PAGE: the built page (build/web); TOOLS: the desktop build's tools (build/release/tools)
  CASE: the cases to run (all by default); --list names them
  TESSEL_WEB_SERVER: the command that serves a folder (FOLDER and PORT appended, the address
  printed first), by default the tests' own static server
  TESSEL_WEB_WORK: where screenshots and logs go (default build/web-test)
Each case opens the page afresh in a browser of its own; a failing case says what it saw and
keeps the screenshot in the work folder. The page's clock stands still at CLOCK.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from chromium import Chromium  # noqa: E402
from firefox import Firefox  # noqa: E402
from deadline import TestFailure, wait_until  # noqa: E402
from page import ARROW, CLOCK, PICTURES, Page, Tools  # noqa: E402
from picture import Picture  # noqa: E402


# The server `make web-serve` runs, where the tree has it; the tests' own stand-in else.
SERVE = os.path.join(HERE, "..", "..", "tools", "web", "serve.py")
if not os.path.exists(SERVE):
    SERVE = os.path.join(HERE, "static_server.py")


class Server:
    """The page served on 127.0.0.1 on a free port, or on PORT again."""

    def __init__(self, folder, port=0):
        command = os.environ.get("TESSEL_WEB_SERVER")
        command = shlex.split(command) if command else ["/usr/bin/python3", SERVE]
        self.process = subprocess.Popen(
            [*command, folder, str(port)], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            text=True, env={"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"})
        line = self.process.stdout.readline().strip()
        address = re.search(r"http://127\.0\.0\.1:(\d+)", line)
        if not address:
            self.stop()
            raise TestFailure(f"the server printed {line!r}, not its address")
        self.port = int(address.group(1))
        self.url = f"http://127.0.0.1:{self.port}/"

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


BROWSERS = {"chromium": Chromium, "firefox": Firefox}


class Run:
    """What every case is handed: the tools, the work folder, a browser and the server."""

    def __init__(self, browser_name, page_folder, tools, work):
        self.browser_name = browser_name
        self.folder, self.tools, self.work = page_folder, tools, work
        self.server = Server(page_folder)
        self.browser = self.current = None

    def page(self, ratio=1, touch=False):
        self.browser = BROWSERS[self.browser_name]()
        page = Page(self.browser.driver(), self.server.url, self.work, ratio, touch)
        self.current = page
        page.open()
        return page

    def end(self):
        if self.browser:
            self.browser.close()
            self.browser = None


def focus(page):
    """A click on the field's frame gives the page's keys to the window, as a player does."""
    page.click(8, 8)


def case_start_pictures(run):
    """The start picture, the 4x4 target, is tessel-paint's pixel for pixel at a device pixel
    ratio of 1; at 2 it is drawn from the pictures made for that density: wherever the
    ordinary picture shows the background, the twin background's pixels, and the twin arrow."""
    page = run.page(ratio=1)
    page.wait_picture("the start picture, as tessel-paint paints it", run.tools.paint(4))
    print("  ratio 1: the start picture is tessel-paint's, the labels left out")
    run.end()

    page = run.page(ratio=2)
    start = run.tools.paint(4)
    background = Picture.load(os.path.join(PICTURES, "BACKGROUND.bmp"))
    twin_background = Picture.load(os.path.join(PICTURES, "BACKGROUND@2x.bmp"))
    twin_arrow = Picture.load(os.path.join(PICTURES, "DOWN@2x.bmp"))
    arrow = Picture.load(os.path.join(PICTURES, "DOWN.bmp"))
    arrow_at = (290, 139)
    assert start.crop(*arrow_at, arrow.width, arrow.height).rgb == arrow.rgb, \
        "tessel-paint's arrow is not where the window's is looked for"
    masks = [(x0, y0, x1, y1) for x0, y0, x1, y1 in page.masks()]
    masks.append((2 * arrow_at[0], 2 * arrow_at[1], 2 * (arrow_at[0] + arrow.width),
                  2 * (arrow_at[1] + arrow.height)))

    # The field's extent: the denser digits are drawn for their density, not enlarged, so a
    # number's white strokes, the background's white at 1, are no measure of it at 2.
    field = [(x, y) for y in range(320) for x in range(arrow_at[0])
             if start.row(y)[3 * x:3 * x + 3] != background.row(y)[3 * x:3 * x + 3]]
    left, top = min(x for x, _ in field), min(y for _, y in field)
    right, bottom = max(x for x, _ in field) + 1, max(y for _, y in field) + 1
    masks.append((2 * left, 2 * top, 2 * right, 2 * bottom))

    def border_differing():
        client = page.client()
        count = compared = 0
        for y in range(320):
            plain, shown = start.row(y), background.row(y)
            for x in range(390):
                if plain[3 * x:3 * x + 3] != shown[3 * x:3 * x + 3]:
                    continue  # a tile or the arrow here
                for dy in (0, 1):
                    for dx in (0, 1):
                        px, py = 2 * x + dx, 2 * y + dy
                        if any(a <= px < c and b <= py < d for a, b, c, d in masks):
                            continue
                        compared += 1
                        count += client.pixel(px, py) != twin_background.pixel(px, py)
        return count, compared, client

    seen = {}

    def twin_border():
        seen["result"] = border_differing()
        return seen["result"][0] == 0

    wait_until(twin_border, 30, "the border drawn from the twin background",
               lambda: f"{seen['result'][0]} of {seen['result'][1]} device pixels are not the "
                       f"twin background's (the window: {page.keep(seen['result'][2], 'ratio2.png')})")
    client = seen["result"][2]
    shown_arrow = client.crop(2 * arrow_at[0], 2 * arrow_at[1], twin_arrow.width, twin_arrow.height)
    if shown_arrow.rgb != twin_arrow.rgb:
        raise TestFailure("at ratio 2 the arrow is not the twin picture DOWN@2x (the window: "
                          + page.keep(client, "ratio2.png") + ")")
    print(f"  ratio 2: {seen['result'][1]} device pixels of the border are the twin "
          "background's, and the arrow is DOWN@2x")


def case_field_sizes(run):
    """F5 to F8 show the targets of 3x3 to 6x6, and F6 the 4x4 again."""
    page = run.page()
    focus(page)
    for key, size in (("F5", 3), ("F8", 6), ("F7", 5), ("F6", 4)):
        page.key(key)
        page.wait_picture(f"{key}: the {size}x{size} target", run.tools.paint(size))
        print(f"  {key}: the {size}x{size} target, as tessel-paint paints it")


def case_game_won(run):
    """F2 deals the fixed clock's seed; tessel-solve's presses, clicked, win it: the solved
    message comes with the last press, and Enter closes it on the solved field."""
    page = run.page()
    focus(page)
    deal = run.tools.run("tessel-deal", 4, CLOCK)
    if "dealt (solvable)" not in deal:
        raise TestFailure(f"the deal of {CLOCK} is not solvable:\n{deal}")
    page.key("F2")
    page.wait_picture(f"F2: the deal of seed {CLOCK}", run.tools.paint(4, CLOCK))
    print(f"  F2 dealt seed {CLOCK}'s game, as tessel-deal and tessel-paint have it")
    presses = run.tools.solve(4, CLOCK)
    before_last = presses[:-1]
    layer = page.press_all(4, before_last)
    solved = run.tools.paint(4, 0, layer if presses[-1] != ["arrow"] else 1 - layer)
    before = page.shot()
    if page.differing(solved, before) == 0:
        raise TestFailure("the field is solved before the last press")
    page.press_all(4, presses[-1:])
    won_box(page, before, solved, f"the last of {len(presses)} presses")


def won_box(page, before, solved, what):
    """The solved message after WHAT, closed by Enter on the solved field. BEFORE is the page
    before the last press: the message is up once the page shows more than the solved field
    (the press alone changes only the field)."""
    seen = {}

    def message_up():
        shot = seen["shot"] = page.shot()
        if shot.differences(before)[0] == 0:
            return False
        if page.differing(solved, shot) != 0:
            return True
        x, y = page.window
        w, h = 390 * page.ratio, 320 * page.ratio
        outside = [(x, y, x + w, y + h)]
        return shot.differences(before, outside)[0] != 0

    wait_until(message_up, 30, f"the solved message after {what}",
               lambda: "the page shows the solved field alone (see "
               + page.keep(seen["shot"], "no-message.png") + ")")
    page.keep(seen["shot"], "solved-message.png")
    print(f"  the solved message came after {what}")
    page.key("Enter")
    page.wait_picture("the solved field once the message is closed by Enter", solved)
    wait_until(lambda: page.shot().differences(before, [(page.window[0], page.window[1],
               page.window[0] + 390 * page.ratio, page.window[1] + 320 * page.ratio)])[0] == 0,
               30, "the message to be gone from the page")
    print("  Enter closed it: the solved field, as tessel-paint paints it")


def box_over(before, after):
    """Where a box came up over the window's picture, in its device pixels: what changed there
    by more than a shadow or a window's change from active to inactive does (Qt 6.8 draws both;
    6.4 neither), which the page's screenshot would count in too."""
    box = None
    for y in range(after.height):
        a, b = after.row(y), before.row(y)
        if a == b:
            continue
        for x in range(after.width):
            if max(abs(a[3 * x + i] - b[3 * x + i]) for i in range(3)) > 100:
                box = (x, y, x + 1, y + 1) if box is None else (
                    min(box[0], x), min(box[1], y), max(box[2], x + 1), max(box[3], y + 1))
    if box is None:
        raise TestFailure("no box came up over the window's picture")
    return box


def case_question(run):
    """During a game F6 asks first: Нет keeps the game, Да gives the 4x4 target."""
    page = run.page()
    focus(page)
    page.key("F2")
    dealt = run.tools.paint(4, CLOCK)
    page.wait_picture("the deal", dealt)
    for answer in ("Нет", "Да"):
        before = page.shot()
        page.key("F6")
        shot, _ = page.wait_change("the question", before)
        page.keep(shot, f"question-{answer}.png")
        box = box_over(page.client(before), page.client(shot))
        # Its buttons, Да then Нет, at the right of its bottom row.
        x = box[2] - (48 if answer == "Нет" else 130) * page.ratio
        y = box[3] - 24 * page.ratio
        page.click(x / page.ratio, y / page.ratio)
        if answer == "Нет":
            page.wait_picture("Нет: the game kept", dealt)
        else:
            page.wait_picture("Да: the 4x4 target", run.tools.paint(4))
        print(f"  the question at {box}; {answer} answered it")


def case_help_about(run):
    """F1 opens Help and Помощь > О программе About, each modal over the main window (F5, and a
    press on the layer arrow where the window leaves it free, do nothing while it is up), and
    each closes on Enter, its button's key."""
    page = run.page()
    focus(page)
    start = run.tools.paint(4)
    page.wait_picture("the start picture", start)
    for name, open_it in (("Help", lambda: page.key("F1")),
                          ("About", lambda: page.choose(2, 1))):
        before = page.shot()
        open_it()
        shot, box = page.wait_change(f"{name} to open", before)
        page.keep(shot, f"{name}.png")
        print(f"  {name} opened, at {box}")
        # Taken by the window that is up, not the main one: a main window that took them would
        # show the 3x3 target, or the second layer, once it is closed.
        page.key("F5")
        arrow = page.at(*ARROW)
        if not (box[0] <= arrow[0] * page.ratio < box[2] and box[1] <= arrow[1] * page.ratio < box[3]):
            page.click(*ARROW)
        page.key("Enter")
        page.wait_picture(f"{name} closed on Enter: the first layer of the 4x4 target still", start)
        wait_until(lambda: page.shot().differences(before)[0] == 0, 30,
                   f"{name} to be gone from the page",
                   lambda: "it stays: " + page.keep(page.shot(), f"{name}-stays.png"))
        print(f"  {name} closed on Enter; F5 and presses while it was up changed nothing")


def case_offline(run):
    """Once the page has been visited, a reload with the server stopped shows the game
    again: the service worker serves it."""
    page = run.page()
    page.wait_picture("the start picture", run.tools.paint(4))
    wait_until(lambda: page.driver.evaluate(
        "!!navigator.serviceWorker && navigator.serviceWorker.controller !== null"), 30,
        "a service worker controlling the page",
        lambda: "none: " + str(page.driver.evaluate("String(navigator.serviceWorker)")))
    run.server.stop()
    page.reload()
    page.wait_picture("the start picture, offline", run.tools.paint(4))
    print("  reloaded with the server stopped: the game came up from the service worker")
    run.server = Server(run.folder, run.server.port)


def case_touch(run):
    """On a touch page a tap is a press: a tap on the arrow shows the second layer, taps on
    the menu pick 3*3, and tessel-solve's presses tapped win the 3x3 game of the seed."""
    page = run.page(touch=True)
    page.wait_picture("the start picture", run.tools.paint(4))
    page.click(*ARROW)
    page.wait_picture("a tap on the arrow: the second layer", run.tools.paint(4, 0, 1))
    page.choose(1, 0)
    page.wait_picture("3*3 tapped: the 3x3 target", run.tools.paint(3))
    print("  taps: the arrow switched the layer, Поле > 3*3 showed the 3x3 target")
    page.key("F2")
    page.wait_picture(f"the 3x3 deal of seed {CLOCK}", run.tools.paint(3, CLOCK))
    presses = run.tools.solve(3, CLOCK)
    layer = page.press_all(3, presses[:-1])
    last_layer = 1 - layer if presses[-1] == ["arrow"] else layer
    before = page.shot()
    page.press_all(3, presses[-1:])
    won_box(page, before, run.tools.paint(3, 0, last_layer), f"{len(presses)} taps")


CASES = {name[5:]: function for name, function in globals().items() if name.startswith("case_")}


def main(arguments):
    if arguments[:1] == ["--list"]:
        print("\n".join(CASES))
        return 0
    browser = "chromium"
    if arguments[:1] == ["--browser"] and len(arguments) > 1 and arguments[1] in BROWSERS:
        browser, arguments = arguments[1], arguments[2:]
    if len(arguments) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    page_folder, tools_folder, wanted = arguments[0], arguments[1], arguments[2:] or list(CASES)
    for name in wanted:
        if name not in CASES:
            print(f"no case {name}; there are: {' '.join(CASES)}", file=sys.stderr)
            return 2
    if not os.path.isfile(os.path.join(page_folder, "index.html")):
        print(f"no page in {page_folder}: make web first", file=sys.stderr)
        return 2
    work = os.path.abspath(os.environ.get("TESSEL_WEB_WORK", "build/web-test/" + browser))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    run = Run(browser, os.path.abspath(page_folder), Tools(os.path.abspath(tools_folder), work), work)
    failed = []
    try:
        for name in wanted:
            print(f"{name}: {CASES[name].__doc__.split(chr(10))[0]}...", flush=True)
            case_work = os.path.join(work, name)
            os.makedirs(case_work)
            run.work = case_work
            try:
                CASES[name](run)
                print(f"{name}: passed", flush=True)
            except Exception as failure:  # one broken case leaves the others to run
                failed.append(name)
                if not isinstance(failure, (TestFailure, AssertionError)):
                    traceback.print_exc()
                print(f"{name}: FAILED: {failure}", flush=True)
                if run.browser:
                    try:
                        print(f"  the page then: {run.current.keep(run.current.shot(), 'failed.png')}")
                    except Exception:
                        traceback.print_exc()
            finally:
                run.end()
    finally:
        run.server.stop()
    print(f"{len(wanted) - len(failed)} of {len(wanted)} cases passed"
          + (f"; failed: {' '.join(failed)}" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
