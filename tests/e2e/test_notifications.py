# sanitizers: plain only
"""A remote notification in the real window: a local web server holds the notification file,
the game is pointed at it (--notifications-url), the first menu shows the record's dialog,
OK pays its reward into the wallet and stores it, and the next launch shows nothing."""
import http.server
import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402
from reward_steps import menu, wait_wallet  # noqa: E402

FILE = (b'[{"name":"e2e-news","appName":"Zorvane","header_en":"News",'
        b'"text_en":"Thanks for playing! Here are some coins.","reward":"750"},'
        b'{"name":"elsewhere","appName":"Another Game","text_en":"Not for this game"}]')


class Notifications(http.server.BaseHTTPRequestHandler):
    requests = []

    def do_GET(self):
        Notifications.requests.append(self.path)
        if self.path != "/Kelmora%20Notifications/Notifications.txt":
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(FILE)))
        self.end_headers()
        self.wfile.write(FILE)

    def log_message(self, *args):
        pass


def main():
    zve2e.skip_unless_tools()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Notifications)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d" % server.server_address[1]
    data = tempfile.mkdtemp(prefix="zv-e2e-news-")
    try:
        with zve2e.Game(data, args=["--notifications-url", url]) as game:
            menu(game)
            game.wait_text("Thanks for playing! Here are some coins.", 15)
            game.control("Window/Buttons/OkButton")
            if game.has_control("Window/Buttons/CancelButton"):
                raise zve2e.E2EError("a record without a link has only OK")
            game.shot("notification.png")
            game.click("Window/Buttons/OkButton")
            game.wait_text("750", 10)
            wait_wallet(game, 850)
            game.shot("notification-reward.png")
            game.click("Window/Buttons/OkButton")
            code = game.stop()
        if code != 0:
            raise zve2e.E2EError("the game exited with %s" % code)
        if zve2e.stored_coins(data) != 850:
            raise zve2e.E2EError("stored %s coins, expected 850" % zve2e.stored_coins(data))
        # The next launch: the day's text is cached and the record was accepted.
        with zve2e.Game(data, args=["--notifications-url", url], sdk=None) as game:
            menu(game)
            time.sleep(4)  # the menu's notification would be up by now
            game.settle()
            if any("Here are some coins" in t for t in game.texts()):
                raise zve2e.E2EError("an accepted notification came back")
            code = game.stop()
        if code != 0:
            raise zve2e.E2EError("the game exited with %s" % code)
        if Notifications.requests != ["/Kelmora%20Notifications/Notifications.txt"]:
            raise zve2e.E2EError("the server was asked %s" % Notifications.requests)
    finally:
        server.shutdown()
    print("ok")


if __name__ == "__main__":
    main()
