// CChallengeOver: the result dialog of a puzzle - "挑战成功" or "挑战失败" (or the
// reason of a draw the board gave), with "下一关" after a success or "重来" after a
// failure, and "取消". It stands above the other dialogs of the screen.
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Widgets/ModalLayer.h"

class CChallengeOver : public util::ModalLayer {
public:
    // `message` (from the board) replaces the success or failure text when not empty.
    static platform::Ptr<CChallengeOver> create(bool solved, const std::string& message);

    void onEnter() override;

    bool IsSolved() const { return m_solved; }
    platform::Label* GetMessageLabel() const { return m_message; }
    platform::MenuItem* GetItem(int tag) const;

    enum Tag { kTagFirst = 0, kTagCancel = 1 };
    static constexpr const char* kSolvedText = "挑战成功";
    static constexpr const char* kFailedText = "挑战失败";

private:
    bool init(bool solved, const std::string& message);
    void MenuCall(platform::Ref* sender);

    bool m_solved = false;
    platform::Label* m_message = nullptr;
    platform::Menu* m_menu = nullptr;
};
