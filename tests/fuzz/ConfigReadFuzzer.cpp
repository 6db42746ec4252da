// Fuzzes the start-up read of the settings file: any bytes in ZERoduzConfig.xml must
// give a started data manager, never a crash, a hang or an escaped parse error; what it
// saves must read back at the next start without being set aside. Alongside, the XML
// depth check is held against rapidxml itself: a text the check lets through is never
// nested deeper than its limit, and one rapidxml takes within that limit is let through.
// Temporary files go under $TMPDIR (a memory file system makes the saves cheap).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Data/DataManager.h"
#include "Platform/SafeFile.h"
#include "Util/AppPaths.h"
#include "Util/Tool.h"
#include "tests/platform/RapidxmlDepth.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

void CheckDepthGuard(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const size_t length = ::strnlen(text, size);
    size_t opens = 0;
    for (size_t i = 0; i < length; ++i) opens += text[i] == '<';
    if (opens > 2000) return;  // rapidxml could recurse too deep to be run here
    const int depth = testxml::RapidxmlDepth(std::string(text, size));
    const bool accepted = platform::xmlNestingWithin(text, size, platform::kMaxXmlNesting);
    if (accepted) Require(depth <= platform::kMaxXmlNesting);
    if (depth >= 0 && depth <= platform::kMaxXmlNesting) Require(accepted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zeroduz-fuzz-config-XXXXXX").string();
        std::string made = mkdtemp(&pattern[0]) ? pattern : "/tmp";
        util::SetDataDirOverride(made);
        static const std::string removeAtExit = made;
        std::atexit([] { std::filesystem::remove_all(removeAtExit); });
        return made + "/";
    }();
    CheckDepthGuard(data, size);

    const std::string config = dir + "ZERoduzConfig.xml";
    std::filesystem::remove(config + ".bad");
    Tool::WriteFileAtomic(config, std::string(reinterpret_cast<const char*>(data), size));
    using datamanager::CDataManager;
    Require(CDataManager::ShareDataManager() != nullptr);
    CDataManager* m = CDataManager::m_pDataManager;
    m->GetAIDepth();
    m->SetAILevel(datamanager::AILEVEL_5);
    m->SaveVoiceSettings();
    Require(m->UpdateToFile());
    CDataManager::Release();

    // What was saved is a settings file the next start reads as it is.
    std::filesystem::remove(config + ".bad");
    Require(CDataManager::ShareDataManager() != nullptr);
    Require(!std::filesystem::exists(config + ".bad"));
    Require(CDataManager::m_pDataManager->GetOfflineSetting().aiLevel == datamanager::AILEVEL_5);
    CDataManager::Release();
    return 0;
}
