# sanitizers: plain only
"""The online-time bonus in the real window, on a test clock ten times faster than real
time: the bonus button does nothing while the countdown runs; once the five minutes have
passed it opens the panel, whose claim pays the amount shown into the wallet and starts the
countdown again."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402
from reward_steps import menu, pause, wait_wallet, wallet  # noqa: E402

COUNTDOWN = "OnlineBonusButton/Countdown/Time"
PANEL_CLAIM = "OnlineBonusPanel/Panel/GetCoinButton"


def main():
    zve2e.skip_unless_tools()
    data = tempfile.mkdtemp(prefix="zv-e2e-bonus-")
    with zve2e.Game(data, args=["--test-clock-rate", "10"]) as game:
        menu(game)
        # Counting down: the button opens nothing yet.
        left = game.wait(lambda m: (game.text_at(COUNTDOWN) or "").count(":") == 1 and game.text_at(COUNTDOWN),
                         10, "the countdown")
        game.shot("bonus-counting.png")
        game.click("MainScreen/Buttons/OnlineBonusButton")
        pause(game, 0.5)
        if game.has_control(PANEL_CLAIM):
            raise zve2e.E2EError("the bonus opened at %s before its time" % left)
        game.wait_text("YOUR REWARD ALREADY!", 60)
        game.shot("bonus-ready.png")
        game.click("MainScreen/Buttons/OnlineBonusButton")
        game.control(PANEL_CLAIM)
        amount = int(game.text_at("OnlineBonusPanel/Panel/Coins"))
        if not 500 <= amount <= 1999:
            raise zve2e.E2EError("the bonus offers %d coins" % amount)
        game.shot("bonus-panel.png")
        before = wallet(game)
        game.click(PANEL_CLAIM)
        wait_wallet(game, before + amount)
        # The countdown starts again at five minutes.
        game.wait(lambda m: (game.text_at(COUNTDOWN) or "").startswith("04:"), 10, "a new countdown")
        game.shot("bonus-paid.png")
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    if zve2e.stored_coins(data) != before + amount:
        raise zve2e.E2EError("stored %s coins, expected %d" % (zve2e.stored_coins(data), before + amount))
    print("ok: the bonus paid %d coins" % amount)


if __name__ == "__main__":
    main()
