// Sound panel.
#include "Settings/VoiceSetMenuLayer.h"

#include <algorithm>

#include "Data/DataManager.h"
#include "Platform/Sprite.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Settings/SettingsTexts.h"
#include "Widgets/MenuItemFactory.h"

namespace {

// Lets the player try silent mode, the click sound and the volume, each taking effect at once. The
// changes go straight to the data manager and to MusicUtil's live switch, while the members
// remember what was set on opening. Confirming stores the rest and saves the group; cancelling
// puts the remembered values back. ShowSilent is the one place that turns the silent flag into
// what the rows look like.
const float kRowY[3] = {-120, -220, -320};
constexpr float kValueX = dialogstyle::kValueX;
// The volume's caption ends short of the others: its slider is longer than a button.
constexpr float kVolumeCaptionX = 162;
const platform::Color3B kGreyedColour(150, 150, 150);

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

// The toggle shows state 1 while silent mode is off.
unsigned SilentState(bool silent) {
    return silent ? 0 : 1;
}

}  // namespace

platform::Ptr<CVoiceSetMenuLayer> CVoiceSetMenuLayer::create() {
    platform::Ptr<CVoiceSetMenuLayer> panel = platform::make<CVoiceSetMenuLayer>();
    if (!panel->init()) return nullptr;
    return panel;
}

bool CVoiceSetMenuLayer::init() {
    datamanager::CDataManager* data = Data();
    // Clamped because the index picks both the toggle's state and a caption: with five entries, a
    // stored 7 becomes 4, which is 关闭. The value kept for cancelling is the clamped one.
    m_index = std::clamp(data->GetClickSoundIndex(), 0, settings::kClickSoundCount - 1);
    m_restoreIndex = m_index;
    m_restoreVolume = data->GetVolume();
    // Taken from the live switch, not from the data manager, and inverted: sound on means not
    // silent.
    m_silent = m_openedSilent = !util::MusicUtil::is_effect_music_on_;

    if (!InitFrame("声音设置", "setup_icon.png", 0.6f)) return false;
    AddRowLabel(pChrSUlabels[0], kRowY[0]);
    AddRowLabel(pChrSUlabels[1], kRowY[1]);
    AddRowLabel(pChrSUlabels[2], kRowY[2], kVolumeCaptionX);

    m_silentToggle = AddToggle(kTagSilent, 2, SilentState(m_silent), kRowY[0]);
    m_clickToggle = AddToggle(kTagClickSound, settings::kClickSoundCount, m_index, kRowY[1]);
    // A plain button picture behind the click-sound toggle. ShowSilent hides the toggle in silent
    // mode, and this keeps the row from losing its button.
    platform::Ptr<platform::Sprite> standIn = platform::Sprite::create("btnBg.png");
    if (!m_silentToggle || !m_clickToggle || !standIn) return false;
    standIn->setPosition(kValueX, kRowY[1]);
    dialogstyle::ScaleAsValueButton(standIn);
    GetContainer()->addChild(standIn, 1);
    m_clickStandIn = standIn;
    m_silentLabel = AddValueLabel(pChrSeles[SilentState(m_silent)], kValueX, kRowY[0]);
    m_clickLabel = AddValueLabel(pKeyVoiceSels[m_index], kValueX, kRowY[1]);

    if (!InitVolumeSlider()) return false;
    if (!AddOkAndCancel(kTagOk, kTagCancel, -410)) return false;
    // Has to follow InitVolumeSlider, because it also sets the slider's state and track picture.
    ShowSilent();
    RunAction();
    return true;
}

bool CVoiceSetMenuLayer::InitVolumeSlider() {
    platform::Ptr<platform::Slider> slider = platform::Slider::create("voiceline.png", "ball.png");
    if (!slider) return false;
    slider->setPosition(kTrackX, kTrackY);
    // The track is stretched, the knob keeps its shape.
    slider->setScale(kTrackScaleX, 1);
    slider->getThumb()->setScale(1 / kTrackScaleX, 1);
    // Set before the callback is attached, so showing the stored volume cannot count as a change
    // by the player.
    slider->setValue(std::clamp(Data()->GetVolume(), 0.f, 1.f));
    slider->onValueChanged = [this](platform::Slider*, float volume) { OnVolumeChanged(volume); };
    // Letting go of the knob plays the click at the new volume.
    slider->onDragEnded = [](platform::Slider*) { util::MusicUtil::PlayEffectMusic(); };
    GetContainer()->addChild(slider, 2);
    m_slider = slider;
    return true;
}

