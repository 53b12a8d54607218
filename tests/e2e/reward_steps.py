"""Steps the reward tests share: the wallet's counter, a control that has stopped moving,
and whether a control can be pressed right now."""
import time

import zve2e

WALLET = "GUIShop/CoinsPill/Coins"


def wallet(game):
    """The number the coin counter shows, or None."""
    text = game.text_at(WALLET)
    return int(text) if text and text.isdigit() else None


def wait_wallet(game, coins, timeout=15):
    """Waits for the counter to show `coins` (a rise lands 1.2 s late and counts up)."""
    game.wait(lambda m: wallet(game) == coins, timeout, "the wallet to show %d" % coins)


def steady(game, name, timeout=10):
    """Waits until a control is in the window and has stayed put over a few frames (the main
    screen's buttons wait off to the right and slide in after the menu appears)."""
    last = [None, -1]

    def still(m):
        c = next((c for c in m.get("controls", []) if zve2e._matches(c["path"], name)), None)
        frame = m.get("frame", 0)
        if c is None or frame < last[1] + 6:
            return False
        x, y, w, h = c["rect"]
        inside = x >= 0 and y >= 0 and x + w <= game.size[0] and y + h <= game.size[1]
        same = inside and c["rect"] == last[0]
        last[0], last[1] = c["rect"], frame
        return same
    game.wait(still, timeout, "%s to stop moving" % name)


def pressable(ui_map, name):
    """Whether a control of that name can take a press in this map."""
    return any(zve2e._matches(c["path"], name) and c["visible"] and c["interactable"] and c["reachable"]
               for c in ui_map.get("controls", []))


def menu(game):
    """The menu, once its buttons have slid in."""
    game.wait_scene("Menu")
    steady(game, "MainScreen/Buttons/CoinRewardButton")


def pause(game, seconds):
    """Lets the game run on for a while (by the clock: a loaded machine draws fewer frames)."""
    time.sleep(seconds)
    game.settle(1, timeout=30)
