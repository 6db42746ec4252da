// Pop-up choice lists.
#include "Widgets/ChoiceList.h"

#include <algorithm>

#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Platform/Sprite.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Widgets/MenuItemFactory.h"

namespace {

const platform::Color3B kChosenColour(221, 221, 51);
constexpr float kPanelWidth = 190, kPanelHeight = 310;
constexpr float kPanelReach = 50;  // how far the panel reaches past the first and last entries
constexpr float kScreenMargin = 8;
constexpr float kFrameCornerRadius = 16;  // of "common_model_bg.PNG", in its pixels

}  // namespace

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

bool CChoiceList::init(const std::vector<const char*>& labels, const std::vector<float>& rowsY) {
    using util::WindowUtil;
    platform::Ptr<platform::Node> container = platform::Node::create();
    // The panel spans the entries with a margin.
    const float top = rowsY.front() + kPanelReach, bottom = rowsY.back() - kPanelReach;
    platform::Ptr<platform::Node> panel = CreateListPanel({kPanelWidth * WindowUtil::scale_x, top - bottom});
    panel->setPosition(kItemX - kPanelWidth / 2 * WindowUtil::scale_x, bottom);
    container->addChild(panel, -1);
    setContentSize({kPanelWidth * WindowUtil::scale_x, kPanelHeight * WindowUtil::scale_y});

    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    menu->setPosition(0, 0);
    for (size_t i = 0; i < labels.size(); ++i) {
        platform::Ptr<platform::MenuItemSprite> item = CreateMenuItemWithLabel(
            "btnBg.png", labels[i], 37, platform::Color3B::white(), this, &CChoiceList::MenuCall);
        if (!item) return false;
        item->setTag(static_cast<int>(i));
        item->setPosition(kItemX, rowsY[i]);
        menu->addChild(item);
        m_items.push_back(item);
    }
    container->addChild(menu);
    addChild(container);
    m_container = container;
    m_menu = menu;
    return true;
}

platform::MenuItem* CChoiceList::GetItem(int index) const {
    return (index >= 0 && index < static_cast<int>(m_items.size())) ? m_items[index] : nullptr;
}

platform::Rect CChoiceList::GetListRect() const {
    platform::Rect rect;
    bool first = true;
    for (platform::MenuItem* item : m_items) {
        const platform::Rect r = item->getWorldBoundingBox();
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

void CChoiceList::MarkChosen(int index) {
    m_chosen = index;
    for (platform::MenuItem* item : m_items) {
        if (platform::Label* label = GetMenuItemLabel(item))
            label->setColor(item->getTag() == index ? kChosenColour : platform::Color3B::white());
    }
}

void CChoiceList::EnterAction(platform::Vec2 rowCentre) {
    using util::WindowUtil;
    setPosition(0, 0);
    m_container->stopAllActions();
    m_container->setPosition(0, 0);
    platform::MenuItem* current = GetItem(m_chosen >= 0 ? m_chosen : 0);
    // In the list's own space (the dialog's), which in a landscape area is the
    // portrait column rather than the whole screen.
    const platform::Rect world = GetListRect();
    const platform::Vec2 corner = convertToNodeSpace(world.origin);
    const platform::Rect entries(corner, world.size);
    const platform::Vec2 currentCentre =
        current ? convertToNodeSpace(current->getWorldBoundingBox().center()) : entries.center();
    platform::Vec2 at = rowCentre - currentCentre;
    // The panel stays whole on the screen, even when that takes its entry off the row.
    const float margin = kScreenMargin + kPanelReach;
    at.y = std::clamp(at.y, margin - entries.getMinY(), WindowUtil::height - margin - entries.getMaxY());
    at.x = std::clamp(at.x, kScreenMargin - entries.getMinX(), WindowUtil::width - kScreenMargin - entries.getMaxX());
    const float slide = 40 * WindowUtil::scale_x;
    SlideIn({at.x + slide, at.y}, slide, 0.2f);
}

void CChoiceList::SlideIn(platform::Vec2 from, float distance, float seconds) {
    setVisible(true);
    m_container->stopAllActions();
    m_container->setPosition(from);
    m_container->runAction(platform::MoveBy::create(seconds, {-distance, 0}));
}

void CChoiceList::Dismiss() {
    setVisible(false);
    setPosition(m_parkedAt.x * util::WindowUtil::scale_x, m_parkedAt.y * util::WindowUtil::scale_y);
}

void CChoiceList::MenuCall(platform::Ref* sender) {
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item || !isVisible()) return;
    util::MusicUtil::PlayEffectMusic();
    Choose(item->getTag());
}

void CChoiceList::Choose(int index) {
    OnChosen(index);
    PostChoice(index);
    Dismiss();
    MarkChosen(index);
}

void CChoiceList::PostChoice(int index) {
    platform::EventCenter::getInstance()->postInt(m_eventName, index);
}
