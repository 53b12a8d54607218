# timeout: 300
"""A whole run in the real window, from a fresh data folder: the menu's play button, the level
list's first level, a vehicle chosen in the set-up's selection window, the play button held
and let go, the crash, the countdown "3", "2", "1", the end screen with its coins (shown and
stored), its goal and the statistics; the restart keeps the set-up; the space bar pushes,
Escape pauses and backs out of the pause, and the pause dialog leads back to the menu."""
import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402


def click_text(game, text, timeout=20):
    """Clicks the middle of the label that reads `text` (the tiles of the window are told apart
    by their names only)."""
    def find(m):
        for t in m.get("texts", []):
            if t["text"] == text:
                return t
        return None
    label = game.wait(find, timeout, "the label " + text)
    x, y, w, h = label["rect"]
    game.click_at(x + w / 2, y + h / 2)


def count_shown(game):
    return game.text_at("GUI/EndCount")


# Coins that a mystery box opened on the way to an end screen paid.
BOX_COINS = [0]


def watch_countdown(game, shot=None, timeout=90):
    """What the countdown showed, in order, until the end screen came; `shot` (name, seconds)
    takes a picture that many seconds into the watch, before the doll can have come to rest."""
    seen = []
    start = time.time()
    deadline = start + timeout
    camera = None
    while time.time() < deadline:
        if shot and time.time() - start >= shot[1]:
            # The picture is taken beside the watch, so that no number goes by unseen.
            camera = threading.Thread(target=game.shot, args=(shot[0],))
            camera.start()
            shot = None
        if game.decline_slot_machine():
            seen.append("declined")  # the count starts again at 3
        if game.has_control(game.MYSTERY_BOX):  # the run touched the mystery box
            won = game.open_mystery_box()
            if won.startswith("x"):  # coins ("x1420"), else an item
                BOX_COINS[0] += int(won[1:])
            game.leave_mystery_box()
        text = count_shown(game)
        if text and (not seen or seen[-1] != text):
            seen.append(text)
        if game.has_control("EndScreen/Panel/RestartButton"):
            if camera:
                camera.join()
            return seen
        time.sleep(0.05)
    raise zve2e.E2EError("no end screen within %d s; the countdown showed %s" % (timeout, seen))


def stat(prefs, name):
    return int(prefs.get("Statistics: " + name, 0))


