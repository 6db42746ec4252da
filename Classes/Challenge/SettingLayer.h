// CSettingLayer: the challenge settings dialog "挑战设置" - who plays Black ("电脑"
// or "棋手") and how strong the hints are (高级, 大师, 特级大师 or a custom value in
// "秒"). The choices stay pending until 确定 stores and saves them and calls the
// owner back; 取消 puts the stored settings back on the dialog.
#pragma once

#include <functional>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Widgets/ModalLayer.h"

class CComTip;
class CComputerThink;

class CSettingLayer : public util::ModalLayer {
public:
    using Callback = std::function<void()>;

    static platform::Ptr<CSettingLayer> create(Callback callback);
    template <class T>
    static platform::Ptr<CSettingLayer> create(T* target, void (T::*fn)()) {
        return create(Callback(platform::bind(target, fn)));
    }
    explicit CSettingLayer(Callback callback);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(platform::Touch* touch) override;

    // Shows the stored settings and slides the dialog in (every opening).
    void RunAction();
    // The custom value dialog's answer.
    void OnCallComThink(bool confirmed, const char* text, int index);

    struct Pending {
        bool blackComputer = true;
        int level = 6;        // hint level 6..9
        int lastPreset = -1;  // the last of 6..8 chosen since the dialog was opened, -1 none
        int custom = 60;      // custom hint value
    };
    const Pending& GetPending() const { return m_pending; }
    platform::Label* GetBlackLabel() const { return m_blackValue; }
    platform::Label* GetTipsLabel() const { return m_tipsValue; }
    platform::MenuItem* GetItem(int tag) const;
    CComTip* GetTipsList() const { return m_tipsList; }
    CComputerThink* GetCustomDialog() const { return m_custom; }
    bool AreButtonsEnabled() const { return m_buttonsEnabled; }

    enum Tag { kTagOk = 0, kTagCancel = 1, kTagBlack = 2, kTagTips = 3 };

private:
    bool init();
    void MenuCall(platform::Ref* sender);
    void ReadStored();
    void ShowPending();
    void SetButtonsEnabled(bool on);
    void OpenTipsList();
    void OnComTip(platform::Ref* object);
    void OpenCustomDialog();
    void OnOk();
    void OnCancel();
    void onCleanup() override;

    Callback m_callback;
    Pending m_pending;
    platform::Node* m_container = nullptr;
    float m_panelHeight = 0;
    platform::Menu* m_menu = nullptr;
    platform::Label* m_blackValue = nullptr;
    platform::Label* m_tipsValue = nullptr;
    CComTip* m_tipsList = nullptr;
    CComputerThink* m_custom = nullptr;
    bool m_buttonsEnabled = true;
};
