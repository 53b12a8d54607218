# timeout: 400
"""Replays in the real window: a run on the first level ends on its end screen; its replay
button opens the run in the replay scene, which plays, pauses, rewinds and fast-forwards, and
saves the replay under a Cyrillic name; from the menu the replay list shows it, opens it and
deletes it after asking."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402

NAME = "Мой полёт"


def type_russian(game, text, field="InputField/Text"):
    """Types Cyrillic text into the focused field on a Russian keyboard layout, as a player
    with one would (xdotool would otherwise lend a key to each letter for a moment, faster than
    the game reads it), until the field shows it."""
    def layout(name):
        subprocess.run(["setxkbmap", "-display", game.x.display, name], env=game.env, check=True, timeout=20)
    has_layouts = shutil.which("setxkbmap") is not None
    for _ in range(3):
        if has_layouts:
            layout("ru")
            game.settle()
        try:
            for letter in text:
                game.type_text(letter)
                time.sleep(0.05 if has_layouts else 0.3)
            game.settle(3)
        finally:
            if has_layouts:
                layout("us")
        if game.text_at(field) == text:
            return
        for _ in range(2 * len(text)):  # a letter went astray: clear the field and type again
            game.key("BackSpace")
        game.settle(3)
    raise zve2e.E2EError("the name field shows %r, not %r" % (game.text_at(field), text))


def click_still(game, name, timeout=30):
    """Clicks a control once it has come to rest (screens and buttons slide in)."""
    deadline = time.time() + timeout
    last = None
    while True:
        rect = game.control(name, timeout)["rect"]
        if rect == last:
            break
        if time.time() > deadline:
            raise zve2e.E2EError("the control %s never came to rest" % name)
        last = rect
        game.settle(2)
    game.click(name)


def time_scale(game, wanted, what, timeout=20):
    """Waits until the game runs at `wanted` times the normal speed (0: paused)."""
    game.wait(lambda m: abs(m.get("timeScale", -1) - wanted) < 1e-3, timeout, what)


def open_level(game):
    game.wait_scene("Menu")
    card = game.press_until("MainScreen/Buttons/PlayButton",
                            lambda m: next((c for c in m["controls"] if c["path"].endswith("Content/PlayButton")
                                            and "LevelsScreen" in c["path"] and c["reachable"]
                                            and c["interactable"]), None), "a level card's play button")
    click_still(game, card["path"])
    game.wait_scene("Game")


def main():
    zve2e.skip_unless_tools()
    data = tempfile.mkdtemp(prefix="zv-e2e-replay-")
    with zve2e.Game(data) as game:
        # A run: hold the play button to charge, let go to push, and wait for the end screen.
        open_level(game)
        game.control("GUI/PlayButton", timeout=30)
        game.settle(5)
        game.hold("GUI/PlayButton", 0.6)
        game.wait_declining(lambda m: game.has_control("EndScreen/Panel/ReplayButton"), 180, "the end screen")
        game.shot("replay-end-screen.png")

        # Its replay: it opens paused, plays at speed 1, pauses, scrubs while the buttons are held.
        click_still(game, "EndScreen/Panel/ReplayButton")
        game.wait_scene("Replay")
        time_scale(game, 0, "the replay to open paused")
        click_still(game, "Controls/PlayButton")
        time_scale(game, 1, "the replay to play")
        time.sleep(1.0)
        game.shot("replay-scene-playing.png")
        if game.refresh().get("timeScale") == 0:  # a short run: it has played to its end already
            game.click("Controls/PlayButton")
            time_scale(game, 1, "the replay to play again")
        game.click("Controls/PlayButton")
        time_scale(game, 0, "the replay to pause")
        game.settle(3)
        paused = game.text_at("ReplayCanvas/ScoreText")
        time.sleep(0.5)
        game.settle(3)
        if game.text_at("ReplayCanvas/ScoreText") != paused:
            with open(os.path.join(data, "zorvane.log"), encoding="utf-8", errors="replace") as log:
                sys.stderr.write("".join(line for line in log if "Replay" in line or "REPLAY" in line)[-4000:])
            raise zve2e.E2EError("the score went on while paused: %s, then %s at time scale %s" %
                                 (paused, game.text_at("ReplayCanvas/ScoreText"), game.map.get("timeScale")))
        game.click("Controls/SpeedDownButton")
        game.wait_text("speed: 0.5")
        game.click("Controls/PlayButton")
        time_scale(game, 0.5, "half speed")
        game.click("Controls/SpeedUpButton")
        game.wait_text("speed: 1")
        game.click("Controls/PlayButton")
        time_scale(game, 0, "the replay paused")
        for button in ("Controls/BackwardsButton", "Controls/ForwardsButton"):
            game.hold(button, 1.0)
            time_scale(game, 0, "the replay paused again after " + button)

        # Saved under a Cyrillic name.
        game.click("ReplayCanvas/SaveButton")
        game.wait_text("Enter replay name to save")
        click_still(game, "InputField")  # the dialog grows
        type_russian(game, NAME)
        game.wait(lambda m: any(NAME in t["text"] for t in m.get("texts", [])), 10, "the typed name")
        click_still(game, "OkButton")
        game.wait(lambda m: not any(c["path"].endswith("ReplayCanvas/SaveButton") and c["visible"]
                                    for c in m.get("controls", [])), 10, "the save button to go")
        if not os.path.exists(os.path.join(data, NAME + ".rpl")):
            raise zve2e.E2EError("no replay file %s.rpl in the data folder" % NAME)

        # Back to the run, and from there to the menu.
        game.click("ReplayCanvas/ExitButton")
        game.wait_scene("Game")
        click_still(game, "GUI/PauseButton")
        game.wait_text("GAME IS PAUSED")
        click_still(game, "CancelButton")  # "To Menu"

        # The replay list: the saved replay, opened, then deleted.
        game.wait_scene("Menu")
        game.press_until("MainScreen/Buttons/ReplaysButton",
                         lambda m: any(NAME in t["text"] for t in m.get("texts", [])), "the replay list")
        game.settle(5)
        game.shot("replay-list.png")
        click_still(game, "ReplaysScreen/View/Content/ReplayScrollElement(Clone)")
        game.wait_scene("Replay")
        time_scale(game, 0, "the stored replay to open paused")
        click_still(game, "Controls/PlayButton")
        time_scale(game, 1, "the stored replay to play")
        click_still(game, "ReplayCanvas/ExitButton")
        game.wait_scene("Menu")
        game.press_until("MainScreen/Buttons/ReplaysButton",
                         lambda m: any(NAME in t["text"] for t in m.get("texts", [])), "the replay list")
        click_still(game, "ReplayScrollElement(Clone)/Content/RemoveButton")
        game.wait_text("Do you want to delete replay " + NAME)
        click_still(game, "OkButton")
        game.wait(lambda m: not any(NAME in t["text"] for t in m.get("texts", [])), 10, "the tile to go")
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    for ext in (".rpl", ".add"):
        if os.path.exists(os.path.join(data, NAME + ext)):
            raise zve2e.E2EError("the deleted replay's %s file is still there" % ext)
    print("ok")


if __name__ == "__main__":
    main()
