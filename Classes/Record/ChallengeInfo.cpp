// Challenge information dialog.
#include "Record/ChallengeInfo.h"

#include "Data/ChallengeDb.h"
#include "Data/DataManager.h"
#include "Pgn/PGNFile.h"
#include "Platform/EventCenter.h"
#include "Platform/Menu.h"
#include "Platform/Sprite.h"
#include "Record/GameInfo.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"

namespace {

// From the values' column to the panel's right edge, less a margin.
constexpr float kValueMaxWidth = 440;

const char* const kSystemFont = "Helvetica";
// Indexed by CChallengeInfo::Row, so the order here must follow that enum; a caption moved alone
// would stand beside another row's value.
const char* const kCaptions[CChallengeInfo::kRowCount] = {"标题：", "类别：", "关数：", "回合：", "结果："};
constexpr float kPanelHeightFactor = 0.58f;

}  // namespace

// Gives null when init fails, so a caller must test the result before adding the dialog to a
// parent.
platform::Ptr<CChallengeInfo> CChallengeInfo::create() {
    platform::Ptr<CChallengeInfo> info = platform::make<CChallengeInfo>();
    if (!info->init()) return nullptr;
    return info;
}

// Builds the dialog with empty values; RefreshInfo has to run before there is anything to read.
// The container joins the layer last, after the steps that can fail.
bool CChallengeInfo::init() {
    const float b = util::WindowUtil::button_scale;
    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create("挑战信息", "help_icon.png");
    if (!panel) return false;
    panel->changeHeight(kPanelHeightFactor);

    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(b);
    container->setPosition(panel->CentredContainerPosition());
    container->addChild(panel);
    if (!dialogstyle::AddTitle(container, "挑战信息", "help_icon.png")) return false;

    for (int row = 0; row < kRowCount; ++row) {
        // Row 0 lies at -120 and row 4 at -120 - 208 = -328. The button below is placed from the
        // same spacing, at -120 - 260 - 20 = -400, so it moves down if kRowCount grows.
        const float y = -120 - 52 * row;
        platform::Ptr<platform::Label> caption = platform::Label::create(kCaptions[row], kSystemFont, 32);
        caption->setColor(dialogstyle::kInkColour);
        caption->setAnchorPoint({0, 0.5f});
        caption->setPosition(50, y);
        container->addChild(caption, 1);
        platform::Ptr<platform::Label> value = platform::Label::create("", kSystemFont, 32);
        value->setAnchorPoint({0, 0.5f});
        value->setPosition(140, y);
        value->setMaxWidth(kValueMaxWidth);  // names and titles from files end in "…" inside the panel
        container->addChild(value, 1);
        m_values[row] = value;
    }

    platform::Ptr<platform::MenuItemSprite> back = CreateMenuItemWithLabel(
        "btnBg.png", "返回", 39, platform::Color3B::white(), this, &CChallengeInfo::MenuCall);
    if (!back) return false;
    back->setPosition(300, -120 - 52 * kRowCount - 20);
    back->setTag(util::kDismissButtonTag);
    SetEscapeButton(util::kDismissButtonTag);
    platform::Ptr<platform::Menu> menu = platform::Menu::createWithItems(back.get());
    menu->setPosition(0, 0);
    container->addChild(menu, 2);
    addChild(container);
    return true;
}

void CChallengeInfo::RefreshInfo() {
    datamanager::CDataManager* data = datamanager::CDataManager::ShareDataManager();
    int collection = 0, level = 1;
    data->GetCurrentChallenge(collection, level);
    const std::vector<datamanager::TagChallengeView>& rows = data->GetCurrentChallegeView();
    // Levels count from 1 and the vector from 0: level 3 reads rows[2]. A level of 0 or one beyond
    // the list leaves the title empty instead of reading outside it.
    const bool known = level >= 1 && level <= static_cast<int>(rows.size());
    m_values[kRowTitle]->setString(known ? rows[level - 1].title : "");
    const char* title = challenge::CollectionTitle(collection);
    m_values[kRowCollection]->setString(title ? title : "");
    m_values[kRowLevel]->setString(Tool::int2str(level));
    pgn::PGNFile* record = data->GetChessPgn();
    // A Red move and the Black reply are one; an unanswered move counts as one too.
    m_values[kRowMoves]->setString(Tool::int2str(record ? (record->manual.moveCount + 1) / 2 : 0));
    m_values[kRowResult]->setString(CGameInfo::ResultWord(record ? record->tag.result : 0));
}

// Hides the dialog without removing it, so that ChessManual::OnInfo can show the same one again,
// and gives up its touches, which OnInfo registers anew. The event name must stay equal to
// ChessManual::EVENT_DISPLAY_CHESSMANUAL, whose observer brings the move list back.
void CChallengeInfo::MenuCall(platform::Ref*) {
    util::MusicUtil::PlayEffectMusic();
    setVisible(false);
    UnRegisterTouch();
    platform::EventCenter::getInstance()->post("Display_ChessManual");
}
