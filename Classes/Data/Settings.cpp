// The click sound choice and the volume range of the sound settings.
#include "Data/Settings.h"

#include <algorithm>

namespace datamanager {

// Limits the sound settings to the packaged choices: ClickSoundFile checks the index, and both
// click setters go through it, so the stored name and index stay a matching pair.
const char* ClickSoundFile(int index) {
    static const char* const kFiles[kClickSoundCount] = {"sound/click_btn1.ogg", "sound/click_btn2.ogg",
                                                         "sound/click_btn3.ogg", "sound/click_btn4.ogg", ""};
    return index >= 0 && index < kClickSoundCount ? kFiles[index] : nullptr;
}

void SoundSettings::SetClickSoundIndex(int index) {
    if (!ClickSoundFile(index)) return;
    clickSoundIndex = index;
    clickSound = ClickSoundFile(index);
}

void SoundSettings::SetClickSound(const std::string& file) {
    for (int index = 0; index < kClickSoundCount; ++index) {
        if (file == ClickSoundFile(index)) SetClickSoundIndex(index);
    }
}

void SoundSettings::SetVolume(float value) {
    // A NaN fails the >= test and becomes 0.0, as does -0.5; 1.7 is cut to 1.0.
    volume = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
}

}  // namespace datamanager
