// The live analysis panel; see AnalysisPanel.h.
#include "Board/AnalysisPanel.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "Analysis/EngineAnalysis.h"
#include "Analysis/Evaluation.h"
#include "Board/ChessPad.h"
#include "Platform/Menu.h"
#include "Services/WindowUtil.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/ModalLayer.h"
#include "Widgets/PromptText.h"

namespace board {

namespace {

// Shows a running analysis of the board: evaluation, winning-chance bar, best line and an arrow on
// the pad. Restart notes the position, raises the generation and starts the source, whose callback
// leaves its newest line in a shared mailbox. The update method collects that line and Show draws
// it, so the callback itself touches no node. The generation number ties each line to the position
// it was searched for, and Stop has to come before a new start or the panel's removal.
const char* const kFont = "Helvetica";
constexpr float kPadding = 12;
constexpr size_t kLineMoves = 8;  // moves of the best line shown
// Below this height the panel puts the evaluation and the header in one row.
constexpr float kCompactHeight = 160;
// The widest evaluation ("黑方12步杀") in ems of its font.
constexpr float kWidestEvalEms = 5.2f;
// The best line gets as many lines as the panel has room for, up to this many.
constexpr int kMaxLineRows = 3;
// The 关闭 button's height, and its gap to the header.
constexpr float kCloseHeight = 34, kCloseGap = 10;
const platform::Color4B kPlateColour(34, 20, 10, 250);
const platform::Color4B kBlackBarColour(30, 30, 30, 255);
const platform::Color4B kRedBarColour(200, 40, 30, 255);
const platform::Color3B kTextColour(250, 236, 200);
const platform::Color3B kRedTextColour(255, 110, 90);

// The panel's button is served before the replay bar (a dialog of the screen's
// own that claims the touches around its buttons), never through a dialog
// opened over the screen.
class CPanelMenu : public platform::Menu {
public:
    CPanelMenu() { setHandlerPriority(util::kModalPriority - 1); }
    bool onTouchBegan(platform::Touch* touch) override {
        return util::ModalLayer::NoDialogBefore(util::kModalPriority) && platform::Menu::onTouchBegan(touch);
    }
};

bool OneCore() {
    // The standard library returns 0 when the number is unknown, which counts as one core here.
    return std::thread::hardware_concurrency() <= 1;
}

// Returns a plain pointer that stays valid while the parent holds the label, or null when the
// label could not be created.
platform::Label* AddLabel(platform::Node* parent, float size, platform::Vec2 at, platform::Vec2 anchor) {
    platform::Ptr<platform::Label> label = platform::Label::create("", kFont, size);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setColor(kTextColour);
    label->setPosition(at.x, at.y);
    parent->addChild(label, 1);
    return label.get();
}

}  // namespace

platform::Ptr<CAnalysisPanel> CAnalysisPanel::create(CChessPad* pad, platform::Rect area,
                                                     std::unique_ptr<analysis::IAnalysisSource> source) {
    platform::Ptr<CAnalysisPanel> panel = platform::make<CAnalysisPanel>();
    return panel->init(pad, area, std::move(source)) ? panel : nullptr;
}

bool CAnalysisPanel::init(CChessPad* pad, platform::Rect area,
                          std::unique_ptr<analysis::IAnalysisSource> source) {
    if (pad == nullptr) return false;
    m_pad = pad;
    m_area = area;
    // Without a source from the caller, the panel makes and owns the built-in engine's.
    m_source = source ? std::move(source) : std::make_unique<analysis::CEngineAnalysis>();
    setPosition(area.origin.x, area.origin.y);
    const float w = area.size.width, h = area.size.height;
    platform::Ptr<platform::LayerColor> plate = platform::LayerColor::create(kPlateColour, w, h);
    addChild(plate, 0);

    const bool compact = h < kCompactHeight;
    const float headerSize = compact ? 20 : 26, evalSize = compact ? 30 : 44, lineSize = compact ? 20 : 26;
    const float barHeight = compact ? 8 : 16;
    const float top = h - kPadding;
    // Placed first, because its width decides how far right the header may reach.
    const float closeWidth = AddCloseButton(w - kPadding, top, kCloseHeight);
    if (closeWidth <= 0) return false;
    m_eval = AddLabel(this, evalSize, {kPadding, top}, {0, 1});
    const float headerRight = w - kPadding - closeWidth - kCloseGap;
    m_header =
        AddLabel(this, headerSize, compact ? platform::Vec2{headerRight, top} : platform::Vec2{kPadding, top},
                 compact ? platform::Vec2{1, 1} : platform::Vec2{0, 1});
    if (!m_eval || !m_header) return false;
    // In the compact panel the heading shares its row with the evaluation
    // ("黑方12步杀" at the widest): a long engine name is drawn smaller, then
    // cut, rather than over the score.
    const float headerLeft = compact ? kPadding + evalSize * kWidestEvalEms : kPadding;
    m_header->setMaxWidth(headerRight - headerLeft);
    m_header->setShrinkToFit(headerSize * 0.7f);
    // Must come before barY is computed, since the bar and the best line hang below the
    // evaluation's final place.
    if (!compact) m_eval->setPosition(kPadding, top - headerSize * 1.3f);
    const float barY = m_eval->getPositionY() - evalSize * 1.2f - barHeight;
    m_barWidth = w - 2 * kPadding;
    platform::Ptr<platform::LayerColor> blackBar =
        platform::LayerColor::create(kBlackBarColour, m_barWidth, barHeight);
    // Lies over the black bar from the same left edge; half the width is a level game until Show
    // sets the share.
    platform::Ptr<platform::LayerColor> redBar =
        platform::LayerColor::create(kRedBarColour, m_barWidth / 2, barHeight);
    blackBar->setPosition(kPadding, barY);
    redBar->setPosition(kPadding, barY);
    addChild(blackBar, 1);
    addChild(redBar, 2);
    m_redBar = redBar.get();
    const float lineTop = barY - kPadding / 2;
    m_line = AddLabel(this, lineSize, {kPadding, lineTop}, {0, 1});
    if (!m_line) return false;
    m_line->setDimensions({m_barWidth, 0});
    m_line->setHorizontalAlignment(platform::TextHAlignment::Left);
    // At a height of 200 the evaluation sits at 154.2, the bar at 85.4 and the line's top at 79.4;
    // 73.4 over 31.2 leaves room for 2 rows. The next statement grants one row even when none
    // fits.
    const int rows = static_cast<int>((lineTop - kPadding / 2) / (lineSize * 1.2f));
    m_line->setMaxLines(std::max(1, std::min(kMaxLineRows, rows)));
    m_header->setString(std::string(kTitle) + " · " + m_source->Name());
    // Shared with the source's callback, so the mailbox outlives the panel if a callback still
    // holds it. Restart locks it, so it must exist before the panel enters the scene.
    m_mailbox = std::make_shared<Mailbox>();
    return true;
}

// The 关闭 button in the dialogs' style, its top-right corner at (right, top);
// its width, 0 when its picture is missing.
float CAnalysisPanel::AddCloseButton(float right, float top, float height) {
    platform::Ptr<platform::MenuItemSprite> close =
        dialogstyle::CreateTextButton(kCloseCaption, [this](platform::Ref*) { OnCloseButton(); });
    if (!close) return 0;
    const platform::Size size = close->getContentSize();
    close->setScale(height / size.height);
    // The scaled width is what the header must avoid: a 100 by 50 picture at height 34 is scaled
    // by 0.68 and takes 68.
    const float width = size.width * close->getScale();
    close->setPosition(right - width / 2, top - height / 2);
    platform::Ptr<CPanelMenu> menu = platform::make<CPanelMenu>();
    menu->setPosition(0, 0);
    menu->addChild(close);
    addChild(menu, 3);
    return width;
}

void CAnalysisPanel::OnCloseButton() {
    // Close may drop the last reference to the panel while this method still runs, so one is held
    // here. The callback is moved out beforehand and runs once the panel has left its parent.
    platform::Ptr<CAnalysisPanel> keep(this);
    std::function<void()> onClosed = std::move(m_onClosed);
    Close();
    if (onClosed) onClosed();
}

void CAnalysisPanel::onEnter() {
    platform::Node::onEnter();
    scheduleUpdate();
    Restart();
}

void CAnalysisPanel::onCleanup() {
    Stop();
    if (m_pad) m_pad->ShowSuggestedMove(CChessPad::Suggestion::kAnalysis, 0);
    // From here on update and Restart return at once, so a late call does not reach the pad.
    m_pad = nullptr;
    platform::Node::onCleanup();
}

void CAnalysisPanel::Close() {
    Stop();
    if (m_pad) m_pad->ShowSuggestedMove(CChessPad::Suggestion::kAnalysis, 0);
    removeFromParent();
}

void CAnalysisPanel::Stop() {
    // The built-in source joins its thread here, and that thread may be waiting for the mailbox in
    // its callback. Calling this with the mailbox locked would deadlock.
    if (m_source) m_source->Stop();
    m_analysing = false;
}

bool CAnalysisPanel::PositionChanged() const {
    const Chess::PositionStruct& pos = m_pad->GetPosition();
    // Compares the side to move and the squares only, so the same placement reached by other moves
    // does not restart the search. The pad must not be null.
    return pos.side != m_side || std::memcmp(pos.squares, m_squares, sizeof m_squares) != 0;
}

void CAnalysisPanel::Restart() {
    if (m_pad == nullptr) return;
    Stop();
    const Chess::PositionStruct& pos = m_pad->GetPosition();
    // Noted before any early return below; otherwise update would see a changed position on each
    // call and restart without end.
    std::memcpy(m_squares, pos.squares, sizeof m_squares);
    m_side = pos.side;
    const int generation = ++m_generation;
    {
        std::lock_guard<std::mutex> lock(m_mailbox->mutex);
        m_mailbox->generation = generation;
        // Drops a line that arrived for the previous position but was not yet shown.
        m_mailbox->fresh = false;
    }
    analysis::AnalysisLine over;
    if (analysis::GameOverLine(pos, &over)) {
        Show(over);
        return;
    }
    // An empty line clears the old evaluation, moves and arrow until the first report arrives.
    Show(analysis::AnalysisLine());
    m_paused = OneCore() && m_pad->IsSearchRequested();
    if (m_paused) return;
    std::shared_ptr<Mailbox> mailbox = m_mailbox;
    // Captures the mailbox and the generation by value and not the panel. After a move raises the
    // generation from 4 to 5, a report still carrying 4 is thrown away.
    m_source->Start(pos, [mailbox, generation](const analysis::AnalysisLine& line) {
        std::lock_guard<std::mutex> lock(mailbox->mutex);
        if (mailbox->generation != generation) return;
        mailbox->line = line;
        mailbox->fresh = true;
    });
    m_analysing = true;
}

void CAnalysisPanel::update(float) {
    if (m_pad == nullptr) return;
    // Comes before the mailbox is read, so that a line for the old position is not drawn on the
    // new one.
    if (PositionChanged()) Restart();
    // One core: the computer's search comes first.
    if (OneCore() && m_analysing && m_pad->IsSearchRequested()) {
        Stop();
        m_paused = true;
    } else if (m_paused && !m_pad->IsSearchRequested()) {
        // The computer's search is over, so the analysis begins afresh on the position now on the
        // board.
        Restart();
    }
    analysis::AnalysisLine line;
    bool fresh = false;
    {
        std::lock_guard<std::mutex> lock(m_mailbox->mutex);
        if (m_mailbox->fresh && m_mailbox->generation == m_generation) {
            line = m_mailbox->line;
            fresh = true;
            m_mailbox->fresh = false;
        }
    }
    // Drawn after the lock is released, so the searching thread does not wait for the labels and
    // the replayed moves.
    if (fresh) Show(line);
    std::string notice;
    if (m_source->TakeNotice(notice)) {
        // The source's name is read again here, so the header follows a name that changed along
        // with the notice.
        m_header->setString(std::string(kTitle) + " · " + m_source->Name());
        if (getParent()) PromptText(getParent(), util::WindowUtil::height * 0.5f, notice.c_str());
    }
    if (m_flipped != m_pad->GetBoardState().flipped) ShowArrow();
}

void CAnalysisPanel::Show(const analysis::AnalysisLine& line) {
    m_shown = line;
    // Tells the empty line of a restart from a searched level score: the first shows "…", the
    // second, having a depth, "0.00".
    const bool searched = line.depth > 0 || line.scoreCp != 0 || line.mate != 0;
    m_eval->setString(searched ? analysis::EvalText(line) : "…");
    m_eval->setColor(line.scoreCp > 0 ? kRedTextColour : kTextColour);
    std::string header = std::string(kTitle) + " · " + m_source->Name();
    if (line.depth > 0) header += " · 深度 " + std::to_string(line.depth);
    m_header->setString(header);
    const double share = searched ? analysis::RedWinningChance(line) : 0.5;
    m_redBar->changeWidthAndHeight(static_cast<float>(m_barWidth * share), m_redBar->getContentSize().height);
    std::string text;
    // The moves are replayed from the pad's current position, so the line must belong to it;
    // Restart and the generation check see to that.
    for (const std::string& move : analysis::LineTexts(m_pad->GetPosition(), line.pv, kLineMoves))
        text += (text.empty() ? "" : " ") + move;
    m_line->setString(text);
    ShowArrow();
}

void CAnalysisPanel::ShowArrow() {
    m_flipped = m_pad->GetBoardState().flipped;
    // 0 stands for no move and is passed when the line has none, as after a restart or at the end
    // of a game.
    m_pad->ShowSuggestedMove(CChessPad::Suggestion::kAnalysis, m_shown.pv.empty() ? 0 : m_shown.pv[0]);
}

}  // namespace board
