"""The game's page in a browser, as a player sees and works it: the window found by its pixels,
keys, clicks and taps, and the desktop build's tools that say what it must show."""

import os
import subprocess
import tempfile

from deadline import TestFailure, wait_until
from picture import Picture

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURES = os.path.join(HERE, "..", "..", "resources", "pictures")

# The seconds the page's clock stands at, so that a new game is that seed's deal.
CLOCK = 1767225605
# Date.now alone is fixed: it is what the C library's time reads; the page's monotonic clock
# (performance.now) keeps running, since Qt's timers and the browser's frames go by it.
CLOCK_SCRIPT = f"Date.now = () => {CLOCK * 1000};"

# Where the text labels lie on the 390x320 picture (the hints, the layer number), in logical
# pixels: their text is drawn in the page's face, which the field's pictures do not depend on.
LABELS = [(136, 248, 251, 264), (68, 264, 321, 280), (320, 142, 338, 179)]
ARROW = (300, 160)
# The centres of the menu bar's titles, in logical pixels from the window's left.
MENU_TITLES = (20, 62, 112)
MENU_ITEMS = (2, 4, 2)  # the items of each menu, all of one height


class Tools:
    """tessel-paint, tessel-solve and tessel-deal of the desktop build, run offscreen."""

    def __init__(self, folder, work):
        self.folder, self.work = folder, work
        self.home = tempfile.mkdtemp(dir=work, prefix="home-")
        self.env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "LANG": "C.UTF-8",
                    "QT_QPA_PLATFORM": "offscreen", "XDG_RUNTIME_DIR": self.home}
        self.painted = {}

    def run(self, tool, *args):
        result = subprocess.run([os.path.join(self.folder, tool), *map(str, args)],
                                env=self.env, capture_output=True, text=True)
        if result.returncode != 0:
            raise TestFailure(f"{tool} {' '.join(map(str, args))}: {result.stderr.strip()}")
        return result.stdout

    def paint(self, size=4, seed=0, layer=0):
        key = (size, seed, layer)
        if key not in self.painted:
            path = os.path.join(self.work, f"paint-{size}-{seed}-{layer}.png")
            self.run("tessel-paint", path, size, seed, layer)
            self.painted[key] = Picture.load(path)
        return self.painted[key]

    def solve(self, size, seed):
        return [line.split() for line in self.run("tessel-solve", size, seed).splitlines()]


