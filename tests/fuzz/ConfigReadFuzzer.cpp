// Fuzzes the start-up read of the settings file: any bytes in ZERoduzConfig.xml must
// give a started (or failed) data manager, never a crash or an escaped parse error.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Data/DataManager.h"
#include "Util/AppPaths.h"
#include "Util/Tool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        char pattern[] = "/tmp/zeroduz-fuzz-config-XXXXXX";
        std::string made = mkdtemp(pattern) ? pattern : "/tmp";
        util::SetDataDirOverride(made);
        static const std::string removeAtExit = made;
        std::atexit([] { std::filesystem::remove_all(removeAtExit); });
        return made + "/";
    }();
    Tool::WriteFileAtomic(dir + "ZERoduzConfig.xml", std::string(reinterpret_cast<const char*>(data), size));
    datamanager::CDataManager::ShareDataManager();
    datamanager::CDataManager::m_pDataManager->GetAIDepth();
    datamanager::CDataManager::Release();
    return 0;
}
