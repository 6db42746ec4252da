// The offline game's pop-up menu.
#include "Offline/OfflineMenu.h"

#include "Data/DataManager.h"
#include "Offline/OfflineGameLayer.h"
#include "Platform/Director.h"
#include "Platform/EventCenter.h"
#include "Services/MusicUtil.h"
#include "Settings/FunctionSet.h"
#include "Offline/OfflineTexts.h"
#include "Settings/SoftInfo.h"

// Builds the menu from the picture and caption tables and turns a tap into an action. A tap closes
// the menu first, then the sender's tag picks the case. The record screens and the position editor
// open on the parent, so the menu has to be a child of COfflineGameLayer; under another parent
// those entries do nothing. The flip goes out as an event instead.
platform::Ptr<COfflineMenu> COfflineMenu::create() {
    platform::Ptr<COfflineMenu> menu = platform::make<COfflineMenu>();
    if (!menu->init()) return nullptr;
    return menu;
}

bool COfflineMenu::init() {
    Entry entries[kEntryCount];
    // Both tables are read with the same index, in Tag order: k = 3 pairs furnish.png with 摆设棋局,
    // and kTagFurnish is 3.
    for (int k = 0; k < kEntryCount; ++k) entries[k] = {pMenuImg[k], pTextMenu[k]};
    return InitEntries(entries, {0.45f * 960, 1.1f, PressedLook::kOverlay});
}

void COfflineMenu::ShowRecordScreen(int tag) {
    auto* game = dynamic_cast<COfflineGameLayer*>(getParent());
    if (!game) return;
    if (tag == kTagLoad) game->ShowLoadPgn();
    if (tag == kTagSave) game->ShowSavePgn();
    if (tag == kTagManual) game->ShowChessManual();
}

void COfflineMenu::MenuCall(platform::Ref* sender) {
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item) return;
    Close();
    util::MusicUtil::PlayEffectMusic();
    switch (item->getTag()) {
        case kTagFlip: {
            // The event turns the board on show; the stored flip is inverted along with it,
            // because StartFromPosition hands that setting to InitBoard for the next game.
            platform::EventCenter::getInstance()->post("RollChessPad");
            datamanager::CDataManager* data = datamanager::CDataManager::ShareDataManager();
            data->SetOfflineFlip(!data->GetOfflineSetting().flip);
            data->UpdateToFile();
            break;
        }
        case kTagLoad:
        case kTagSave:
        case kTagManual:
            ShowRecordScreen(item->getTag());
            break;
        case kTagSettings:
            CFunctionSet::Show(getParent());
            break;
        case kTagSoftInfo:
            CSoftInfo::Show(getParent());
            break;
        case kTagFurnish:
            if (auto* game = dynamic_cast<COfflineGameLayer*>(getParent())) game->ShowPositionEditor();
            break;
        case kTagQuit:
            platform::Director::getInstance()->end();
            break;
        default:
            break;
    }
}
