"""Drives the real game window from outside, as a player would.

A test starts its own X server (Xvfb), starts the game in a window on it with --ui-map, and
then finds controls by name in the map the game keeps of its interface and presses them with
simulated mouse and keys (xdotool). Screenshots are real captures of the X screen (xwd).

    with zve2e.Game(data_dir) as game:
        game.click("PlayButton")
        game.wait_text("SELECT LEVEL")
        game.shot("levels.png")

Names match the end of a control's path ("PlayButton", "MainScreen/Buttons/PlayButton").
Every wait has a time-out and fails with what the screen showed last, so a test never hangs.
Needs Xvfb, xdotool and xwd; `missing_tools()` tells a test what is absent, so it can skip.
"""

import base64
import json
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TOOLS = ("Xvfb", "xdotool", "xwd")
# Every wait's time-out is multiplied by this: a game built with the sanitizers, or on a loaded
# machine, draws far fewer frames a second (scripts/test-asan sets it).
TIMEOUT_SCALE = max(1.0, float(os.environ.get("ZV_E2E_TIMEOUT_SCALE", "1") or 1))
SKIP_CODE = 77  # CTest's SKIP_RETURN_CODE for these tests


class E2EError(AssertionError):
    pass


def missing_tools():
    return [t for t in TOOLS if shutil.which(t) is None]


def skip_unless_tools():
    """Exits with the skip code (and says why) when a needed program is absent."""
    missing = missing_tools()
    if missing:
        print("SKIPPED: the window tests need " + ", ".join(missing) +
              " (scripts/install-deps installs them)")
        sys.exit(SKIP_CODE)


def shot_dir():
    folder = os.environ.get("ZV_SHOT_DIR") or os.path.join(os.getcwd(), "e2e-shots")
    os.makedirs(folder, exist_ok=True)
    return folder


