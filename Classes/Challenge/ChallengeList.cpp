// Level list of a puzzle collection.
#include "Challenge/ChallengeList.h"

#include <algorithm>
#include <cstdio>

#include "Challenge/LevelSteps.h"
#include "Data/ChallengeDb.h"
#include "Data/DataManager.h"
#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Platform/Sprite.h"
#include "Services/GameManager.h"
#include "Services/MusicUtil.h"
#include "Services/SceneFlow.h"
#include "Services/WindowUtil.h"
#include "Widgets/CheckDialog.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/ModalLayer.h"
#include "Widgets/PanelTitleAndBack.h"
#include "Widgets/PromptText.h"

namespace {

// Shows the levels of one puzzle collection as a scrolling table with a solved mark per row, a
// scroll bar, and buttons to skip ahead, clear the results or go back. RefreshList has the data
// manager load the rows and keeps only a pointer to its vector; ReFlushListView then recounts,
// reloads the table and restores the stored scroll place. The table and the scroll bar move each
// other, with m_syncingBar breaking the loop. Touch, keyboard and the skip button all end in
// OpenLevel, which saves the level and the place in the list before the scene changes;
// OnCallFromGame puts that place back afterwards.
const char* const kEventDisplayMain = "Challenge_Display_Main";
const char* const kSystemFont = "Helvetica";
const platform::Color3B kRowColour(72, 46, 18);
const char* const kTitlePictures[3] = {"shafadaquantitle.png", "shiqing.png", "lubiantantitle.png"};
constexpr int kVisibleRows = 6;
const char* const kLaterLevelsSolved = "后面的关卡都已过关";
constexpr int kNumberTag = 1, kTitleTag = 2, kPassTag = 3, kSelectTag = 4, kTouchTag = 5;
constexpr float kTitleSize = 32;
// With two lines allowed, the title may shrink from 32 to 24, no further.
constexpr float kSmallestTitleSize = 24;  // a long title on two lines shrinks to this before it is cut
constexpr float kTitleX = 90;
// Where the table sits inside the sliding content.
constexpr float kTableX = 50, kTableY = 240;

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

}  // namespace

ChallengeList::ChallengeList(int collection) : m_collection(collection) {}

platform::Ptr<ChallengeList> ChallengeList::create(int collection) {
    platform::Ptr<ChallengeList> list = platform::make<ChallengeList>(collection);
    if (!list->init()) return nullptr;
    return list;
}