class Page:
    def __init__(self, driver, url, work, ratio=1, touch=False):
        self.driver, self.url, self.work, self.ratio, self.touch = driver, url, work, ratio, touch
        self.window = None  # the top-left corner of the 390x320 picture, in device pixels
        self.background = Picture.load(os.path.join(PICTURES, self.density_name("BACKGROUND")))

    def density_name(self, name):
        return f"{name}.bmp" if self.ratio == 1 else f"{name}@{self.ratio}x.bmp"

    def open(self):
        self.driver.prepare(self.ratio, self.touch, CLOCK_SCRIPT)
        self.driver.navigate(self.url)
        self.find_window()

    def reload(self):
        self.driver.reload()
        self.window = None
        self.find_window()

    def shot(self):
        return Picture.decode(self.driver.screenshot())

    def keep(self, picture, name):
        path = os.path.join(self.work, name)
        picture.save(path)
        return path

    def find_window(self, seconds=60):
        """Waits for the game's picture on the page: where the background's top row is."""
        seen = {}

        def found():
            shot = seen["shot"] = self.shot()
            places = shot.find(self.background)
            if len(places) > 1:
                raise TestFailure(f"the window's top row is at {places}: more than one place")
            return places[0] if places else None

        def saw():
            return "the page shows no game window (see " + self.keep(seen["shot"], "no-window.png") + ")"

        self.window = wait_until(found, seconds, "the game window on the page", saw)
        return self.window

    def client(self, shot=None):
        shot = shot or self.shot()
        x, y = self.window
        return shot.crop(x, y, 390 * self.ratio, 320 * self.ratio)

    def masks(self):
        r = self.ratio
        return [(x0 * r, y0 * r, x1 * r, y1 * r) for x0, y0, x1, y1 in LABELS]

    def differing(self, expected, shot=None):
        """Pixels of the window's picture (the labels left out) that are not EXPECTED's."""
        return self.client(shot).differences(expected, self.masks())[0]

    def wait_picture(self, what, expected, seconds=30):
        seen = {}

        def shows():
            seen["client"] = self.client()
            return seen["client"].differences(expected, self.masks())[0] == 0

        def saw():
            count, box = seen["client"].differences(expected, self.masks())
            return (f"{count} pixels differ, within {box} (the window: "
                    + self.keep(seen["client"], "window.png") + ")")

        wait_until(shows, seconds, what, saw)

    def wait_change(self, what, before, seconds=30):
        """Waits for the page to differ from BEFORE, and gives the new screenshot and the box
        (x0, y0, x1, y1, in device pixels) in which it differs."""
        seen = {}

        def changed():
            seen["shot"] = self.shot()
            count, box = seen["shot"].differences(before)
            return (seen["shot"], box) if count else None

        return wait_until(changed, seconds, what, lambda: "the page did not change")

    def menu_bar_line(self, shot):
        """The row of the menu bar's bottom edge above the window's picture, in device pixels:
        the first darker row found upwards from the picture."""
        x, y = self.window[0] + 2 * self.ratio, self.window[1] - 1
        for row in range(y, max(y - 300 * self.ratio, -1), -1):
            if max(shot.pixel(x, row)) < 230:
                return row
        raise TestFailure("no menu bar above the window (see "
                          + self.keep(shot, "no-menu-bar.png") + ")")

    def open_menu(self, title):
        """Opens menu TITLE (0 to 2) by a click (or a tap) on its title; gives the box of the
        menu that came below the bar, in device pixels."""
        before = self.shot()
        line = self.menu_bar_line(before)
        self.page_click(self.window[0] / self.ratio + MENU_TITLES[title],
                        line / self.ratio - 9)
        seen = {}

        def menu():
            shot = seen["shot"] = self.shot()
            below = Picture(shot.width, shot.height - line - 1, shot.rgb[3 * shot.width * (line + 1):])
            count, box = below.differences(Picture(below.width, below.height,
                                                   before.rgb[3 * shot.width * (line + 1):]))
            return (box[0], box[1] + line + 1, box[2], box[3] + line + 1) if count else None

        return wait_until(menu, 30, f"menu {title + 1} to open",
                          lambda: "nothing came below the menu bar (see "
                          + self.keep(seen["shot"], "no-menu.png") + ")")

    def choose(self, title, item):
        """Item ITEM (from 0) of menu TITLE, by clicks or taps."""
        x0, y0, x1, y1 = self.open_menu(title)
        self.page_click((x0 + 20 * self.ratio) / self.ratio,
                        (y0 + (y1 - y0) * (item + 0.5) / MENU_ITEMS[title]) / self.ratio)

    # Input, at logical pixels of the window's picture (or of the page, for page_*).
    def at(self, x, y):
        return self.window[0] / self.ratio + x, self.window[1] / self.ratio + y

    def page_click(self, x, y):
        (self.driver.tap if self.touch else self.driver.click)(x, y)

    def click(self, x, y):
        self.page_click(*self.at(x, y))

    def key(self, name):
        self.driver.key(name)

    def press_all(self, size, presses):
        """tessel-solve's presses on the field of SIZE, clicked (or tapped) in order; gives
        the layer on display after them."""
        origin = (320 - 40 * size) // 2  # the field is centred in the 320-pixel square
        layer = 0
        for press in presses:
            if press == ["arrow"]:
                self.click(*ARROW)
                layer = 1 - layer
            else:
                column, row = map(int, press)
                self.click(origin + 20 + 40 * column, origin + 20 + 40 * row)
        return layer
