// The puzzle screen's pop-up menu.
#include "Challenge/ChallengeMenu.h"

#include "Challenge/ChallengeLayer.h"
#include "Challenge/LevelSteps.h"
#include "Platform/Director.h"
#include "Services/MusicUtil.h"
#include "Services/SceneFlow.h"
#include "Settings/FunctionSet.h"
#include "Settings/SoftInfo.h"

// Builds the puzzle screen's menu from a fixed table of images and captions and carries out the
// chosen entry. Each choice closes the menu first, then acts on the menu's parent, the title
// screen or the application itself. Creation gives null when the entries cannot be set up.
platform::Ptr<CChallengeMenu> CChallengeMenu::create() {
    platform::Ptr<CChallengeMenu> menu = platform::make<CChallengeMenu>();
    if (!menu->init()) return nullptr;
    return menu;
}

bool CChallengeMenu::init() {
    // The array size is fixed by kEntryCount: an extra row would not compile, while a missing one
    // would leave an empty entry.
    static const Entry kEntries[kEntryCount] = {
        {"uplevel.png", "上一关"},    {"nextlevel.png", "下一关"},  {"save.png", "保存对局"},
        {"func_set.png", "系统设置"}, {"check_qp.png", "查看棋谱"}, {"soft_info.png", "软件信息"},
        {"mainmenu.png", "主菜单"},   {"quit.png", "退出游戏"},
    };
    return InitEntries(kEntries, {0.44f * 960, 1.1f, PressedLook::kTinted});
}

void CChallengeMenu::MenuCall(platform::Ref* sender) {
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item) return;
    // The actions below still call getParent() after this, so they rely on the menu remaining
    // attached to its parent once closed.
    Close();
    util::MusicUtil::PlayEffectMusic();
    switch (item->getTag()) {
        case kTagPrevious:
            challenge::GoToPreviousLevel(getParent());
            break;
        case kTagNext:
            challenge::GoToNextLevel(getParent());
            break;
        case kTagSave:
            // Saving and the move record need the puzzle screen itself as direct parent; under any
            // other node the cast gives null and the choice does nothing.
            if (auto* screen = dynamic_cast<CChallengeLayer*>(getParent())) screen->ShowSavePgn();
            break;
        case kTagManual:
            if (auto* screen = dynamic_cast<CChallengeLayer*>(getParent())) screen->ShowChessManual();
            break;
        case kTagFunctionSet:
            CFunctionSet::Show(getParent());
            break;
        case kTagSoftInfo:
            CSoftInfo::Show(getParent());
            break;
        case kTagMainMenu:
            sceneflow::ReplaceWithTitle(sceneflow::kFadeToTitleFromChallenge);
            break;
        case kTagQuit:
            platform::Director::getInstance()->end();
            break;
        default:
            break;
    }
}
