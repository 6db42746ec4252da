// Strength list.
#include "Offline/LevelLayer.h"

#include <algorithm>

#include "Data/DataManager.h"
#include "Offline/OfflineTexts.h"
#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Platform/Sprite.h"
#include "Shell/MusicUtil.h"
#include "Shell/WindowUtil.h"

namespace {

const char* const kSystemFont = "Helvetica";
constexpr float kCellWidth = 150, kCellHeight = 80;
constexpr float kViewHeight = 400;  // five rows at a time
constexpr int kNameTag = 1, kHighlightTag = 2;
const platform::Color3B kChosenColour(221, 221, 51);

}  // namespace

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
    platform::Ptr<platform::LayerColor> back =
        platform::LayerColor::create(platform::Color4B(77, 77, 77, 255), kCellWidth + 34, kViewHeight + 10);
    back->setPosition(-5, -5);
    container->addChild(back);

    platform::Ptr<platform::TableView> table = platform::TableView::create(this, {kCellWidth, kViewHeight});
    table->setDirection(platform::ScrollDirection::Vertical);
    table->setVerticalFillOrder(platform::VerticalFillOrder::TopDown);
    table->setDelegate(this);
    container->addChild(table);
    m_table = table;

    // A slider beside the rows scrolls them too; its top end shows the first rows.
    if (platform::Ptr<platform::Slider> slider = platform::Slider::create("nullbk@2x.png", "gamescene/thun.png")) {
        const platform::Size track = slider->getTrack()->getContentSize();
        slider->getTrack()->setScaleX(kViewHeight / track.width);
        slider->setContentSize({kViewHeight, track.height});
        slider->getThumb()->setScaleX(3);
        slider->setRotation(90);
        slider->setPosition(kCellWidth + 14, kViewHeight / 2);
        slider->setMinimumValue(kViewHeight - kCellHeight * offline::kLevelCount);
        slider->setMaximumValue(0);
        slider->onValueChanged = [this](platform::Slider*, float value) {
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
    m_chosen = StoredLevel();
    table->reloadData();
    return true;
}

int CLevelLayer::StoredLevel() const {
    const datamanager::OfflineSetting& setting =
        datamanager::CDataManager::ShareDataManager()->GetOfflineSetting();
    return m_mode == 2 ? setting.tipsLevel : setting.aiLevel;
}

platform::Rect CLevelLayer::GetListRect() const {
    return m_table->getViewRect();
}

void CLevelLayer::RefeshTableView() {
    m_chosen = StoredLevel();
    m_table->reloadData();
}

void CLevelLayer::RunAction() {
    const float b = util::WindowUtil::button_scale;
    setVisible(true);
    m_container->stopAllActions();
    m_container->setPosition(280 * b, 0.1f * util::WindowUtil::height);
    m_container->runAction(platform::MoveBy::create(0.4f, {-280 * b, 0}));
    m_table->setContentOffset({0, -160});
}

void CLevelLayer::Dismiss() {
    setVisible(false);
    setPosition(640 * util::WindowUtil::scale_x, 250 * util::WindowUtil::scale_y);
}

platform::Size CLevelLayer::cellSizeForTable(platform::TableView*) {
    return {kCellWidth, kCellHeight};
}

unsigned CLevelLayer::numberOfCellsInTableView(platform::TableView*) {
    return offline::kLevelCount;
}

platform::Ptr<platform::TableViewCell> CLevelLayer::tableCellAtIndex(platform::TableView* table,
                                                                     unsigned idx) {
    platform::Ptr<platform::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        platform::Ptr<platform::TableViewCell> fresh = platform::TableViewCell::create();
        fresh->setContentSize({kCellWidth, kCellHeight});
        platform::Ptr<platform::Sprite> highlight = platform::Sprite::create("m_line.png");
        if (highlight) {
            highlight->setPosition(kCellWidth / 2, 8);
            highlight->setScale(kCellWidth / std::max(1.0f, highlight->getContentSize().width), 1);
            fresh->addChild(highlight, 0, kHighlightTag);
        }
        platform::Ptr<platform::Label> name = platform::Label::create("", kSystemFont, 34);
        name->setPosition(kCellWidth / 2, kCellHeight / 2);
        fresh->addChild(name, 1, kNameTag);
        cell = fresh;
    }
    static_cast<platform::Label*>(cell->getChildByTag(kNameTag))->setString(pChrComputerLevel[idx]);
    MarkCell(cell, static_cast<int>(idx) == m_chosen);
    return cell;
}

void CLevelLayer::MarkCell(platform::TableViewCell* cell, bool chosen) {
    if (!cell) return;
    static_cast<platform::Label*>(cell->getChildByTag(kNameTag))
        ->setColor(chosen ? kChosenColour : platform::Color3B::white());
    if (platform::Node* highlight = cell->getChildByTag(kHighlightTag)) highlight->setVisible(chosen);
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
    MarkCell(table->cellAtIndex(static_cast<unsigned>(m_chosen)), false);
    m_chosen = static_cast<int>(cell->getIdx());
    MarkCell(cell, true);
    platform::EventCenter::getInstance()->postInt(EventName(m_mode), m_chosen);
    Dismiss();
}
