"""The slot machine in the real window, for the window tests of its outcomes
(test_slot_machine_<outcome>.py): a run on the first level comes to rest, the slot machine is
offered over the frozen world, the simulated rewarded ad is watched to the end, the reels spin
and stop on the outcome asked for (zorvane --slot-outcome), and the outcome strikes the resting
doll (its score jumps) or pays the coin prize, after which the run counts down to its end
screen as it would have without the slot machine.
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402

RESULTS = [
    ("thunder", "Strike your character by <color=cyan>Thunder Impact!</color>", 1.6),
    ("coin prize", "<color=yellow>JACKPOT!!! YOU GAIN 30000</color>", 0.5),
    ("black hole", "Blow your character with <color=purple>Black Hole Impact!</color>", 1.0),
    ("missile rain", "<color=orange>Missile</color> rain aimed at your character", 1.2),
    ("bomb rain", "<color=red>Bullets</color> will rain down on your character", 2.0),
]
SHOTS = ["thunder", "jackpot", "black-hole", "missile-rain", "bomb-rain"]


def board_text(m):
    for t in m.get("texts", []):
        if t["path"].endswith("AdvertiseText"):
            return t["text"]
    return None


def score(m):
    """The run's score as the score panel shows it."""
    for t in m.get("texts", []):
        if t["path"].endswith("ScorePanel/Score"):
            digits = "".join(ch for ch in t["text"] if ch.isdigit())
            return int(digits) if digits else 0
    return 0


def start_a_run(game):
    game.wait_scene("Menu")
    game.control("MainScreen/Buttons/PlayButton")
    time.sleep(1.0)  # the main screen's buttons slide in
    game.click("MainScreen/Buttons/PlayButton")
    card = game.wait(lambda m: next((c for c in m["controls"] if "LevelsScreen" in c["path"] and
                                     c["path"].endswith("PlayButton") and c["reachable"]), None),
                     15, "a level card")
    x, y, w, h = card["rect"]
    game.click_at(x + w / 2, y + h / 2)
    game.wait_scene("Game", 30)
    game.control("GUI/PlayButton")
    time.sleep(1.0)
    game.hold("GUI/PlayButton", 1.2)


def play(outcome):
    """One run through the slot machine to `outcome` (0 thunder, 1 jackpot, 2 black hole,
    3 missile rain, 4 bomb rain)."""
    zve2e.skip_unless_tools()
    name, result, shot_after = RESULTS[outcome]
    data = tempfile.mkdtemp(prefix="zv-e2e-slot-")
    with zve2e.Game(data, args=["--slot-outcome", str(outcome)]) as game:
        start_a_run(game)
        # The doll comes to rest: after a moment the board grows over the frozen world.
        game.control("SlotMachine/Board/Body/WatchAdButton", timeout=90)
        game.wait(lambda m: m.get("timeScale") == 0, 10, "the frozen world")
        game.wait(lambda m: board_text(m) and "SUPRISE EFFECT" in board_text(m), 10, "the offer")
        before = score(game.refresh())
        time.sleep(1.2)  # the board has grown
        if outcome == 0:
            game.shot("slot-machine-offer.png")
        # The ad: the sources may still be loading their first one, so ask until it shows.
        deadline = time.time() + 40
        while game.has_control("SlotMachine/Board/Body/WatchAdButton") and time.time() < deadline:
            game.click("SlotMachine/Board/Body/WatchAdButton")
            time.sleep(3.0)
        if game.has_control("SlotMachine/Board/Body/WatchAdButton"):
            raise zve2e.E2EError("the rewarded ad never completed")
        # The reels run while the board's text is hidden; the close button no longer answers.
        game.wait(lambda m: board_text(m) is None, 5, "the reels to run")
        if outcome == 0:
            game.shot("slot-machine-spinning.png")
        # The result shows for the length of its clip; on a slow machine a screenshot may take
        # as long (the log tells the outcome all the same).
        seen = game.wait(lambda m: board_text(m) == result or m.get("timeScale", 0) > 0, 20,
                         "the result %r" % result)
        if board_text(game.map) == result:
            game.shot("slot-machine-%s-result.png" % SHOTS[outcome])
        elif seen and board_text(game.map) not in (None, result):
            raise zve2e.E2EError("the board shows %r" % board_text(game.map))
        game.wait(lambda m: m.get("timeScale", 0) > 0, 10, "the world to run again")
        time.sleep(shot_after)
        game.shot("impact-%s.png" % SHOTS[outcome])
        coins = None
        if outcome == 1:
            # Nothing moves the doll: the run counts down to its end from the prize.
            game.control("RestartButton", timeout=60)
            game.shot("impact-jackpot-end.png")
            coins = game.text_at("GUIShop/CoinsPill/Coins")
        else:
            # The impact strikes the doll, and every strike scores.
            game.wait(lambda m: score(m) > before + 1000, 20, "the impact to strike the doll")
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    with open(os.path.join(data, "zorvane.log"), encoding="utf-8", errors="replace") as f:
        log = f.read()
    if ("Impact: " + name) not in log:
        raise zve2e.E2EError("the log does not show the %s impact" % name)
    stored = zve2e.stored_coins(data)
    if outcome == 1 and stored < 100 + 30000:
        raise zve2e.E2EError("the jackpot did not pay: %s coins stored (%s shown)" % (stored, coins))
    if outcome != 1 and stored >= 30000:
        raise zve2e.E2EError("only the jackpot pays coins")
    print("ok")

