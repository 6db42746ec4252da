// Game information panel.
#include "Record/GameInfo.h"

#include "Data/DataManager.h"
#include "Pgn/PGNFile.h"
#include "Platform/EventCenter.h"
#include "Platform/Menu.h"
#include "Game/PlayerNames.h"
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
// Indexed by CGameInfo::Row, so the order here must follow that enum.
const char* const kCaptions[CGameInfo::kRowCount] = {
    "时间：", "局时：", "步时：", "读秒：", "红方：", "黑方：", "回合：", "结果："};
const platform::Color3B kNameColour(0, 254, 0);

// Relies on the three clock rows standing next to each other in the enum, from kRowGameClock to
// kRowByoyomi.
bool IsClockRow(int row) {
    return row >= CGameInfo::kRowGameClock && row <= CGameInfo::kRowByoyomi;
}

}  // namespace

// Any code but 1, 2 and 3 reads as unfinished. The file information dialog uses this too and
// passes 0 for a record it could not read.
const char* CGameInfo::ResultWord(int result) {
    switch (result) {
        case 1:
            return "红方胜";
        case 2:
            return "平局";
        case 3:
            return "黑方胜";
        default:
            return "未完";
    }
}

platform::Ptr<CGameInfo> CGameInfo::create(bool offline) {
    platform::Ptr<CGameInfo> info = platform::make<CGameInfo>();
    if (!info->init(offline)) return nullptr;
    return info;
}

bool CGameInfo::init(bool offline) {
    m_offline = offline;
    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create("", "");
    if (!panel) return false;
    // The offline panel is shorter because three rows are missing from it.
    panel->changeHeight(offline ? 0.57f : 0.68f);
    // The panel hangs from the container's origin; centre it on the screen.
    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(util::WindowUtil::button_scale);
    container->setPosition(panel->CentredContainerPosition());
    addChild(container);
    container->addChild(panel);

    for (int row = 0; row < kRowCount; ++row) {
        // Offline the clock rows are left out and the rows after them close up.
        const bool hidden = offline && IsClockRow(row);
        // Rows stand 40 apart, and offline the rows after the clocks move up by 3 x 40 = 120. Row
        // 4 (Red) then lies at -85 - 160 + 120 = -125, the place of the hidden row 1, and the last
        // row at -245 instead of -365.
        const float y = -85 - 40 * row + ((offline && row > kRowByoyomi) ? 120 : 0);
        platform::Ptr<platform::Label> caption = platform::Label::create(kCaptions[row], kSystemFont, 32);
        caption->setColor(dialogstyle::kInkColour);
        caption->setAnchorPoint({0, 0.5f});
        caption->setPosition(50, y);
        // Hidden rows are still created, so m_captions and m_values hold a label for each row and
        // RefreshInfo and the getters need no special case.
        caption->setVisible(!hidden);
        container->addChild(caption);
        platform::Ptr<platform::Label> value = platform::Label::create("", kSystemFont, 32);
        value->setColor(row == kRowRed || row == kRowBlack ? kNameColour : platform::Color3B::white());
        value->setAnchorPoint({0, 0.5f});
        value->setPosition(140, y);
        value->setMaxWidth(kValueMaxWidth);  // names and titles from files end in "…" inside the panel
        value->setVisible(!hidden);
        container->addChild(value);
        m_captions[row] = caption;
        m_values[row] = value;
    }

    platform::Ptr<platform::MenuItemSprite> back = CreateMenuItemWithLabel(
        "btnBg.png", "返回", 39, platform::Color3B::white(), this, &CGameInfo::MenuCall);
    if (!back) return false;
    back->setPosition(300, offline ? -378 : -460);
    back->setTag(util::kDismissButtonTag);
    // Escape is tied to the back button by its tag, so the tag set above and the one given here
    // must stay the same.
    SetEscapeButton(util::kDismissButtonTag);
    platform::Ptr<platform::Menu> menu = platform::Menu::createWithItems(back.get());
    menu->setPosition(0, 0);
    container->addChild(menu);
    return true;
}

void CGameInfo::RefreshInfo() {
    datamanager::CDataManager* data = datamanager::CDataManager::ShareDataManager();
    pgn::PGNFile* record = data ? data->GetChessPgn() : nullptr;
    // Without a record the labels keep what they showed before.
    if (!record) return;
    m_values[kRowTime]->setString(Tool::StringToUTF81(record->tag.date));
    if (m_offline) {
        // Offline the names come from the stored settings and not from the record's tags, so they
        // follow who plays now.
        const datamanager::OfflineSetting& setting = data->GetOfflineSetting();
        m_values[kRowRed]->setString(record::PlayerName(setting.redIsComputer, setting.aiLevel));
        m_values[kRowBlack]->setString(record::PlayerName(setting.blackIsComputer, setting.aiLevel));
    }
    // Half moves are rounded up to full moves: 5 moves give (5 + 1) / 2 = 3, and none give 0.
    m_values[kRowMoves]->setString(Tool::int2str((record->manual.moveCount + 1) / 2));
    m_values[kRowResult]->setString(ResultWord(record->tag.result));
}

void CGameInfo::MenuCall(platform::Ref*) {
    util::MusicUtil::PlayEffectMusic();
    // The panel is hidden, not removed, and gives up its touches before the event brings the move
    // list back; otherwise the hidden panel would still be registered for touches.
    setVisible(false);
    UnRegisterTouch();
    platform::EventCenter::getInstance()->post("Display_ChessManual");
}
