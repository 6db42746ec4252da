// zeroduz-board-demo: the board on a bare game screen, without the rest of the
// game. Three uses:
//   zeroduz-board-demo --measure-frames [--depth N] [--screenshots DIR]
//       plays a middle-game move for Red and measures the main thread's frame
//       times while the engine searches Black's answer on its worker (with
//       pictures of the board before, during and after);
//   zeroduz-board-demo --headless --script FILE [--fen FEN]
//       plays a scenario script (the platform's headless driver) on the screen,
//       from the standard start or the given position;
//   zeroduz-board-demo [--fen FEN] [--data-dir DIR]
//       opens the screen to play on.
// Without --data-dir every run starts from a fresh temporary writable directory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "Board/BoardDemoLayer.h"
#include "Board/EngineSearch.h"
#include "Data/DataManager.h"
#include "Game/SearchJob.h"
#include "Pgn/FENUtils.h"
#include "Platform/Director.h"
#include "Platform/HeadlessDriver.h"
#include "Services/WindowUtil.h"
#include "Util/AppPaths.h"
#include "Util/Tool.h"
#include "Util/WorkQueue.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    bool measureFrames = false;
    bool headless = false;
    int depth = 32;
    std::string dataDir;
    std::string screenshotDir;
    std::string script;
    std::string fen;
};

// Runs the work queue once per frame, as the game's scenes do.
class CQueuePump : public platform::Node {
public:
    void onEnter() override {
        Node::onEnter();
        scheduleUpdate();
    }
    void update(float) override { PumpWorkQ(); }
};

bool ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--measure-frames") {
            out.measureFrames = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--depth" && i + 1 < argc) {
            out.depth = std::atoi(argv[++i]);
        } else if (arg == "--screenshots" && i + 1 < argc) {
            out.screenshotDir = argv[++i];
        } else if (arg == "--script" && i + 1 < argc) {
            out.script = argv[++i];
        } else if (arg == "--fen" && i + 1 < argc) {
            out.fen = argv[++i];
        } else if (arg == "--data-dir" && i + 1 < argc) {
            out.dataDir = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--measure-frames [--depth N] [--screenshots DIR]] [--headless] [--script FILE] "
                "[--fen FEN] [--data-dir DIR]\n",
                argv[0]);
            return false;
        }
    }
    return true;
}

std::string TemporaryDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zeroduz-board-demo-XXXXXX").string();
    return mkdtemp(&tmpl[0]) ? tmpl : std::string();
}

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

int RunScript(const std::string& path) {
    std::string text;
    if (!Tool::ReadFile(path, text)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    std::vector<platform::ScriptStep> steps;
    std::string error;
    if (!platform::parseScript(text, steps, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    platform::ScriptRunner runner(std::cout);
    return runner.run(steps);
}

// One paced frame of 1/60 s: update, draw, one queued hand-back. Returns the
// time the frame's work took (the pacing sleep excluded).
double Frame(platform::Director* director) {
    const Clock::time_point start = Clock::now();
    director->stepFrame(1.f / 60);
    PumpWorkQ();
    const Clock::duration work = Clock::now() - start;
    const auto budget = std::chrono::microseconds(16667);
    if (work < budget) std::this_thread::sleep_for(budget - work);
    return Millis(work);
}

void Screenshot(platform::Director* director, const std::string& dir, const char* name) {
    if (dir.empty()) return;
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name;
    if (!director->saveScreenshot(path)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

int MeasureFrames(platform::Director* director, CChessPad* pad, int depth, const std::string& shots) {
    pad->SetSearcher([depth](Chess::PositionStruct& pos, const board::SearchLevel&) {
        return board::EngineSearch(pos, board::SearchLevel{depth, datamanager::kLevelThinkMs});
    });
    // A middle game the opening book does not know.
    pad->InitChessPadByFEN("r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R w");
    for (int i = 0; i < 30; ++i) Frame(director);

    std::vector<double> idle;
    for (int i = 0; i < 120; ++i) idle.push_back(Frame(director));
    Screenshot(director, shots, "measure-1-start.png");

    const int from = 0xA7, to = 0x67;  // the central cannon e2-e6 takes the pawn
    pad->ClickSquare(from & 15, from >> 4, from);
    pad->ClickSquare(to & 15, to >> 4, to);
    if (!pad->IsSearchRequested()) {
        std::fprintf(stderr, "the computer did not start thinking\n");
        return 1;
    }
    for (int i = 0; i < 10; ++i) Frame(director);
    Screenshot(director, shots, "measure-2-sliding-capture.png");
    const Clock::time_point searchStart = Clock::now();
    std::vector<double> thinking;
    double searchMs = -1;
    while (pad->IsSearchRequested()) {
        thinking.push_back(Frame(director));
        if (searchMs < 0 && board::CSearchJob::ActiveWorkers() == 0)
            searchMs = Millis(Clock::now() - searchStart);
        if (thinking.size() > 60 * 60) break;
    }
    const double answerMs = Millis(Clock::now() - searchStart);
    for (int i = 0; i < 30; ++i) Frame(director);
    Screenshot(director, shots, "measure-3-answered.png");
    auto report = [](const char* what, std::vector<double> ms) {
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double m : ms) sum += m;
        std::printf("%-26s frames %5zu  mean %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", what, ms.size(),
                    sum / ms.size(), ms[ms.size() * 99 / 100], ms.back());
    };
    report("idle board", idle);
    report("computer thinking + 1 s", thinking);
    std::printf("search %.0f ms (wall), answer on the board after %.0f ms, history %d moves\n", searchMs,
                answerMs, pad->GetHistoryLen());
    return pad->GetHistoryLen() == 2 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    const std::string dataDir = options.dataDir.empty() ? TemporaryDir() : options.dataDir;
    util::SetDataDirOverride(dataDir);
    util::MakeDirs(dataDir);

    platform::DirectorOptions directorOptions;
    directorOptions.headless = options.headless || options.measureFrames;
    platform::Director* director = platform::Director::getInstance();
    if (!director->init(directorOptions)) return 1;
    // Scripts run on the simulated clock; the measurement needs the real one.
    director->setSimulatedClock(!options.script.empty());
    util::WindowUtil::DoInit();
    datamanager::CDataManager::ShareDataManager();
    std::unique_ptr<CWorkQueue> queue = CWorkQueue::create();
    CWorkQueue::SetMainQueue(queue.get());

    int status = 0;
    {
        platform::Ptr<CBoardDemoLayer> layer = CBoardDemoLayer::create();
        if (!layer) {
            std::fprintf(stderr, "cannot build the board screen\n");
            return 1;
        }
        if (!options.fen.empty()) layer->GetChessPad()->InitChessPadByFEN(options.fen);
        layer->SetBackHandler([director] { director->end(); });
        platform::Ptr<platform::Scene> scene = platform::Scene::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        if (options.measureFrames) {
            status = MeasureFrames(director, layer->GetChessPad(), options.depth, options.screenshotDir);
        } else if (!options.script.empty()) {
            scene->addChild(platform::make<CQueuePump>());
            director->stepFrame(1.f / 60);
            status = RunScript(options.script);
        } else {
            while (!director->isEnding()) Frame(director);
        }
    }
    director->shutdown();
    board::CSearchJob::WaitForWorkers();
    CWorkQueue::SetMainQueue(nullptr);
    datamanager::CDataManager::Release();
    if (options.dataDir.empty()) std::filesystem::remove_all(dataDir);
    return status;
}
