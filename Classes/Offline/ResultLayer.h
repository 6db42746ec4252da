// CResultLayer: the panel that tells how a game ended ("红方胜！", "黑方胜！" or the
// reason of a draw), above everything else on the screen, with one "确定" button.
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Widgets/ModalLayer.h"

class CResultLayer : public util::ModalLayer {
public:
    static platform::Ptr<CResultLayer> create(const std::string& message);

    void onEnter() override;

    platform::Label* GetMessageLabel() const { return m_message; }

private:
    bool init(const std::string& message);
    void MenuCall(platform::Ref*);

    platform::Label* m_message = nullptr;
};
