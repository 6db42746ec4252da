// CVoiceSetMenuLayer: the sound panel - silent mode, the click sound and the effect
// volume. Every change is heard at once; 确定 keeps it and writes the sound group of
// the settings file, 取消 puts back the click sound, the volume and the effect
// switch the panel was opened with.
#pragma once

#include "Platform/Slider.h"
#include "Settings/SettingsPanel.h"

class CVoiceSetMenuLayer : public CSettingsPanel {
public:
    static platform::Ptr<CVoiceSetMenuLayer> create();

    // The entry slide from the right.
    void RunAction();

    enum Tag { kTagOk = 0, kTagCancel = 1, kTagSilent = 2, kTagClickSound = 3 };

    // The volume track, in design points inside the panel: the knob's x is the volume's
    // place on it, so the two always agree.
    static constexpr float kTrackX = 380, kTrackY = -320, kTrackScaleX = 1.3f;
    float KnobX(float volume) const;

    platform::Slider* GetSlider() const { return m_slider; }
    platform::Label* GetSilentLabel() const { return m_silentLabel; }
    platform::Label* GetClickSoundLabel() const { return m_clickLabel; }
    int GetClickSoundIndex() const { return m_index; }

private:
    bool init();
    bool InitVolumeSlider();
    void MenuCall(platform::Ref* sender) override;
    void OnSilentToggled();
    void OnClickSoundToggled();
    void OnVolumeChanged(float volume);
    void OnOk();
    void OnCancel();
    // Shows the silent-mode state: the click-sound choice and the volume are greyed out.
    void ShowSilent();

    // What 取消 restores.
    int m_restoreIndex = 0;
    float m_restoreVolume = 1;
    bool m_openedSilent = false;
    // The panel's choices.
    bool m_silent = false;
    int m_index = 0;

    platform::MenuItemToggle* m_silentToggle = nullptr;
    platform::MenuItemToggle* m_clickToggle = nullptr;
    platform::Node* m_clickStandIn = nullptr;
    platform::Label* m_silentLabel = nullptr;
    platform::Label* m_clickLabel = nullptr;
    platform::Slider* m_slider = nullptr;
};
