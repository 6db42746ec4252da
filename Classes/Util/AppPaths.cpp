// Resolution of the writable directory, the card root and the resources folder.
#include "Util/AppPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "Platform/DataFolder.h"
#include "Platform/InstallPaths.h"

namespace util {
namespace {

// Keeps one override per folder and answers each query with it, or with the platform's default
// when it is empty. Setters and getters share this mutex, so a folder can be changed while another
// thread asks for it.
std::mutex g_overrideMutex;
std::string g_dataDir, g_cardDir, g_resourcesDir;

// Takes a reference and returns a copy, so the string is read under the lock; a by-value parameter
// would be copied before the lock is taken.
std::string Override(const std::string& value) {
    std::lock_guard<std::mutex> guard(g_overrideMutex);
    return value;
}

void Store(std::string& slot, const std::string& dir) {
    std::lock_guard<std::mutex> guard(g_overrideMutex);
    slot = dir;
}

}  // namespace

void SetDataDirOverride(const std::string& dir) {
    Store(g_dataDir, dir);
}
void SetCardDirOverride(const std::string& dir) {
    Store(g_cardDir, dir);
}
void SetResourcesDirOverride(const std::string& dir) {
    Store(g_resourcesDir, dir);
}

std::string GetWritableDir() {
    const std::string dir = Override(g_dataDir);
    return dir.empty() ? platform::defaultDataFolder() : platform::folderWithSlash(dir);
}

std::string GetCardRoot() {
    const std::string dir = Override(g_cardDir);
    return dir.empty() ? platform::defaultCardRoot() : platform::folderWithSlash(dir);
}

std::string GetResourcesDir() {
    const std::string dir = Override(g_resourcesDir);
    return dir.empty() ? platform::DefaultResourceRoot() : platform::folderWithSlash(dir);
}

bool MakeDirs(const std::string& dir, mode_t mode) {
    if (dir.empty()) return false;
    // Starting at 1 skips a leading slash: "/a/b" makes "/a", then the whole path once no slash is
    // left.
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info;
    // mkdir also reports EEXIST for a plain file, so this check decides whether dir is really a
    // folder.
    return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace util
