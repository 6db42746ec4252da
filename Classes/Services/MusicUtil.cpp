// The sound-effect service: effects go to the platform's audio engine only while
// the effect switch is on; the click sound and the volume come from the data manager.
#include "Services/MusicUtil.h"

#include "Data/DataManager.h"
#include "Platform/AudioEngine.h"

namespace util {

bool MusicUtil::is_effect_music_on_ = true;

namespace {
datamanager::CDataManager* Data() {
    return datamanager::CDataManager::m_pDataManager;
}
}  // namespace

void MusicUtil::DoInit() {
    if (datamanager::CDataManager* data = Data()) is_effect_music_on_ = !data->GetSilent();
}

void MusicUtil::PlayEffectMusic(const char* file) {
    if (!is_effect_music_on_ || !file || !*file) return;
    platform::AudioEngine::getInstance()->playEffect(file);
}

void MusicUtil::PlayEffectMusic() {
    datamanager::CDataManager* data = Data();
    if (!data || data->GetClickSound().empty()) return;
    PlayEffectMusic(data->GetClickSound().c_str());
}

void MusicUtil::setEffectsVolume() {
    if (datamanager::CDataManager* data = Data())
        platform::AudioEngine::getInstance()->setEffectsVolume(data->GetVolume());
}

}  // namespace util