bool ChallengeList::init() {
    using util::WindowUtil;
    // Checked before the collection indexes kTitlePictures, which has three entries. A further
    // collection would need a picture there and its own branch in GetChallengePos and
    // GetChallengeSlectId, where everything but 0 and 1 falls to the third slot.
    if (m_collection < 0 || m_collection >= challenge::kCollectionCount) return false;
    platform::Ptr<platform::Sprite> background = platform::Sprite::create("main_bg.png");
    platform::Ptr<PanelTitleAndBack> panel =
        PanelTitleAndBack::create(challenge::CollectionTitle(m_collection), "doc_icon.png");
    platform::Ptr<platform::Sprite> picture = platform::Sprite::create(kTitlePictures[m_collection]);
    if (!background || !panel || !picture) return false;
    background->setAnchorPoint({0, 0});
    background->setScale(WindowUtil::scale_x, WindowUtil::scale_y);
    addChild(background, -2);

    platform::Ptr<platform::Node> content = platform::Node::create();
    // Everything added to this node is placed in unscaled units; the node alone fits them to the
    // screen. It is also what RefreshList slides, so the background, a child of the layer, stays
    // still.
    content->setScale(WindowUtil::scale_x, WindowUtil::scale_y);
    // The panel frames the header, the rows and the buttons.
    panel->setPosition(-30, 905);
    panel->changeHeight(0.99f);
    content->addChild(panel, -1);

    picture->setPosition(278, 835);
    content->addChild(picture);
    // The panel draws no title of its own: the picture carries the collection's name,
    // the icon stands before it.
    if (platform::Ptr<platform::Sprite> icon = platform::Sprite::create("doc_icon.png")) {
        icon->setPosition(90, 835);
        content->addChild(icon);
    }
    platform::Ptr<platform::Label> caption = platform::Label::create("挑战成功：", kSystemFont, 32);
    caption->setColor(dialogstyle::kInkColour);
    caption->setAnchorPoint({1, 0.5f});
    caption->setPosition(300, 765);
    content->addChild(caption);
    platform::Ptr<platform::Label> counter = platform::Label::create("0/0", kSystemFont, 32);
    counter->setAnchorPoint({0, 0.5f});
    counter->setPosition(310, 765);
    counter->setColor(dialogstyle::kNoteColour);
    content->addChild(counter);
    m_counter = counter;

    // Dark text on light paper, so every title reads well.
    platform::Ptr<platform::LayerColor> paper = platform::LayerColor::create(
        platform::Color4B(246, 233, 203, 255), kViewWidth + 10, kViewHeight + 10);
    paper->setPosition(kTableX - 5, kTableY - 5);
    content->addChild(paper);

    // The list is both data source and delegate: it supplies the cells and hears about scrolling
    // and touches.
    platform::Ptr<platform::TableView> table = platform::TableView::create(this, {kViewWidth, kViewHeight});
    table->setDirection(platform::ScrollDirection::Vertical);
    table->setVerticalFillOrder(platform::VerticalFillOrder::TopDown);
    table->setDelegate(this);
    table->setPosition(kTableX, kTableY);
    content->addChild(table, 1);
    m_table = table;

    struct Button {
        int tag;
        const char* image;
        float x;
    } const buttons[] = {
        {kTagSkip, "tiaoguan.png", 100}, {kTagReset, "resetting.png", 278}, {kTagBack, "fanhui.png", 456}};
    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    menu->setPosition(0, 0);
    for (const Button& b : buttons) {
        platform::Ptr<platform::MenuItemSprite> item =
            CreateMenuItemSpriteEx(b.image, b.image, this, &ChallengeList::MenuCall);
        // onEnter disables the buttons for a while, so each one needs a picture for that state; a
        // button that can't get one makes the whole screen fail.
        if (!item || !AddDimmedDisabledImage(item, b.image)) return false;
        item->setTag(b.tag);
        item->setScale(WindowUtil::button_scale * 1.2f);
        item->setPosition(b.x, 170);
        menu->addChild(item);
    }
    content->addChild(menu, 2);
    m_menu = menu;

    addChild(content);
    m_content = content;
    return true;
}

platform::MenuItem* ChallengeList::GetButton(int tag) const {
    return dynamic_cast<platform::MenuItem*>(m_menu->getChildByTag(tag));
}

void ChallengeList::onEnter() {
    platform::Layer::onEnter();
    setKeypadEnabled(true);
    m_table->setTouchEnabled(true);
    // Only the menu buttons wait two seconds; the rows take touches at once.
    SetButtonsEnabled(false);
    scheduleOnce(&ChallengeList::EnableButtons, 2.0f);
}

void ChallengeList::EnableButtons(float) {
    SetButtonsEnabled(true);
}

void ChallengeList::SetButtonsEnabled(bool on) {
    SetMenuItemsEnabled(m_menu, on);
}

// No rows loaded counts as an empty list. The callers rely on this: a count of 0 keeps them from
// reaching through the null m_rows.
int ChallengeList::RowCount() const {
    return m_rows ? static_cast<int>(m_rows->size()) : 0;
}

