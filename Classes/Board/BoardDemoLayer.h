// CBoardDemoLayer: a bare game screen around one CChessPad - the board, a line
// saying whose turn it is (or that the computer is thinking), the result, the
// move count and the position as FEN text, and take-back, hint and new-game
// buttons. It stands in for a full game screen in
// scenario scripts and in the frame-time measurement, and is a handy way to
// look at the board on its own.
#pragma once

#include <functional>
#include <string>

#include "Board/ChessPad.h"
#include "Platform/Label.h"
#include "Platform/Layer.h"

class CBoardDemoLayer : public platform::Layer {
public:
    static platform::Ptr<CBoardDemoLayer> create();

    CChessPad* GetChessPad() const { return m_pad; }
    // What the back button and the Back key do (nothing when unset).
    void SetBackHandler(std::function<void()> handler) { m_onBack = std::move(handler); }
    void keyBackClicked() override;

    // Board callbacks.
    void OnMoveNTF(int);
    void OnStatus(bool thinking);
    void OnResult(bool redMovedLast, int result, std::string text);

    // Texts of the status line.
    static const char* const kThinkingText;
    static const char* const kYourMoveText;

    void update(float dt) override;

private:
    bool init();
    void MenuCall(platform::Ref* sender);
    void ShowTurn();
    void onCleanup() override;

    CChessPad* m_pad = nullptr;
    platform::Label* m_status = nullptr;
    platform::Label* m_result = nullptr;
    platform::Label* m_moves = nullptr;
    platform::Label* m_fen = nullptr;
    std::function<void()> m_onBack;
};
