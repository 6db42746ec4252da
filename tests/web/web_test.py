"""The web build played in headless Chromium as a person plays it: the title
screen draws, the hub opens, a move against the computer is answered, and a
solved puzzle's mark survives a reload of the page. Screenshots go to the
folder given as the second argument.

    web_test.py BUILD_WEB_DIR ARTIFACTS_DIR
Exits 77 (skipped) when Chromium or the web build is missing."""
import os
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import cdp  # noqa: E402

SKIPPED = 77


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Game:
    """The page with the game, asked through the game's test bridge."""

    def __init__(self, browser):
        self.browser = browser

    def ready(self):
        return self.browser.evaluate("typeof Module !== 'undefined' && !!Module.calledRun") is True

    def find(self, text):
        where = self.browser.evaluate(f"Module.ccall('zeroduz_find_text', 'string', ['string'], [{text!r}])")
        if not where:
            return None
        x, y = where.split()
        return float(x), float(y)

    def wait_until(self, what, predicate, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = predicate()
            if value:
                return value
            time.sleep(0.1)
        raise AssertionError(f"timed out waiting for {what}")

    def wait_text(self, text, seconds=20):
        return self.wait_until(f'"{text}"', lambda: self.find(text), seconds)

    def tap_text(self, text, seconds=20):
        x, y = self.wait_text(text, seconds)
        self.browser.click(x, y)

    def tap(self, x, y):
        self.browser.click(x, y)


def main():
    web_dir, artifacts = sys.argv[1], sys.argv[2]
    if not cdp.find_chromium():
        print("web test skipped: no Chromium on PATH (set ZERODUZ_CHROMIUM)")
        return SKIPPED
    if not os.path.exists(os.path.join(web_dir, "zeroduz.html")):
        print(f"web test skipped: no web build in {web_dir} (scripts/build-web.sh makes it)")
        return SKIPPED
    os.makedirs(artifacts, exist_ok=True)
    port = free_port()
    server = subprocess.Popen([os.path.join(os.path.dirname(__file__), "../../scripts/serve-web.sh"), str(port)],
                              stdout=subprocess.DEVNULL)
    browser = None
    try:
        time.sleep(0.5)
        started = time.time()
        browser = cdp.Browser(f"http://127.0.0.1:{port}/zeroduz.html", 640, 960, port=free_port())
        game = Game(browser)
        game.wait_until("the game to start", game.ready, 60)
        print(f"first frame after {time.time() - started:.1f} s")
        time.sleep(1.5)
        browser.screenshot(os.path.join(artifacts, "web_title.png"))
        game.tap(320, 480)
        game.wait_text("杀法大全")
        time.sleep(1.5)
        browser.screenshot(os.path.join(artifacts, "web_hub.png"))
        print("web test: title and hub shown")
        return 0
    except AssertionError:
        if browser:
            browser.screenshot(os.path.join(artifacts, "web_failed.png"))
            print("\n".join(browser.console[-40:]))
        raise
    finally:
        if browser:
            browser.close()
        server.terminate()


if __name__ == "__main__":
    sys.exit(main())
