// util::ModalLayer: the base of every dialog. While it is in the running scene and
// visible it claims every touch at its priority, so nothing beneath it reacts; the
// menus, tables and text boxes inside it are moved one step ahead of it so the
// dialog's own controls keep working. It dims the whole screen behind the dialog,
// wherever the dialog itself stands. Dialogs are written for the portrait column;
// in a landscape area the layer stands in that column, centred on the screen.
#pragma once

#include <vector>

#include "Platform/Layer.h"
#include "Platform/Touch.h"

namespace util {

// How dark the screen behind an open dialog turns (the layer's default colour).
constexpr platform::Color4B kModalDimming(0, 0, 0, 140);

// Tag of the one button that closes a dialog that has no other (its "返回" or
// "确定"), for Escape to press (see SetEscapeButton).
constexpr int kDismissButtonTag = 9000;

// Touch priorities of the dialogs (lower numbers are served first).
constexpr int kModalPriority = -129;
constexpr int kCheckDialogPriority = -131;
constexpr int kChessStylePickerPriority = -229;
constexpr int kBoardStylePickerPriority = -230;

class ModalLayer : public platform::LayerColor {
public:
    explicit ModalLayer(int touchPriority = kModalPriority, platform::Color4B color = kModalDimming);

    void onEnter() override;
    void onExit() override;
    // Claims the touch exactly when the dialog can be seen.
    bool onTouchBegan(platform::Touch* touch) override;
    // The mouse wheel likewise: lists behind an open dialog do not scroll
    // (the dialog's own lists are offered the wheel before it).
    bool onWheel(platform::Vec2 at, platform::Vec2 steps) override;
    // The layer's colour over the whole screen, under everything of the dialog.
    void visit(platform::RenderContext& ctx, const platform::Affine& parentWorld,
               float parentOpacity) override;
    void draw(platform::RenderContext& ctx, const platform::Affine& world, float opacity) override;

    // Gives every menu inside `node` the handler priority (priority - 1) and every
    // table, scroll view or text box the touch priority (priority - 1).
    void ChangeMenuPriority(platform::Node* node);

    // A dialog hidden by its owner stops taking touches; shown again it takes them
    // and comes to the top of its parent's drawing order.
    void RegisterTouch();
    void UnRegisterTouch();

    int GetTouchPriority() const { return m_nTouchPriority; }

    // Whether another dialog of the running scene is open (shown and taking
    // touches). A dialog that answers keys leaves them to the one on top of it.
    bool IsAnotherDialogOpen() const;
    // Whether a dialog other than `except` is open below `root`.
    static bool IsDialogOpenBelow(const platform::Node* root, const ModalLayer* except = nullptr);

    // The dialogs open in the running scene, the one on top first: the dialog
    // whose touches are served first and, among equals, the one drawn last.
    static std::vector<ModalLayer*> OpenDialogs();
    static ModalLayer* TopmostDialog();
    // Whether no open dialog is served touches before `priority` (lower numbers first).
    static bool NoDialogBefore(int priority);
    // Whether a screen should act on a hardware key now: the Menu key (F1)
    // does nothing while any dialog is open.
    static bool AllowsKey(platform::Key key);

    // The button (a menu item inside the dialog, by tag) whose press Escape
    // stands for: its cancel or close button.
    void SetEscapeButton(int tag) { m_escapeTag = tag; }
    // Escape (the Back key) on this dialog as the one on top: presses the escape
    // button when it is shown and enabled; while the button waits for a drop-down
    // list (shown but disabled), does what a touch beside the list does, which
    // closes it; else gives a dialog that takes keys its Back; a dialog with
    // none of these stays open.
    virtual void OnEscape();
    // Whether Backspace on this dialog as the one on top is a key of its own
    // (keyPressed with Key::Backspace) rather than Escape.
    virtual bool TakesBackspace() const { return false; }
    // The game's key filter: with a dialog open, Back (and Backspace) goes to the
    // dialog on top (OnEscape, or its keyPressed when it takes Backspace) and
    // nowhere else, and Menu goes nowhere; without one, every key goes to the
    // screens. Returns whether to hand the key to the screens.
    static bool FilterKey(platform::Key key);

protected:
    // A dialog that lays itself out over the whole screen (the replay bar) stays
    // where its owner put it.
    void KeepOutOfColumn() { m_inColumn = false; }

    int m_nTouchPriority;
    bool m_inColumn = true;
    int m_escapeTag = -1;
};

}  // namespace util
