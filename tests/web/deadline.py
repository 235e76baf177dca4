"""Waiting for a condition with a deadline, and the failure that names what was waited for."""

import time


class TestFailure(Exception):
    pass


class Deadline:
    def __init__(self, seconds, what):
        self.end = time.monotonic() + seconds
        self.seconds = seconds
        self.what = what

    def left(self):
        return self.end - time.monotonic()

    def check(self, seen=""):
        if self.left() <= 0:
            raise TestFailure(f"waited {self.seconds} s for {self.what}" + (f": {seen}" if seen else ""))

    def pause(self):
        """Between two looks at the condition: a short poll, never past the deadline."""
        self.check()
        time.sleep(min(0.05, max(self.left(), 0)))


def wait_until(condition, seconds, what, seen=lambda: ""):
    """Polls CONDITION until it gives something true, and returns that; SEEN says what was
    there instead when the time is up."""
    deadline = Deadline(seconds, what)
    while True:
        result = condition()
        if result:
            return result
        if deadline.left() <= 0:
            deadline.check(seen())
        deadline.pause()
