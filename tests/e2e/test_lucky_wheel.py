# sanitizers: plain only
"""The lucky wheel in the real window: coins from the audio ad, the wheel spun for 700 coins
until it stops on a prize of coins, the gift claimed into the wallet, and the balance stored."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402
from reward_steps import menu, pause, pressable, wait_wallet  # noqa: E402


def main():
    zve2e.skip_unless_tools()
    data = tempfile.mkdtemp(prefix="zv-e2e-wheel-")
    with zve2e.Game(data) as game:
        menu(game)
        wait_wallet(game, 100)
        # The audio ad pays 5000, enough for a few spins.
        game.click("MainScreen/Buttons/CoinRewardButton")
        wait_wallet(game, 5100, 30)
        game.click("MainScreen/Buttons/SpinButton")
        game.control("SpinScreen/SpinPanel/CoinSpinButton")
        game.shot("wheel-screen.png")
        coins = 5100
        prize = None
        for spin in range(7):
            game.click("SpinScreen/SpinPanel/CoinSpinButton")
            coins -= 700
            wait_wallet(game, coins)
            if spin == 0:
                pause(game, 0.5)
                game.shot("wheel-turning.png")
            # The spin buttons rest while the wheel turns; it stops within some ten seconds,
            # with a gift of coins or on the prize of none.
            game.wait(lambda m: not pressable(m, "CoinSpinButton"), 5, "the wheel to turn")
            game.wait(lambda m: pressable(m, "ClaimButton") or pressable(m, "CoinSpinButton"), 25,
                      "the wheel to stop")
            if game.has_control("SpinScreen/GiftPanel/Panel/ClaimButton"):
                prize = int(game.text_at("SpinScreen/GiftPanel/Panel/Coins"))
                break
        if prize is None:
            raise zve2e.E2EError("seven spins brought no prize of coins")
        game.shot("wheel-gift.png")
        game.click("SpinScreen/GiftPanel/Panel/ClaimButton")
        coins += prize
        wait_wallet(game, coins)
        game.shot("wheel-paid.png")
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    stored = zve2e.stored_coins(data)
    if stored != coins:
        raise zve2e.E2EError("stored %s coins, the wallet showed %d" % (stored, coins))
    print("ok: won %d coins" % prize)


if __name__ == "__main__":
    main()
