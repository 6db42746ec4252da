// CResultLayer: the panel that tells how a game ended ("红方胜！", "黑方胜！" or the
// reason of a draw), above everything else on the screen. A win names how it was
// won on a second line ("将死", "困毙", "长将判负", "长捉判负"). Its buttons offer what a
// player does next - 再来一局, 复盘, 保存 - and 确定 just closes it.
#pragma once

#include <functional>
#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Widgets/ModalLayer.h"

class CResultLayer : public util::ModalLayer {
public:
    enum Action { kActionAgain = 1, kActionReplay, kActionSave };
    // `reason`: the second line (empty: none); `onAction`: what the owner does for
    // 再来一局, 复盘 and 保存 (the panel closes first); without it only 确定 shows.
    static platform::Ptr<CResultLayer> create(const std::string& message, const std::string& reason = "",
                                              std::function<void(Action)> onAction = nullptr);

    void onEnter() override;

    platform::Label* GetMessageLabel() const { return m_message; }
    // Null without a reason.
    platform::Label* GetReasonLabel() const { return m_reason; }

private:
    bool init(const std::string& message, const std::string& reason);
    bool AddActions(platform::Menu* menu, float y);
    void MenuCall(platform::Ref*);
    void OnAction(platform::Ref* sender);

    std::function<void(Action)> m_onAction;

    platform::Label* m_message = nullptr;
    platform::Label* m_reason = nullptr;
};