// Fills the list for a collection and slides it in from the right. On a failed load it returns
// false and leaves an empty table with the counter at 0/0.
bool ChallengeList::RefreshList(int collection) {
    using util::WindowUtil;
    // The slide is relative, so one still running has to stop before the position is set;
    // otherwise both would move the content and it would come to rest too far left.
    m_content->stopAllActions();
    m_content->setPosition(WindowUtil::width * 0.75f, 0);
    m_content->runAction(platform::MoveBy::create(0.4f, {-438 * WindowUtil::scale_x, 0}));

    datamanager::CDataManager* data = Data();
    if (!data->GetChallengeInfo(collection)) {
        m_rows = nullptr;
        ReFlushListView();
        return false;
    }
    // A pointer into the data manager's own vector, not a copy: whatever reloads or clears that
    // vector changes these rows too.
    m_rows = &data->GetCurrentChallegeView();
    // The first unsolved level is selected; with every level solved the selection stays.
    auto unsolved = std::find_if(m_rows->begin(), m_rows->end(),
                                 [](const datamanager::TagChallengeView& row) { return !row.solved; });
    // Ids count from 1 and rows from 0, so id 13 selects row 12. This holds only while the ids run
    // without gaps in row order.
    if (unsolved != m_rows->end()) m_selected = unsolved->id - 1;
    ReFlushListView();
    return true;
}

// Brings counter, table, scroll limits and scroll bar into line with m_rows, and works with no
// rows as well. The limits must be set before LocationTheNextLevel, which uses them for the bar's
// range and as the place to go when none is stored.
void ChallengeList::ReFlushListView() {
    const int solved = m_rows ? static_cast<int>(std::count_if(m_rows->begin(), m_rows->end(),
                                                               [](const auto& row) { return row.solved; }))
                              : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", solved, RowCount());
    m_counter->setString(text);
    // The offset at which the first row is at the top; 0 shows the last row at the bottom. For
    // example, a view of 480 with 100 rows of 80 gives 480 - 8000 = -7520. A list shorter than the
    // view gives a positive number: three rows give 240.
    m_minOffset = kViewHeight - kRowHeight * RowCount();
    m_table->reloadData();
    // The top of the list: a reload keeps the offset, so take it from the row count.
    m_topOffset = m_minOffset;
    LocationTheNextLevel();
}

// The scroll offset stored for a collection. The fallback is m_minOffset, so the result is right
// only after ReFlushListView has worked that out for the current rows.
int ChallengeList::GetChallengePos(int collection) const {
    const datamanager::ChallengePosVO vo = Data()->GetChallgePosVO();
    const int pos = collection == 0 ? vo.pos1 : collection == 1 ? vo.pos2 : vo.pos3;
    // 1 means that nothing is stored: the top of the list.
    return pos == 1 ? static_cast<int>(m_minOffset) : pos;
}

int ChallengeList::GetChallengeSlectId(int collection) const {
    const datamanager::ChallengePosVO vo = Data()->GetChallgePosVO();
    return collection == 0 ? vo.selectId1 : collection == 1 ? vo.selectId2 : vo.selectId3;
}

// Goes to the stored scroll offset of this collection, not to a particular level. The bar is
// rebuilt first, so the offsets set afterwards find the new bar to move; the last of the three
// calls decides where the list rests.
void ChallengeList::LocationTheNextLevel() {
    RebuildScrollBar();
    m_table->setContentOffset({0, 0});
    m_table->setContentOffset({0, m_minOffset});
    m_table->setContentOffset({0, static_cast<float>(GetChallengePos(m_collection))});
}

void ChallengeList::OpenTableViewTouch(bool on) {
    m_table->setTouchEnabled(on);
    // Turning touch on also refreshes everything and returns to the stored offset, so a caller
    // that wants another place must set it afterwards.
    if (on) ReFlushListView();
}

// ---------------------------------------------------------------- scroll bar

