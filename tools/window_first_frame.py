#!/usr/bin/env python3
"""The desktop window's first visible frame, timed from the outside under Xvfb.

    tools/window_first_frame.py [--runs N] [--screen WxH] PROGRAM [PROGRAM...]

Each run starts PROGRAM (the game's binary, with --mute and a fresh --save-dir) on a virtual
screen of its own and watches the screen: the time from starting the process to the first
moment some of the screen's pixels are no longer the black of the empty screen is the first
visible frame. The window's own first picture is black too, so what is seen is the menu's
first frame. The screen is read by the X server's GetImage, a few rows across it every
millisecond, through the X library the game's SDL already uses. With several programs the
runs take turns, so that they share the machine's load; prints the minimum and median of each.

Needs Debian's xvfb (the virtual screen), which nothing else of the project needs: when Xvfb
is missing it is installed as ./play installs what it needs (scripts/need.sh).
"""
import argparse
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def need_xvfb():
    if shutil.which("Xvfb"):
        return
    subprocess.run(["bash", "-c", '. "$1/scripts/need.sh" && need_packages xvfb', "-", REPO],
                   check=True)


class Screen:
    """A virtual X screen, and a connection to read its pixels."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        number = 90
        while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
            number += 1
        self.display = f":{number}"
        self.server = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", f"{width}x{height}x24", "-br", "-nolisten",
             "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.c_void_p
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x = x
        deadline = time.monotonic() + 10
        self.conn = None
        while self.conn is None:
            if time.monotonic() > deadline or self.server.poll() is not None:
                raise SystemExit(f"window_first_frame: Xvfb did not start on {self.display}")
            time.sleep(0.05)
            self.conn = x.XOpenDisplay(self.display.encode()) or None
        self.root = x.XDefaultRootWindow(self.conn)
        # Rows a tenth of the screen apart: any window of the game crosses several.
        self.rows = range(height // 20, height, height // 10)

    def lit(self):
        """Whether any pixel of the rows watched is not black."""
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        for y in self.rows:
            image = self.x.XGetImage(self.conn, self.root, 0, y, self.width, 1, all_planes,
                                     z_pixmap)
            if not image:
                continue
            # XImage begins with four ints, then the pointer to its pixels (32 bits each here).
            data = ctypes.c_void_p.from_address(image + 16).value
            pixels = ctypes.string_at(data, self.width * 4)
            self.x.XFree(data)
            self.x.XFree(image)
            if pixels.strip(b"\0"):
                return True
        return False

    def close(self):
        self.x.XCloseDisplay(self.conn)
        self.server.terminate()
        self.server.wait()


def first_frame_ms(screen, program, timeout_s=20):
    save = tempfile.mkdtemp(prefix="window_first_frame.")
    env = dict(os.environ, DISPLAY=screen.display)
    try:
        if screen.lit():
            raise SystemExit("window_first_frame: the screen is not black before the game starts")
        start = time.perf_counter()
        game = subprocess.Popen([program, "--mute", "--save-dir", save], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while not screen.lit():
                if game.poll() is not None:
                    raise SystemExit(f"window_first_frame: {program} ended ({game.returncode}) "
                                     "before showing a frame")
                if time.perf_counter() - start > timeout_s:
                    raise SystemExit(f"window_first_frame: {program} showed nothing in {timeout_s} s")
                time.sleep(0.001)
            return (time.perf_counter() - start) * 1000
        finally:
            game.send_signal(signal.SIGTERM)
            try:
                game.wait(timeout=10)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()
            # The screen is black again before the next run.
            deadline = time.monotonic() + 5
            while screen.lit() and time.monotonic() < deadline:
                time.sleep(0.01)
    finally:
        shutil.rmtree(save, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--screen", default="1280x1024", help="the virtual screen, WxH")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    width, height = (int(v) for v in args.screen.split("x"))
    for p in args.programs:
        if not os.access(p, os.X_OK):
            raise SystemExit(f"window_first_frame: {p} is not a program")
    need_xvfb()
    screen = Screen(width, height)
    times = {p: [] for p in args.programs}
    try:
        for _ in range(args.runs):
            for p in args.programs:
                times[p].append(first_frame_ms(screen, p))
    finally:
        screen.close()
    for p in args.programs:
        v = sorted(times[p])
        print(f"{p}: first visible frame {v[0]:.1f} / {statistics.median(v):.1f} ms "
              f"(min / median of {len(v)})")


if __name__ == "__main__":
    sys.exit(main())
