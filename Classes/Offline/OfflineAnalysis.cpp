// The offline game screen's analysis: the live panel (分析) and the game review
// (复盘) with its graph in the replay.
#include "Analysis/GameReview.h"
#include "Board/AnalysisPanel.h"
#include "Board/ChosenAnalysis.h"
#include "Board/GameScreenFrame.h"
#include "Board/ReviewGraph.h"
#include "Data/DataManager.h"
#include "Offline/OfflineGameLayer.h"
#include "Offline/ReplayBar.h"
#include "Offline/ReviewDialog.h"
#include "Pgn/PGNFile.h"
#include "Services/ScreenLayout.h"
#include "Services/WindowUtil.h"

namespace {

// Portrait: the height of the row between the top bar and the board (the
// board is drawn smaller while the row shows).
constexpr float kRowHeight = 124;
// Landscape: the share of the room beside the move list the live panel takes
// (at its top); the graph takes the rest.
constexpr float kPanelShare = 0.42f;
constexpr float kGap = 12;

}  // namespace

platform::Rect COfflineGameLayer::AnalysisArea(bool review) const {
    const util::ScreenLayout layout = util::ScreenLayout::Current();
    if (!layout.landscape) return board::PortraitRowUnderTopBar(kRowHeight);
    // A panel too narrow for a room of its own shares the move list's.
    platform::Rect room = layout.analysis;
    if (room.size.width <= 0) {
        room = layout.moves;
        room.size.height /= 2;
    }
    const float panel = room.size.height * kPanelShare;
    if (review)
        return platform::Rect(room.origin.x, room.origin.y, room.size.width, room.size.height - panel - kGap);
    return platform::Rect(room.origin.x, room.getMaxY() - panel, room.size.width, panel);
}

void COfflineGameLayer::ToggleAnalysis() {
    if (m_analysis != nullptr) {
        m_analysis->Close();
        m_analysis = nullptr;
    } else if (platform::Ptr<board::CAnalysisPanel> panel = board::CAnalysisPanel::create(
                   m_pad, AnalysisArea(false),
                   board::MakeChosenAnalysis(datamanager::CDataManager::ShareDataManager()->GetEngineRoles()))) {
        panel->SetOnClosed([this] {
            m_analysis = nullptr;
            ShowGraphUnlessCovered();
        });
        addChild(panel);
        m_analysis = panel.get();
    }
    ShowGraphUnlessCovered();
}

void COfflineGameLayer::ShowGraphUnlessCovered() {
    const bool shared = !util::ScreenLayout::Current().landscape;
    if (m_reviewGraph != nullptr && !m_reviewGraph->IsStale())
        m_reviewGraph->setVisible(!(shared && m_analysis != nullptr));
    FitBoardToAnalysis();
}

void COfflineGameLayer::FitBoardToAnalysis() {
    if (util::ScreenLayout::Current().landscape) return;
    const bool rowShown = m_analysis != nullptr || (m_reviewGraph != nullptr && m_reviewGraph->isVisible());
    if (rowShown == m_boardMadeRoom) return;
    m_boardMadeRoom = rowShown;
    board::FitPortraitBoard(m_pad, rowShown ? kRowHeight : 0);
}

void COfflineGameLayer::update(float) {
    // The graph hides itself once the record holds another game.
    FitBoardToAnalysis();
}

void COfflineGameLayer::ShowReview() {
    const pgn::PGNFile* record = m_pad->GetChessPgn();
    if (record == nullptr || record->manual.moveCount == 0) return;
    platform::Ptr<CReviewDialog> dialog =
        CReviewDialog::create(*record, [this](const analysis::GameReview& review) { OnReviewed(review); });
    if (dialog) addChild(dialog);
}

void COfflineGameLayer::OnReviewed(const analysis::GameReview& review) {
    pgn::PGNFile* record = m_pad->GetChessPgn();
    if (record == nullptr || record->manual.moves.size() != review.moves.size()) return;
    analysis::AnnotateRecord(review, record);
    // The temporary record keeps the annotations, as a saved game will.
    CallMove(0);
    if (m_reviewGraph != nullptr) m_reviewGraph->Close();
    m_reviewGraph = nullptr;
    platform::Ptr<board::CReviewGraph> graph =
        board::CReviewGraph::create(m_pad, AnalysisArea(true), review, [this](int ply) {
            if (IsReplaying()) {
                m_replay->StepTo(ply);
            } else {
                StartReplay(ply);
            }
        });
    if (!graph) return;
    addChild(graph);
    m_reviewGraph = graph.get();
    ShowGraphUnlessCovered();
    if (!IsReplaying()) StartReplay(0);
}