void ChallengeList::RebuildScrollBar() {
    RemoveScrollBar();
    // A list that fits the view gets no bar. So whenever a bar exists m_minOffset is below 0,
    // which the clamp in OnScrollBarMoved needs for its bounds to be in order.
    if (kRowHeight * RowCount() <= kViewHeight) return;
    platform::Ptr<platform::Slider> bar = platform::Slider::create("nullbk@2x.png", "gamescene/thun.png");
    if (!bar) return;
    const platform::Size track = bar->getTrack()->getContentSize();
    // The slider is built lying down, so the view's height is its length here; the quarter turn
    // below stands it upright.
    bar->getTrack()->setScaleX(kViewHeight / track.width);
    bar->setContentSize({kViewHeight, track.height});
    // The thumb grows with the visible part of the list, to at least three times its width.
    platform::Sprite* thumb = bar->getThumb();
    // With 12 rows of 80 in a view of 480 the visible part is 0.5, so the thumb should be 240
    // long; a picture 20 wide is then stretched 12 times. With 100 rows the same sum gives 1.44,
    // and the lower limit of 3 applies.
    const float visible = kViewHeight / (kRowHeight * RowCount());
    thumb->setScaleX(std::max(3.0f, kViewHeight * visible / thumb->getContentSize().width));
    // Turned a quarter clockwise, the track's left end (the minimum) is at the top.
    bar->setRotation(90);
    bar->setPosition(kTableX + kViewWidth + 18, kTableY + kViewHeight / 2);
    bar->setMinimumValue(m_minOffset);
    bar->setMaximumValue(0);
    bar->setValue(m_minOffset);
    // Attached after the range and the first value are set, so that setting up the bar doesn't
    // count as the user moving it.
    bar->onValueChanged = [this](platform::Slider*, float value) { OnScrollBarMoved(value); };
    m_content->addChild(bar, 3);
    m_scrollBar = bar;
    m_sliderChanges = 0;
}

void ChallengeList::RemoveScrollBar() {
    if (!m_scrollBar) return;
    m_scrollBar->removeFromParent();
    m_scrollBar = nullptr;
}

// Called as the table scrolls; records the place in the list that OpenLevel stores and moves the
// bar along.
void ChallengeList::scrollViewDidScroll(platform::ScrollView* view) {
    if (view != m_table) return;
    // Past an end while it bounces, the list position and the bar stay at the end.
    const platform::Vec2 offset = m_table->getContentOffset();
    // A long list runs from m_minOffset to 0, a short one from 0 to m_minOffset. With the figures
    // -7520 and 240 the ranges are -7520 to 0 and 0 to 240, so low never exceeds high, as
    // std::clamp demands.
    const float low = std::min(m_minOffset, 0.0f), high = m_minOffset >= 0 ? m_minOffset : 0.0f;
    const float clamped = std::clamp(offset.y, low, high);
    m_listPosition = static_cast<int>(clamped);
    if (m_scrollBar && !m_syncingBar) {
        // Setting the bar's value can call OnScrollBarMoved; the flag makes that call return at
        // once instead of moving the table again.
        m_syncingBar = true;
        m_scrollBar->setValue(clamped);
        m_syncingBar = false;
    }
}

void ChallengeList::OnScrollBarMoved(float value) {
    // The change came from the table's own scrolling, so there is nothing to pass on.
    if (m_syncingBar) return;
    m_listPosition = static_cast<int>(m_table->getContentOffset().y);
    // Moving the table on every change would redraw it for each pixel of the thumb.
    if (m_sliderChanges < 10) {
        // Ten changes are only counted; the eleventh moves the table and starts the count again.
        ++m_sliderChanges;
        return;
    }
    m_sliderChanges = 0;
    // The same flag in the other direction: the table's scroll callback still records the position
    // but leaves the bar under the user's finger alone.
    m_syncingBar = true;
    m_table->setContentOffset({0, std::clamp(value, m_minOffset, 0.0f)});
    m_syncingBar = false;
}

// ---------------------------------------------------------------- rows

platform::Size ChallengeList::tableCellSizeForIndex(platform::TableView*, unsigned) {
    return {kViewWidth, kRowHeight};
}

unsigned ChallengeList::numberOfCellsInTableView(platform::TableView*) {
    return static_cast<unsigned>(RowCount());
}

