// Drop-down lists.
#include "Widgets/ChoiceList.h"

#include <algorithm>

#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Platform/Sprite.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Widgets/DialogStyle.h"

namespace {

constexpr float kRowTextSize = 34;
// Tags by which RowLabel and MarkRow find a row's parts again.
constexpr int kRowTextTag = 1, kRowBandTag = 2;
constexpr float kScreenMargin = 8;
constexpr float kFrameCornerRadius = 16;  // of "common_model_bg.PNG", in its pixels
constexpr float kOpenSlide = 40, kOpenSeconds = 0.2f;

}  // namespace

namespace droplist {

// The band starts hidden and lies below the text. If its picture cannot be loaded, the row still
// works, and MarkRow then changes only the text colour.
platform::Ptr<platform::Node> CreateRow(const std::string& text) {
    platform::Ptr<platform::Node> row = platform::Node::create();
    if (platform::Ptr<platform::Sprite> band = platform::Sprite::create("m_line.png")) {
        // The band covers its whole row.
        const platform::Size size = band->getContentSize();
        // The lower limit of 1 avoids dividing by zero for a picture without size.
        band->setScale(kRowWidth / std::max(1.0f, size.width), kRowHeight / std::max(1.0f, size.height));
        band->setVisible(false);
        row->addChild(band, 0, kRowBandTag);
    }
    platform::Ptr<platform::Label> label = platform::Label::create(text, dialogstyle::kSystemFont, kRowTextSize);
    label->setColor(dialogstyle::kValueColour);
    row->addChild(label, 1, kRowTextTag);
    return row;
}

// The cast relies on the row coming from CreateRow, where this tag belongs to the label.
platform::Label* RowLabel(platform::Node* row) {
    return row ? static_cast<platform::Label*>(row->getChildByTag(kRowTextTag)) : nullptr;
}

// A null row is ignored, but any other must have been made by CreateRow, since its label is used
// without a check.
void MarkRow(platform::Node* row, bool chosen) {
    if (!row) return;
    RowLabel(row)->setColor(chosen ? dialogstyle::kChosenColour : dialogstyle::kValueColour);
    if (platform::Node* band = row->getChildByTag(kRowBandTag)) band->setVisible(chosen);
}

// At scale 1, a row centred at y = 500 with a block 240 high gives 500 - (40 + 10 + 240) = 210.
// From y = 200 the same sum is -90, below the margin of 18, so the block goes above the row at 200
// + 50 = 250. The block and its margins must fit on the screen, as std::clamp needs a lower bound
// no greater than the upper one.
platform::Vec2 DropDownCorner(platform::Vec2 rowCentre, platform::Size block, float scale) {
    using util::WindowUtil;
    // The corner is that of the rows, not of the panel, so the margin includes the panel's
    // overhang.
    const float margin = (kScreenMargin + kPanelMargin) * scale;
    platform::Vec2 at(rowCentre.x - block.width / 2 * scale,
                      rowCentre.y - (kRowHeight / 2 + kPanelMargin + block.height) * scale);
    const float high = WindowUtil::height - margin - block.height * scale;
    if (at.y < margin) at.y = rowCentre.y + (kRowHeight / 2 + kPanelMargin) * scale;
    at.y = std::clamp(at.y, margin, high);
    at.x = std::clamp(at.x, margin, WindowUtil::width - margin - block.width * scale);
    return at;
}

void SlideInto(platform::Node* container, platform::Vec2 corner, float scale) {
    // A list reopened while still sliding would otherwise have two moves pulling at its position.
    container->stopAllActions();
    container->setPosition(corner.x + kOpenSlide * scale, corner.y);
    container->runAction(platform::MoveTo::create(kOpenSeconds, corner));
}

}  // namespace droplist

platform::Ptr<platform::Node> CreateListPanel(platform::Size size) {
    platform::Ptr<platform::Node> panel = platform::Node::create();
    panel->setContentSize(size);
    platform::Ptr<platform::Sprite> frame = platform::Sprite::create("common_model_bg.PNG");
    // The backing keeps within the frame's rounded corners, so none of its square ones shows.
    platform::Vec2 inset;
    if (frame) {
        const platform::Size natural = frame->getContentSize();
        frame->setPosition(size.width / 2, size.height / 2);
        frame->setScale(size.width / natural.width, size.height / natural.height);
        // The corner radius is in picture pixels, so it stretches with the frame: a frame scaled
        // by 1.5 across insets the backing by 24 at each side. Without the picture the panel is
        // only the backing.
        inset = {kFrameCornerRadius * frame->getScaleX(), kFrameCornerRadius * frame->getScaleY()};
        panel->addChild(frame, 1);
    }
    platform::Ptr<platform::LayerColor> backing = platform::LayerColor::create(
        platform::Color4B(77, 77, 77, 240), size.width - 2 * inset.x, size.height - 2 * inset.y);
    backing->setPosition(inset.x, inset.y);
    panel->addChild(backing);
    return panel;
}

