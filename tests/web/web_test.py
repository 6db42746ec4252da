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
        try:
            return self.browser.evaluate("typeof Module !== 'undefined' && !!Module.calledRun") is True
        except RuntimeError:  # asked while the page was being replaced by its reload
            return False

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
        """A click at a point of the design area (640 x 960, y upwards), as the
        desktop's scripts name points."""
        where = self.browser.evaluate(f"Module.ccall('zeroduz_pixel_of', 'string', ['number', 'number'], [{x}, {y}])")
        px, py = where.split()
        self.browser.click(float(px), float(py))

    def tap_square(self, square):
        """A click on a square of the game screen's board (Red below), such as h2."""
        file, rank = ord(square[0]) - ord("a"), int(square[1])
        self.tap(40 + 70 * file, 193 + 70 * rank)

    def play(self, move):
        self.tap_square(move[:2])
        time.sleep(0.3)  # as a hand would: the selection shows before the second touch
        self.tap_square(move[2:])
        time.sleep(0.8)  # the piece slides before the next touch

    def reload_to_puzzle_list(self):
        """Reloads the page and walks from the title to 杀法大全's level list."""
        self.browser.reload()
        self.wait_until("the game to start after the reload", self.ready, 60)
        time.sleep(1.5)
        self.tap(325, 480)
        time.sleep(3)
        self.tap(325, 545)
        self.wait_text("挑战成功:")
        time.sleep(1)

    def wait_gone(self, text, seconds=60):
        return self.wait_until(f'"{text}" to go', lambda: not self.find(text), seconds)


def puzzle_solution(root, table, level):
    """The recorded winning moves of a shipped puzzle, as coordinates."""
    with open(os.path.join(root, "tools/puzzles/solutions.tsv"), encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if cells[0] == table and cells[1] == str(level):
                return cells[4].split()
    raise AssertionError(f"no solution for {table} level {level}")


def main():
    web_dir, artifacts = sys.argv[1], sys.argv[2]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../..")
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
        game.tap(325, 480)
        time.sleep(3)
        browser.screenshot(os.path.join(artifacts, "web_hub.png"))
        # 人机对弈: Red's central cannon, and the computer (on its worker thread) answers.
        game.tap(325, 675)
        time.sleep(3)
        game.play("h2e2")
        game.wait_text("电脑思考中……", 5)
        game.wait_gone("电脑思考中……", 60)
        time.sleep(1)
        browser.screenshot(os.path.join(artifacts, "web_game.png"))
        print("web test: the computer answered a move")
        # 杀法大全 level 1 by its recorded solution.
        game.reload_to_puzzle_list()
        game.tap(300, 680)
        time.sleep(3)
        for move in puzzle_solution(root, "tablefen1", 1):
            game.play(move)
        game.wait_text("挑战成功", 10)
        time.sleep(1)
        browser.screenshot(os.path.join(artifacts, "web_puzzle_solved.png"))
        time.sleep(3)  # the page copies the progress to its storage
        # The mark survives a reload of the page.
        game.reload_to_puzzle_list()
        game.wait_text("1/160")
        browser.screenshot(os.path.join(artifacts, "web_puzzle_kept.png"))
        print("web test: the solved puzzle is kept after a reload")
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