platform::Ptr<platform::TableViewCell> ChallengeList::tableCellAtIndex(platform::TableView* table,
                                                                       unsigned idx) {
    // A cell may come back from another row. The block below builds only what all rows share;
    // whatever depends on the row has to be set after it on each call, or a reused cell would show
    // the old row's mark or selection.
    platform::Ptr<platform::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = platform::TableViewCell::create();
        cell->setContentSize({kViewWidth, kRowHeight});
        // The number and the title in one font, so their first lines share a baseline.
        platform::Ptr<platform::Label> number = platform::Label::create("", kSystemFont, kTitleSize);
        number->setColor(kRowColour);
        number->setAnchorPoint({0, 0.5f});
        cell->addChild(number, 2, kNumberTag);
        platform::Ptr<platform::Label> title =
            platform::Label::create("", kSystemFont, kTitleSize, platform::Size(), platform::TextHAlignment::Left);
        title->setColor(kRowColour);
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(kTitleX, kRowHeight / 2);
        // A long title takes a second line, then is drawn smaller, and only then ends in "…".
        title->setMaxLines(2);
        title->setShrinkToFit(kSmallestTitleSize);
        cell->addChild(title, 2, kTitleTag);
        if (platform::Ptr<platform::Sprite> pass = platform::Sprite::create("pass.png")) {
            pass->setPosition(kViewWidth - pass->getContentSize().width / 2 - 4, kRowHeight / 2);
            cell->addChild(pass, 3, kPassTag);
        }
        // Two bands from the same picture: one marks the selected row, the other shows only while
        // a finger is on the row. Both lie at depth 1, under the text and the solved mark.
        for (int tag : {kSelectTag, kTouchTag}) {
            if (platform::Ptr<platform::Sprite> line = platform::Sprite::create("m_line.png")) {
                // The band spans the whole row, centred on it.
                const platform::Size band = line->getContentSize();
                line->setScale(kViewWidth / std::max(1.0f, band.width),
                               kRowHeight / std::max(1.0f, band.height));
                line->setPosition(kViewWidth / 2, kRowHeight / 2);
                line->setVisible(false);
                cell->addChild(line, 1, tag);
            }
        }
    }
    // The index is in range because the table is told of RowCount() rows, which is 0 without data.
    const datamanager::TagChallengeView& row = (*m_rows)[idx];
    char number[16];
    std::snprintf(number, sizeof number, "%d.", static_cast<int>(idx) + 1);
    auto* numberLabel = static_cast<platform::Label*>(cell->getChildByTag(kNumberTag));
    auto* title = static_cast<platform::Label*>(cell->getChildByTag(kTitleTag));
    platform::Node* pass = cell->getChildByTag(kPassTag);
    if (pass != nullptr) pass->setVisible(row.solved);
    // The title has the row to the solved mark, or to its end when there is none.
    const float titleEnd = pass != nullptr && row.solved ? pass->getBoundingBox().getMinX() - 6 : kViewWidth - 6;
    // The width is set again for each row, since a solved mark shortens the title's room and a
    // reused cell may have had the other width.
    title->setDimensions({titleEnd - kTitleX, 0});
    title->setString(row.title);
    numberLabel->setString(number);
    // Beside the title's first line.
    const float firstLine = numberLabel->getContentSize().height;
    const float titleTop = kRowHeight / 2 + title->getContentSize().height / 2;
    numberLabel->setPosition(3, std::min(kRowHeight / 2, titleTop - firstLine / 2));
    // This is also how a selected row gets its band when it scrolls into view after Select found
    // no cell for it.
    ShowSelection(cell, static_cast<int>(idx) == m_selected);
    if (platform::Node* touch = cell->getChildByTag(kTouchTag)) touch->setVisible(false);
    return cell;
}

// Takes a null cell, because a row outside the view may have none.
void ChallengeList::ShowSelection(platform::TableViewCell* cell, bool on) {
    if (!cell) return;
    if (platform::Node* line = cell->getChildByTag(kSelectTag)) line->setVisible(on);
}

