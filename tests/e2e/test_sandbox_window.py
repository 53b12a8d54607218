# timeout: 420
# sanitizers: plain only
"""The sandbox in the real window: a player with a million coins buys the sandbox for 100,000 of
them in its pop-up, enters it, every setting changed (and stored), the run
pushed, a character, a vehicle and a prop dropped by clicking empty space, the character
dragged with the mouse, every impact button pressed (each cools down), and the sandbox left by
the pause menu, which gives the player's slow-motion setting back."""
import base64
import os
import sqlite3
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402

IMPACTS = [("MissileRainButton", "missile rain"), ("BombRainButton", "bomb rain"),
           ("ThunderButton", "thunder"), ("BlackHoleButton", "black hole")]
# Points of the sky, clear of the HUD, where a click may drop something.
SKY = [(900, 250), (380, 240), (1000, 330), (560, 300), (760, 180), (1100, 200), (300, 330)]


def scramble(text):
    """The store's keyless scramble of its player entries: Base64 of the reversed Base64."""
    inner = base64.b64encode(text.encode()).decode()
    return base64.b64encode(inner[::-1].encode()).decode()


def give_coins(data_dir, coins):
    """A stored balance before the first start, as a player who saved up would have."""
    con = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
    try:
        con.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                    "value) WITHOUT ROWID")
        con.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, 2, ?)",
                    (scramble("Coins"), scramble(str(coins))))
        con.commit()
    finally:
        con.close()


def set_switch(game, name, pref, value):
    """Clicks a settings switch until its stored setting reads `value`."""
    for _ in range(3):
        game.click(name)
        try:
            game.wait(lambda m: prefs(game).get(pref) == value, 3, "%s stored as %s" % (pref, value))
            return
        except zve2e.E2EError:
            pass
    raise zve2e.E2EError("%s never stored %s" % (name, value))


def click_slider(game, name, share):
    x, y, w, h = game.control(name)["rect"]
    game.click_at(x + w * (0.05 + 0.9 * share), y + h / 2)


def prefs(game):
    return zve2e.read_prefs(game.data_dir)


def push(game):
    game.control("GUI/PlayButton")
    time.sleep(0.5)
    # The power bar swings up in half a second: let go at the top.
    game.hold("GUI/PlayButton", 0.48)
    game.control("MissileRainButton", timeout=15)
    time.sleep(1.0)  # the run's controls have slid in


def keep_running(game):
    """A sandbox run ends when the doll comes to rest; another starts from its end screen."""
    restart = [c for c in game.controls("RestartButton") if c["visible"] and c["interactable"]]
    if not restart:
        return False
    # The end screen's buttons slide in: wait until the restart button stands still on screen.
    last = None
    for _ in range(50):
        rect = game.control("RestartButton", reachable=False)["rect"]
        if rect == last and rect[0] >= 0 and rect[1] + rect[3] <= game.size[1]:
            break
        last = rect
        time.sleep(0.2)
    # Its left end: the menu button stands over the rest of it.
    x, y, w, h = last
    game.click_at(x + w * 0.15, y + h / 2)
    game.click("CheatModePanel/Panel/CloseButton", timeout=30)
    push(game)
    return True


