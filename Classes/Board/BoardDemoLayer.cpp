// A bare game screen around the board; see BoardDemoLayer.h.
#include "Board/BoardDemoLayer.h"

#include "Pgn/FENUtils.h"
#include "Platform/Menu.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"

// Builds an offline board with labels and a menu around it and keeps them in step. The board
// reports thinking and results through the callbacks registered in init, while the move count and
// position text are read back from it on every update. Button presses go the other way: MenuCall
// reads the sender's tag and calls the board, clearing the result line when a take-back or a new
// game makes it stale.
const char* const CBoardDemoLayer::kThinkingText = "电脑思考中…";
const char* const CBoardDemoLayer::kYourMoveText = "请走棋";

namespace {

// The first three values follow the order of the captions in init, where an item's tag is kTagUndo
// + i: 提示 has i = 1 and gets 2, kTagHint. Reordering one list alone would attach captions to the
// wrong actions.
enum ButtonTag { kTagUndo = 1, kTagHint, kTagNewGame, kTagBack };

const char kFont[] = "fzl2jw_6";

}  // namespace

platform::Ptr<CBoardDemoLayer> CBoardDemoLayer::create() {
    platform::Ptr<CBoardDemoLayer> layer = platform::make<CBoardDemoLayer>();
    return layer->init() ? layer : nullptr;
}

bool CBoardDemoLayer::init() {
    const float sx = util::WindowUtil::scale_x, sy = util::WindowUtil::scale_y;
    addChild(platform::LayerColor::create({40, 28, 20, 255}), -2);

    platform::Ptr<CChessPad> pad = CChessPad::Create();
    if (!pad) return false;
    // The members are plain pointers, so it is addChild that keeps the board and the labels alive
    // once the local Ptrs go at the end of init.
    m_pad = pad;
    m_pad->SetIsOffLine(true);
    m_pad->setPosition(0, 90 * sy);
    // The demo has its own status line where the board's would stand.
    m_pad->GetTurnIndicator()->setVisible(false);
    m_pad->SetMoveNTF(this, &CBoardDemoLayer::OnMoveNTF);
    m_pad->SetStatusCallBack(this, &CBoardDemoLayer::OnStatus);
    m_pad->SetResultCallBack(this, &CBoardDemoLayer::OnResult);
    addChild(m_pad);

    platform::Ptr<platform::Label> status = platform::Label::create(kYourMoveText, kFont, 32 * sx);
    status->setPosition(320 * sx, 920 * sy);
    addChild(status);
    m_status = status;
    platform::Ptr<platform::Label> result = platform::Label::create("", kFont, 36 * sx);
    result->setColor({255, 220, 80});
    result->setPosition(320 * sx, 876 * sy);
    addChild(result);
    m_result = result;

    platform::Ptr<platform::Label> moves = platform::Label::create("", kFont, 22 * sx);
    moves->setAnchorPoint({0, 0.5f});
    moves->setPosition(12 * sx, 880 * sy);
    addChild(moves);
    m_moves = moves;
    platform::Ptr<platform::Label> fen = platform::Label::create("", "DejaVu Sans", 13 * sx);
    fen->setAnchorPoint({0, 0.5f});
    fen->setColor({200, 190, 170});
    fen->setPosition(12 * sx, 858 * sy);
    addChild(fen);
    m_fen = fen;
    scheduleUpdate();

    std::vector<platform::Ptr<platform::MenuItem>> items;
    const char* const texts[] = {"悔棋", "提示", "新局"};
    for (int i = 0; i < 3; ++i) {
        platform::Ptr<platform::MenuItemLabel> item =
            platform::MenuItemLabel::create(platform::Label::create(texts[i], kFont, 30 * sx));
        item->setCallback(this, &CBoardDemoLayer::MenuCall);
        item->setTag(kTagUndo + i);
        // Places the three buttons at x = 120, 320 and 520 before scaling.
        item->setPosition((120 + 200 * i) * sx, 40 * sy);
        items.push_back(item);
    }
    platform::Ptr<platform::MenuItemLabel> back =
        platform::MenuItemLabel::create(platform::Label::create("返回", kFont, 26 * sx));
    back->setCallback(this, &CBoardDemoLayer::MenuCall);
    back->setTag(kTagBack);
    back->setPosition(590 * sx, 920 * sy);
    items.push_back(back);
    addChild(platform::Menu::create(items));
    setKeypadEnabled(true);
    return true;
}

void CBoardDemoLayer::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    switch (static_cast<platform::Node*>(sender)->getTag()) {
        case kTagUndo:
            // UndoMove returns false when it refuses, and the result then stays on screen.
            if (m_pad->UndoMove(true)) m_result->setString("");
            break;
        case kTagHint:
            m_pad->DoTips();
            break;
        case kTagNewGame:
            m_result->setString("");
            m_pad->RestartChess();
            ShowTurn();
            break;
        case kTagBack:
            keyBackClicked();
            break;
        default:
            break;
    }
}

void CBoardDemoLayer::keyBackClicked() {
    if (m_onBack) m_onBack();
}

void CBoardDemoLayer::onCleanup() {
    m_onBack = nullptr;
    Layer::onCleanup();
}

void CBoardDemoLayer::OnMoveNTF(int) {}

// The move count and the position, as the board holds them this frame.
void CBoardDemoLayer::update(float) {
    m_moves->setString("步数 " + std::to_string(m_pad->GetHistoryLen()));
    m_fen->setString(pgn::FENUtils::ToFEN(m_pad->GetPosition()));
}

void CBoardDemoLayer::OnStatus(bool thinking) {
    if (thinking)
        m_status->setString(kThinkingText);
    else
        ShowTurn();
}

void CBoardDemoLayer::ShowTurn() {
    m_status->setString(kYourMoveText);
}

void CBoardDemoLayer::OnResult(bool, int result, std::string text) {
    // 1 and 3 have fixed texts; another value, such as 2, shows the text the board passed. That
    // text is this function's own copy, so the pointer into it is still valid for setString.
    const char* message = result == 1 ? "红方胜！" : result == 3 ? "黑方胜！" : text.c_str();
    m_result->setString(message);
    // When the computer's move ends the game, the board reports its status before the result, so
    // the turn text does not overwrite this line.
    m_status->setString("对局结束");
}
