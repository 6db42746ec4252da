// Fixture of the board tests; see BoardTestSupport.h.
#include "BoardTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "Data/DataManager.h"
#include "Game/BoardGeometry.h"
#include "Game/SearchJob.h"
#include "Pgn/FENUtils.h"
#include "Services/WindowUtil.h"
#include "Util/AppPaths.h"

// Leak checks of the sanitizer build: fontconfig keeps its caches until exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

namespace boardtest {

namespace {

// Depth-first search that stops at the first match. The text matches as a substring, and
// visibility is tested node by node, so a hidden node's children are still searched.
bool TreeShowsText(const platform::Node* node, const std::string& text) {
    if (node->isVisible() && node->getText().find(text) != std::string::npos) return true;
    for (const auto& child : node->getChildren()) {
        if (TreeShowsText(child.get(), text)) return true;
    }
    return false;
}

}  // namespace

// Called from the searcher, so the lock guards against a test adding moves or reading the count
// meanwhile. The search is counted even when the script is empty, and 0 then stands for no move.
int MoveScript::Next() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++searches_;
    if (moves_.empty()) return 0;
    const std::string move = moves_.front();
    moves_.pop_front();
    return pgn::FENUtils::CoordToMove(move.c_str(), move.size(), false);
}

int BoardTest::Move(const char* coord) {
    return pgn::FENUtils::CoordToMove(coord, 4, false);
}

void BoardTest::SetUp() {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string tmpl = (std::filesystem::temp_directory_path() / "zeroduz-board-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer.
    ASSERT_NE(mkdtemp(&tmpl[0]), nullptr);
    dataDir_ = tmpl;
    util::SetDataDirOverride(dataDir_);
    datamanager::CDataManager::ShareDataManager();
    ASSERT_NE(datamanager::CDataManager::m_pDataManager, nullptr);
    datamanager::CDataManager::m_pDataManager->SetCurrentType(datamanager::GAMETYPE_OFFLINE);

    platform::DirectorOptions options;
    options.createWindow = false;
    options.simulatedClock = true;
    ASSERT_TRUE(platform::Director::getInstance()->init(options));
    util::WindowUtil::DoInit(640, 960);
    queue_ = CWorkQueue::create();
    CWorkQueue::SetMainQueue(queue_.get());

    scene_ = platform::Scene::create();
    owner_ = platform::make<Owner>();
    scene_->addChild(owner_);
    pad_ = CChessPad::Create();
    ASSERT_TRUE(pad_);
    pad_->SetIsOffLine(true);
    pad_->setPosition(0, 84);
    script_ = std::make_shared<MoveScript>();
    // The searcher holds its own reference to the script instead of the fixture's, so a worker
    // still searching keeps it alive.
    std::shared_ptr<MoveScript> script = script_;
    pad_->SetSearcher([script](Chess::PositionStruct&, const board::SearchLevel&) { return script->Next(); });
    pad_->SetMoveNTF(owner_.get(), &Owner::OnMoveNTF);
    pad_->SetStatusCallBack(owner_.get(), &Owner::OnStatus);
    pad_->SetResultCallBack(owner_.get(), &Owner::OnResult);
    scene_->addChild(pad_);
    platform::Director::getInstance()->runWithScene(scene_);
    Frames(1);
}

void BoardTest::TearDown() {
    // The fixture's references to the nodes go before the director shuts down. Workers are waited
    // for before the main queue is detached and destroyed, and the directory is removed last, once
    // the data manager is released.
    pad_.reset();
    owner_.reset();
    scene_.reset();
    platform::Director::getInstance()->shutdown();
    board::CSearchJob::WaitForWorkers();
    CWorkQueue::SetMainQueue(nullptr);
    queue_.reset();
    datamanager::CDataManager::Release();
    util::SetDataDirOverride("");
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

// Each frame is stepped before the queue is pumped, so work queued during a frame runs before the
// next one.
void BoardTest::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        platform::Director::getInstance()->stepFrame(1.f / 60);
        PumpWorkQ();
    }
}

void BoardTest::FinishSearch() {
    board::CSearchJob::WaitForWorkers();
    Frames(2);
    // The 0.1 s margin carries the clock past the delay before the computer's move.
    Seconds(CChessPad::kComputerMoveDelay + 0.1);
}

void BoardTest::Tap(int x, int y) {
    const board::BoardMetrics m{util::WindowUtil::scale_x, util::WindowUtil::scale_y,
                                pad_->getContentSize().height};
    const board::CellPoint centre = board::PieceCentre(x, y, m);
    const platform::Vec2 at = pad_->convertToWorldSpace({centre.x, centre.y});
    platform::Director::getInstance()->injectTouchBegan(1, at);
    platform::Director::getInstance()->injectTouchEnded(1, at);
    Frames(1);
}

void BoardTest::TapMove(const std::string& move) {
    // The low byte is the source square and the next byte the destination, each file + 16 * rank.
    // For h2e2 the value is 0xA7AA, so the taps land on (10, 10) and then (7, 10).
    const int mv = pgn::FENUtils::CoordToMove(move.c_str(), move.size(), false);
    Tap(mv & 15, (mv >> 4) & 15);
    Tap((mv >> 8) & 15, (mv >> 12) & 15);
}

std::string BoardTest::Fen() const {
    return pgn::FENUtils::ToFEN(pad_->GetPosition());
}

bool BoardTest::ShowsText(const std::string& text) const {
    return TreeShowsText(pad_.get(), text);
}

}  // namespace boardtest
