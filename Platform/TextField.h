// A one-line text entry: tapping it takes the keyboard focus (SDL text input,
// so an input method can compose Chinese), typed text is appended, Backspace
// deletes the last character, Return reports the text; a tap elsewhere drops
// the focus. While a field has the focus, Backspace and Escape edit or leave
// the field instead of acting as the Back key. The headless driver types
// with its `type "..."` and `enter` steps.
#pragma once

#include <functional>
#include <string>

#include "Platform/Label.h"
#include "Platform/Layer.h"

namespace platform {

class TextField : public Layer {
public:
    // `box` is the touch area; the text is drawn left-aligned in it.
    static Ptr<TextField> create(const std::string& placeholder, const std::string& font, float size,
                                 Size box);
    TextField();
    ~TextField() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceholder(const std::string& p);
    // In characters (code points); 0 = no limit.
    void setMaxLength(size_t n) { maxLength_ = n; }
    void setTextColor(Color3B c);

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return focused_ == this; }
    static TextField* getFocused() { return focused_; }

    // Typing and editing as the keyboard does it.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void submit();

    std::function<void(TextField*)> onChanged, onReturn;

    std::string getText() const override { return text_.empty() ? placeholder_ : text_; }
    bool onTouchBegan(Touch* t) override;
    void onExit() override;

protected:
    void onCleanup() override { onChanged = nullptr, onReturn = nullptr; }

private:
    void refresh();
    std::string text_, placeholder_;
    size_t maxLength_ = 0;
    Color3B textColor_ = Color3B::white();
    Label* label_ = nullptr;
    static TextField* focused_;
};

}  // namespace platform