def _die_with_parent():
    """Run in the child before it starts: the X server and the game end with the test that
    started them, even when the test itself is killed (a time-out), so none is left behind."""
    import ctypes
    import signal
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Xvfb:
    """An X server of its own on a free display number."""

    def __init__(self, width, height):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=_die_with_parent)
        os.close(write_end)
        number = b""
        deadline = time.time() + 20
        while not number.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            self.process.kill()
            raise E2EError("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()


# The simulated services for window tests unless a test says otherwise: no consent form on
# the first launch (a test of the form passes its own settings), short simulated ads.
DEFAULT_SDK = {"consent": {"consentArea": False}, "presentation": {"seconds": 1.0}}


class Game:
    """The game in a window on its own X server.

    `sdk`: the simulated services' settings written to the data folder's sdk.json before the
    start (DEFAULT_SDK unless given; None leaves the folder's file as it is)."""

    def __init__(self, data_dir, size=(1280, 720), args=(), exe=None, env=None, x_size=None,
                 sdk=DEFAULT_SDK):
        self.exe = exe or os.environ.get("ZV_GAME") or "zorvane"
        self.data_dir = data_dir
        self.size = size
        self.args = list(args)
        self.extra_env = dict(env or {})
        self.x_size = x_size or size
        self.sdk = sdk
        self.keep_work = False
        self.work = tempfile.mkdtemp(prefix="zv-e2e-")
        self.map_path = os.path.join(self.work, "ui.json")
        self.log_path = os.path.join(self.work, "game.out")
        self.map = {}
        self.window = None
        self.process = None
        self.x = None

    # -- life -------------------------------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None:
            self.keep_work = True
            self._report_failure()
        self.stop()
        return False

    def start(self):
        if self.sdk is not None:
            os.makedirs(self.data_dir, exist_ok=True)
            with open(os.path.join(self.data_dir, "sdk.json"), "w", encoding="utf-8") as f:
                json.dump(self.sdk, f)
        self.x = Xvfb(*self.x_size)
        env = dict(os.environ)
        env.update({"DISPLAY": self.x.display, "SDL_AUDIODRIVER": "dummy", "ALSOFT_DRIVERS": "null"})
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("WAYLAND_DISPLAY", None)
        env.update(self.extra_env)
        self.env = env
        cmd = [self.exe, "--data-dir", self.data_dir, "--ui-map", self.map_path,
               "--size", "%dx%d" % self.size, "--windowed"] + self.args
        self.out = open(self.log_path, "wb")
        self.process = subprocess.Popen(cmd, env=env, stdout=self.out, stderr=subprocess.STDOUT,
                                        preexec_fn=_die_with_parent)
        self.window = self._find_window()
        self.wait(lambda m: m.get("scene") not in (None, ""), 30, "the first interface map")

    def stop(self, timeout=20):
        """Closes the window as a player would and waits for the game to save and quit."""
        code = None
        if self.process and self.process.poll() is None:
            # The window as it is now (full screen and back may have made it anew).
            ids = self._xdo("search", "--onlyvisible", "--name", "^Zorvane$", check=False).split()
            if ids:
                self.window = ids[0]
            if self.window:
                _ask_window_to_close(self.x.display, int(self.window))
            try:
                code = self.process.wait(timeout * TIMEOUT_SCALE)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
                raise E2EError("the game did not quit within %d s of closing its window" % timeout)
        elif self.process:
            code = self.process.returncode
        if self.x:
            self.x.close()
            self.x = None
        if getattr(self, "out", None):
            self.out.close()
            self.out = None
        if code == 0 and not self.keep_work:
            shutil.rmtree(self.work, ignore_errors=True)
        return code

    def exited(self):
        return self.process is not None and self.process.poll() is not None

    def output(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def _report_failure(self):
        try:
            script = os.path.splitext(os.path.basename(sys.argv[0] or "test"))[0]
            path = self.shot("failure-%s.png" % script)
            sys.stderr.write("e2e: the screen at the failure is in %s\n" % path)
        except Exception as e:  # the report must not hide the failure itself
            sys.stderr.write("e2e: no screenshot of the failure (%s)\n" % e)
        sys.stderr.write("e2e: last interface map: scene %s, texts %s\n" %
                         (self.map.get("scene"), [t["text"] for t in self.map.get("texts", [])][:40]))
        sys.stderr.write("e2e: game output (tail):\n" + self.output()[-3000:] + "\n")

    def _xdo(self, *args, check=True):
        result = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
        if check and result.returncode != 0:
            raise E2EError("xdotool %s failed: %s" % (" ".join(map(str, args)), result.stderr.decode()))
        return result.stdout.decode()

    def _xdo_window(self, command, *args):
        """An xdotool command aimed at the game's window; when the window it knew has gone (SDL
        may replace its first window while it starts), the window on screen is found again."""
        try:
            return self._xdo(command, "--window", self.window, *args)
        except E2EError as e:
            if "BadWindow" not in str(e):
                raise
            self.window = self._find_window()
            return self._xdo(command, "--window", self.window, *args)

    def _find_window(self):
        deadline = time.time() + 30 * TIMEOUT_SCALE
        while time.time() < deadline:
            if self.exited():
                raise E2EError("the game quit before its window opened:\n" + self.output()[-3000:])
            # Only a window on screen: SDL may make and drop a first one while it starts.
            ids = self._xdo("search", "--onlyvisible", "--name", "^Zorvane$", check=False).split()
            if ids:
                return ids[0]
            time.sleep(0.1)
        raise E2EError("no game window within 30 s")

    # -- what the game shows ----------------------------------------------------------------

    def refresh(self):
        try:
            with open(self.map_path, "r", encoding="utf-8") as f:
                self.map = json.load(f)
        except (OSError, ValueError):
            pass
        return self.map

    def wait(self, predicate, timeout=20, what="a condition"):
        """Waits until predicate(map) is true; returns its value."""
        timeout *= TIMEOUT_SCALE
        deadline = time.time() + timeout
        while True:
            if self.exited():
                raise E2EError("the game quit (code %s) while waiting for %s:\n%s" %
                               (self.process.returncode, what, self.output()[-3000:]))
            value = predicate(self.refresh())
            if value:
                return value
            if time.time() > deadline:
                raise E2EError("timed out after %g s waiting for %s" % (timeout, what))
            time.sleep(0.05)

    def settle(self, frames=3, timeout=10):
        """Waits until the game has written a few more maps (its frames went on)."""
        start = self.refresh().get("frame", 0)
        self.wait(lambda m: m.get("frame", 0) >= start + frames * 6, timeout, "the next frames")

    def scene(self):
        return self.refresh().get("scene")

    def wait_scene(self, name, timeout=30):
        self.wait(lambda m: m.get("scene") == name, timeout, "the scene " + name)
        self.settle()

    def controls(self, name=None):
        found = self.refresh().get("controls", [])
        return [c for c in found if name is None or _matches(c["path"], name)]

    def control(self, name, timeout=20, reachable=True):
        """The control whose path ends with `name`, once it can be pressed."""
        def find(m):
            for c in m.get("controls", []):
                if _matches(c["path"], name) and c["visible"] and c["interactable"] and \
                        (c["reachable"] or not reachable):
                    return c
            return None
        return self.wait(find, timeout, "the control " + name)

    def control_at_rest(self, name, timeout=20):
        """The control once it has stopped moving (screens slide, dialogs grow in): its rect
        is the same as ten frames before."""
        seen = {}

        def still(m):
            for c in m.get("controls", []):
                if _matches(c["path"], name) and c["visible"] and c["interactable"] and c["reachable"]:
                    frame = m.get("frame", 0)
                    seen[frame] = c["rect"]
                    earlier = [f for f in seen if f <= frame - 10]
                    return c if earlier and seen[max(earlier)] == c["rect"] else None
            return None
        return self.wait(still, timeout, "the control %s at rest" % name)

    def click_at_rest(self, name, timeout=20):
        c = self.control_at_rest(name, timeout)
        self.click_at(*_centre(c["rect"]))
        return c

    def press_until(self, name, answered, what, tries=4, each=6, at_rest=True):
        """Clicks the control and waits `each` seconds for answered(map); clicks again when a
        click went unanswered (one that lands while a screen fades in is taken by the fade),
        `tries` times in all. Returns answered's value."""
        for attempt in range(tries):
            if attempt == 0 or not answered(self.refresh()):
                if self.has_control(name) or attempt == 0:
                    c = self.control_at_rest(name) if at_rest else self.control(name)
                    self.click_at(*_centre(c["rect"]))
            try:
                return self.wait(answered, each, what)
            except E2EError:
                if attempt + 1 == tries:
                    raise

    # The slot machine the game may offer when a run's doll comes to rest.
    SLOT_OFFER = "SlotMachine/Board/Body/CloseButton"

    def slot_machine_offered(self, m=None):
        m = m if m is not None else self.refresh()
        return any(_matches(c["path"], self.SLOT_OFFER) and c["visible"] and c["reachable"]
                   for c in m.get("controls", []))

    def decline_slot_machine(self):
        """Declines the slot machine's offer ("NO, THANKS") once its board has grown in, when it
        is on the screen; whether it was."""
        if not self.slot_machine_offered():
            return False
        c = self.control_at_rest(self.SLOT_OFFER, 20)
        self.click_at(*_centre(c["rect"]))
        self.wait(lambda m: not self.slot_machine_offered(m), 10, "the slot machine to close")
        return True

    # The mystery box screen that comes before the end screen when the run touched the box.
    MYSTERY_BOX = "MysteryBoxScreen/Box1"
    MYSTERY_BOX_BACK = "MysteryBoxScreen/BackButton"

    def open_mystery_box(self):
        """Opens the first box of the box screen once it has come in; the box's caption
        ("x1420" for coins)."""
        back = lambda m: any(_matches(c["path"], self.MYSTERY_BOX_BACK) and c["visible"] and c["reachable"]
                             for c in m.get("controls", []))
        self.press_until(self.MYSTERY_BOX, back, "the box to open", at_rest=False)
        self.control_at_rest(self.MYSTERY_BOX_BACK, 20)
        return self.text_at("MysteryBoxScreen/OpenedBox1/Text") or ""

    def leave_mystery_box(self):
        """Returns from the opened box screen to the end screen."""
        c = self.control_at_rest(self.MYSTERY_BOX_BACK, 20)
        self.click_at(*_centre(c["rect"]))
        self.wait(lambda m: not any(_matches(c["path"], self.MYSTERY_BOX_BACK) and c["visible"]
                                    for c in m.get("controls", [])), 10, "the box screen to close")

    def wait_declining(self, predicate, timeout=20, what="a condition"):
        """wait(), past the offers a run may bring before its end screen: the slot machine is
        declined, a box screen opens its first box and returns."""
        def check(m):
            value = predicate(m)
            if value:
                return value
            if self.slot_machine_offered(m):
                self.decline_slot_machine()
            elif any(_matches(c["path"], self.MYSTERY_BOX) and c["visible"] and c["reachable"]
                     for c in m.get("controls", [])):
                self.open_mystery_box()
                self.leave_mystery_box()
            return value
        return self.wait(check, timeout, what)

    def has_control(self, name):
        return any(c["visible"] for c in self.controls(name))

    def texts(self):
        return [t["text"] for t in self.refresh().get("texts", [])]

    def text_at(self, name):
        """The text of the label whose path ends with `name`, or None."""
        for t in self.refresh().get("texts", []):
            if _matches(t["path"], name):
                return t["text"]
        return None

    def wait_text(self, wanted, timeout=20):
        """Waits for a label containing `wanted` (case-insensitive); returns its text."""
        low = wanted.lower()

        def find(m):
            for t in m.get("texts", []):
                if low in t["text"].lower():
                    return t["text"]
            return None
        return self.wait(find, timeout, "a label with %r" % wanted)

    def mark(self, name, timeout=20):
        return self.wait(lambda m: m.get("marks", {}).get(name), timeout, "the mark " + name)

    # -- input ------------------------------------------------------------------------------

    def move(self, x, y):
        self._xdo_window("mousemove", int(x), int(y))

    def click_at(self, x, y, button=1):
        self.move(x, y)
        time.sleep(0.05)
        self._xdo("mousedown", button)
        time.sleep(0.08)
        self._xdo("mouseup", button)
        time.sleep(0.05)

    def click(self, name, timeout=20):
        c = self.control(name, timeout)
        x, y = _centre(c["rect"])
        self.click_at(x, y)
        return c

    def hold(self, name, seconds, timeout=20):
        """Presses a control, keeps the button down for `seconds`, lets go over it."""
        c = self.control(name, timeout)
        x, y = _centre(c["rect"])
        self.move(x, y)
        time.sleep(0.05)
        self._xdo("mousedown", 1)
        time.sleep(seconds)
        self._xdo("mouseup", 1)
        return c

    def drag(self, start, end, steps=12, seconds=0.5, button=1):
        """Drags from one window point to another in small moves."""
        self.move(*start)
        time.sleep(0.05)
        self._xdo("mousedown", button)
        for i in range(1, steps + 1):
            t = i / steps
            self.move(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
            time.sleep(seconds / steps)
        self._xdo("mouseup", button)

    def wheel(self, x, y, clicks):
        """Turns the wheel over a point: positive clicks scroll up."""
        self.move(x, y)
        button = 4 if clicks > 0 else 5
        for _ in range(abs(clicks)):
            self._xdo("click", button)

    def key(self, keysym):
        """Presses and releases a key by its X name ("Escape", "space", "F11")."""
        self._xdo_window("key", keysym)

    def key_down(self, keysym):
        self._xdo_window("keydown", keysym)

    def key_up(self, keysym):
        self._xdo_window("keyup", keysym)

    def type_text(self, text):
        self._xdo("type", "--delay", 30, text)

    # -- pictures ---------------------------------------------------------------------------

    def shot(self, name):
        """Captures the X screen as the player sees it into the screenshot folder."""
        self.settle(1)
        path = os.path.join(shot_dir(), name)
        raw = subprocess.run(["xwd", "-root", "-silent"], env=self.env, stdout=subprocess.PIPE,
                             check=True, timeout=30).stdout
        width, height, rgb = _xwd_to_rgb(raw)
        _write_png(path, width, height, rgb)
        return path


_IGNORE_X_ERRORS = None


def _ask_window_to_close(display_name, window):
    """What a window manager's close button does: a WM_DELETE_WINDOW message to the window
    (xdotool's windowclose would destroy the window under the program instead)."""
    import ctypes
    import ctypes.util
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    # A window gone meanwhile is an X error, whose default handler would end this program;
    # the handler is kept for the process (libX11 holds on to it).
    global _IGNORE_X_ERRORS
    if _IGNORE_X_ERRORS is None:
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        _IGNORE_X_ERRORS = handler_type(lambda display, event: 0)
        x11.XSetErrorHandler.argtypes = [handler_type]
        x11.XSetErrorHandler(_IGNORE_X_ERRORS)
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise E2EError("cannot open the X display " + display_name)
    try:
        event = Event()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.client.data[1] = 0  # CurrentTime
        x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x11.XSync(display, 0)
    finally:
        x11.XCloseDisplay(display)


def _matches(path, name):
    return path == name or path.endswith("/" + name)


def _centre(rect):
    x, y, w, h = rect
    return x + w / 2.0, y + h / 2.0


def _xwd_to_rgb(data):
    """The pixels of a 24- or 32-bit TrueColor XWD dump, as RGB rows."""
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    if version != 7:
        raise E2EError("unexpected xwd version %d" % version)
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if bits_per_pixel not in (24, 32):
        raise E2EError("xwd gave %d bits per pixel; 24 or 32 expected" % bits_per_pixel)
    offset = header_size + ncolors * 12
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1
    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    out = bytearray()
    for row in range(height):
        line = data[offset + row * bytes_per_line: offset + row * bytes_per_line + width * size]
        for i in range(0, len(line), size):
            p = int.from_bytes(line[i:i + size], order)
            out += bytes(((p & red_mask) >> rs, (p & green_mask) >> gs, (p & blue_mask) >> bs))
    return width, height, bytes(out)


def _write_png(path, width, height, rgb):
    def chunk(kind, body):
        c = kind + body
        return struct.pack(">I", len(body)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    stride = width * 3
    raw = b"".join(b"\x00" + rgb[y * stride:(y + 1) * stride] for y in range(height))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    with open(path + ".part", "wb") as f:
        f.write(png)
    os.replace(path + ".part", path)


# -- what the game stored -------------------------------------------------------------------

def _unscramble(text):
    """The stored scramble of keys and values: Base64 of the reversed Base64 of the text."""
    try:
        inner = base64.b64decode(text, validate=True).decode("ascii")
        return base64.b64decode(inner[::-1], validate=True).decode("utf-8")
    except Exception:
        return None


def read_prefs(data_dir):
    """Every stored preference by its plain key; scrambled entries are unscrambled (their
    values as text). Read-only and safe while the game runs (the store is a WAL database)."""
    path = os.path.join(data_dir, "prefs.db")
    con = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        rows = con.execute("SELECT key, kind, value FROM prefs").fetchall()
    finally:
        con.close()
    prefs = {}
    for key, kind, value in rows:
        plain_key = _unscramble(key) if isinstance(key, str) else None
        if plain_key is not None and isinstance(value, str):
            plain_value = _unscramble(value)
            prefs[plain_key] = plain_value if plain_value is not None else value
        else:
            prefs[key] = value
    return prefs


def stored_coins(data_dir):
    value = read_prefs(data_dir).get("Coins")
    return int(float(value)) if value is not None else None
