// Frame time of the main thread with the board on screen (offscreen window,
// software renderer): idle, and while the engine searches the computer's
// answer on its worker. The search must not slow the frames down: the worker
// searches its own copy of the position and the only shared lock is the work
// queue's. Reports the mean and the worst frame of each run.
//   build/bench_board_frames [--benchmark_min_time=3]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Board/BoardDemoLayer.h"
#include "Board/EngineSearch.h"
#include "Data/DataManager.h"
#include "Game/SearchJob.h"
#include "Platform/Platform.h"
#include "Services/WindowUtil.h"
#include "Util/AppPaths.h"
#include "Util/WorkQueue.h"

namespace {

// A middle game the opening book does not know; Red to move.
const char kMiddleGame[] = "r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R w";

struct Stage {
    std::string dataDir;
    std::unique_ptr<CWorkQueue> queue;
    platform::Ptr<CBoardDemoLayer> layer;

    bool SetUp() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string tmpl = (std::filesystem::temp_directory_path() / "zeroduz-bench-XXXXXX").string();
        if (mkdtemp(&tmpl[0]) == nullptr) return false;
        dataDir = tmpl;
        util::SetDataDirOverride(dataDir);
        platform::DirectorOptions options;
        options.headless = true;
        if (!platform::Director::getInstance()->init(options)) return false;
        util::WindowUtil::DoInit();
        datamanager::CDataManager::ShareDataManager();
        queue = CWorkQueue::create();
        CWorkQueue::SetMainQueue(queue.get());
        layer = CBoardDemoLayer::create();
        if (!layer) return false;
        platform::Ptr<platform::Scene> scene = platform::Scene::create();
        scene->addChild(layer);
        platform::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void TearDown() {
        layer.reset();
        platform::Director::getInstance()->shutdown();
        board::CSearchJob::WaitForWorkers();
        CWorkQueue::SetMainQueue(nullptr);
        queue.reset();
        datamanager::CDataManager::Release();
        std::filesystem::remove_all(dataDir);
    }
    // Red plays the central cannon's capture; Black, the computer, starts thinking.
    void StartSearch() {
        CChessPad* pad = layer->GetChessPad();
        pad->InitChessPadByFEN(kMiddleGame);
        pad->ClickSquare(7, 10, 0xA7);
        pad->ClickSquare(7, 6, 0x67);
    }
};

void RunFrames(benchmark::State& state, bool thinking) {
    Stage stage;
    if (!stage.SetUp()) {
        state.SkipWithError("cannot build the board screen");
        return;
    }
    CChessPad* pad = stage.layer->GetChessPad();
    pad->SetSearcher([](Chess::PositionStruct& pos, const board::SearchLevel&) {
        return board::EngineSearch(pos, board::SearchLevel{64, datamanager::kLevelThinkMs});
    });
    platform::Director* director = platform::Director::getInstance();
    double worst = 0;
    long searches = 0;
    for (auto _ : state) {
        if (thinking && !pad->IsSearchRequested()) {
            state.PauseTiming();
            stage.StartSearch();
            ++searches;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        director->stepFrame(1.f / 60);
        PumpWorkQ();
        worst = std::max(
            worst,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_frame_ms"] = worst;
    if (thinking) state.counters["searches"] = static_cast<double>(searches);
    stage.TearDown();
}

void BM_BoardFrameIdle(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_BoardFrameWhileThinking(benchmark::State& state) {
    RunFrames(state, true);
}

BENCHMARK(BM_BoardFrameIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BoardFrameWhileThinking)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