def main():
    zve2e.skip_unless_tools()
    data = tempfile.mkdtemp(prefix="zv-e2e-run-")
    with zve2e.Game(data) as game:
        game.wait_scene("Menu", 90)
        game.control("MainScreen/Buttons/PlayButton")
        time.sleep(1.5)  # the main screen's buttons come in
        game.click("MainScreen/Buttons/PlayButton")
        game.wait_text("LEVEL SELECT")
        time.sleep(1.0)
        game.click("LevelScrollElement(Clone)/Border/Content/PlayButton", timeout=20)
        game.wait_scene("Game", 60)
        game.control("GUI/PlayButton")

        # The set-up: the vehicle list opens around the dial.
        game.control_at_rest("GUI/VEHICLES")
        game.click("GUI/VEHICLES")
        game.wait_text("VEHICLE SELECT")
        time.sleep(2.0)  # the tiles pop in one after the other
        game.shot("run-setup.png")
        click_text(game, "SHOP CART")
        game.wait(lambda m: not any("VEHICLE SELECT" == t["text"] for t in m.get("texts", [])), 10,
                  "the window to close")
        game.control("GUI/ChangeModeButton")  # shown with a vehicle

        # The props view: the camera goes to the level's slots; a tap on one opens the props list.
        game.click("GUI/PROPS")
        game.wait_text("TAP A SLOT")
        time.sleep(1.2)
        x, y, w, h = game.mark("PropSlot0")
        game.click_at(x + w / 2, y + h / 2)
        game.wait_text("PROPS SELECT")
        time.sleep(2.0)
        game.shot("run-props.png")
        click_text(game, "NONE")
        game.wait(lambda m: not any("PROPS SELECT" == t["text"] for t in m.get("texts", [])), 10,
                  "the props list to close")
        time.sleep(0.8)
        game.click("GUI/PlayButton")  # "DONE"
        game.wait(lambda m: game.text_at("GUI/PlayButton/Text") == "START", 10, "the props view to close")
        time.sleep(1.0)

        # Hold and let go: the push.
        game.hold("GUI/PlayButton", 0.7)
        game.wait(lambda m: game.text_at("GUI/PlayButton/Text") == "RESET", 10, "the run to start")
        seen = [t for t in watch_countdown(game, shot=("run-mid.png", 1.5)) if t.isdigit()]
        if seen[-3:] != ["3", "2", "1"]:
            raise zve2e.E2EError("the countdown showed %s" % seen)
        game.control("EndScreen/Panel/LevelsButton")
        time.sleep(1.6)  # the coins land in the wallet 1.2 s after the end screen
        game.shot("run-end.png")

        prefs = zve2e.read_prefs(data)
        # The run's coins, the first goal's reward (110) when the run reached it, and a mystery
        # box's coins when the run touched one.
        goals = int(prefs.get("GoalIndex", 0))
        time.sleep(1.5 if goals else 0)
        paid = int(game.text_at("EndScreen/Panel/Stats/CoinsRow/Coins"))
        shown = int(game.text_at("GUIShop/CoinsPill/Coins"))
        stored = zve2e.stored_coins(data)
        expected = 100 + paid + (110 if goals else 0) + BOX_COINS[0]
        if stored != expected or shown != stored:
            raise zve2e.E2EError("paid %d (goals reached %d): the wallet shows %d and stores %d, not %d" %
                                 (paid, goals, shown, stored, expected))
        goal = game.text_at("EndScreen/Panel/Goal/GoalText")
        if not goal:
            raise zve2e.E2EError("the goal panel shows no goal")
        if stat(prefs, "StartsCount") != 1:
            raise zve2e.E2EError("the statistics count %d starts" % stat(prefs, "StartsCount"))
        if int(prefs.get("10000 Coin", 0)) != 25:
            raise zve2e.E2EError("the level's reward item stands at %s" % prefs.get("10000 Coin"))

        # The restart keeps the vehicle: its manual/auto toggle is there again.
        game.click("EndScreen/Panel/RestartButton")
        game.wait(lambda m: game.text_at("GUI/PlayButton/Text") == "START", 20, "the run set up again")
        game.control("GUI/ChangeModeButton")

        # The space bar holds the play button; Escape pauses and backs out of the pause.
        time.sleep(1.0)
        game.key_down("space")
        time.sleep(0.5)
        game.key_up("space")
        game.wait(lambda m: game.text_at("GUI/PlayButton/Text") == "RESET", 10, "the run to start by the space bar")
        game.key("Escape")
        game.wait_text("GAME IS PAUSED")
        game.wait(lambda m: m.get("timeScale") == 0, 5, "the world to freeze")
        time.sleep(0.7)
        game.key("Escape")
        game.wait(lambda m: m.get("timeScale", 0) > 0, 5, "the world to go on")

        # The pause dialog's way to the menu.
        time.sleep(0.7)
        game.click("GUI/PauseButton")
        game.wait_text("GAME IS PAUSED")
        time.sleep(0.8)  # the dialog takes taps once it has grown
        game.click("Window/Buttons/CancelButton")
        game.wait_scene("Menu", 60)
        game.control("MainScreen/Buttons/PlayButton")
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    prefs = zve2e.read_prefs(data)
    if stat(prefs, "StartsCount") != 2:
        raise zve2e.E2EError("two runs were started, the statistics count %d" % stat(prefs, "StartsCount"))
    print("ok")


if __name__ == "__main__":
    main()
