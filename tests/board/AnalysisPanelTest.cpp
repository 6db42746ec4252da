// The live analysis panel on a board: it shows the engine's view of the
// position shown with an arrow for the best move, starts again when the
// position changes, needs no engine for a position without a move, and its
// Close and its 关闭 button stop the analysis thread before they return. Runs
// under TSan.
#include <atomic>
#include <chrono>
#include <thread>

#include "Analysis/EngineAnalysis.h"
#include "Board/AnalysisPanel.h"
#include "BoardTestSupport.h"
#include "Pgn/FENUtils.h"
#include "Platform/Director.h"
#include "Platform/SpriteFrame.h"

namespace boardtest {
namespace {

// The built-in engine behind a source that counts the panel's calls and any
// line delivered after a Stop.
struct Probe {
    analysis::CEngineAnalysis engine;
    std::atomic<int> starts{0};
    std::atomic<bool> stopped{false};
    std::atomic<int> lateLines{0};
};

class ProbedSource : public analysis::IAnalysisSource {
public:
    explicit ProbedSource(std::shared_ptr<Probe> probe) : probe_(std::move(probe)) {}
    std::string Name() const override { return "probe"; }
    void Start(const Chess::PositionStruct& pos, analysis::LineCallback onLine) override {
        ++probe_->starts;
        probe_->stopped = false;
        std::shared_ptr<Probe> probe = probe_;
        probe_->engine.Start(pos, [probe, onLine](const analysis::AnalysisLine& line) {
            if (probe->stopped) ++probe->lateLines;
            onLine(line);
        });
    }
    void Stop() override {
        probe_->engine.Stop();
        probe_->stopped = true;
    }
    analysis::AnalysisLine AnalyseFor(const Chess::PositionStruct& pos, long ms,
                                      const std::atomic<bool>* cancel) override {
        return probe_->engine.AnalyseFor(pos, ms, cancel);
    }

private:
    std::shared_ptr<Probe> probe_;
};

// The node under `node` that shows `text`, or null.
const platform::Node* FindText(const platform::Node* node, const std::string& text) {
    if (node->getText() == text) return node;
    for (const auto& child : node->getChildren()) {
        if (const platform::Node* found = FindText(child.get(), text)) return found;
    }
    return nullptr;
}

class AnalysisPanelTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The dialogs' button pictures, for the panel's 关闭.
        platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist");
    }
    platform::Ptr<board::CAnalysisPanel> Open() {
        platform::Ptr<board::CAnalysisPanel> panel = board::CAnalysisPanel::create(
            pad_.get(), platform::Rect(0, 0, 400, 220), std::make_unique<ProbedSource>(probe_));
        EXPECT_TRUE(panel);
        if (panel) scene_->addChild(panel);
        return panel;
    }
    // Frames until the panel shows an iteration of at least `depth` (the engine
    // runs on its own thread: the test's timeout is the only limit).
    void WaitForDepth(board::CAnalysisPanel* panel, int depth) {
        while (panel->GetShownDepth() < depth) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::shared_ptr<Probe> probe_ = std::make_shared<Probe>();
};

TEST_F(AnalysisPanelTest, ShowsTheEnginesViewAndClosingStopsItAtOnce) {
    platform::Ptr<board::CAnalysisPanel> panel = Open();
    ASSERT_TRUE(panel);
    WaitForDepth(panel.get(), 4);
    EXPECT_TRUE(panel->IsAnalysing());
    const std::string eval = panel->GetEvalText();
    EXPECT_TRUE(eval[0] == '+' || eval[0] == '-' || eval == "0.00") << eval;
    EXPECT_FALSE(panel->GetLineText().empty());
    const board::CMoveArrow* arrow = pad_->GetSuggestionArrow(CChessPad::Suggestion::kAnalysis);
    EXPECT_TRUE(arrow->IsShown());

    panel->Close();
    EXPECT_FALSE(probe_->engine.Running());
    EXPECT_FALSE(panel->IsAnalysing());
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_EQ(panel->getParent(), nullptr);
    Frames(5);
    EXPECT_EQ(probe_->lateLines, 0);
}

TEST_F(AnalysisPanelTest, ItsCloseButtonStopsItAtOnceAndTellsTheOwner) {
    platform::Ptr<board::CAnalysisPanel> panel = Open();
    ASSERT_TRUE(panel);
    int closed = 0;
    panel->SetOnClosed([&] { ++closed; });
    WaitForDepth(panel.get(), 3);
    const platform::Node* caption = FindText(panel.get(), board::CAnalysisPanel::kCloseCaption);
    ASSERT_NE(caption, nullptr);
    const platform::Node* button = caption->getParent();
    const platform::Size size = button->getContentSize();
    const platform::Vec2 at = button->convertToWorldSpace({size.width / 2, size.height / 2});
    platform::Director::getInstance()->injectTouchBegan(1, at);
    platform::Director::getInstance()->injectTouchEnded(1, at);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(probe_->engine.Running());
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_FALSE(pad_->GetSuggestionArrow(CChessPad::Suggestion::kAnalysis)->IsShown());
    Frames(5);
    EXPECT_EQ(probe_->lateLines, 0);
}

TEST_F(AnalysisPanelTest, FollowsTheBoard) {
    platform::Ptr<board::CAnalysisPanel> panel = Open();
    ASSERT_TRUE(panel);
    WaitForDepth(panel.get(), 2);
    EXPECT_EQ(probe_->starts, 1);
    script_->Add("h9g7");
    TapMove("h2e2");
    FinishSearch();
    ASSERT_EQ(pad_->GetHistoryLen(), 2);
    // Each position the board showed was analysed afresh, and the line now is the new position's.
    EXPECT_GE(probe_->starts, 2);
    WaitForDepth(panel.get(), 2);
    const board::CMoveArrow* arrow = pad_->GetSuggestionArrow(CChessPad::Suggestion::kAnalysis);
    EXPECT_TRUE(arrow->IsShown());
    panel->Close();
    EXPECT_EQ(probe_->lateLines, 0);
}

TEST_F(AnalysisPanelTest, APositionWithoutAMoveNeedsNoEngine) {
    pad_->InitChessPadByFEN("R2k5/8R/9/9/9/9/9/9/9/4K4 b");
    platform::Ptr<board::CAnalysisPanel> panel = Open();
    ASSERT_TRUE(panel);
    Frames(3);
    EXPECT_EQ(panel->GetEvalText(), "红方胜");
    EXPECT_EQ(probe_->starts, 0);
    EXPECT_FALSE(panel->IsAnalysing());
    panel->Close();
}

}  // namespace
}  // namespace boardtest