def click_in_run(game, name, timeout=40):
    """Clicks a control of the run, starting another run when the last one has ended."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        keep_running(game)
        found = [c for c in game.controls(name) if c["visible"] and c["interactable"] and c["reachable"]]
        if found:
            time.sleep(0.15)
            again = [c for c in game.controls(name) if c["visible"] and c["interactable"] and c["reachable"]]
            if again and again[0]["rect"] == found[0]["rect"]:  # standing still, not sliding
                game.click(name)
                return
        time.sleep(0.3)
    raise zve2e.E2EError("%s could not be pressed in a run" % name)


def spawn(game, switch, count):
    """Turns a spawn switch on and clicks the sky until one thing has dropped."""
    click_in_run(game, switch)
    deadline = time.time() + 90
    while time.time() < deadline:
        for x, y in SKY:
            if keep_running(game):
                click_in_run(game, switch)  # a new run's switches start off
            game.click_at(x, y)
            time.sleep(0.3)
            text = game.text_at(count) or ""
            if not text.startswith("0/"):
                return text
    raise zve2e.E2EError("no click on the sky dropped anything with %s" % switch)


def main():
    zve2e.skip_unless_tools()
    data = tempfile.mkdtemp(prefix="zv-e2e-sandbox-")
    give_coins(data, 1000000)
    with zve2e.Game(data) as game:
        game.wait_scene("Menu")
        game.control("MainScreen/Buttons/PlayButton")
        time.sleep(1.0)
        # Slow motion is on (the default, stored or not).
        if zve2e.stored_coins(data) != 1000000 or prefs(game).get("SlowMo", "True") != "True":
            raise zve2e.E2EError("the player starts with %s coins" % zve2e.stored_coins(data))

        # The lock covers the sandbox button: its pop-up sells the sandbox.
        if any(c["reachable"] for c in game.controls("CheatModeButton")):
            raise zve2e.E2EError("the sandbox button is not under its lock")
        game.click("UnlockCheatModeButton")
        game.control("CheatModePopUp/Panel/UnlockButton")
        time.sleep(0.4)
        game.shot("sandbox-unlock.png")
        game.click("CheatModePopUp/Panel/UnlockButton")
        game.wait(lambda m: prefs(game).get("CheatMode HasBought") == "True" and
                  zve2e.stored_coins(data) == 900000, 10, "the sandbox bought for 100,000 coins")

        # In: the settings panel, every setting changed and stored.
        game.click("CheatModeButton")
        game.wait_scene("Game", 30)
        game.control("CheatModePanel/Panel/CloseButton")
        time.sleep(0.5)
        game.shot("sandbox-panel.png")
        switches = [("CrazyTrapToggle", "CrazyTrap"), ("SlotMachineToggle", "UltimateSkills"),
                    ("CharacterControlToggle", "ControlCharacter"), ("SpawnDollSettingToggle", "SpawnableDoll"),
                    ("SpawnPropSettingToggle", "SpawnableProp")]
        for name, pref in switches:  # off and on again
            set_switch(game, name, pref, "False")
            set_switch(game, name, pref, "True")
        set_switch(game, "ImmortalVehicleToggle", "UnbreakableVehicle", "True")
        if prefs(game).get("SpawnableVehicle") != "False":
            raise zve2e.E2EError("the unbreakable vehicle did not turn the spawnable one off")
        set_switch(game, "SpawnVehicleSettingToggle", "SpawnableVehicle", "True")
        if prefs(game).get("UnbreakableVehicle") != "False":
            raise zve2e.E2EError("the spawnable vehicle did not turn the unbreakable one off")
        for slider, share, label in [("GravityForceSlider", 0.0, "-10"), ("GameSpeedSlider", 1.0, "2x")]:
            for _ in range(3):
                click_slider(game, slider, share)
                try:
                    game.wait(lambda m: game.text_at(slider + "Value") == label, 3, "%s at %s" % (slider, label))
                    break
                except zve2e.E2EError:
                    pass
            if game.text_at(slider + "Value") != label:
                raise zve2e.E2EError("%s reads %s" % (slider, game.text_at(slider + "Value")))
        stored = prefs(game)
        wanted = {"CrazyTrap": "True", "UltimateSkills": "True", "ControlCharacter": "True",
                  "SpawnableDoll": "True", "SpawnableProp": "True", "SpawnableVehicle": "True",
                  "UnbreakableVehicle": "False", "GravityForce": "0", "GameSpeed": "1", "SlowMo": "False"}
        wrong = {k: stored.get(k) for k, v in wanted.items() if stored.get(k) != v}
        if wrong:
            raise zve2e.E2EError("stored settings differ: %s" % wrong)
        game.shot("sandbox-panel-changed.png")

        # The run: its controls come in at the push.
        game.click("CheatModePanel/Panel/CloseButton")
        push(game)
        time.sleep(0.8)
        game.shot("sandbox-run-controls.png")

        # Drops by clicking empty space, one kind per switch.
        for switch, count in [("SpawnDollToggle", "SpawnDollToggle/Count"),
                              ("SpawnVehicleToggle", "SpawnVehicleToggle/Count"),
                              ("SpawnTrapToggle", "SpawnTrapToggle/Count")]:
            text = spawn(game, switch, count)
            print(switch, text)
        time.sleep(0.6)
        game.shot("sandbox-spawned.png")

        # The character dragged with the mouse.
        click_in_run(game, "ControlCharacterButton")
        moved = False
        for attempt in range(3):
            if keep_running(game):
                click_in_run(game, "ControlCharacterButton")
            x, y, w, h = game.mark("RunDollGrab")
            start = (x + w / 2, y + h / 2)
            end = (min(start[0] + 320, 1180), max(start[1] - 120, 160))
            # Grab, pull half way, look, pull on, let go.
            game.move(*start)
            time.sleep(0.1)
            game._xdo("mousedown", 1)
            time.sleep(0.2)  # the press reaches the doll in the next frame
            for i in range(1, 25):
                game.move(start[0] + (end[0] - start[0]) * i / 24, start[1] + (end[1] - start[1]) * i / 24)
                time.sleep(0.08)
                if i == 20:
                    game.shot("sandbox-drag.png")
            time.sleep(0.5)
            x2, y2, w2, h2 = game.mark("RunDollGrab")
            game._xdo("mouseup", 1)
            if abs(x2 - x) + abs(y2 - y) > 100:
                moved = True
                break
        if not moved:
            raise zve2e.E2EError("the character did not follow the mouse")

        # Every impact button strikes and cools down.
        for button, _ in IMPACTS:
            cooling = False
            for attempt in range(4):
                click_in_run(game, button)
                time.sleep(0.25)
                if any(c["visible"] for c in game.controls("RestartButton")):
                    continue  # the run ended under the click: again in the next
                if not any(c["interactable"] for c in game.controls(button)):
                    cooling = True
                    break
            if not cooling:
                raise zve2e.E2EError("%s does not cool down" % button)
            time.sleep(1.0)
            game.shot("sandbox-%s.png" % button[:-len("Button")].lower())
            game.control(button, timeout=10, reachable=False)  # ready again

        # Out by the pause menu: slow motion as the player had it.
        for _ in range(4):
            click_in_run(game, "PauseButton")
            try:
                game.control("Window/Buttons/CancelButton", timeout=5)
                break
            except zve2e.E2EError:
                pass  # the run ended under the click: pause the next one
        time.sleep(0.8)  # the dialog has grown
        game.click("Window/Buttons/CancelButton")
        game.wait_scene("Menu", 30)
        if prefs(game).get("SlowMo") != "True":
            raise zve2e.E2EError("leaving the sandbox did not give slow motion back")
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    with open(os.path.join(data, "zorvane.log"), encoding="utf-8", errors="replace") as f:
        log = f.read()
    for _, name in IMPACTS:
        if "Impact: " + name not in log:
            raise zve2e.E2EError("the log does not show the %s impact" % name)
    for kind in ("dollsNew/", "vehiclesProp/", "propsNew1/"):
        if "Spawned " + kind not in log:
            raise zve2e.E2EError("nothing was dropped from %s" % kind)
    print("ok")


if __name__ == "__main__":
    main()
