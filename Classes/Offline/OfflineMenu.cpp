// The offline game's pop-up menu.
#include "Offline/OfflineMenu.h"

#include <cmath>

#include "Data/DataManager.h"
#include "Offline/OfflineTexts.h"
#include "Platform/Actions.h"
#include "Platform/Director.h"
#include "Platform/EventCenter.h"
#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Platform/Sprite.h"
#include "Shell/MusicUtil.h"
#include "Shell/WindowUtil.h"
#include "Widgets/CheckDialog.h"
#include "Widgets/MaskUtil.h"
#include "Widgets/MenuItemFactory.h"

namespace {

const char* const kSystemFont = "Helvetica";
const char* const kMaintenance = "模块维护中……";
constexpr float kDesignWidth = 640, kDesignHeight = 960;

}  // namespace

platform::Ptr<COfflineMenu> COfflineMenu::create() {
    platform::Ptr<COfflineMenu> menu = platform::make<COfflineMenu>();
    if (!menu->init()) return nullptr;
    return menu;
}

bool COfflineMenu::init() {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;
    platform::Ptr<platform::Node> container = platform::Node::create();

    platform::Ptr<platform::Sprite> panel = platform::Sprite::create("popupwindow.png");
    if (!panel) return false;
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(kDesignWidth / 2, kDesignHeight / 2);
    panel->setScale(1, 0.5f);
    container->addChild(panel);

    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    menu->setPosition(0, 0);
    const float columnX0 = std::floor(kDesignWidth / 6), columnStep = std::floor(2 * kDesignWidth / 9);
    const float rowY[2] = {std::floor(kDesignHeight / 7) + 0.45f * kDesignHeight, 0.45f * kDesignHeight};
    for (int k = 0; k < offline::kMenuItemCount; ++k) {
        platform::Ptr<platform::MenuItemSprite> item =
            CreateMenuItemSpriteEx(pMenuImg[k], pMenuImg[k], this, &COfflineMenu::MenuCall);
        if (!item) return false;
        item->setTag(k);
        item->setScale(b * 1.1f);
        const float x = columnX0 + (k % 4) * columnStep, y = rowY[k / 4];
        item->setPosition(x, y);
        menu->addChild(item);

        platform::Ptr<platform::Label> caption = platform::Label::create(pTextMenu[k], kSystemFont, 26);
        caption->setColor(platform::Color3B::white());
        caption->setPosition(x, y - 60);
        container->addChild(caption, 1);
        m_captions.push_back({caption.get(), item.get()});
    }
    container->addChild(menu, 2);

    // The panel slides in from below; the clip keeps it from showing under the board's buttons.
    addChild(MaskUtil::create(container, platform::Rect(0, 0, WindowUtil::width, WindowUtil::height)));
    m_container = container;
    m_slideDistance = panel->getContentSize().height * 0.5f * WindowUtil::scale_y * 1.1f;
    return true;
}

void COfflineMenu::RunActionOfUp() {
    m_container->stopAllActions();
    m_container->setPosition(0, -m_slideDistance);
    m_container->runAction(platform::MoveBy::create(0.4f, {0, m_slideDistance}));
}

void COfflineMenu::Close() {
    m_container->stopAllActions();
    m_container->setPosition(0, -2 * util::WindowUtil::height);
    UnRegisterTouch();
    setVisible(false);
}

void COfflineMenu::onTouchEnded(platform::Touch* touch) {
    // A caption counts as its button; anywhere else closes the menu.
    for (const Caption& c : m_captions) {
        const platform::Rect box = c.label->getWorldBoundingBox();
        if (box.containsPoint(touch->getStartLocation()) && box.containsPoint(touch->getLocation())) {
            MenuCall(c.item);
            return;
        }
    }
    Close();
}

void COfflineMenu::ShowMaintenance() {
    if (platform::Node* parent = getParent()) parent->addChild(CCheckDialog::create(kMaintenance));
}

void COfflineMenu::MenuCall(platform::Ref* sender) {
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item) return;
    Close();
    util::MusicUtil::PlayEffectMusic();
    switch (item->getTag()) {
        case kTagFlip: {
            platform::EventCenter::getInstance()->post("RollChessPad");
            datamanager::CDataManager* data = datamanager::CDataManager::ShareDataManager();
            data->SetOfflineFlip(!data->GetOfflineSetting().flip);
            data->UpdateToFile();
            break;
        }
        case kTagQuit:
            platform::Director::getInstance()->end();
            break;
        default:
            // Loading, saving, the move list, the settings and the information screen
            // are not part of this version yet; setting up a position never was.
            ShowMaintenance();
            break;
    }
}
