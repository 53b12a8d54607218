"""The menu in the real window: the main screen's play button opens the level list, its back
button returns, and closing the window saves and quits cleanly."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402


def main():
    zve2e.skip_unless_tools()
    data = tempfile.mkdtemp(prefix="zv-e2e-menu-")
    with zve2e.Game(data) as game:
        game.wait_scene("Menu")
        game.control("MainScreen/Buttons/PlayButton")
        game.shot("menu-main.png")
        game.click("MainScreen/Buttons/PlayButton")
        # The level list's first card can be played.
        game.wait(lambda m: any("LevelsScreen" in c["path"] and c["reachable"] for c in m["controls"]),
                  10, "the level list")
        game.shot("menu-levels.png")
        game.click("WhiteBackButton")
        game.control("MainScreen/Buttons/PlayButton")
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    if zve2e.stored_coins(data) != 100:
        raise zve2e.E2EError("a fresh game should have stored 100 coins")
    print("ok")


if __name__ == "__main__":
    main()
