// The move list beside the board; see LiveMoveList.h.
#include "Board/LiveMoveList.h"

#include <algorithm>

#include "Analysis/GameReview.h"
#include "Board/ChessPad.h"
#include "Pgn/MovePairs.h"
#include "Pgn/PGNFile.h"

namespace board {

namespace {

const char* const kFont = "Helvetica";
constexpr float kFontSize = 28;
// Left edges of the number and of Red's column; tableCellAtIndex works out Black's from the list's
// width.
constexpr float kNumberX = 14, kRedX = 76;
const platform::Color3B kRedColour(255, 96, 72);
const platform::Color3B kBlackColour(250, 236, 200);
const platform::Color4B kMarkColour(255, 214, 90, 80);
const platform::Color4B kPlateColour(30, 16, 6, 150);
const char* const kNoMovesYet = "尚无着法";

}  // namespace

// Null when init refuses, which it does only for a null pad.
platform::Ptr<CLiveMoveList> CLiveMoveList::create(CChessPad* pad, platform::Size size) {
    platform::Ptr<CLiveMoveList> list = platform::make<CLiveMoveList>();
    return list->init(pad, size) ? list : nullptr;
}

// Refresh comes last because it uses m_table and m_empty without a null check. Both are plain
// pointers to children of this node, so neither child may be removed while the list lives. m_width
// is set before the table exists, as cellSizeForTable answers from it.
bool CLiveMoveList::init(CChessPad* pad, platform::Size size) {
    if (pad == nullptr) return false;
    m_pad = pad;
    m_width = size.width;
    setContentSize(size);
    addChild(platform::LayerColor::create(kPlateColour, size.width, size.height), -1);
    // Eight units less than the plate and placed at y 4, which leaves a margin of 4 above and
    // below the rows.
    platform::Ptr<platform::TableView> table = platform::TableView::create(this, {size.width, size.height - 8});
    table->setDirection(platform::ScrollDirection::Vertical);
    table->setVerticalFillOrder(platform::VerticalFillOrder::TopDown);
    table->setPosition(0, 4);
    addChild(table);
    m_table = table;
    platform::Ptr<platform::Label> empty = platform::Label::create(kNoMovesYet, kFont, kFontSize);
    empty->setColor(kBlackColour);
    empty->setPosition(size.width / 2, size.height / 2);
    addChild(empty, 1);
    m_empty = empty;
    Refresh();
    return true;
}

void CLiveMoveList::onEnter() {
    platform::Node::onEnter();
    scheduleUpdate();
}

// With the pad dropped, update does nothing more, and Refresh and MarkedPly fall back to an empty
// list with no mark.
void CLiveMoveList::onCleanup() {
    m_pad = nullptr;
    platform::Node::onCleanup();
}

void CLiveMoveList::update(float) {
    const pgn::PGNFile* record = m_pad ? m_pad->GetChessPgn() : nullptr;
    if (record == nullptr) return;
    // Cheap next to a frame: a game's texts are a few hundred short strings at most.
    bool sameMoves = record->manual.moveTexts.size() == m_texts.size() && record->FirstMover() == m_firstMover;
    // Sizes were compared first, so both indexes are in range; the loop stops at the first
    // difference. The marked text is compared, so a review mark that appears later also redraws
    // the row.
    for (size_t ply = 0; sameMoves && ply < m_texts.size(); ++ply) sameMoves = m_texts[ply] == analysis::MarkedMoveText(*record, ply);
    if (!sameMoves || MarkedPly() != m_marked) Refresh();
}

// Plies count from 1, and 0 means that no move is marked. Outside a replay the answer comes from
// m_texts, so the texts must be up to date before this is called.
int CLiveMoveList::MarkedPly() const {
    if (m_pad == nullptr) return 0;
    return m_pad->IsReplaying() ? m_pad->GetReplayPly() : static_cast<int>(m_texts.size());
}

// The order matters: MarkedPly counts the new texts, reloadData asks for rows built from them, and
// only then can the offset be set for the new content height.
void CLiveMoveList::Refresh() {
    const pgn::PGNFile* record = m_pad ? m_pad->GetChessPgn() : nullptr;
    m_texts.clear();
    m_firstMover = 0;
    if (record != nullptr) {
        m_firstMover = record->FirstMover();
        for (size_t ply = 0; ply < record->manual.moveTexts.size(); ++ply) m_texts.push_back(analysis::MarkedMoveText(*record, ply));
    }
    m_marked = MarkedPly();
    m_empty->setVisible(m_texts.empty());
    m_table->reloadData();
    KeepMarkInView();
}

void CLiveMoveList::KeepMarkInView() {
    const float view = m_table->getViewSize().height;
    const float content = kRowHeight * static_cast<float>(Rows());
    if (content <= view) {
        // Fewer rows than the view holds: the offset lifts them to the top. Five rows are 230
        // high, so in a view of 460 the offset is 230.
        m_table->setContentOffset({0, view - content});
        return;
    }
    // The marked row near the bottom of the view, the rows before it above.
    const int row = pgn::PairRowOfPly(m_marked, m_firstMover);
    const float rowBottom = content - kRowHeight * static_cast<float>(row + 1);
    // Kept between view - content, where the first row touches the top, and 0, where the last row
    // touches the bottom. With 20 rows (920) in a view of 460 that is -460 to 0.
    const float wanted = std::min(0.0f, std::max(view - content, -rowBottom + kRowHeight / 2));
    m_table->setContentOffset({0, wanted});
}

int CLiveMoveList::Rows() const {
    // The opening row says nothing beside the board: the rows are the full moves.
    return pgn::PairRowCount(static_cast<int>(m_texts.size()), m_firstMover) - 1;
}

// `row` counts from 1, as the table's cells leave out the opening row. A ply of 5 reads
// m_texts[4]; a ply of 0 or less means that the side has no move in this row and gives an empty
// text.
std::vector<std::string> CLiveMoveList::RowTexts(int row) const {
    const int plies = static_cast<int>(m_texts.size());
    const int red = pgn::PlyOfPairRow(row, false, m_firstMover, plies);
    const int black = pgn::PlyOfPairRow(row, true, m_firstMover, plies);
    return {std::to_string(row) + ".", red > 0 ? m_texts[red - 1] : "", black > 0 ? m_texts[black - 1] : ""};
}

platform::Size CLiveMoveList::cellSizeForTable(platform::TableView*) {
    return {m_width, kRowHeight};
}

unsigned CLiveMoveList::numberOfCellsInTableView(platform::TableView*) {
    return static_cast<unsigned>(Rows());
}

// Labels and mark are made once per cell and found again by tag, since the table hands back used
// cells. Whatever differs between rows therefore has to be set on each call, below the creation
// block.
platform::Ptr<platform::TableViewCell> CLiveMoveList::tableCellAtIndex(platform::TableView* table,
                                                                       unsigned idx) {
    platform::Ptr<platform::TableViewCell> cell = table->dequeueCell();
    // Halves what is right of kRedX: at a width of 400 Black's column starts at 76 + 162 = 238.
    const float blackX = kRedX + (m_width - kRedX) / 2;
    if (!cell) {
        cell = platform::TableViewCell::create();
        const float xs[] = {kNumberX, kRedX, blackX};
        const int tags[] = {kCellNumber, kCellRed, kCellBlack};
        for (int i = 0; i < 3; ++i) {
            platform::Ptr<platform::Label> label = platform::Label::create("", kFont, kFontSize);
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(xs[i], kRowHeight / 2);
            label->setMaxWidth(i == 0 ? kRedX - kNumberX : blackX - kRedX - 6);
            label->setShrinkToFit(20);
            cell->addChild(label, 1, tags[i]);
        }
        platform::Ptr<platform::LayerColor> mark =
            platform::LayerColor::create(kMarkColour, blackX - kRedX, kRowHeight - 6);
        // Below the labels (0 against 1), so the text stays readable over the mark.
        cell->addChild(mark, 0, kCellMark);
    }
    const int row = static_cast<int>(idx) + 1;
    const std::vector<std::string> texts = RowTexts(row);
    const int plies = static_cast<int>(m_texts.size());
    const int red = pgn::PlyOfPairRow(row, false, m_firstMover, plies);
    const int black = pgn::PlyOfPairRow(row, true, m_firstMover, plies);
    // The number column has ply -1, so it can never take the mark.
    const struct {
        int tag;
        int ply;
        platform::Color3B colour;
    } columns[] = {{kCellNumber, -1, kBlackColour}, {kCellRed, red, kRedColour}, {kCellBlack, black, kBlackColour}};
    platform::Node* mark = cell->getChildByTag(kCellMark);
    // A reused cell may still show the mark of its former row.
    if (mark != nullptr) mark->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        auto* label = dynamic_cast<platform::Label*>(cell->getChildByTag(columns[i].tag));
        if (label == nullptr) continue;
        label->setString(texts[i]);
        label->setColor(columns[i].colour);
        // The test for ply > 0 keeps a side without a move from matching m_marked when that is 0.
        if (mark != nullptr && columns[i].ply > 0 && columns[i].ply == m_marked) {
            mark->setPosition(label->getPositionX() - 8, 3);
            mark->setVisible(true);
        }
    }
    return cell;
}

}  // namespace board
