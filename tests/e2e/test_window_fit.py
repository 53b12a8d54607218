"""The window on a bare X server (no window manager, as Xvfb is): made smaller than the
interface can lay out it is held at 800x450; F11 covers the whole screen and back, and in
both the pointer lands where the drawing shows the buttons; Escape goes back a screen and
does nothing on the main screen."""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402

SCREEN = (1920, 1080)


def geometry(game):
    """The X window's real place and size: (x, y, width, height)."""
    out = game._xdo("getwindowgeometry", game.window)
    pos = out.split("Position:")[1].split()[0].split(",")
    size = out.split("Geometry:")[1].split()[0].split("x")
    return int(pos[0]), int(pos[1]), int(size[0]), int(size[1])


def wait_size(game, width, height, what):
    def fits(m):
        return m.get("screen") == [width, height] and geometry(game)[2:] == (width, height)
    game.wait(fits, 10, what)
    game.settle()


def open_levels_and_come_back(game, shot):
    """A click on PLAY (where the drawing has it) opens the level list; Escape comes back."""
    game.click_at_rest("MainScreen/Buttons/PlayButton")
    game.wait(lambda m: any("LevelsScreen" in c["path"] and c["reachable"] for c in m["controls"]),
              10, "the level list after a click on PLAY")
    game.shot(shot)
    game.key("Escape")
    game.control("MainScreen/Buttons/PlayButton")


def main():
    zve2e.skip_unless_tools()
    data = tempfile.mkdtemp(prefix="zv-e2e-window-")
    with zve2e.Game(data, size=(1280, 720), x_size=SCREEN) as game:
        game.wait_scene("Menu")
        game.control_at_rest("MainScreen/Buttons/PlayButton")

        game._xdo("windowsize", game.window, 500, 300)
        wait_size(game, 800, 450, "the window held at 800x450")
        game.control_at_rest("MainScreen/Buttons/PlayButton")
        game.shot("window-held-at-minimum.png")
        game._xdo("windowsize", game.window, 1280, 720)
        wait_size(game, 1280, 720, "the window back at 1280x720")

        game.key("F11")
        wait_size(game, *SCREEN, "the window covering the screen")
        if geometry(game)[:2] != (0, 0):
            raise zve2e.E2EError("the full-screen window is at %s" % (geometry(game),))
        open_levels_and_come_back(game, "fullscreen-levels.png")

        # On the main screen Escape does nothing.
        game.key("Escape")
        time.sleep(0.5)
        game.settle()
        if game.scene() != "Menu" or not game.has_control("MainScreen/Buttons/PlayButton"):
            raise zve2e.E2EError("Escape on the main screen changed something")

        game.key("F11")
        wait_size(game, 1280, 720, "the window back from full screen")
        open_levels_and_come_back(game, "windowed-levels.png")
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    print("ok")


if __name__ == "__main__":
    main()
