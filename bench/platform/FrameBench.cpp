// Frame time of a full game board on the software renderer (offscreen,
// 640 x 960): the board picture, 90 cell markers, 32 pieces (some turned
// half a turn, one sliding), and a dozen labels with Chinese text. Reports
// frames per second for update + draw, and for the update alone with every
// piece sliding and a timer on every label.
//   build/bench_platform_frame [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Platform/Platform.h"

namespace {

using namespace platform;

// setUp takes these names in turn with i % 14, so pieces 14 and 28 start the list again and the
// last one, 31, gets entry 3.
const char* const kPieces[] = {"chesspad_RR.png", "chesspad_RN.png", "chesspad_RB.png", "chesspad_RA.png",
                               "chesspad_RK.png", "chesspad_RC.png", "chesspad_RP.png", "chesspad_BR.png",
                               "chesspad_BN.png", "chesspad_BB.png", "chesspad_BA.png", "chesspad_BK.png",
                               "chesspad_BC.png", "chesspad_BP.png"};

// Builds the whole scene and hands it to the director last, so the benchmarks only have to step
// it. False means that the window, the sprite sheet or the board picture was not available. With
// animateAll each piece moves and each label runs a timer.
bool setUp(bool animateAll) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DirectorOptions o;
    o.headless = true;
    if (!Director::getInstance()->init(o)) return false;
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gamescene/chesspad/chesspad.plist"))
        return false;
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer);
    auto board = Sprite::create("chesspad_BOARD.png");
    if (!board) return false;
    board->setAnchorPoint({0, 0});
    // Scales the picture to a width of 640 whatever its pixel size; with the anchor in the corner,
    // the position below is that corner and not the centre.
    board->setScale(640 / board->getContentSize().width);
    board->setPosition(0, 120);
    layer->addChild(board, -1);
    const float cell = 640 / 9.f;
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 10; ++y) {
            auto marker = Sprite::create("chesspad_SEL_MOVE.png");
            // The half cell puts a marker in the middle of its square: a cell is about 71.1 wide,
            // so column 0 lies at 35.6 and column 8 at 604.4.
            marker->setPosition(cell * (x + 0.5f), 120 + cell * (y + 0.5f));
            marker->setOpacity(60);
            layer->addChild(marker);
        }
    }
    for (int i = 0; i < 32; ++i) {
        auto piece = Sprite::create(kPieces[i % 14]);
        // The integer division comes first, so nine pieces share a row and the rows used are 0, 3,
        // 6 and 9; piece 31 stands in column 4 of row 9.
        piece->setPosition(cell * (i % 9 + 0.5f), 120 + cell * (i / 9 * 3 + 0.5f));
        if (i >= 16) piece->setRotation(180);
        if (i == 5 || animateAll) {
            // The two moves cancel out, so a piece is back at its place after 0.8 seconds and does
            // not drift off the board in a long run.
            piece->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.4f, {0, cell * 2}), MoveBy::create(0.4f, {0, -cell * 2}))));
        }
        layer->addChild(piece, 1);
    }
    const char* texts[] = {"红方走棋", "黑方思考中", "悔棋",      "提示",  "新局",       "设置",
                           "第12回合", "象棋路边摊", "挑战成功:", "3/120", "电脑(大师)", "棋手"};
    int i = 0;
    for (const char* t : texts) {
        auto l = Label::create(t, "fzl2jw_6", 30);
        // Four labels to a row, at x = 80, 240, 400 and 560. The extra 860 lifts the last four
        // past the rows of cells, which end near y = 831.
        l->setPosition(80 + 160 * (i % 4), 40 + 30 * (i / 4) + (i >= 8 ? 860 : 0));
        // The empty callback leaves just the cost of the timer itself.
        if (animateAll) l->schedule([](float) {}, 0.1f, "tick");
        layer->addChild(l, 2);
        ++i;
    }
    Director::getInstance()->runWithScene(scene);
    return true;
}

void BM_FullBoardFrame(benchmark::State& state) {
    if (!setUp(false)) {
        state.SkipWithError("no offscreen window or sprite sheet");
        return;
    }
    auto* d = Director::getInstance();
    for (auto _ : state) d->stepFrame(1.f / 60);
    // kIsRate divides the count by the measured time, which turns frames into frames per second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = d->getLastDrawCalls();
    d->shutdown();
}
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMillisecond);

void BM_FullBoardUpdateOnly(benchmark::State& state) {
    if (!setUp(true)) {
        state.SkipWithError("no offscreen window or sprite sheet");
        return;
    }
    auto* d = Director::getInstance();
    // Ticks the scheduler directly instead of calling stepFrame, which keeps drawing out of the
    // measured time.
    for (auto _ : state) d->getScheduler().tick(1.f / 60);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    d->shutdown();
}
BENCHMARK(BM_FullBoardUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
