# timeout: 500
# sanitizers: plain only
"""The online match and the achievements in the real window.

Without the internet: the game is told the device has a network (sdk.json "network") and its
connection probe asks a page served by this test on 127.0.0.1 (sdk.json keys "probeUrl").

1. Offline (the probe's page does not answer): the challenge shows the no-connection panel,
   not a search.
2. Online: main screen -> online match -> search -> a match on a random level with two riders
   -> the match's result screen -> menu.
3. The achievements screen shows seven rows, and a claim pays its coins into the wallet.
"""
import http.server
import os
import sqlite3
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402


class _Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):  # noqa: N802 (the server's name for it)
        body = b"<html><body>online</body></html>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def serve_page():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), _Page)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def closed_port():
    import socket
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def sdk(probe_url):
    settings = dict(zve2e.DEFAULT_SDK)
    settings["network"] = {"reachable": True}
    settings["keys"] = {"probeUrl": probe_url}
    return settings


def seed_prefs(data_dir, floats):
    """Plain stored numbers, as a player's earlier sessions would have left them."""
    os.makedirs(data_dir, exist_ok=True)
    con = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
    try:
        con.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                    "value) WITHOUT ROWID")
        for key, value in floats.items():
            con.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, 1, ?)", (key, float(value)))
        con.commit()
    finally:
        con.close()


def click_still(game, name, timeout=20):
    """Clicks a control once it is on the window and has stayed put for a few frames (menus
    slide their buttons in from outside the window, after a pause)."""
    import time
    deadline = time.time() + timeout
    last = None
    while True:
        rect = game.control(name, timeout)["rect"]
        x, y, w, h = rect
        inside = x >= 0 and y >= 0 and x + w <= game.size[0] and y + h <= game.size[1]
        if inside and rect == last:
            return game.click(name, timeout)
        if time.time() > deadline:
            raise zve2e.E2EError("the control %s kept moving" % name)
        last = rect
        # Frames of the game, not seconds of ours: a busy machine draws fewer of them.
        game.settle(3)

def stop_cleanly(game):
    code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)


def offline_shows_the_panel():
    data = tempfile.mkdtemp(prefix="zv-e2e-match-off-")
    with zve2e.Game(data, sdk=sdk("http://127.0.0.1:%d/" % closed_port())) as game:
        game.wait_scene("Menu")
        click_still(game, "MainScreen/Buttons/Modes/PvPGroup/PvPButton")
        click_still(game, "FindMatchPanel/Window/ChallengeButton")
        game.wait_text("NO CONNECTION", 10)
        if any("SEARCHING" in t for t in game.texts()):
            raise zve2e.E2EError("offline, the panel must not search")
        game.shot("match-offline.png")
        game.click("InternetPanel/Window/OkButton")
        game.click("FindMatchPanel/Window/ExitButton")
        game.control("MainScreen/Buttons/PlayButton")
        stop_cleanly(game)


def on_screen(game, rect):
    x, y, w, h = rect
    return x + w > 0 and y + h > 0 and x < game.size[0] and y < game.size[1]


def both_on_screen(game, m):
    marks = m.get("marks", {})
    return "Rider" in marks and "Opponent" in marks and on_screen(game, marks["Rider"]) and \
        on_screen(game, marks["Opponent"])


def a_match_to_its_result():
    page = serve_page()
    data = tempfile.mkdtemp(prefix="zv-e2e-match-")
    try:
        with zve2e.Game(data, sdk=sdk("http://127.0.0.1:%d/" % page.server_address[1])) as game:
            game.wait_scene("Menu")
            click_still(game, "MainScreen/Buttons/Modes/PvPGroup/PvPButton")
            click_still(game, "FindMatchPanel/Window/ChallengeButton")
            game.wait_text("SEARCHING FOR AN OPPONENT", 10)
            game.shot("match-search.png")
            # Three to five seconds of searching, then the match on a random level.
            game.wait_scene("Game", 30)
            game.wait(lambda m: "Rider" in m.get("marks", {}) and "Opponent" in m.get("marks", {}), 20,
                      "the two riders")
            opponent = game.text_at("MatchHud/OpponentPanel/Name")
            if not opponent or game.text_at("MatchHud/PlayerPanel/Name") != "P1":
                raise zve2e.E2EError("the HUD should name both sides, not %r" % opponent)
            # A gentle push (the play button held briefly): the opponent comes by a little later.
            game.hold("GUI/PlayButton", 0.15)
            try:
                seen = game.wait(lambda m: both_on_screen(game, m) and "both" or
                                 (any(t["text"] == "MATCH RESULT" for t in m.get("texts", [])) and "over"),
                                 20, "both riders on the screen")
            except zve2e.E2EError:
                seen = "apart"  # a busy machine runs the match slowly; it goes on all the same
            if seen == "both":
                game.shot("match-midrun.png")
            elif game.has_control("MatchHud/OpponentPanel"):
                # The riders went their own ways (the opponent crashed at its start): the picture
                # follows the opponent.
                game.click("MatchHud/OpponentPanel")
                game.shot("match-midrun.png")
            # Both stop, five seconds pass: the match's result.
            game.wait_text("MATCH RESULT", 150)
            game.control("EndScreenFake/Window/HomeButton")
            texts = game.texts()
            if opponent not in texts or "P1" not in texts:
                raise zve2e.E2EError("the result should name both sides: %s" % texts)
            game.shot("match-result.png")
            game.click("EndScreenFake/Window/HomeButton")
            game.wait_scene("Menu", 30)
            game.control("MainScreen/Buttons/PlayButton", 30)
            stop_cleanly(game)
    finally:
        page.shutdown()


def achievements_pay():
    data = tempfile.mkdtemp(prefix="zv-e2e-awards-")
    # Twelve pushes done: the first tier (ten) can be claimed.
    seed_prefs(data, {"TotalDismount": 12})
    with zve2e.Game(data) as game:
        game.wait_scene("Menu")
        click_still(game, "MainScreen/Buttons/ArchiveButton")
        game.wait_text("ACHIEVEMENTS", 10)
        game.wait(lambda m: len([c for c in m["controls"] if "ArchivementScreen" in c["path"] and
                                 c["path"].endswith("ClaimButton") and c["visible"]]) == 7, 10,
                  "seven rows with their claim buttons")
        game.wait_text("12\\10", 10)
        game.shot("awards.png")
        coins = int(game.text_at("GUIShop/CoinsPill/Coins"))
        game.click("Achievement0/ClaimButton")
        # The gift lands in the counter after the coin flight.
        game.wait(lambda m: game.text_at("GUIShop/CoinsPill/Coins") == str(coins + 250), 10,
                  "the coin counter to rise by the gift")
        game.wait_text("Complete 25 dismounts", 5)
        game.shot("awards-claimed.png")
        game.click("ArchivementScreen/Panel/CloseButton")
        game.control("MainScreen/Buttons/PlayButton")
        stop_cleanly(game)
    stored = zve2e.stored_coins(data)
    if stored != 100 + 250:
        raise zve2e.E2EError("the claim should have stored 350 coins, not %s" % stored)
    prefs = zve2e.read_prefs(data)
    if prefs.get("ArchiveCurrentDismount") != 1 or float(prefs.get("TotalDismount", -1)) != 0:
        raise zve2e.E2EError("the claim should move the pushes to their second tier from 0: %s" %
                             {k: prefs.get(k) for k in ("ArchiveCurrentDismount", "TotalDismount")})


def main():
    zve2e.skip_unless_tools()
    offline_shows_the_panel()
    a_match_to_its_result()
    achievements_pay()
    print("ok")


if __name__ == "__main__":
    main()
