// Sound: effects (with one volume for all) and one background music track,
// through SDL_mixer. Where no audio device can be opened every call is a
// silent no-op, and a missing or undecodable file only logs a line.
#pragma once

#include <map>
#include <mutex>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Paths are under Resources/ or absolute. Returns a channel id, -1 if
    // nothing plays.
    int playEffect(const std::string& path, bool loop = false);
    void preloadEffect(const std::string& path);
    void stopEffect(int id);
    void stopAllEffects();
    // Clamped to 0..1.
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return effectsVolume_; }

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // True when a device is open (false: silent mode).
    bool isAvailable();

    // What the mixer put out since the last take: the loudest sample (0..1, all
    // channels and the music together) and the number of samples. Metering works
    // with every driver, SDL's dummy one included, so tests can hear by measuring.
    struct MixLevel {
        float peak = 0;
        long samples = 0;
    };
    void setMixMetering(bool on);
    MixLevel takeMixLevel();
    // Frees every sound and closes the device.
    void end();

private:
    bool open();
    Mix_Chunk* chunk(const std::string& path);
    bool triedOpen_ = false, open_ = false;
    float effectsVolume_ = 1, musicVolume_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicPlaying_ = false, musicPaused_ = false;

    static void meterMix(void* engine, unsigned char* stream, int length);
    bool metering_ = false;
    std::mutex meterMutex_;
    MixLevel mixLevel_;
};

}  // namespace platform
