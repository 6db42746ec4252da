// CChallengeOver: the result dialog of a puzzle - "挑战成功" or "挑战失败", under it
// the board's reason when a verdict rather than a mate ended the game (a draw, a
// perpetual check), with "下一关" after a success or "重来" after a failure, and
// "取消". It stands above the other dialogs of the screen.
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Widgets/ModalLayer.h"

class CChallengeOver : public util::ModalLayer {
public:
    // `reason`: why the board ended the game (empty for a mate).
    static platform::Ptr<CChallengeOver> create(bool solved, const std::string& reason);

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
    bool init(bool solved, const std::string& reason);
    void MenuCall(platform::Ref* sender);

    bool m_solved = false;
    platform::Label* m_message = nullptr;
    platform::Label* m_reason = nullptr;
    platform::Menu* m_menu = nullptr;
};
