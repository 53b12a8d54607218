"""A level with its traps in the real window: from the main screen to the level list, the
third card ("3. Torture Room") played, the push charged and released; the run scores as the
doll goes through the room (pendulums from the roof, a saw, the bow turret on the pillar), and
a picture of the room mid-run is taken."""
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402

LEVEL = "3. TORTURE ROOM"


def centre(rect):
    return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2


def card_play_button(game):
    """The play button of the card whose name is LEVEL."""
    def find(m):
        names = [t for t in m.get("texts", []) if t["text"].upper() == LEVEL]
        buttons = [c for c in m.get("controls", []) if c["path"].endswith("Content/PlayButton") and
                   c["visible"] and c["reachable"]]
        for name in names:
            x, _ = centre(name["rect"])
            for b in buttons:
                if b["rect"][0] - 80 <= x <= b["rect"][0] + b["rect"][2] + 80:
                    return b
        return None
    return game.wait(find, 15, "the play button of " + LEVEL)


def score(game):
    text = game.wait_text("Score:")
    found = re.search(r"Score:\s*(\d+)", text)
    return int(found.group(1)) if found else 0


def main():
    zve2e.skip_unless_tools()
    data = tempfile.mkdtemp(prefix="zv-e2e-traps-")
    with zve2e.Game(data) as game:
        game.wait_scene("Menu")
        time.sleep(1.5)  # the main screen's buttons slide in
        game.click("MainScreen/Buttons/PlayButton")
        game.control("LevelsScreen/NextButton")
        time.sleep(1.0)
        for _ in range(2):
            game.click("LevelsScreen/NextButton")
            time.sleep(1.0)
        button = card_play_button(game)
        game.click_at(*centre(button["rect"]))
        game.wait_scene("Game")
        time.sleep(2.5)  # the set-up's buttons slide in
        if score(game) != 0:
            raise zve2e.E2EError("a run scores nothing before the push")
        game.hold("GUI/PlayButton", 0.6)
        time.sleep(5)
        game.shot("traps-torture-room.png")
        if score(game) <= 0:
            raise zve2e.E2EError("the run in the room scored nothing")
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    print("ok")


if __name__ == "__main__":
    main()