// Turns a volume into the knob's x along the stretched track, whose middle is at kTrackX. With a
// drawn width of 400, volume 0.5 gives kTrackX, 0.75 gives kTrackX + 100 and 0 gives kTrackX -
// 200.
float CVoiceSetMenuLayer::KnobX(float volume) const {
    const float width = m_slider->getContentSize().width * kTrackScaleX;
    return kTrackX + (std::clamp(volume, 0.f, 1.f) - 0.5f) * width;
}

void CVoiceSetMenuLayer::RunAction() {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;
    SlideIn({WindowUtil::width, WindowUtil::height / 2 + 229.2f * b}, -625 * b);
}

// The two toggles play their own click after the change, so that it is heard under the new
// setting; only the two closing buttons play it here first.
void CVoiceSetMenuLayer::MenuCall(platform::Ref* sender) {
    switch (SenderTag(sender)) {
        case kTagSilent:
            OnSilentToggled();
            break;
        case kTagClickSound:
            OnClickSoundToggled();
            break;
        case kTagOk:
            util::MusicUtil::PlayEffectMusic();
            OnOk();
            break;
        case kTagCancel:
            util::MusicUtil::PlayEffectMusic();
            OnCancel();
            break;
        default:
            break;
    }
}

void CVoiceSetMenuLayer::OnSilentToggled() {
    m_silent = !m_silent;
    util::MusicUtil::is_effect_music_on_ = !m_silent;
    // Sets the toggle's index from m_silent, so the picture cannot drift from the flag whatever
    // index the touch left behind.
    ShowSilent();
    // Played after the switch: turning the sound back on is heard, turning it off is not.
    util::MusicUtil::PlayEffectMusic();
}

void CVoiceSetMenuLayer::OnClickSoundToggled() {
    // The toggle has one state per click sound, so its index is the sound's index and fits the
    // caption table.
    m_index = static_cast<int>(m_clickToggle->getSelectedIndex());
    m_clickLabel->setString(pKeyVoiceSels[m_index]);
    // The data manager plays the sound of its index: the choice is heard at once.
    Data()->SetClickSoundIndex(m_index);
    // The new sound is heard (关闭 is silent).
    util::MusicUtil::PlayEffectMusic();
}

void CVoiceSetMenuLayer::OnVolumeChanged(float volume) {
    Data()->SetVolume(volume);
    // Applies the volume just stored, so the next effect is played at it; nothing is saved until
    // the panel is confirmed.
    util::MusicUtil::setEffectsVolume();
}

// Everything is derived from m_silent, so it can be called at any time once init has made the
// controls. In silent mode the click sound and the volume are locked, and the click sound's
// caption stays readable in grey.
void CVoiceSetMenuLayer::ShowSilent() {
    m_silentToggle->setSelectedIndex(SilentState(m_silent));
    m_silentLabel->setString(pChrSeles[SilentState(m_silent)]);
    m_clickToggle->setEnabled(!m_silent);
    m_clickToggle->setVisible(!m_silent);
    m_clickStandIn->setVisible(m_silent);
    m_clickLabel->setColor(m_silent ? kGreyedColour : platform::Color3B::white());
    m_slider->setEnabled(!m_silent);
    m_slider->getTrack()->setSpriteFrame(m_silent ? "voiceline_grey.png" : "voiceline.png");
}

void CVoiceSetMenuLayer::OnOk() {
    datamanager::CDataManager* data = Data();
    // The knob's position is stored beside the volume it is worked out from, so the two agree in
    // the saved settings.
    data->SetVolumeX(KnobX(data->GetVolume()));
    data->SetClickSoundIndex(m_index);
    // Until now only the live switch had changed, which is why OnCancel has no silent value to put
    // back in the data manager.
    data->SetSilent(m_silent);
    data->SaveVoiceSettings();
    Close();
}

void CVoiceSetMenuLayer::OnCancel() {
    datamanager::CDataManager* data = Data();
    data->SetClickSoundIndex(m_restoreIndex);
    // Goes back before setEffectsVolume, the same order as in OnVolumeChanged, so that the old
    // loudness is what gets applied.
    data->SetVolume(m_restoreVolume);
    util::MusicUtil::setEffectsVolume();
    util::MusicUtil::is_effect_music_on_ = !m_openedSilent;
    Close();
}