void ChallengeList::tableCellHighlight(platform::TableView*, platform::TableViewCell* cell) {
    if (platform::Node* touch = cell->getChildByTag(kTouchTag)) touch->setVisible(true);
}

void ChallengeList::tableCellUnhighlight(platform::TableView*, platform::TableViewCell* cell) {
    if (platform::Node* touch = cell->getChildByTag(kTouchTag)) touch->setVisible(false);
}

void ChallengeList::tableCellTouched(platform::TableView*, platform::TableViewCell* cell) {
    // After OnBack the list is hidden and has no rows, so a late touch must not open anything.
    if (!isVisible() || !m_rows) return;
    const int row = static_cast<int>(cell->getIdx());
    if (row < 0 || row >= RowCount()) return;
    util::MusicUtil::PlayEffectMusic();
    OpenLevel(row);
}

// Moves the band from the old row to the new one without a reload. The old row has to be cleared
// before m_selected changes, as its number is lost then. It doesn't scroll; callers that need the
// row in view call ScrollToSelection next.
void ChallengeList::Select(int row) {
    ShowSelection(m_table->cellAtIndex(static_cast<unsigned>(m_selected)), false);
    m_selected = row;
    ShowSelection(m_table->cellAtIndex(static_cast<unsigned>(row)), true);
}

// Scrolls the least that shows the selected row: as the first row when it lies
// above the view, as the last when below.
void ChallengeList::ScrollToSelection() {
    const float offset = m_table->getContentOffset().y;
    // Whole rows above the view; the cast drops the fraction, so a row partly scrolled out still
    // counts as shown. From -7520, an offset of -7120 is 400 further on, which is 5 rows of 80.
    const int scrolledPast = static_cast<int>((offset - m_topOffset) / kRowHeight);
    const int rowInView = m_selected - scrolledPast;
    if (rowInView >= 0 && rowInView < kVisibleRows) return;
    // With 5 rows scrolled past, row 12 would be the eighth in view, so row 7 goes to the top and
    // 12 becomes the last of six: -7520 + 7 * 80 = -6960. Row 3 lies above the view and goes to
    // the top itself.
    const int firstShown = rowInView < 0 ? m_selected : m_selected - (kVisibleRows - 1);
    const float wanted = m_topOffset + kRowHeight * firstShown;
    m_table->setContentOffset({0, std::clamp(wanted, std::min(m_minOffset, 0.0f), 0.0f)});
}

// Needs loaded rows and a row in range; each caller checks that first.
void ChallengeList::OpenLevel(int row) {
    Select(row);
    // The level and the place in the list are kept, so the list reopens here even after a restart.
    datamanager::CDataManager* data = Data();
    data->SetChallengeTouchedRow(row);
    data->SetCurrentChallenge(m_collection, (*m_rows)[row].id, RowCount());
    // Two forms of the place are stored: the position clamped to the ends of the list, kept per
    // collection, and the table's exact offset, which OnCallFromGame reads back. Both must be
    // saved before the scene is replaced.
    data->SetChallgePos(m_collection, m_listPosition, row);
    data->SetChallengeListOffset(m_table->getContentOffset().y);
    sceneflow::ReplaceWithGame(datamanager::GAMETYPE_CHALLENGE, sceneflow::kFadeToChallenge);
}

