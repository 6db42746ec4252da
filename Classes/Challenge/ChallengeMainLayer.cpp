// The hub: collection chooser with the entry to the offline game.
#include "Challenge/ChallengeMainLayer.h"

#include <algorithm>

#include "Challenge/ChallengeList.h"
#include "Data/DataManager.h"
#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Services/GameManager.h"
#include "Services/MusicUtil.h"
#include "Services/SceneFlow.h"
#include "Services/WindowUtil.h"
#include "Widgets/MenuItemFactory.h"

namespace {

// Name of the event that brings the hidden chooser back. onEnter subscribes to it and onExit
// unsubscribes, so it has an effect only while the layer is on stage.
const char* const kEventDisplayMain = "Challenge_Display_Main";
constexpr float kItemSpacing = 130;

// One entry of the column. The tag does double duty: MenuCall switches on it, and for the three
// collections it is also the index into m_lists. Rows can therefore be reordered freely, as with
// collection 2 standing above collection 1, but a collection's tag cannot change on its own.
struct ColumnEntry {
    int tag;
    const char* image;
};
// Top to bottom.
const ColumnEntry kColumn[] = {
    {CChallengeMainLayer::kTagOffline, "renjiduiqyi.png"},
    {CChallengeMainLayer::kTagCollection0, "shafadaquan.png"},
    {CChallengeMainLayer::kTagCollection2, "lubiantan.png"},
    {CChallengeMainLayer::kTagCollection1, "shiqingyaqu.png"},
};

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

}  // namespace

platform::Ptr<CChallengeMainLayer> CChallengeMainLayer::create() {
    platform::Ptr<CChallengeMainLayer> layer = platform::make<CChallengeMainLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

// Builds the column and the back button, and gives up with false as soon as the background or a
// button cannot be made, which create() turns into a null pointer.
bool CChallengeMainLayer::init() {
    using util::WindowUtil;
    platform::Ptr<platform::Sprite> background = platform::Sprite::create("main_bg.png");
    if (!background) return false;
    background->setAnchorPoint({0, 0});
    background->setScale(WindowUtil::scale_x, WindowUtil::scale_y);
    addChild(background, -1);

    const float b = WindowUtil::button_scale;
    platform::Ptr<platform::Menu> columnMenu = platform::Menu::create();
    columnMenu->setPosition(0, 0);
    const int count = static_cast<int>(sizeof(kColumn) / sizeof(kColumn[0]));
    for (int i = 0; i < count; ++i) {
        platform::Ptr<platform::MenuItemSprite> item =
            CreateMenuItemSpriteEx(kColumn[i].image, kColumn[i].image, this, &CChallengeMainLayer::MenuCall);
        if (!item) return false;
        item->setTag(kColumn[i].tag);
        item->setScale(b);
        // Entries are spread evenly around mid-height, the first one highest. With four entries
        // and scale_y 1 the offsets are 195, 65, -65 and -195. The x stays 0 because the whole
        // column node is moved instead.
        item->setPosition(
            0, WindowUtil::height / 2 + ((count - 1) / 2.0f - i) * kItemSpacing * WindowUtil::scale_y);
        columnMenu->addChild(item);
    }
    platform::Ptr<platform::Node> column = platform::Node::create();
    column->addChild(columnMenu);
    column->setPosition(WindowUtil::width, 0);
    addChild(column);
    m_column = column;

    platform::Ptr<platform::MenuItemSprite> back =
        CreateMenuItemSpriteEx("c_fanhui.png", "c_fanhui.png", this, &CChallengeMainLayer::MenuCall);
    if (!back) return false;
    back->setTag(kTagBack);
    back->setScale(b);
    back->setPosition(WindowUtil::width * 0.1f, WindowUtil::height * 0.92f);
    platform::Ptr<platform::Menu> backMenu = platform::Menu::createWithItems(back.get());
    backMenu->setPosition(0, 0);
    addChild(backMenu);
    return true;
}

// Runs on each entry to the stage, so the column is parked out of sight again and slides in only
// after kSlideDelay.
void CChallengeMainLayer::onEnter() {
    platform::Layer::onEnter();
    setKeypadEnabled(true);
    platform::EventCenter::getInstance()->addObserver(this, kEventDisplayMain,
                                                      &CChallengeMainLayer::OnDisplayMain);
    scheduleOnce(&CChallengeMainLayer::AskForAdvert, 1.0f);
    m_column->setPosition(OffScreenX(), 0);
    scheduleOnce(&CChallengeMainLayer::SlideIn, kSlideDelay);
}

void CChallengeMainLayer::onExit() {
    platform::EventCenter::getInstance()->removeObserver(this, kEventDisplayMain);
    setKeypadEnabled(false);
    platform::Layer::onExit();
}

// The back key leaves for the title only when the data manager exists and allows it; otherwise the
// press is ignored.
void CChallengeMainLayer::keyBackClicked() {
    datamanager::CDataManager* data = Data();
    if (data && data->canBackCall()) sceneflow::ReplaceWithTitle(sceneflow::kFadeToTitle);
}

void CChallengeMainLayer::AskForAdvert(float) {
    GameManager::getInstance()->ShowAdIfEnabled();
}

// Where the column waits: just past the right edge, every entry out of sight.
float CChallengeMainLayer::OffScreenX() const {
    // Entries are centred on the column's x, so half the widest one is enough to clear the edge.
    // With a width of 960 and a widest entry of 300 the column waits at 1110.
    float half = 0;
    for (const platform::Ptr<platform::Node>& menu : m_column->getChildren()) {
        for (const platform::Ptr<platform::Node>& item : menu->getChildren())
            half = std::max(half, item->getBoundingBox().size.width / 2);
    }
    return util::WindowUtil::width + half;
}

void CChallengeMainLayer::SlideIn(float) {
    using util::WindowUtil;
    // A slide may still be running when the next begins; stopping it first keeps two moves from
    // pulling at the same node.
    m_column->stopAllActions();
    m_column->setPosition(OffScreenX(), 0);
    // The end point is measured from the right edge: with a width of 960 and scale_x 1 the column
    // stops at 645.
    m_column->runAction(
        platform::MoveTo::create(0.5f, {WindowUtil::width - kSlideDistance * WindowUtil::scale_x, 0}));
}

// Undoes the hiding done by OpenCollection and replays the slide at once, without the delay used
// in onEnter.
void CChallengeMainLayer::OnDisplayMain(platform::Ref*) {
    setVisible(true);
    SlideIn(0);
}

void CChallengeMainLayer::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    const int tag = SenderTag(sender);
    switch (tag) {
        case kTagOffline:
            sceneflow::ReplaceWithGame(datamanager::GAMETYPE_OFFLINE,
                                       util::WindowUtil::replaceSceneTimeChallenge);
            break;
        case kTagBack:
            sceneflow::ReplaceWithTitle(sceneflow::kFadeToTitle);
            break;
        // The tag is passed on unchanged as the collection number.
        case kTagCollection0:
        case kTagCollection1:
        case kTagCollection2:
            OpenCollection(tag);
            break;
        default:
            break;
    }
}

