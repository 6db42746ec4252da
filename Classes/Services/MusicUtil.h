// util::MusicUtil: the sound-effect service. Every button handler plays the click
// sound through it first; the board and the game screens play their named effects
// (move, capture, check, win, loss) through it. The effect switch follows the data
// manager's silent mode; the click sound file and the volume live in the data manager.
#pragma once

namespace util {

class MusicUtil {
public:
    // Sets the effect switch to the opposite of the data manager's silent mode.
    static void DoInit();
    // Plays the file once as a sound effect when the effect switch is on.
    static void PlayEffectMusic(const char* file);
    // Plays the click sound (the data manager's click sound file, when it has one).
    static void PlayEffectMusic();
    // Hands the data manager's effect volume to the audio engine.
    static void setEffectsVolume();

    static bool is_effect_music_on_;
};

}  // namespace util
