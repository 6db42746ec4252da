// CSettingsPanel: what the settings panels share. Each is a modal layer over the
// running game screen with its content in one container (scaled by the button
// scale, clipped to the window) on the dialog background, in the dialogs' one
// style (Widgets/DialogStyle.h): a title with its icon, right-aligned row captions,
// value buttons with white value labels, 确定 and 取消. A panel slides in from the
// right and takes itself away when it is closed.
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/ModalLayer.h"

class PanelTitleAndBack;

class CSettingsPanel : public util::ModalLayer {
public:
    // Hides the panel, stops it taking touches and takes it off the screen.
    void Close();
    // Escape presses the panel's cancel or close button, or closes a panel without one.
    void OnEscape() override;

    platform::Node* GetContainer() const { return m_container; }
    platform::Menu* GetMenu() const { return m_menu; }
    platform::MenuItem* GetItem(int tag) const;

protected:
    explicit CSettingsPanel(int touchPriority = util::kModalPriority);

    // The clipped container with an empty menu.
    void InitContainer();
    // The same with the dialog background (its height scaled by `heightFactor`), the
    // title and its icon. False when a picture is missing.
    bool InitFrame(const char* title, const char* icon, float heightFactor);
    // A row caption (its text ends in the colon), its right end at `x`.
    platform::Label* AddRowLabel(const std::string& text, float y, float x = dialogstyle::kCaptionX);
    platform::Label* AddValueLabel(const std::string& text, float x, float y,
                                   float size = dialogstyle::kValueSize);
    // The value button of a row, at the values' place.
    platform::MenuItemSprite* AddValueButton(int tag, float y);
    // A button of the panel's row of actions, its text on the plain plaque.
    platform::MenuItemSprite* AddTextButton(int tag, const std::string& text, float x, float y);
    // 确定 and 取消 in one row at `y`; 取消 is what Escape presses. False when a picture is missing.
    bool AddOkAndCancel(int okTag, int cancelTag, float y);
    // A picture button (one image, light overlay when pressed) calling MenuCall.
    platform::MenuItemSprite* AddButton(int tag, const char* image, float x, float y, float scaleX,
                                        float scaleY);
    // A toggle of `states` value-button pictures at the values' place, showing state `selected`.
    platform::MenuItemToggle* AddToggle(int tag, int states, int selected, float y);
    // The container's centre starts at `from` and moves by (dx, 0) in 0.4 s.
    void SlideIn(platform::Vec2 from, float dx);

    virtual void MenuCall(platform::Ref* sender) = 0;

private:
    platform::Node* m_container = nullptr;
    platform::Menu* m_menu = nullptr;
    PanelTitleAndBack* m_panel = nullptr;
};

// Adds a freshly made panel to a screen; null when either is missing.
template <class T>
T* ShowPanel(platform::Node* screen, platform::Ptr<T> panel) {
    if (!screen || !panel) return nullptr;
    screen->addChild(panel);
    return panel.get();
}
