// Dialog background panel.
#include "Widgets/PanelTitleAndBack.h"

platform::Ptr<PanelTitleAndBack> PanelTitleAndBack::create(const std::string&, const std::string&) {
    platform::Ptr<PanelTitleAndBack> panel = platform::make<PanelTitleAndBack>();
    if (!panel->init()) return nullptr;
    return panel;
}

bool PanelTitleAndBack::init() {
    platform::Ptr<platform::Sprite> background = platform::Sprite::create("popupwindow.png");
    if (!background) return false;
    background->setAnchorPoint({0, 1});
    background->setPosition(10, 0);
    background->setScale(1, 1);
    m_background = background;
    addChild(background);
    return true;
}

void PanelTitleAndBack::changeHeight(float f) {
    m_background->setScaleY(f * 1.2f);
}

void PanelTitleAndBack::changeWidth(float f) {
    m_background->setScaleX(f);
}
