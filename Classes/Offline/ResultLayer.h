// CResultLayer: the panel that tells how a game ended ("红方胜！", "黑方胜！" or the
// reason of a draw), above everything else on the screen, with one "确定" button.
// A win by a verdict rather than a mate names it on a second line ("长将(长捉)判负").
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Widgets/ModalLayer.h"

class CResultLayer : public util::ModalLayer {
public:
    // `reason`: the second line (empty: none).
    static platform::Ptr<CResultLayer> create(const std::string& message, const std::string& reason = "");

    void onEnter() override;

    platform::Label* GetMessageLabel() const { return m_message; }
    // Null without a reason.
    platform::Label* GetReasonLabel() const { return m_reason; }

private:
    bool init(const std::string& message, const std::string& reason);
    void MenuCall(platform::Ref*);

    platform::Label* m_message = nullptr;
    platform::Label* m_reason = nullptr;
};
