// Strength list.
#include "Offline/LevelLayer.h"

#include <algorithm>

#include "Data/DataManager.h"
#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Platform/Sprite.h"
#include "Game/PlayerNames.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Widgets/ChoiceList.h"

namespace {

using droplist::kPanelMargin;
// Sizes are in the container's own units. init scales the container by button_scale, so none of
// these numbers is a screen length by itself.
constexpr float kCellWidth = droplist::kRowWidth, kCellHeight = droplist::kRowHeight;
constexpr float kViewHeight = 4 * kCellHeight;  // four rows at a time: it fits below the strength row
constexpr float kSliderX = kCellWidth + 14;
// The framed panel reaches round the rows and the slider.
constexpr float kPanelWidth = kCellWidth + 34;
constexpr int kRowTag = 1;

}  // namespace

// The strings must match the event names the dialogs pass to their base constructor, because a
// dialog listens under its own copy. Mode 1, for example, has to give the "UpdateSetUpLevelLabel"
// that CSetupLayer observes. Modes other than 0 and 1 fall to the hint event.
const char* CLevelLayer::EventName(int mode) {
    switch (mode) {
        case 0:
            return "UpdateLevelLabel";
        case 1:
            return "UpdateSetUpLevelLabel";
        default:
            return "UpdateComTipLabel";
    }
}

CLevelLayer::CLevelLayer(int mode) : platform::LayerColor(platform::Color4B(0, 0, 0, 0)), m_mode(mode) {}

platform::Ptr<CLevelLayer> CLevelLayer::create(int mode) {
    platform::Ptr<CLevelLayer> layer = platform::make<CLevelLayer>(mode);
    if (!layer->init()) return nullptr;
    return layer;
}

bool CLevelLayer::init() {
    setContentSize({kCellWidth, kViewHeight});
    platform::Ptr<platform::Node> container = platform::Node::create();
    platform::Ptr<platform::Node> panel =
        CreateListPanel({kPanelWidth + 2 * kPanelMargin, kViewHeight + 2 * kPanelMargin});
    panel->setPosition(-kPanelMargin, -kPanelMargin);
    container->addChild(panel, -1);

    platform::Ptr<platform::TableView> table = platform::TableView::create(this, {kCellWidth, kViewHeight});
    table->setDirection(platform::ScrollDirection::Vertical);
    table->setVerticalFillOrder(platform::VerticalFillOrder::TopDown);
    table->setDelegate(this);
    container->addChild(table);
    m_table = table;

    // A slider beside the rows scrolls them too; its top end shows the first rows.
    if (platform::Ptr<platform::Slider> slider =
            platform::Slider::create("nullbk@2x.png", "gamescene/thun.png")) {
        const platform::Size track = slider->getTrack()->getContentSize();
        // The track lies along its width, so the width is stretched to the view height and the
        // turn by 90 degrees then stands it upright.
        slider->getTrack()->setScaleX(kViewHeight / track.width);
        slider->setContentSize({kViewHeight, track.height});
        slider->getThumb()->setScaleX(3);
        slider->setRotation(90);
        slider->setPosition(kSliderX, kViewHeight / 2);
        // The slider's value is the table's content offset itself. With ten rows of height h and
        // four in view it runs from 4h - 10h = -6h, the first rows, to 0, the last rows.
        slider->setMinimumValue(kViewHeight - kCellHeight * record::kLevelCount);
        slider->setMaximumValue(0);
        slider->onValueChanged = [this](platform::Slider*, float value) {
            // Slider and table each move the other from their callbacks. m_syncing marks a move
            // made by this class, so the answering callback returns at once instead of bouncing
            // the change back.
            if (m_syncing) return;
            m_syncing = true;
            m_table->setContentOffset({0, value});
            m_syncing = false;
        };
        container->addChild(slider, 2);
        m_slider = slider;
    }

    container->setScale(util::WindowUtil::button_scale);
    addChild(container);
    m_container = container;
    // Must come before reloadData, because tableCellAtIndex compares each row with m_chosen to
    // decide which one to mark.
    m_chosen = StoredLevel();
    table->reloadData();
    return true;
}

