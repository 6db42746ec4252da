// CEditLayer: the small text-entry dialog - a title, one text field and the
// buttons "确定" and "取消" on a dimmed screen. The save dialog asks for a file
// name with it, the replay-speed list for a number of seconds.
//
// Use: create it and add it to a screen; it takes the keyboard focus with the
// default text selected (typing replaces it, the arrow keys keep it), calls its
// owner back once and removes itself.
//   - 确定 or Return: callback(entered text, kEditConfirmed);
//   - 取消, Escape or the Back key: callback(default text, kEditCancelled),
//     so an owner that waits for the answer (and switched its own touches off)
//     always hears back.
// The first argument of create is the longest text in characters (0: no
// limit). The edit type decides what may be typed and confirmed:
//   EDIT_TYPE_TEXT      any text;
//   EDIT_TYPE_FILENAME  any text, but 确定 is refused with a prompt while it is
//                       not a usable file name (empty, "/", ".", "..");
//   EDIT_TYPE_NUMBER    digits and one decimal point; 确定 needs a digit.
// While on stage the dialog observes "Edit_Move" (posted when the field takes
// the focus on a device with an on-screen keyboard) and moves its panel down
// by 70 points in 0.3 s, once per showing.
#pragma once

#include <functional>
#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Platform/TextField.h"
#include "Widgets/ModalLayer.h"

enum emEditType : int { EDIT_TYPE_TEXT = 0, EDIT_TYPE_FILENAME = 1, EDIT_TYPE_NUMBER = 2 };

class CEditLayer : public util::ModalLayer {
public:
    enum Result { kEditCancelled = 0, kEditConfirmed = 1 };
    // text is UTF-8; result is a Result.
    using Callback = std::function<void(const char* text, int result)>;
    static const char* const EVENT_EDIT_MOVE;

    static platform::Ptr<CEditLayer> create(int maxLength, const std::string& title,
                                            const std::string& defaultText, Callback callback,
                                            emEditType type = EDIT_TYPE_TEXT);
    template <class T>
    static platform::Ptr<CEditLayer> create(int maxLength, const std::string& title,
                                            const std::string& defaultText, T* target,
                                            void (T::*method)(const char*, int),
                                            emEditType type = EDIT_TYPE_TEXT) {
        return create(maxLength, title, defaultText,
                      target ? Callback(platform::bind(target, method)) : Callback(), type);
    }

    CEditLayer();

    // What 确定 and 取消 do.
    void Confirm();
    void Cancel();

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override { Cancel(); }

    platform::TextField* GetField() const { return m_field; }
    platform::Label* GetTitleLabel() const { return m_title; }
    platform::Node* GetPanel() const { return m_panel; }
    // Null when `text` may be confirmed under the dialog's edit type, else the prompt.
    const char* CheckText(const std::string& text) const;

    enum Tag { kTagOk = 1, kTagCancel = 2 };
    static constexpr float kEditMoveDistance = 70;

private:
    bool init(int maxLength, const std::string& title, const std::string& defaultText, Callback callback,
              emEditType type);
    bool AcceptsCharacter(const std::string& character) const;
    void MenuCall(platform::Ref* sender);
    void OnEditMove(platform::Ref*);
    void Finish(const std::string& text, int result);
    void onCleanup() override;

    Callback m_callback;
    std::string m_default;
    emEditType m_type = EDIT_TYPE_TEXT;
    bool m_moved = false;
    bool m_finished = false;
    platform::Node* m_panel = nullptr;
    platform::Label* m_title = nullptr;
    platform::TextField* m_field = nullptr;
};