CChoiceList::CChoiceList(std::string eventName, platform::Vec2 parkedAt)
    : platform::LayerColor(platform::Color4B(0, 0, 0, 0)),
      m_eventName(std::move(eventName)),
      m_parkedAt(parkedAt) {}

// Builds the rows from the container's bottom-left origin and ties each to its index through the
// item's tag. It leaves the list unplaced: EnterAction positions and shows it, and Dismiss puts it
// away.
bool CChoiceList::init(const std::vector<const char*>& labels) {
    using droplist::kPanelMargin;
    using droplist::kRowHeight;
    using droplist::kRowWidth;
    const float height = kRowHeight * static_cast<float>(labels.size());
    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setContentSize({kRowWidth, height});
    platform::Ptr<platform::Node> panel = CreateListPanel({kRowWidth + 2 * kPanelMargin, height + 2 * kPanelMargin});
    // The panel is larger than the rows by the margin on every side, so it starts that far below
    // and to the left of them.
    panel->setPosition(-kPanelMargin, -kPanelMargin);
    container->addChild(panel, -1);

    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    menu->setPosition(0, 0);
    for (size_t i = 0; i < labels.size(); ++i) {
        platform::Ptr<platform::MenuItem> item =
            platform::MenuItem::create(platform::bind(this, &CChoiceList::MenuCall));
        item->setTag(static_cast<int>(i));
        item->setContentSize({kRowWidth, kRowHeight});
        // Entry 0 goes on top although y grows upwards. With three entries the height is 240, and
        // the centres are at 200, 120 and 40.
        item->setPosition(kRowWidth / 2, height - (static_cast<float>(i) + 0.5f) * kRowHeight);
        platform::Ptr<platform::Node> row = droplist::CreateRow(labels[i]);
        row->setPosition(kRowWidth / 2, kRowHeight / 2);
        // The row gets tag 0 in its item, which is where MarkChosen looks for it.
        item->addChild(row, 0, 0);
        menu->addChild(item);
        // These pointers do not own the items; the menu does, so they are valid only while it
        // keeps them.
        m_items.push_back(item);
    }
    container->addChild(menu);
    container->setScale(util::WindowUtil::button_scale);
    addChild(container);
    m_container = container;
    return true;
}

platform::MenuItem* CChoiceList::GetItem(int index) const {
    return (index >= 0 && index < static_cast<int>(m_items.size())) ? m_items[index] : nullptr;
}

// Joins the items' world boxes, so the result includes the container's scale and position. With no
// items the default rectangle comes back.
platform::Rect CChoiceList::GetListRect() const {
    platform::Rect rect;
    bool first = true;
    for (platform::MenuItem* item : m_items) {
        const platform::Rect r = item->getWorldBoundingBox();
        // The first box starts the union; starting from the default rectangle would count that as
        // part of the list.
        if (first) {
            rect = r;
            first = false;
            continue;
        }
        const float x0 = std::min(rect.getMinX(), r.getMinX()), y0 = std::min(rect.getMinY(), r.getMinY());
        const float x1 = std::max(rect.getMaxX(), r.getMaxX()), y1 = std::max(rect.getMaxY(), r.getMaxY());
        rect = platform::Rect(x0, y0, x1 - x0, y1 - y0);
    }
    return rect;
}

// An index that matches no entry is still stored and leaves every row unmarked.
void CChoiceList::MarkChosen(int index) {
    m_chosen = index;
    for (platform::MenuItem* item : m_items) droplist::MarkRow(item->getChildByTag(0), item->getTag() == index);
}

void CChoiceList::EnterAction(platform::Vec2 rowCentre) {
    const float b = util::WindowUtil::button_scale;
    // Undoes the parking done by Dismiss, so that rowCentre and the container share the layer's
    // space at the origin.
    setPosition(0, 0);
    setVisible(true);
    droplist::SlideInto(m_container, droplist::DropDownCorner(rowCentre, m_container->getContentSize(), b), b);
}

void CChoiceList::Dismiss() {
    setVisible(false);
    setPosition(m_parkedAt.x * util::WindowUtil::scale_x, m_parkedAt.y * util::WindowUtil::scale_y);
}

void CChoiceList::MenuCall(platform::Ref* sender) {
    auto* item = dynamic_cast<platform::Node*>(sender);
    // Once Dismiss has hidden the list, a late press neither sounds nor chooses again.
    if (!item || !isVisible()) return;
    util::MusicUtil::PlayEffectMusic();
    Choose(item->getTag());
}

// The order matters to subclasses: MarkChosen runs last, so during OnChosen GetChosen still gives
// the previous entry, and the new one is known only from the argument.
void CChoiceList::Choose(int index) {
    OnChosen(index);
    PostChoice(index);
    Dismiss();
    MarkChosen(index);
}

// Kept apart from Choose so that a subclass replacing Choose can still post, as the event name is
// private.
void CChoiceList::PostChoice(int index) {
    platform::EventCenter::getInstance()->postInt(m_eventName, index);
}
