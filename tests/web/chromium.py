"""Chromium, headless, driven through its DevTools protocol over one WebSocket."""

import base64
import json
import os
import shutil
import signal
import subprocess
import tempfile
import urllib.request

import websocket

from deadline import Deadline, TestFailure

# WebGL without a GPU: Qt's compositor draws through it.
FLAGS = [
    "--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    "--no-first-run", "--no-default-browser-check", "--disable-extensions",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-features=Translate,MediaRouter,OptimizationHints",
    "--password-store=basic", "--use-mock-keychain", "--mute-audio",
    "--disable-crash-reporter", "--disable-breakpad",
    "--remote-debugging-port=0", "--remote-allow-origins=*",
]


def end_process_group(process):
    """Ends PROCESS, started in a session of its own, and every process it started, which
    share its process group: a helper that outlived it would write into its profile as it is
    removed."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    deadline = Deadline(10, "the browser's processes to end")
    try:
        while True:
            os.killpg(process.pid, 0)
            if deadline.left() <= 0:
                os.killpg(process.pid, signal.SIGKILL)
            deadline.pause()
    except (ProcessLookupError, TestFailure):
        pass


class Chromium:
    """One browser of its own: a private profile (and home) removed when it ends."""

    def __init__(self, executable="/usr/bin/chromium", window=(1024, 768)):
        self.profile = tempfile.mkdtemp(prefix="tessel-chromium-")
        home = os.path.join(self.profile, "home")
        os.mkdir(home)
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8", "TZ": "UTC",
               "XDG_CONFIG_HOME": home + "/.config", "XDG_CACHE_HOME": home + "/.cache"}
        self.process = subprocess.Popen(
            [executable, *FLAGS, f"--user-data-dir={self.profile}/data",
             f"--window-size={window[0]},{window[1]}", "about:blank"],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, start_new_session=True,
            stderr=open(os.path.join(self.profile, "chromium.log"), "w"))
        port_file = os.path.join(self.profile, "data", "DevToolsActivePort")
        deadline = Deadline(30, "Chromium to open its DevTools port")
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if self.process.poll() is not None:
                raise TestFailure(f"Chromium ended with status {self.process.returncode}: "
                                  + open(os.path.join(self.profile, "chromium.log")).read()[-2000:])
            deadline.pause()
        self.port = int(open(port_file).read().split()[0])

    def page(self):
        """A session on the browser's one page."""
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list") as reply:
            targets = json.load(reply)
        page = next(t for t in targets if t["type"] == "page")
        return Session(page["webSocketDebuggerUrl"])

    def driver(self):
        return Driver(self.page())

    def close(self):
        end_process_group(self.process)
        shutil.rmtree(self.profile, ignore_errors=True)


class Session:
    """Commands and their replies; the events that come between are kept for wait_event."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def _receive(self, timeout):
        self.socket.settimeout(max(timeout, 0.01))
        try:
            return json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None

    def send(self, method, timeout=60, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        deadline = Deadline(timeout, f"the reply to {method}")
        while True:
            message = self._receive(deadline.left())
            if message is None:
                deadline.check()
                continue
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise TestFailure(f"{method}: {message['error']}")
                return message["result"]
            if "method" in message:
                self.events.append(message)

    def wait_event(self, method, what, timeout=30, matches=lambda params: True):
        """The first event METHOD whose parameters match, kept or still to come."""
        deadline = Deadline(timeout, what)
        while True:
            for event in self.events:
                if event["method"] == method and matches(event["params"]):
                    self.events.remove(event)
                    return event["params"]
            message = self._receive(deadline.left())
            if message is None:
                deadline.check()
            elif "method" in message:
                self.events.append(message)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise TestFailure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def close(self):
        self.socket.close()


# Keys by their DOM names, with the Windows virtual-key codes Chromium wants beside them.
KEY_CODES = {"F1": 112, "F2": 113, "F5": 116, "F6": 117, "F7": 118, "F8": 119, "Enter": 13,
             "Escape": 27}


class Driver:
    """What the tests do to a page, in DevTools commands: the same calls as firefox.Driver's."""

    def __init__(self, session):
        self.session = session
        session.send("Page.enable")

    def prepare(self, ratio, touch, script):
        """The page's size and device pixel ratio, touch, and a script run before the page's."""
        s = self.session
        s.send("Emulation.setDeviceMetricsOverride", width=1024, height=768,
               deviceScaleFactor=ratio, mobile=False)
        s.send("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=1)
        s.send("Page.addScriptToEvaluateOnNewDocument", source=script)

    def navigate(self, url):
        self.session.send("Page.navigate", url=url)
        self.session.wait_event("Page.loadEventFired", f"{url} to load")

    def reload(self):
        self.session.send("Page.reload", ignoreCache=False)
        self.session.wait_event("Page.loadEventFired", "the page to load again")

    def screenshot(self):
        """The page as PNG, in device pixels."""
        return base64.b64decode(self.session.send("Page.captureScreenshot", format="png")["data"])

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.session.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                              buttons=1 if kind == "mousePressed" else 0, clickCount=1)

    def tap(self, x, y):
        self.session.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.session.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, name):
        code = KEY_CODES[name]
        self.session.send("Input.dispatchKeyEvent", type="rawKeyDown", key=name, code=name,
                          windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
        if name == "Enter":
            self.session.send("Input.dispatchKeyEvent", type="char", text="\r",
                              windowsVirtualKeyCode=code)
        self.session.send("Input.dispatchKeyEvent", type="keyUp", key=name, code=name,
                          windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)

    def evaluate(self, expression):
        return self.session.evaluate(expression)
