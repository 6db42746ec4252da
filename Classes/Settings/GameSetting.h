// GameSetting: the game-option panel - which way the opponent's pieces face, the
// take-back prompt and the replay speed. Each change is saved when it is made and
// the board turns the pieces at once; 确定 closes the panel, 取消 puts back the
// values it opened with (as the other settings panels do) and closes it.
#pragma once

#include "Data/DataManager.h"
#include "Settings/SettingsPanel.h"

class BtnsPanel;

class GameSetting : public CSettingsPanel {
public:
    static platform::Ptr<GameSetting> create();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(platform::Touch* touch) override;

    // The entry slide from the right.
    void RunAction();
    // Shows a replay speed type on the speed button (3: the custom seconds).
    void setTextSpeedType(int type);
    // The speed list's choice (-1: closed without one).
    void speedChosed(int index);

    enum Tag { kTagOk = 0, kTagCancel = 1, kTagFace = 2, kTagAllow = 3, kTagSpeed = 4 };

    platform::Label* GetFaceLabel() const { return m_faceLabel; }
    platform::Label* GetAllowLabel() const { return m_allowLabel; }
    platform::Label* GetSpeedLabel() const { return m_speedLabel; }
    BtnsPanel* GetSpeedList() const { return m_speedList; }
    bool AreButtonsEnabled() const { return m_buttonsEnabled; }

private:
    bool init();
    void MenuCall(platform::Ref* sender) override;
    void OnFaceToggled();
    void OnAllowToggled();
    void OpenSpeedList();
    void RestoreOpened();
    void SetButtonsEnabled(bool on);

    platform::MenuItemToggle* m_faceToggle = nullptr;
    platform::MenuItemToggle* m_allowToggle = nullptr;
    platform::Label* m_faceLabel = nullptr;
    platform::Label* m_allowLabel = nullptr;
    platform::Label* m_speedLabel = nullptr;
    // Made on first use, then kept.
    BtnsPanel* m_speedList = nullptr;
    bool m_buttonsEnabled = true;
    // What 取消 puts back.
    datamanager::GameSettingVO m_opened;
};
