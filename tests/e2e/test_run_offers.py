# timeout: 600
# sanitizers: plain only
"""The offers of the run in the real window: runs on the second level, pushed with the play
button held for a full bar and restarted from the end screen. The sixth scene start (after
five runs) brings the trial offer, which is declined; a run whose doll touched the level's
mystery box shows the box screen before the end screen, and a box opened there pays its
coins into the wallet."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402
from reward_steps import menu, pause, pressable, steady, wait_wallet, wallet  # noqa: E402

MAX_RUNS = 12


def centre_x(c):
    return c["rect"][0] + c["rect"][2] / 2


def open_second_level(game):
    game.click("MainScreen/Buttons/PlayButton")
    steady(game, "LevelsScreen/NextButton")
    game.click("LevelsScreen/NextButton")
    pause(game, 1.0)
    # The card in the middle of the window is the one in focus.
    cards = [c for c in game.controls("PlayButton") if "LevelScrollElement" in c["path"] and c["reachable"]]
    card = min(cards, key=lambda c: abs(centre_x(c) - game.size[0] / 2))
    game.click_at(centre_x(card), card["rect"][1] + card["rect"][3] / 2)


def until_the_end(game):
    """Waits for the end screen or the box screen; which one it is."""
    def which(m):
        if pressable(m, "MysteryBoxScreen/Box1"):
            return "box"
        if pressable(m, "RestartButton"):
            return "end"
        if pressable(m, "RateLaterButton"):
            return "rate"
        return None
    while True:
        seen = game.wait_declining(which, 90, "the end of the run")
        if seen != "rate":
            return seen
        game.click("RateLaterButton")


def restart(game):
    """The end screen's restart, once the screen has come to rest; the scene loads again."""
    steady(game, "RestartButton")
    game.click("RestartButton")
    game.wait(lambda m: not game.has_control("RestartButton"), 20, "the run to start again")


def main():
    zve2e.skip_unless_tools()
    data = tempfile.mkdtemp(prefix="zv-e2e-run-offers-")
    offer_at = None
    box_at = None
    with zve2e.Game(data) as game:
        menu(game)
        open_second_level(game)
        for run in range(1, MAX_RUNS + 1):
            game.wait_scene("Game")
            steady(game, "GUI/PlayButton")
            if game.has_control("RewardScreen/PanelReward/Panel/NoThanksButton"):
                if offer_at is None:
                    offer_at = run
                    game.shot("run-trial-offer.png")
                game.click("RewardScreen/PanelReward/Panel/NoThanksButton")
                pause(game, 0.3)
            game.hold("GUI/PlayButton", 0.5)
            if until_the_end(game) == "box" and box_at is None:
                box_at = run
                if pressable(game.refresh(), "RestartButton"):
                    raise zve2e.E2EError("the end screen came with the box screen")
                game.shot("run-mystery-box.png")
                before = wallet(game)
                won = game.open_mystery_box()
                pause(game, 0.8)
                game.shot("run-mystery-box-opened.png")
                if won.startswith("x"):
                    wait_wallet(game, before + int(won[1:]), 20)
                game.leave_mystery_box()
                game.control("RestartButton")
                game.shot("run-end-after-box.png")
            elif pressable(game.refresh(), "MysteryBoxScreen/Box1"):
                game.open_mystery_box()
                game.leave_mystery_box()
            if offer_at is not None and box_at is not None:
                break
            restart(game)
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    if offer_at != 6:
        raise zve2e.E2EError("the trial offer came at scene start %s, not after five runs" % offer_at)
    if box_at is None:
        raise zve2e.E2EError("no run of %d touched the mystery box" % MAX_RUNS)
    print("ok: the trial offer at the sixth start, the box screen in run %d" % box_at)


if __name__ == "__main__":
    main()
