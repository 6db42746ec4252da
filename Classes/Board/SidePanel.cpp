// The landscape side panel; see SidePanel.h.
#include "Board/SidePanel.h"

#include "Board/ChessPad.h"
#include "Data/DataManager.h"
#include "Pgn/PGNFile.h"
#include "Platform/Layer.h"

namespace board {

namespace {

// Puts the two players' names, the board's status line and the live move list into the side area.
// init places everything once from the layout's rectangles; after that update runs ShowNames each
// frame, which takes a name from the record or, when that is empty, from the stored settings. The
// labels and the list are children of the panel and are held here by plain pointers, while the
// status line stays the board's own and is only moved and rescaled.
const char* const kFont = "Helvetica";
constexpr float kNameFontSize = 32;
constexpr float kPadding = 24;
const platform::Color3B kCaptionColour(250, 236, 200);
const platform::Color3B kRedColour(255, 96, 72);
const platform::Color4B kPlateColour(34, 20, 10, 200);

// The anchor is the left middle, so x is where the text starts and labels given the same y share a
// centre line. The parent keeps the label once the local Ptr is gone, so the pointer returned must
// not be used after the parent drops its child.
platform::Label* AddLabel(platform::Node* parent, const char* text, platform::Color3B colour, float x, float y) {
    platform::Ptr<platform::Label> label = platform::Label::create(text, kFont, kNameFontSize);
    if (!label) return nullptr;
    label->setAnchorPoint({0, 0.5f});
    label->setColor(colour);
    label->setPosition(x, y);
    parent->addChild(label);
    return label.get();
}

// The name the record gives a side, or who plays it by the stored settings.
std::string PlayerName(const pgn::PGNFile* record, bool black) {
    const std::string kept = record ? record->ToUTF8(black ? record->tag.black : record->tag.red) : "";
    if (!kept.empty()) return kept;
    // Both stay false when there is no data manager yet, so each side then reads as a person.
    bool redComputer = false, blackComputer = false;
    if (datamanager::CDataManager* data = datamanager::CDataManager::m_pDataManager)
        data->GetCurrentChessUser(redComputer, blackComputer);
    return (black ? blackComputer : redComputer) ? "电脑" : "棋手";
}

}  // namespace

platform::Ptr<CSidePanel> CSidePanel::create(CChessPad* pad, const util::ScreenLayout& layout) {
    platform::Ptr<CSidePanel> panel = platform::make<CSidePanel>();
    return panel->init(pad, layout) ? panel : nullptr;
}

bool CSidePanel::init(CChessPad* pad, const util::ScreenLayout& layout) {
    if (pad == nullptr) return false;
    m_pad = pad;
    const platform::Rect& side = layout.side;
    platform::Ptr<platform::LayerColor> plate =
        platform::LayerColor::create(kPlateColour, side.size.width, side.size.height);
    plate->setPosition(side.origin.x, side.origin.y);
    addChild(plate, -1);

    const platform::Rect& players = layout.players;
    const float captionX = players.getMinX() + kPadding;
    const float rowStep = players.size.height / 4;
    // Rows are counted down from the top edge. With a players area 200 high the step is 50: Red's
    // centre is 37.5 below the top, Black's 87.5, and the status line stands 45 above the bottom.
    const float redY = players.getMaxY() - rowStep * 0.75f, blackY = redY - rowStep;
    platform::Label* redCaption = AddLabel(this, "红方：", kCaptionColour, captionX, redY);
    platform::Label* blackCaption = AddLabel(this, "黑方：", kCaptionColour, captionX, blackY);
    if (!redCaption || !blackCaption) return false;
    // Both names start in one column measured from Red's caption alone, so a longer Black caption
    // would run into its name.
    const float nameX = captionX + redCaption->getContentSize().width + 8;
    m_red = AddLabel(this, "", kRedColour, nameX, redY);
    m_black = AddLabel(this, "", kCaptionColour, nameX, blackY);
    if (!m_red || !m_black) return false;
    m_red->setMaxWidth(players.getMaxX() - kPadding - nameX);
    m_black->setMaxWidth(players.getMaxX() - kPadding - nameX);

    // The status line below the names, drawn at its own size although the board is scaled.
    if (CTurnIndicator* status = pad->GetTurnIndicator()) {
        // The status line lives in the board's scaled space, so the screen point is shifted by the
        // board's origin and divided by the scale. At scale 0.5 with the origin at x 100, a target
        // of 900 becomes 1600, and a node scale of 2 brings the text back to full size.
        const float scale = layout.boardScale;
        const float y = players.getMinY() + rowStep * 0.9f;
        status->setScale(1 / scale);
        status->setPosition((layout.moves.getMidX() - layout.board.origin.x) / scale, (y - layout.board.origin.y) / scale);
    }

    platform::Ptr<CLiveMoveList> moves = CLiveMoveList::create(pad, layout.moves.size);
    if (!moves) return false;
    moves->setPosition(layout.moves.origin.x, layout.moves.origin.y);
    addChild(moves);
    m_moves = moves;
    ShowNames();
    return true;
}

void CSidePanel::onEnter() {
    platform::Node::onEnter();
    scheduleUpdate();
}

// Without the board ShowNames passes a null record, and the names come from the settings alone.
void CSidePanel::onCleanup() {
    m_pad = nullptr;
    platform::Node::onCleanup();
}

void CSidePanel::update(float) {
    ShowNames();
}

void CSidePanel::ShowNames() {
    const pgn::PGNFile* record = m_pad ? m_pad->GetChessPgn() : nullptr;
    const std::string red = PlayerName(record, false), black = PlayerName(record, true);
    // Compared first, so a label is set again only when its text differs, although this runs each
    // frame.
    if (m_red->getString() != red) m_red->setString(red);
    if (m_black->getString() != black) m_black->setString(black);
}

}  // namespace board
