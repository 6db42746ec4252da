// CChallengeOver: the result dialog of a puzzle - "挑战成功" or "挑战失败", with the
// reason under it when a perpetual check rather than a mate decided the game, or a
// mate came from the hint (the level then stays unsolved); a drawn game shows the
// draw's reason in place of "挑战失败", and so does a failure whose reason begins with
// "挑战失败" (the move budget used up: "挑战失败：未在3步内将死"). Then "下一关" after a
// success or "重来" after a failure, and "取消". It stands above the other dialogs of
// the screen.
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Widgets/ModalLayer.h"

class CChallengeOver : public util::ModalLayer {
public:
    // `reason`: why the board ended the game (empty for a mate); `drawn`: the game was
    // drawn, so the reason is the message itself.
    static platform::Ptr<CChallengeOver> create(bool solved, const std::string& reason, bool drawn = false);

    void onEnter() override;

    bool IsSolved() const { return m_solved; }
    platform::Label* GetMessageLabel() const { return m_message; }
    // Null without a reason.
    platform::Label* GetReasonLabel() const { return m_reason; }
    platform::MenuItem* GetItem(int tag) const;

    enum Tag { kTagFirst = 0, kTagCancel = 1 };
    static constexpr const char* kSolvedText = "挑战成功";
    static constexpr const char* kFailedText = "挑战失败";

private:
    bool init(bool solved, const std::string& reason, bool drawn);
    void MenuCall(platform::Ref* sender);

    bool m_solved = false;
    platform::Label* m_message = nullptr;
    platform::Label* m_reason = nullptr;
    platform::Menu* m_menu = nullptr;
};
