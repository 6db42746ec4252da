// CCheckDialog: the modal yes/no message dialog ("queding" / "quxiao"). It sits
// above the other dialogs, tells its owner which button was pressed (when a
// callback was given) and removes itself.
#pragma once

#include <functional>
#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Widgets/ModalLayer.h"

class CCheckDialog : public util::ModalLayer {
public:
    using Callback = std::function<void(bool confirmed)>;

    // The message may be UTF-8 or GBK. The callback, when given, gets true for OK and
    // false for cancel; whatever it holds is released when the dialog goes.
    static platform::Ptr<CCheckDialog> create(const std::string& message, Callback callback = nullptr);
    template <class T>
    static platform::Ptr<CCheckDialog> create(const std::string& message, T* target,
                                              void (T::*callback)(bool)) {
        return create(message, target ? Callback(platform::bind(target, callback)) : Callback());
    }

    CCheckDialog();

    platform::Label* GetMessageLabel() const { return m_message; }

private:
    enum { kTagOk = 0, kTagCancel = 1 };
    bool init(const std::string& message, Callback callback);
    void MenuCall(platform::Ref* sender);
    void onCleanup() override;

    Callback m_callback;
    platform::Node* m_container = nullptr;
    platform::Label* m_message = nullptr;
};
