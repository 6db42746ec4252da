// CComputerThink: the dialog for the custom strength ("自定义"): the seconds
// the computer thinks a move ("秒", 1 to 60), a button that opens a small
// number pad to type a new one (the keyboard types too while it is open), and
// 确定/取消. A number outside the range is brought into it; text that is no
// number is refused with a prompt and the old value stays. Index 0 edits the
// offline computer's value, 1 the offline hints', 2 the challenge hints'.
#pragma once

#include <functional>
#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Widgets/ModalLayer.h"

class PanelTitleAndBack;

class CComputerThink : public util::ModalLayer {
public:
    using Callback = std::function<void(bool confirmed, const char* text, int index)>;

    static platform::Ptr<CComputerThink> create(int index, Callback callback);
    template <class T>
    static platform::Ptr<CComputerThink> create(int index, T* target, void (T::*fn)(bool, const char*, int)) {
        return create(index, platform::bind(target, fn));
    }
    // An owner's dialog: made and added to `owner` (above its contents) on first use
    // (`kept` null), later given its touches back; it shows `value` and slides in.
    // Returns the dialog (null when it cannot be made).
    template <class T>
    static CComputerThink* ShowOn(T* owner, CComputerThink* kept, int index,
                                  void (T::*fn)(bool, const char*, int), int value) {
        return ShowOn(static_cast<platform::Node*>(owner), kept, index, platform::bind(owner, fn), value);
    }
    static CComputerThink* ShowOn(platform::Node* owner, CComputerThink* kept, int index, Callback callback,
                                  int value);
    explicit CComputerThink(int index);

    void onEnter() override;
    void onExit() override;
    // While the pad is open: digits (the keypad's too) and letters type, Delete and
    // Backspace erase, Return is 完成, and Escape closes the pad keeping the value.
    void keyPressed(platform::Key key, char character) override;
    bool TakesBackspace() const override;
    void OnEscape() override;

    // The seconds a typed text stands for, clamped into 1..60; false when it is no number.
    static bool ParseSeconds(const std::string& text, int& seconds);

    // Shows a value as it is; FlushDefTime shows a number.
    void RefreshInfo(const std::string& value);
    void FlushDefTime(int value);
    void RunAction();
    // The number pad's answer: shows the text and enables the buttons again.
    void OnEditFuncCallBack(const char* text, int length);

    const std::string& GetValueText() const { return m_value; }
    platform::Node* GetNumberPad() const { return m_pad; }

    enum Tag {
        kTagOk = 0,
        kTagCancel = 1,
        kTagValue = 2,
        kTagPadDigit0 = 100,
        kTagPadDelete = 110,
        kTagPadDone = 111
    };
    // Enough for any number of seconds (more than 60 is brought down to it).
    static constexpr int kMaxDigits = 2;

private:
    bool init(Callback callback);
    bool BuildNumberPad();
    // Where the container rests: the panel centred, or the panel and the open pad together.
    platform::Vec2 RestingPosition(bool withPad) const;
    void MoveTo(bool withPad);
    void ShowValue(const std::string& text, bool placeholder);
    void MenuCall(platform::Ref* sender);
    void PadCall(platform::Ref* sender);
    void Type(char character);
    void Erase();
    // 完成: the typed number becomes the value, or a prompt says it is none.
    void FinishTyping();
    void SetButtonsEnabled(bool on);
    void OnSetUpLevel(platform::Ref*);
    void onCleanup() override;

    int m_index;
    Callback m_callback;
    std::string m_value;
    std::string m_typed;
    platform::Node* m_container = nullptr;
    platform::Menu* m_menu = nullptr;
    platform::Label* m_valueLabel = nullptr;
    platform::Node* m_pad = nullptr;
    PanelTitleAndBack* m_panel = nullptr;
};
