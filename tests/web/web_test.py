"""The web build played in headless Chromium as a person plays it: the title
screen draws, the hub opens, a move against the computer is answered and the
game is still there after a reload of the page, records come in from the
player's disk (导入) and leave as downloads (导出), a solved puzzle's mark
survives a reload, and a wide window plays in the landscape layout.
Screenshots go to the folder given as the second argument.

    web_test.py BUILD_WEB_DIR ARTIFACTS_DIR
Exits 77 (skipped) when Chromium or the web build is missing."""
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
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

    def __init__(self, browser, column_x=0):
        self.browser = browser
        # Where the title's and the hub's 640-wide column starts in the design
        # area: 0 in portrait, further right in a landscape window.
        self.column_x = column_x
        self.squares = None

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

    def tap_column(self, x, y):
        """A click at a point of the title's or the hub's column, as in portrait."""
        self.tap(self.column_x + x, y)

    def dump(self):
        return self.browser.evaluate("Module.ccall('zeroduz_dump', 'string', [], [])")

    def find_board(self):
        """The board's squares as the shown tree places them: each piece's sprite
        is tagged 10000 + 100 * (file + 3) + (row from the top + 3) and drawn at
        its square, so two straight lines through the pieces give every square."""
        pieces = [(int(f) - 3, 9 - (int(r) - 3), float(x) + float(w) / 2, float(y) + float(h) / 2)
                  for f, r, x, y, w, h in re.findall(
                      r"Sprite tag=1(\d\d)(\d\d) \[([-\d.]+),([-\d.]+) ([\d.]+)x([\d.]+)\]", self.dump())]
        if len(pieces) < 2:
            raise AssertionError("no board shown")

        def line(points):
            n = len(points)
            mean_u, mean_v = sum(u for u, _ in points) / n, sum(v for _, v in points) / n
            slope = sum((u - mean_u) * (v - mean_v) for u, v in points) / sum((u - mean_u) ** 2 for u, _ in points)
            return mean_v - slope * mean_u, slope

        self.squares = (line([(f, x) for f, _, x, _ in pieces]), line([(r, y) for _, r, _, y in pieces]))

    def tap_square(self, square):
        """A click on a square of the game screen's board (Red's files a-i, ranks 0-9), such as h2."""
        if self.squares is None:
            self.find_board()
        file, rank = ord(square[0]) - ord("a"), int(square[1])
        (x0, dx), (y0, dy) = self.squares
        self.tap(x0 + dx * file, y0 + dy * rank)

    def play(self, move):
        self.tap_square(move[:2])
        time.sleep(0.3)  # as a hand would: the selection shows before the second touch
        self.tap_square(move[2:])
        time.sleep(0.8)  # the piece slides before the next touch

    def play_against_computer(self, move):
        """A move of the person's, then the computer's answer from its worker thread."""
        self.play(move)
        self.wait_text("电脑思考中……", 5)
        self.wait_gone("电脑思考中……", 60)
        time.sleep(1)

    def reload_to_hub(self):
        """Reloads the page and walks from the title to the hub."""
        self.browser.reload()
        self.squares = None
        self.wait_until("the game to start after the reload", self.ready, 60)
        time.sleep(1.5)
        self.tap_column(325, 480)
        time.sleep(3)

    def reload_to_puzzle_list(self):
        """Reloads the page and walks from the title to 杀法大全's level list."""
        self.reload_to_hub()
        self.tap_column(325, 545)
        self.wait_text("挑战成功：")
        time.sleep(1)

    def menu(self):
        self.browser.key("F1", "F1", 112)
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


