// Dialog background panel.
#include "Widgets/PanelTitleAndBack.h"

#include "Services/WindowUtil.h"

// Builds the dialogs' backdrop from one stretched picture and derives its size and centred
// position from the sprite's current scales, so set height and width before asking for either.
platform::Ptr<PanelTitleAndBack> PanelTitleAndBack::create(const std::string&, const std::string&) {
    platform::Ptr<PanelTitleAndBack> panel = platform::make<PanelTitleAndBack>();
    if (!panel->init()) return nullptr;
    return panel;
}

namespace {
constexpr float kPanelLeft = 10;  // the panel hangs from (10, 0)
}  // namespace

platform::Ptr<platform::Label> CreateMessageLine(const std::string& text, float size,
                                                 platform::Color3B colour, float wrapWidth,
                                                 platform::TextHAlignment align) {
    platform::Ptr<platform::Label> label = platform::Label::create(text, "Helvetica", size);
    label->setColor(colour);
    // A text that fits keeps its natural width, so `align` has no effect on it.
    if (label->getContentSize().width > wrapWidth) {
        label->setDimensions({wrapWidth, 0});
        label->setHorizontalAlignment(align);
        label->setMaxLines(2);
    }
    return label;
}

bool PanelTitleAndBack::init() {
    platform::Ptr<platform::Sprite> background = platform::Sprite::create("popupwindow.png");
    if (!background) return false;
    background->setAnchorPoint({0, 1});
    background->setPosition(kPanelLeft, 0);
    background->setScale(1, 1);
    m_background = background;
    addChild(background);
    return true;
}

void PanelTitleAndBack::changeHeight(float f) {
    // changeHeight(1) therefore gives a scale of 1.2, not the 1 that init sets.
    m_background->setScaleY(f * 1.2f);
}

void PanelTitleAndBack::changeWidth(float f) {
    m_background->setScaleX(f);
}

platform::Size PanelTitleAndBack::GetPanelSize() const {
    const platform::Size image = m_background->getContentSize();
    return {image.width * m_background->getScaleX(), image.height * m_background->getScaleY()};
}

platform::Vec2 PanelTitleAndBack::CentredContainerPosition() const {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;
    const platform::Size size = GetPanelSize();
    // With screen width 640, scale 1 and a panel 600 wide, x is 320 - 310 = 10; the panel then
    // spans 20 to 620. The panel hangs down from the container, so y lies half its height above
    // the middle.
    return {WindowUtil::width / 2 - (kPanelLeft + size.width / 2) * b,
            WindowUtil::height / 2 + size.height / 2 * b};
}