// Modes 0 and 1 share the computer's stored strength; the two differ in the event they post, not
// in the setting they read.
int CLevelLayer::StoredLevel() const {
    const datamanager::OfflineSetting& setting =
        datamanager::CDataManager::ShareDataManager()->GetOfflineSetting();
    return m_mode == 2 ? setting.tipsLevel : setting.aiLevel;
}

platform::Rect CLevelLayer::GetListRect() const {
    return m_table->getViewRect();
}

// This overwrites m_chosen, so a choice not yet stored loses its mark. The dialogs therefore call
// it when their working value equals the stored one.
void CLevelLayer::RefeshTableView() {
    m_chosen = StoredLevel();
    m_table->reloadData();
}

void CLevelLayer::RunAction(platform::Vec2 rowCentre) {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;
    const float total = kCellHeight * record::kLevelCount;
    const int chosen = std::clamp(m_chosen, 0, record::kLevelCount - 1);
    // Whole rows, the current level second from the top, as far as the list's ends allow.
    const int rows = static_cast<int>(kViewHeight / kCellHeight);
    // With ten levels and four rows in view, top stays within 0 to 6. Level 5 gives top 4 and an
    // offset of -6h + 4h = -2h; level 0 gives top 0 and -6h; level 9 is held at top 6 and offset
    // 0.
    const int top = std::clamp(chosen - 1, 0, record::kLevelCount - rows);
    const float offset = kViewHeight - total + static_cast<float>(top) * kCellHeight;
    m_table->setContentOffset({0, offset});

    // A drop-down: just below the row that opened it, so the rows above (the
    // players) stay in sight.
    setPosition(0, 0);
    // Dismiss has hidden the layer and moved it aside. Both must be undone here, since the
    // container is placed in the layer's coordinates from a world position.
    setVisible(true);
    droplist::SlideInto(m_container, droplist::DropDownCorner(rowCentre, {kPanelWidth, kViewHeight}, b), b);
}

void CLevelLayer::Dismiss() {
    setVisible(false);
    setPosition(640 * util::WindowUtil::scale_x, 250 * util::WindowUtil::scale_y);
}

platform::Size CLevelLayer::cellSizeForTable(platform::TableView*) {
    return {kCellWidth, kCellHeight};
}

unsigned CLevelLayer::numberOfCellsInTableView(platform::TableView*) {
    return record::kLevelCount;
}

platform::Ptr<platform::TableViewCell> CLevelLayer::tableCellAtIndex(platform::TableView* table,
                                                                     unsigned idx) {
    // A reused cell still carries the text and mark of its former row, so both are set again below
    // for new and reused cells alike.
    platform::Ptr<platform::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        platform::Ptr<platform::TableViewCell> fresh = platform::TableViewCell::create();
        fresh->setContentSize({kCellWidth, kCellHeight});
        platform::Ptr<platform::Node> row = droplist::CreateRow("");
        row->setPosition(kCellWidth / 2, kCellHeight / 2);
        fresh->addChild(row, 0, kRowTag);
        cell = fresh;
    }
    droplist::RowLabel(cell->getChildByTag(kRowTag))->setString(pComputerLevel[idx]);
    MarkCell(cell, static_cast<int>(idx) == m_chosen);
    return cell;
}

// A null cell is ignored, so the result of a cell lookup can be passed straight in.
void CLevelLayer::MarkCell(platform::TableViewCell* cell, bool chosen) {
    if (cell) droplist::MarkRow(cell->getChildByTag(kRowTag), chosen);
}

void CLevelLayer::scrollViewDidScroll(platform::ScrollView*) {
    if (!m_slider || m_syncing) return;
    m_syncing = true;
    m_slider->setValue(m_table->getContentOffset().y);
    m_syncing = false;
}

void CLevelLayer::tableCellTouched(platform::TableView* table, platform::TableViewCell* cell) {
    if (!isVisible()) return;
    util::MusicUtil::PlayEffectMusic();
    // The old row is unmarked while m_chosen still holds its index. Touching the row already
    // chosen clears and sets the same mark, and still posts the event the dialog waits for.
    MarkCell(table->cellAtIndex(static_cast<unsigned>(m_chosen)), false);
    m_chosen = static_cast<int>(cell->getIdx());
    MarkCell(cell, true);
    platform::EventCenter::getInstance()->postInt(EventName(m_mode), m_chosen);
    Dismiss();
}