// On a desktop: ↑ ↓ and Page Up/Down move the selection, Home and End go to the
// first and the last level, Return opens the selected one.
void ChallengeList::keyPressed(platform::Key key, char) {
    using platform::Key;
    // A hidden list stays in place and could still get keys, and an open dialog comes first. The
    // check for no rows also keeps last from being -1, which would put the clamp's bounds in the
    // wrong order.
    if (!isVisible() || RowCount() == 0 || util::ModalLayer::TopmostDialog() != nullptr) return;
    const int last = RowCount() - 1;
    const int from = std::max(m_selected, 0);
    int row = from;
    switch (key) {
        case Key::Up:
            row = from - 1;
            break;
        case Key::Down:
            // With nothing selected, from is already 0, so adding one would skip the first row.
            row = m_selected < 0 ? 0 : from + 1;
            break;
        case Key::PageUp:
            row = from - kVisibleRows;
            break;
        case Key::PageDown:
            row = from + kVisibleRows;
            break;
        case Key::Home:
            row = 0;
            break;
        case Key::End:
            row = last;
            break;
        case Key::Return:
            // Unlike the moves, Return is not clamped: with no valid selection it does nothing.
            if (m_selected >= 0 && m_selected <= last) OpenLevel(m_selected);
            return;
        default:
            return;
    }
    // Steps past an end stop there: Page Down from row 97 of 100 asks for 103 and gets 99.
    Select(std::clamp(row, 0, last));
    ScrollToSelection();
}

// Restores the selection and offset saved by OpenLevel. It must come after RefreshList and
// OpenTableViewTouch(true), as the puzzle screen calls it, because those select the first unsolved
// level and scroll to the stored position.
void ChallengeList::OnCallFromGame() {
    datamanager::CDataManager* data = Data();
    m_selected = data->GetChallengeTouchedRow();
    m_table->reloadData();
    m_table->setContentOffset({0, data->GetChallengeListOffset()});
}

// ---------------------------------------------------------------- buttons

void ChallengeList::MenuCall(platform::Ref* sender) {
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item) return;
    util::MusicUtil::PlayEffectMusic();
    switch (item->getTag()) {
        case kTagSkip:
            OnSkip();
            break;
        case kTagReset:
            OnReset();
            break;
        case kTagBack:
            OnBack();
            break;
        default:
            break;
    }
}

// Opens the next level after the selection that is not solved yet.
void ChallengeList::OnSkip() {
    // The second press shows an advert, then each third one after it: 2, 5, 8. Presses that only
    // bring up a prompt count too.
    if (++m_skipPresses % 3 == 2) GameManager::getInstance()->ShowAdIfEnabled();
    const int last = RowCount() - 1;
    // Also catches an empty list, where last is -1, before any row is read.
    if (m_selected >= last) {
        PromptText(this, util::WindowUtil::height / 2, challenge::kLastLevelPrompt);
        return;
    }
    // Searches forward only and doesn't wrap round: from row 4 with rows 5 and 6 solved it opens
    // row 7, while unsolved levels above the selection are passed over.
    int next = m_selected + 1;
    while (next <= last && (*m_rows)[next].solved) ++next;
    if (next > last) {
        PromptText(this, util::WindowUtil::height / 2, kLaterLevelsSolved);
        return;
    }
    Select(next);
    // Scrolling comes before OpenLevel, so the saved place is one where the new row can be seen.
    ScrollToSelection();
    OpenLevel(next);
}

void ChallengeList::OnReset() {
    // The question is added to the parent, beside the list rather than inside it; without a parent
    // nothing is asked.
    if (platform::Node* parent = getParent())
        parent->addChild(CCheckDialog::create("清空过关记录?", this, &ChallengeList::OnResetAnswer));
}

void ChallengeList::OnResetAnswer(bool confirmed) {
    if (!confirmed) return;
    Data()->RestCurrentChallengeInfo();
    // Set directly, as RefreshList's search for the first unsolved level is not run here; m_rows
    // still points to the manager's vector and needs no new fetch.
    m_selected = 0;
    ReFlushListView();
}

// Hides the list rather than removing it; RefreshList has to run again before it is shown, since
// its rows are gone.
void ChallengeList::OnBack() {
    platform::EventCenter::getInstance()->post(kEventDisplayMain);
    setVisible(false);
    OpenTableViewTouch(false);
    // This empties the manager's shared vector, so other readers see no levels either: the puzzle
    // screen, for one, finds no entry for its title until the rows are loaded again. The pointer
    // is dropped with it, and RowCount() becomes 0.
    Data()->GetCurrentChallegeView().clear();
    m_rows = nullptr;
    RemoveScrollBar();
}
