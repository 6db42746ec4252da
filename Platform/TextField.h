// A one-line text entry. Tapping it takes the keyboard focus (SDL text input,
// so an input method can compose Chinese: the text being composed is shown
// underlined at the caret and the input method's candidate window is placed
// under the field). It has a blinking caret that the arrow, Home and End keys
// move; typed text goes in at the caret, Backspace and Delete remove whole
// characters (never part of a UTF-8 sequence), Return reports the text and
// Escape cancels. The whole text can be selected (selectAll, Ctrl+A), so that
// what is typed next replaces it; Ctrl+V pastes. Text wider than the field
// scrolls so the caret stays in view and is clipped to the field. A tap
// elsewhere drops the focus. While a field has the focus its keys edit the
// field instead of acting as the Back key. The headless driver types with its
// `type "..."` and `enter` steps.
#pragma once

#include <functional>
#include <string>

#include "Platform/Label.h"
#include "Platform/Layer.h"

namespace platform {

class ClippingNode;

class TextField : public Layer {
public:
    // `box` is the touch area; the text is drawn left-aligned and clipped in it.
    static Ptr<TextField> create(const std::string& placeholder, const std::string& font, float size,
                                 Size box);
    TextField();
    ~TextField() override;

    // Replaces the text; the caret goes to its end and nothing is selected.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceholder(const std::string& p);
    // In characters (code points); 0 = no limit.
    void setMaxLength(size_t n) { maxLength_ = n; }
    void setTextColor(Color3B c);
    // Decides which typed characters are taken (one UTF-8 character at a time,
    // asked with the text as it stands before that character);
    // none set: every character except line breaks.
    void setCharacterFilter(std::function<bool(const std::string& character)> accept) {
        filter_ = std::move(accept);
    }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return focused_ == this; }
    static TextField* getFocused() { return focused_; }
    // Whether the device brings up a keyboard on the screen for text input.
    static bool hasScreenKeyboard();

    // Typing and editing as the keyboard does it. insertText replaces the
    // selection and ends a composition.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void deleteForward();
    void moveCaretLeft();
    void moveCaretRight();
    void moveCaretHome();
    void moveCaretEnd();
    void selectAll();
    bool hasSelection() const { return selectedAll_ && !text_.empty(); }
    // The input method's text not yet committed (empty: none); `cursor` is the
    // input method's cursor in characters inside it.
    void setComposition(const std::string& utf8, int cursor);
    const std::string& getComposition() const { return composition_; }
    // Byte offset of the caret in the text.
    size_t getCaret() const { return caret_; }
    void submit();
    // Escape: onCancel when set, else the field just lets the focus go.
    void cancel();
    // A key pressed while the field has the focus (SDL key code and modifiers).
    // True when the field used it. While the input method composes, the
    // editing keys belong to it and are swallowed here.
    bool handleKey(int sdlKeycode, unsigned modifiers);

    std::function<void(TextField*)> onChanged, onReturn, onCancel;

    std::string getText() const override { return text_.empty() ? placeholder_ : text_; }
    bool onTouchBegan(Touch* t) override;
    void onExit() override;

protected:
    void onCleanup() override {
        onChanged = nullptr, onReturn = nullptr, onCancel = nullptr, filter_ = nullptr;
    }

private:
    void refresh();
    void showBeforeCaret();
    void changed();
    void removeSelection();
    void blink(float);
    void placeInputMethodWindow();

    std::string text_, placeholder_, composition_;
    size_t caret_ = 0;
    bool selectedAll_ = false;
    bool caretShown_ = true;
    float scroll_ = 0;
    size_t maxLength_ = 0;
    Color3B textColor_ = Color3B::white();
    std::function<bool(const std::string&)> filter_;
    ClippingNode* clip_ = nullptr;
    Node* line_ = nullptr;  // the text line inside the clip, moved to scroll
    Label* before_ = nullptr;
    Label* composing_ = nullptr;
    Label* after_ = nullptr;
    Label* placeholderLabel_ = nullptr;
    Node* caretBar_ = nullptr;
    Node* underline_ = nullptr;
    Node* selection_ = nullptr;
    static TextField* focused_;
};

}  // namespace platform
