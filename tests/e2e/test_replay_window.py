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


def type_russian(game, text):
    """Types Cyrillic text on a Russian keyboard layout, as a player with one would (xdotool
    would otherwise lend a key to each letter for a moment, faster than the game reads it)."""
    def layout(name):
        subprocess.run(["setxkbmap", "-display", game.x.display, name], env=game.env, check=True, timeout=20)
    if shutil.which("setxkbmap"):
        layout("ru")
        try:
            game.type_text(text)
            game.settle()
        finally:
            layout("us")
    else:
        for letter in text:
            game.type_text(letter)
            time.sleep(0.3)


def open_level(game):
    game.wait_scene("Menu")
    time.sleep(1.5)
    game.click("MainScreen/Buttons/PlayButton")
    card = game.wait(lambda m: next((c for c in m["controls"] if c["path"].endswith("Content/PlayButton")
                                     and "LevelsScreen" in c["path"] and c["reachable"]
                                     and c["interactable"]), None), 20, "a level card's play button")
    game.click(card["path"])
    game.wait_scene("Game")
    time.sleep(1.0)


def main():
    zve2e.skip_unless_tools()
    data = tempfile.mkdtemp(prefix="zv-e2e-replay-")
    with zve2e.Game(data) as game:
        # A run: hold the play button to charge, let go to push, and wait for the end screen.
        open_level(game)
        game.hold("GUI/PlayButton", 0.6)
        game.control("EndScreen/Panel/ReplayButton", timeout=120)
        game.shot("replay-end-screen.png")

        # Its replay.
        game.click("EndScreen/Panel/ReplayButton")
        game.wait_scene("Replay")
        time.sleep(2.0)  # the controls slide in
        game.click("Controls/PlayButton")  # play
        time.sleep(1.5)
        game.shot("replay-scene-playing.png")
        game.click("Controls/PlayButton")  # pause
        game.settle(5)  # the map of the screen catches up with the click
        paused = game.text_at("ReplayCanvas/ScoreText")
        time.sleep(0.5)
        game.settle(5)
        if game.text_at("ReplayCanvas/ScoreText") != paused:
            raise zve2e.E2EError("the score went on while paused")
        game.hold("Controls/BackwardsButton", 0.8)
        game.hold("Controls/ForwardsButton", 0.8)
        game.click("Controls/SpeedDownButton")
        game.wait_text("speed: 0.5")
        game.click("Controls/SpeedUpButton")
        game.wait_text("speed: 1")

        # Saved under a Cyrillic name.
        game.click("ReplayCanvas/SaveButton")
        game.wait_text("Enter replay name to save")
        time.sleep(0.7)  # the dialog grows
        game.click("InputField")
        type_russian(game, NAME)
        game.wait(lambda m: any(NAME in t["text"] for t in m.get("texts", [])), 10, "the typed name")
        game.click("OkButton")
        game.wait(lambda m: not any(c["path"].endswith("ReplayCanvas/SaveButton") and c["visible"]
                                    for c in m.get("controls", [])), 10, "the save button to go")
        if not os.path.exists(os.path.join(data, NAME + ".rpl")):
            raise zve2e.E2EError("no replay file %s.rpl in the data folder" % NAME)

        # Back to the run, and from there to the menu.
        game.click("ReplayCanvas/ExitButton")
        game.wait_scene("Game")
        time.sleep(1.0)
        game.click("GUI/PauseButton")
        game.wait_text("GAME IS PAUSED")
        time.sleep(0.7)
        game.click("CancelButton")  # "To Menu"

        # The replay list: the saved replay, opened, then deleted.
        game.wait_scene("Menu")
        time.sleep(1.5)
        game.click("MainScreen/Buttons/ReplaysButton")
        game.wait_text(NAME)
        time.sleep(0.8)
        game.shot("replay-list.png")
        game.click("ReplaysScreen/View/Content/ReplayScrollElement(Clone)")
        game.wait_scene("Replay")
        time.sleep(1.0)
        game.click("Controls/PlayButton")
        time.sleep(1.0)
        game.click("ReplayCanvas/ExitButton")
        game.wait_scene("Menu")
        time.sleep(1.5)
        game.click("MainScreen/Buttons/ReplaysButton")
        game.wait_text(NAME)
        time.sleep(0.8)
        game.click("ReplayScrollElement(Clone)/Content/RemoveButton")
        game.wait_text("Do you want to delete replay " + NAME)
        time.sleep(0.7)
        game.click("OkButton")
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
