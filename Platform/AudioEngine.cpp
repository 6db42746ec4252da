// Audio through SDL_mixer, opened on first use. Without a device (or with
// SDL's dummy driver failing) the engine stays silent and every call returns.
#include "Platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Platform/FileUtils.h"

namespace platform {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine engine;
    return &engine;
}

// Asking counts as a first use: the device is opened here if no earlier call has tried.
bool AudioEngine::isAvailable() {
    return open();
}

// The first call decides. triedOpen_ is set before any step that can fail, so a machine without
// sound is not probed again at each effect; later calls get the stored answer until end() clears
// the flag.
bool AudioEngine::open() {
    if (triedOpen_) return open_;
    triedOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("no audio: %s", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_Log("no audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Up to 16 effects can sound at once. With all channels busy Mix_PlayChannel returns -1, which
    // playEffect hands on as "nothing plays".
    Mix_AllocateChannels(16);
    // Must come before the setters, which reach the mixer only while open_ is true. Volumes and
    // metering chosen before the device existed take effect here.
    open_ = true;
    setEffectsVolume(effectsVolume_);
    setBackgroundMusicVolume(musicVolume_);
    if (metering_) Mix_SetPostMix(&AudioEngine::meterMix, this);
    return true;
}

// The map owns the chunks until end(). A failed load is stored as nullptr too, so a missing file
// is searched for and logged once, not at each play.
Mix_Chunk* AudioEngine::chunk(const std::string& path) {
    if (!open()) return nullptr;
    const std::string full = FileUtils::getInstance()->resourcePath(path);
    auto it = chunks_.find(full);
    if (it != chunks_.end()) return it->second;
    // Only plain files: a pipe would block the game and a device never end.
    Mix_Chunk* c = FileUtils::getInstance()->fileExists(full) ? Mix_LoadWAV(full.c_str()) : nullptr;
    if (!c) SDL_Log("cannot load sound %s: %s", full.c_str(), Mix_GetError());
    chunks_[full] = c;
    return c;
}

int AudioEngine::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return -1;
    // The effect volume is the channels' volume; the mixer multiplies it by the chunk's
    // own, which stays at the maximum, so the loudness follows the setting linearly.
    return Mix_PlayChannel(-1, c, loop ? -1 : 0);
}

void AudioEngine::preloadEffect(const std::string& path) {
    chunk(path);
}

void AudioEngine::stopEffect(int id) {
    // The id check matters: a -1 from a playEffect that failed would make Mix_HaltChannel stop
    // every channel.
    if (open_ && id >= 0) Mix_HaltChannel(id);
}

void AudioEngine::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void AudioEngine::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.f, 1.f);
    if (open_) Mix_Volume(-1, int(effectsVolume_ * MIX_MAX_VOLUME));
}

// Asking for the loaded track again keeps it, even while it plays; another path halts and frees
// the old one first. After a failure musicPath_ is empty, so the next call tries the file again.
void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (!open()) return;
    const std::string full = FileUtils::getInstance()->resourcePath(path);
    if (music_ && musicPath_ == full) return;
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicPlaying_ = false;
    music_ = FileUtils::getInstance()->fileExists(full) ? Mix_LoadMUS(full.c_str()) : nullptr;
    musicPath_ = music_ ? full : std::string();
    if (!music_) SDL_Log("cannot load music %s: %s", full.c_str(), Mix_GetError());
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    preloadBackgroundMusic(path);
    if (!music_) return;
    // Mix_PlayMusic counts plays, so once is 1, whereas Mix_PlayChannel counts repeats, where once
    // is 0.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) == 0) {
        musicPlaying_ = true;
        musicPaused_ = false;
    }
}

void AudioEngine::stopBackgroundMusic() {
    if (open_) Mix_HaltMusic();
    musicPlaying_ = false;
    musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    if (open_ && musicPlaying_) Mix_PauseMusic();
    // Only a started track becomes paused, so a resume with no music does nothing.
    musicPaused_ = musicPlaying_;
}

void AudioEngine::resumeBackgroundMusic() {
    if (open_ && musicPaused_) Mix_ResumeMusic();
    musicPaused_ = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic stays true during a pause, hence the flag; it turns false when an unlooped
    // track has run out, which musicPlaying_ does not notice.
    return open_ && musicPlaying_ && !musicPaused_ && Mix_PlayingMusic();
}

void AudioEngine::setBackgroundMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.f, 1.f);
    if (open_) Mix_VolumeMusic(int(musicVolume_ * MIX_MAX_VOLUME));
}

void AudioEngine::setMixMetering(bool on) {
    metering_ = on;
    if (open_) Mix_SetPostMix(on ? &AudioEngine::meterMix : nullptr, this);
    // Discards what was measured so far, so a new measurement starts from zero.
    takeMixLevel();
}

AudioEngine::MixLevel AudioEngine::takeMixLevel() {
    std::lock_guard<std::mutex> lock(meterMutex_);
    MixLevel level = mixLevel_;
    mixLevel_ = MixLevel();
    return level;
}

// Runs on the audio thread after each mix; the device was opened with 16-bit samples.
void AudioEngine::meterMix(void* engine, unsigned char* stream, int length) {
    auto* self = static_cast<AudioEngine*>(engine);
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    const int count = length / int(sizeof(int16_t));
    int loudest = 0;
    // Widened to int before abs, as 32768 does not fit in 16 bits. A sample of -32768 gives
    // slightly more than 1 after the division, which the min below cuts to 1.
    for (int i = 0; i < count; ++i) loudest = std::max(loudest, std::abs(int(samples[i])));
    std::lock_guard<std::mutex> lock(self->meterMutex_);
    self->mixLevel_.peak = std::max(self->mixLevel_.peak, std::min(1.f, loudest / 32767.f));
    self->mixLevel_.samples += count;
}

void AudioEngine::end() {
    // The hook is removed and playback halted before anything is freed, since the audio thread
    // reads the chunks while they play. Volumes and metering_ are kept for the next open().
    if (open_) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& c : chunks_)
        if (c.second) Mix_FreeChunk(c.second);
    chunks_.clear();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
    musicPlaying_ = musicPaused_ = false;
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    open_ = false;
    triedOpen_ = false;
}

}  // namespace platform
