"""Firefox ESR driven through WebDriver BiDi, on an X server of its own: headless Firefox has
no WebGL here, Mesa's software GL on Xvfb has."""

import base64
import json
import os
import shutil
import subprocess
import tempfile

import websocket

from chromium import end_process_group
from deadline import Deadline, TestFailure

PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.enabled": False,
    "browser.aboutwelcome.enabled": False,
    # Software GL is slow, which WebGL refuses by default.
    "webgl.force-enabled": True,
    "webgl.disable-fail-if-major-performance-caveat": True,
    # Touch events for the touch actions, which Linux leaves off without a touch screen.
    "dom.w3c_touch_events.enabled": 1,
}

# Keys as WebDriver names them.
KEYS = {"F1": "\ue031", "F2": "\ue032", "F5": "\ue035", "F6": "\ue036", "F7": "\ue037",
        "F8": "\ue038", "Enter": "\ue007", "Escape": "\ue00c"}


class Firefox:
    """One Firefox of its own on a private X server: a private profile and home, removed when
    it ends."""

    def __init__(self, executable="/usr/bin/firefox-esr"):
        self.work = tempfile.mkdtemp(prefix="tessel-firefox-")
        home, profile = os.path.join(self.work, "home"), os.path.join(self.work, "profile")
        os.makedirs(home)
        os.makedirs(profile)
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            for name, value in PREFERENCES.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        # The X server says its display on the descriptor it is given, once it listens.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(write_end)
        with os.fdopen(read_end) as display_pipe:
            display = display_pipe.readline().strip()
        if not display:
            raise TestFailure("Xvfb did not start")
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8", "TZ": "UTC",
               "DISPLAY": f":{display}", "XDG_CONFIG_HOME": home + "/.config",
               "XDG_CACHE_HOME": home + "/.cache", "MOZ_CRASHREPORTER_DISABLE": "1"}
        self.log = os.path.join(self.work, "firefox.log")
        self.process = subprocess.Popen(
            [executable, "--no-remote", "--profile", profile, "--remote-debugging-port=0",
             "about:blank"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            start_new_session=True,
            stderr=open(self.log, "w"))
        deadline = Deadline(60, "Firefox to say where WebDriver BiDi listens")
        while True:
            text = open(self.log).read()
            if "WebDriver BiDi listening on ws://" in text:
                self.url = text.split("WebDriver BiDi listening on ")[1].split()[0] + "/session"
                break
            if self.process.poll() is not None:
                raise TestFailure(f"Firefox ended with status {self.process.returncode}: {text[-2000:]}")
            deadline.pause()

    def driver(self):
        return Driver(self.url)

    def close(self):
        end_process_group(self.process)
        end_process_group(self.xvfb)
        shutil.rmtree(self.work, ignore_errors=True)


class Driver:
    """What the tests do to a page, in WebDriver BiDi commands: the same calls as
    chromium.Driver's."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.send("session.new", capabilities={})
        self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]
        self.ratio = 1

    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") != self.next_id:
                continue  # an event: none is subscribed to
            if message.get("type") == "error":
                raise TestFailure(f"{method}: {message.get('error')}: {message.get('message')}")
            return message["result"]

    def prepare(self, ratio, touch, script):
        self.ratio, self.touch = ratio, touch
        self.send("browsingContext.setViewport", context=self.context,
                  viewport={"width": 1024, "height": 768}, devicePixelRatio=ratio)
        self.send("script.addPreloadScript", functionDeclaration=f"() => {{ {script} }}")

    def navigate(self, url):
        self.send("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def reload(self):
        self.send("browsingContext.reload", context=self.context, wait="complete")

    def screenshot(self):
        return base64.b64decode(self.send("browsingContext.captureScreenshot",
                                          context=self.context)["data"])

    def _pointer(self, kind, x, y):
        x, y = int(round(x)), int(round(y))
        self.send("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": kind, "parameters": {"pointerType": kind},
            "actions": [{"type": "pointerMove", "x": x, "y": y},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pointerUp", "button": 0}]}])

    def click(self, x, y):
        self._pointer("mouse", x, y)

    def tap(self, x, y):
        self._pointer("touch", x, y)

    def key(self, name):
        self.send("input.performActions", context=self.context, actions=[{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown", "value": KEYS[name]},
                        {"type": "keyUp", "value": KEYS[name]}]}])

    def evaluate(self, expression):
        result = self.send("script.evaluate", expression=expression,
                           target={"context": self.context}, awaitPromise=True)
        if result.get("type") == "exception":
            raise TestFailure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")