// Hides the chooser and shows the collection's list, creating it on first use and reusing it
// afterwards. The list becomes a sibling of the chooser, not a child, since hiding the chooser
// would hide its children too.
void CChallengeMainLayer::OpenCollection(int collection) {
    platform::Node* parent = getParent();
    if (!parent) return;
    Data()->SetCurrentChallenge(collection);
    setVisible(false);
    ChallengeList* list = GetChallengeList(collection);
    if (!list) {
        platform::Ptr<ChallengeList> created = ChallengeList::create(collection);
        if (!created) {
            // Without a list there would be nothing on screen, so the chooser is shown again.
            setVisible(true);
            return;
        }
        // The parent keeps the list alive; m_lists holds only a plain pointer to it.
        parent->addChild(created);
        SetChallengeList(collection, created);
        list = created;
    }
    // Reloading also covers a reused list, whose solved marks may be out of date. The result is
    // not needed here, as a failed load still shows an empty list with "0/0".
    list->RefreshList(collection);
    list->setVisible(true);
    list->OpenTableViewTouch(true);
}

void CChallengeMainLayer::SetChallengeList(int collection, ChallengeList* list) {
    // Numbers outside 0..2 are ignored here and give null in the getter, so neither reaches past
    // the array.
    if (collection >= 0 && collection < 3) m_lists[collection] = list;
}

ChallengeList* CChallengeMainLayer::GetChallengeList(int collection) const {
    return (collection >= 0 && collection < 3) ? m_lists[collection] : nullptr;
}
