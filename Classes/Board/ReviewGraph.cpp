// The review's graph; see ReviewGraph.h.
#include "Board/ReviewGraph.h"

#include <algorithm>

#include "Analysis/Evaluation.h"
#include "Board/ChessPad.h"
#include "Pgn/PGNFile.h"
#include "Platform/Touch.h"
#include "Widgets/ModalLayer.h"

namespace board {

namespace {

const char* const kFont = "Helvetica";
constexpr float kPadding = 10;
// A panel lower than this gets smaller type, one line of text and the short summary.
constexpr float kCompactHeight = 160;
const platform::Color4B kPlateColour(34, 20, 10, 250);
const platform::Color4B kFieldColour(60, 44, 30, 255);
const platform::Color4B kMiddleColour(150, 130, 100, 255);
const platform::Color4B kRedColour(200, 60, 45, 255);
const platform::Color4B kBlackColour(20, 20, 20, 255);
const platform::Color4B kCursorColour(255, 255, 255, 70);
// Indexed by the number of the move's class, so the order must follow analysis::MoveClass. The
// first entry is never drawn, as DrawColumns skips class 0.
const platform::Color4B kClassColours[analysis::kMoveClassCount] = {
    {0, 0, 0, 0}, {230, 200, 60, 255}, {255, 140, 30, 255}, {255, 40, 200, 255}};
const platform::Color3B kTextColour(250, 236, 200);

// The parent holds the label; the pointer returned is only for later changes and is null when no
// label could be made.
platform::Label* AddLabel(platform::Node* parent, const std::string& text, float size, platform::Vec2 at,
                          platform::Vec2 anchor) {
    platform::Ptr<platform::Label> label = platform::Label::create(text, kFont, size);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setColor(kTextColour);
    label->setPosition(at.x, at.y);
    parent->addChild(label, 2);
    return label.get();
}

void AddBox(platform::Node* parent, platform::Color4B colour, float x, float y, float w, float h, int z) {
    platform::Ptr<platform::LayerColor> box = platform::LayerColor::create(colour, w, h);
    box->setPosition(x, y);
    parent->addChild(box, z);
}

}  // namespace

platform::Ptr<CReviewGraph> CReviewGraph::create(CChessPad* pad, platform::Rect area,
                                                 analysis::GameReview review,
                                                 std::function<void(int)> onTap) {
    platform::Ptr<CReviewGraph> graph = platform::make<CReviewGraph>();
    return graph->init(pad, area, std::move(review), std::move(onTap)) ? graph : nullptr;
}

// Refuses a review without positions, because the column width is the graph's width divided by
// their number. The review and m_graph must be in place before DrawColumns, which reads both.
bool CReviewGraph::init(CChessPad* pad, platform::Rect area, analysis::GameReview review,
                        std::function<void(int)> onTap) {
    if (pad == nullptr || review.positions.empty()) return false;
    m_pad = pad;
    m_review = std::move(review);
    m_onTap = std::move(onTap);
    m_area = area;
    setPosition(area.origin.x, area.origin.y);
    setContentSize(area.size);
    const float w = area.size.width, h = area.size.height;
    AddBox(this, kPlateColour, 0, 0, w, h, 0);
    const bool compact = h < kCompactHeight;
    // Kept for Summary, which words its text differently in a small panel.
    m_compact = compact;
    const float titleSize = compact ? 20 : 26, infoSize = compact ? 18 : 24;
    if (!AddLabel(this, kTitle, titleSize, {kPadding, h - kPadding / 2}, {0, 1})) return false;
    m_info = AddLabel(this, "", infoSize, {kPadding, kPadding / 2}, {0, 0});
    if (!m_info) return false;
    m_info->setDimensions({w - 2 * kPadding, 0});
    m_info->setHorizontalAlignment(platform::TextHAlignment::Left);
    m_info->setMaxLines(compact ? 1 : 3);
    // Room for one line or three at 1.3 times the type size, plus padding. A panel 300 high gives
    // 24 * 3.9 + 10 = 103.6 below the graph; the title takes 26 * 1.3 + 5 = 38.8 above, so 157.6
    // is left for the columns.
    const float infoHeight = infoSize * (compact ? 1.3f : 3.9f) + kPadding;
    const float graphTop = h - titleSize * 1.3f - kPadding / 2;
    m_graph = platform::Rect(kPadding, infoHeight, w - 2 * kPadding, graphTop - infoHeight);
    DrawColumns();
    setTouchEnabled(true);
    setTouchPriority(util::kModalPriority - 1);
    setSwallowsTouches(true);
    return true;
}

// m_graph is relative to this node, so the area's origin is added. No transform of a parent is
// counted: the result matches the touch points PlyAt compares with it only while the parent stands
// unscaled at the world's origin.
platform::Rect CReviewGraph::GetGraphRect() const {
    return platform::Rect(m_area.origin.x + m_graph.origin.x, m_area.origin.y + m_graph.origin.y,
                          m_graph.size.width, m_graph.size.height);
}

// With 80 positions across 400 units a column is 5 wide, and the centre for ply 3 lies 17.5 from
// the left edge.
platform::Vec2 CReviewGraph::ColumnCentre(int ply) const {
    const float step = m_graph.size.width / static_cast<float>(m_review.positions.size());
    return {GetGraphRect().getMinX() + step * (static_cast<float>(ply) + 0.5f), GetGraphRect().getMidY()};
}

void CReviewGraph::DrawColumns() {
    AddBox(this, kFieldColour, m_graph.origin.x, m_graph.origin.y, m_graph.size.width, m_graph.size.height,
           1);
    const int count = static_cast<int>(m_review.positions.size());
    const float step = m_graph.size.width / static_cast<float>(count);
    const float middle = m_graph.getMidY(), half = m_graph.size.height / 2;
    for (int ply = 0; ply < count; ++ply) {
        const float x = m_graph.origin.x + step * static_cast<float>(ply);
        // Turns a chance of 0 to 1 into a lean of -1 to 1. A chance of 0.75 gives 0.5, a red
        // column over half the upper part; 0.2 gives -0.6, a black one hanging down over 60% of
        // the lower part.
        const float lean = static_cast<float>(analysis::RedWinningChance(m_review.positions[ply]) - 0.5) * 2;
        // At least one unit, so that an even position still shows a column.
        const float height = std::max(1.0f, half * std::abs(lean));
        const bool red = lean >= 0;
        AddBox(this, red ? kRedColour : kBlackColour, x, red ? middle : middle - height,
               std::max(1.0f, step - 1), height, 2);
        if (ply == 0) continue;
        const int cls = static_cast<int>(m_review.moves[ply - 1].moveClass);
        // A marked move: a square of its class's colour at the middle line.
        if (cls != 0)
            AddBox(this, kClassColours[cls], x, middle - step / 2, std::max(3.0f, step - 1), step, 3);
    }
    AddBox(this, kMiddleColour, m_graph.origin.x, middle, m_graph.size.width, 1, 3);
    platform::Ptr<platform::LayerColor> cursor =
        platform::LayerColor::create(kCursorColour, std::max(2.0f, step), m_graph.size.height);
    addChild(cursor, 4);
    m_cursor = cursor.get();
}

void CReviewGraph::onEnter() {
    platform::Layer::onEnter();
    scheduleUpdate();
    // Runs the first check at once, without waiting for the next frame.
    update(0);
}

// The suggested move is held by the pad, not by this node, so it has to be withdrawn here before
// the pointer is dropped. Clearing m_onTap also releases whatever the callback captured.
void CReviewGraph::onCleanup() {
    if (m_pad) m_pad->ShowSuggestedMove(CChessPad::Suggestion::kReview, 0);
    m_pad = nullptr;
    m_onTap = nullptr;
    platform::Layer::onCleanup();
}

void CReviewGraph::Close() {
    if (m_pad) m_pad->ShowSuggestedMove(CChessPad::Suggestion::kReview, 0);
    // Must stay the last statement, as leaving the parent may destroy the graph.
    removeFromParent();
}

void CReviewGraph::update(float) {
    if (m_pad == nullptr) return;
    const pgn::PGNFile* record = m_pad->GetChessPgn();
    // The game went on (or another one came): the review is of a game no longer shown.
    if (record == nullptr || record->manual.moves.size() != m_review.moves.size()) {
        // Hiding the graph does not take back the move suggested on the pad, so that is done
        // separately. m_stale makes onTouchBegan refuse touches from here on.
        m_pad->ShowSuggestedMove(CChessPad::Suggestion::kReview, 0);
        m_stale = true;
        setVisible(false);
        return;
    }
    const int ply = m_pad->IsReplaying() ? m_pad->GetReplayPly() : m_pad->GetRecordLength();
    // A turned board counts as a change too, so the suggestion is handed to the pad again.
    if (ply != m_shownPly || m_flipped != m_pad->GetBoardState().flipped) ShowPly(ply);
}

// The move about to be played comes before the one just played. If only moves[7] is marked, ply 7
// announces it as the next move and suggests the better one; ply 8 still describes it, without a
// suggestion; other plies show the summary. Needs m_pad, which update has checked.
void CReviewGraph::ShowPly(int ply) {
    m_shownPly = ply;
    m_flipped = m_pad->GetBoardState().flipped;
    const int count = static_cast<int>(m_review.positions.size());
    const float step = m_graph.size.width / static_cast<float>(count);
    // The record can be longer than the list of positions; past its end there is no column to
    // stand on.
    m_cursor->setVisible(ply < count);
    m_cursor->setPosition(m_graph.origin.x + step * static_cast<float>(ply), m_graph.origin.y);
    const int moves = static_cast<int>(m_review.moves.size());
    const bool nextMarked = ply < moves && m_review.moves[ply].moveClass != analysis::MoveClass::kGood;
    const bool shownMarked =
        ply > 0 && ply <= moves && m_review.moves[ply - 1].moveClass != analysis::MoveClass::kGood;
    // Called even when nothing is marked: the 0 clears the suggestion left from the ply shown
    // before.
    m_pad->ShowSuggestedMove(CChessPad::Suggestion::kReview, nextMarked ? m_review.moves[ply].better : 0);
    if (nextMarked) {
        m_info->setString(MoveInfo(ply, true));
    } else if (shownMarked) {
        m_info->setString(MoveInfo(ply - 1, false));
    } else {
        m_info->setString(Summary());
    }
}

// "下一着 8. 车１平２ 败着，较佳 卒７进１" for the move about to be played, without the
// first words for the one just played.
std::string CReviewGraph::MoveInfo(int index, bool next) const {
    // `index` counts from 0 and the text shows index + 1, the number of the single move; the list
    // beside the board numbers full moves instead.
    const pgn::PGNFile* record = m_pad->GetChessPgn();
    if (record == nullptr || index >= static_cast<int>(record->manual.moveTexts.size())) return std::string();
    const analysis::ReviewedMove& move = m_review.moves[index];
    std::string text = next ? "下一着 " : "";
    text += std::to_string(index + 1) + ". " + record->ToUTF8(record->manual.moveTexts[index]) + " " +
            analysis::MoveClassName(move.moveClass);
    if (move.better != 0) {
        Chess::PositionStruct before;
        // The position with `index` moves played is the one this move was made from, which is what
        // LineTexts needs to write the better move.
        record->PositionAfter(index, &before);
        const std::vector<std::string> better = analysis::LineTexts(before, {move.better}, 1);
        if (!better.empty()) text += "，较佳 " + better[0];
    }
    return text;
}

// Per side: every class counted ("红方 好棋9 缓着0 失误0 败着0"), or in a small
// panel only the marked ones ("红方无失着  黑方 败着1").
std::string CReviewGraph::Summary() const {
    std::string text;
    const char* sides[2] = {"红方", "黑方"};
    for (int side = 0; side < 2; ++side) {
        const std::vector<int> counts = m_review.Counts(side);
        std::string marks;
        // One loop for both directions: a small panel runs from the highest class down, a larger
        // one from 0 up, and the condition stops either at its end.
        for (int c = m_compact ? analysis::kMoveClassCount - 1 : 0; c >= 0 && c < analysis::kMoveClassCount;
             c += m_compact ? -1 : 1) {
            if (m_compact && (c == 0 || counts[c] == 0)) continue;
            marks += " " + std::string(analysis::MoveClassName(static_cast<analysis::MoveClass>(c))) +
                     std::to_string(counts[c]);
        }
        text += (side == 0 ? "" : (m_compact ? "  " : "\n")) + std::string(sides[side]) +
                (marks.empty() ? "无失着" : marks);
    }
    return text;
}

// Gives -1 outside the columns. With 80 columns over 400 units, a point 123 from the left gives
// 24.6, so ply 24.
int CReviewGraph::PlyAt(platform::Vec2 world) const {
    const platform::Rect graph = GetGraphRect();
    if (!graph.containsPoint(world)) return -1;
    const int count = static_cast<int>(m_review.positions.size());
    const int ply =
        static_cast<int>((world.x - graph.getMinX()) / graph.size.width * static_cast<float>(count));
    // A point right on the right edge works out as `count`, one past the last column, and is
    // brought back to it.
    return std::min(std::max(ply, 0), count - 1);
}

// Returning false leaves the touch to others; that includes touches on the title or the text,
// which lie outside the columns.
bool CReviewGraph::onTouchBegan(platform::Touch* touch) {
    if (!isVisible() || m_stale || PlyAt(touch->getLocation()) < 0) return false;
    // Not through a dialog over the replay.
    return util::ModalLayer::NoDialogBefore(util::kModalPriority);
}

// The ply comes from where the finger lifts, not from where it came down: sliding along the graph
// picks another column, and sliding off it picks none.
void CReviewGraph::onTouchEnded(platform::Touch* touch) {
    const int ply = PlyAt(touch->getLocation());
    if (ply >= 0 && m_onTap) m_onTap(ply);
}

}  // namespace board
