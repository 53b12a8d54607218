"""Backup from the main screen in the real window: saving says it was saved, and loading it
back puts the saved balance in the wallet at once (not at the next launch)."""
import base64
import os
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402


def scramble(text):
    inner = base64.b64encode(text.encode("utf-8")).decode("ascii")
    return base64.b64encode(inner[::-1].encode("ascii")).decode("ascii")


def store_coins(data_dir, coins):
    """Writes the player's balance into the store while the game is closed."""
    con = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
    try:
        con.execute("INSERT INTO prefs(key, kind, value) VALUES(?, 2, ?) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                    (scramble("Coins"), scramble(str(coins))))
        con.commit()
    finally:
        con.close()


def backup_dialog(game, coins):
    """On the menu with `coins` in the wallet, opens the backup dialog."""
    game.wait_scene("Menu")
    game.wait(lambda m: game.text_at("CoinsPill/Coins") == str(coins), 10, "%d coins in the wallet" % coins)
    game.click_at_rest("MainScreen/OptionsButton")
    game.click_at_rest("OptionsPanel/BackupButton")
    game.wait_text("Choose your backup action!")


def main():
    zve2e.skip_unless_tools()
    home = tempfile.mkdtemp(prefix="zv-e2e-backup-")
    data = os.path.join(home, ".local", "share", "zorvane", "files")  # the backup lands in home

    with zve2e.Game(data) as game:
        game.wait_scene("Menu")
    store_coins(data, 4321)

    with zve2e.Game(data) as game:
        backup_dialog(game, 4321)
        game.click_at_rest("Window/Buttons/OkButton")  # Save
        game.wait_text("Do you want to save backup?")
        game.click_at_rest("Window/Buttons/OkButton")
        game.wait_text("Backup saved!")
        game.shot("backup-saved.png")
        game.click_at_rest("Window/Buttons/OkButton")
    if not os.path.exists(os.path.join(home, "Zorvane.bak")):
        raise zve2e.E2EError("no backup file beside the data folder")
    store_coins(data, 5)

    with zve2e.Game(data) as game:
        backup_dialog(game, 5)
        game.click_at_rest("Window/Buttons/CancelButton")  # Load
        game.wait_text("Do you want to load backup?")
        game.click_at_rest("Window/Buttons/OkButton")
        # The game starts again from its boot screen; the wallet has the restored balance at once.
        game.wait(lambda m: m.get("scene") == "First", 20, "the boot screen")
        game.wait(lambda m: game.text_at("CoinsPill/Coins") == "4321", 10, "the restored balance in the wallet")
        game.wait_scene("Menu", 40)
        game.control("MainScreen/Buttons/PlayButton")
        game.wait(lambda m: "LOADING..." not in game.texts(), 10, "the loading cover to go")
        if game.text_at("CoinsPill/Coins") != "4321":
            raise zve2e.E2EError("the wallet shows %s on the menu" % game.text_at("CoinsPill/Coins"))
        game.shot("backup-restored.png")
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    if zve2e.stored_coins(data) != 4321:
        raise zve2e.E2EError("the restored balance was not stored: %s" % zve2e.stored_coins(data))
    print("ok")


if __name__ == "__main__":
    main()