def records_in_and_out(game, browser, work, artifacts):
    """载入对局: 导入 takes a PGN file from the disk into the record folder, where
    it is listed, and 导出 downloads it byte for byte; a DhtmlXQ text comes in
    and leaves as PGN; a text that is no record is refused."""
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads)
    browser.download_into(downloads)
    browser.choose_files_when_asked()
    fixtures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../data/pgn")
    record = os.path.join(work, "名局.pgn")
    shutil.copy(os.path.join(fixtures, "chinese_gb2312_crlf.pgn"), record)
    page = os.path.join(work, "网页棋谱.txt")
    with open(page, "w", encoding="utf-8") as f:
        f.write("<p>copied</p>\n[DhtmlXQ]\n[DhtmlXQ_movelist]77477062[/DhtmlXQ_movelist]\n[/DhtmlXQ]\n")
    note = os.path.join(work, "笔记.txt")
    with open(note, "w", encoding="utf-8") as f:
        f.write("今天的笔记\n")

    game.menu()
    game.tap_text("载入对局")
    time.sleep(1.5)
    for path, answer in ((record, "已导入“名局.pgn”"), (page, "已导入“网页棋谱.txt”"), (note, "不是棋谱文件")):
        game.tap_text("导入")
        browser.choose_files([path])
        game.wait_text(answer, 10)
        game.wait_gone(answer, 10)
    game.wait_text("名局.pgn")
    game.wait_text("网页棋谱.txt")
    if game.find("笔记.txt"):
        raise AssertionError("a text that is no record was listed")
    browser.screenshot(os.path.join(artifacts, "web_records_imported.png"))

    def export(name, downloaded):
        game.tap_text(name)
        time.sleep(1.5)
        game.tap_text("导出")
        game.wait_text("已导出", 10)
        path = os.path.join(downloads, downloaded)
        game.wait_until(f"{downloaded} downloaded", lambda: os.path.exists(path), 10)
        with open(path, "rb") as f:
            return f.read()

    if export("名局.pgn", "名局.pgn") != open(record, "rb").read():
        raise AssertionError("the exported PGN differs from the imported file")
    browser.screenshot(os.path.join(artifacts, "web_record_exported.png"))
    game.tap_text("返回")
    time.sleep(1.5)
    converted = export("网页棋谱.txt", "网页棋谱.pgn").decode("gb18030")
    if "炮二平五" not in converted or not re.search("马[8８]进[7７]", converted):
        raise AssertionError("the DhtmlXQ record did not leave as PGN:\n" + converted)
    print("web test: records imported from the disk and exported as downloads")


def landscape(url, artifacts):
    """A wide window: the title and the hub in their centred column, the game
    in the landscape layout with its live move list."""
    browser = cdp.Browser(url, 1600, 900, port=free_port())
    try:
        game = Game(browser)
        game.wait_until("the game to start", game.ready, 60)
        # The design area follows the window's shape: the column is centred in it.
        game.column_x = (960 * 1600 / 900 - 640) / 2
        time.sleep(1.5)
        game.tap_column(325, 480)
        time.sleep(3)
        game.tap_column(325, 675)
        time.sleep(3)
        game.wait_text("尚无着法")
        game.play_against_computer("h2e2")
        game.wait_text("炮二平五")
        browser.screenshot(os.path.join(artifacts, "web_landscape_game.png"))
        print("web test: the landscape layout plays a move with its live move list")
    finally:
        browser.close()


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
    work = tempfile.mkdtemp(prefix="zeroduz-web-test-")
    port = free_port()
    server = subprocess.Popen([os.path.join(os.path.dirname(__file__), "../../scripts/serve-web.sh"), str(port)],
                              stdout=subprocess.DEVNULL)
    browser = None
    try:
        time.sleep(0.5)
        started = time.time()
        url = f"http://127.0.0.1:{port}/zeroduz.html"
        browser = cdp.Browser(url, 640, 960, port=free_port())
        game = Game(browser)
        game.wait_until("the game to start", game.ready, 60)
        print(f"first frame after {time.time() - started:.1f} s")
        time.sleep(1.5)
        browser.screenshot(os.path.join(artifacts, "web_title.png"))
        game.tap_column(325, 480)
        time.sleep(3)
        browser.screenshot(os.path.join(artifacts, "web_hub.png"))
        # 人机对弈: Red's central cannon, and the computer (on its worker thread) answers.
        game.tap_column(325, 675)
        time.sleep(3)
        game.play_against_computer("h2e2")
        browser.screenshot(os.path.join(artifacts, "web_game.png"))
        print("web test: the computer answered a move")
        # The game goes on after a reload: its moves are in the record.
        game.reload_to_hub()
        game.tap_column(325, 675)
        time.sleep(3)
        game.menu()
        game.tap_text("查看棋谱")
        game.wait_text("炮二平五")
        browser.screenshot(os.path.join(artifacts, "web_game_kept.png"))
        game.tap_text("关闭")
        time.sleep(1)
        print("web test: the game is still there after a reload")
        records_in_and_out(game, browser, work, artifacts)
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
        browser.close()
        browser = None
        landscape(url, artifacts)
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
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
