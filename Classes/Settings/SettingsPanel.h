// CSettingsPanel: what the settings panels share. Each is a modal layer over the
// running game screen with its content in one container (scaled by the button
// scale, clipped to the window) on the dialog background, a title with its icon,
// right-aligned row captions, white value labels and picture buttons. A panel
// slides in from the right and takes itself away when it is closed.
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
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

    // Row captions use the system font, value labels and button texts the game font.
    static const char* const kSystemFont;
    static const char* const kGameFont;

protected:
    explicit CSettingsPanel(int touchPriority = util::kModalPriority);

    // The clipped container with an empty menu.
    void InitContainer();
    // The same with the dialog background (its height scaled by `heightFactor`), the
    // title and its icon. False when a picture is missing.
    bool InitFrame(const char* title, const char* icon, float heightFactor);
    platform::Label* AddRowLabel(const char* text, float x, float y, float size = 38);
    platform::Label* AddValueLabel(const std::string& text, float x, float y, float size = 38);
    // A picture button (one image, light overlay when pressed) calling MenuCall.
    platform::MenuItemSprite* AddButton(int tag, const char* image, float x, float y, float scaleX,
                                        float scaleY);
    // A toggle of `states` "btnBg.png" pictures, showing state `selected`.
    platform::MenuItemToggle* AddToggle(int tag, int states, int selected, float x, float y, float scale);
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
