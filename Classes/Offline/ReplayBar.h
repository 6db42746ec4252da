// CReplayBar: the controls of a replay (打谱) over the offline game screen. While
// it is up the board shows the positions of the game record instead of the
// game, and touches on the board do nothing. Its buttons stand where the game's
// buttons stood: 最前, 后退, 前进, 最后, 自动 (plays the moves one after another
// at the stored replay speed, 暂停 stops it) and 续下 (after a question, the
// game goes on from the position shown and the later moves are dropped) in the
// bar below the board, 退出 (back to the game's last position) and 棋谱 (the
// move list) in the top corners (landscape: all in the rows of the panel
// beside the board); the board's status line names the move shown.
// On a desktop: ← → step, Home and End (or ↑ ↓) jump to the ends, Space is
// 自动, Return 续下 and Escape 退出.
#pragma once

#include <functional>

#include "Board/ChessPad.h"
#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Widgets/ModalLayer.h"

class CReplayBar : public util::ModalLayer {
public:
    static platform::Ptr<CReplayBar> create(CChessPad* pad);
    explicit CReplayBar(CChessPad* pad);

    // What the owner hears: every position shown (by its ply), the replay left
    // (also after 续下), and 棋谱.
    void SetCallBacks(std::function<void(int ply)> onPly, std::function<void()> onLeft,
                      std::function<void()> onList);

    // Shows the bar with the position after `ply` moves; false when the board
    // cannot replay now (a take-back is under way).
    bool Start(int ply);
    // The buttons and keys.
    void StepTo(int ply);
    void ToStart();
    void StepBack();
    void StepOn();
    void ToEnd();
    void ToggleAuto();
    void AskToContinue();
    void Leave();

    int GetPly() const { return m_pad->GetReplayPly(); }
    bool IsAutoPlaying() const { return m_autoPlaying; }
    platform::MenuItem* GetItem(int tag) const;

    // Seconds between two moves of 自动: the stored replay speed.
    static float SecondsPerMove();

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void keyPressed(platform::Key key, char character) override;

    enum Tag { kTagStart = 1, kTagBack, kTagOn, kTagEnd, kTagAuto, kTagContinue, kTagLeave, kTagList };

private:
    bool init();
    platform::Ptr<platform::MenuItemSprite> MakeButton(const char* caption, int tag, const char* image);
    void MenuCall(platform::Ref* sender);
    void AutoStep(float);
    void StopAuto();
    void Shown();
    void OnContinueAnswer(bool confirmed);
    void Close();
    void onCleanup() override;

    CChessPad* m_pad;
    bool m_autoPlaying = false;
    platform::Menu* m_menu = nullptr;
    std::function<void(int)> m_onPly;
    std::function<void()> m_onLeft, m_onList;
};
