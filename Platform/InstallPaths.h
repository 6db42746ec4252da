// Where the packaged resources are when no flag names them. An installed
// program ("PREFIX/bin/zeroduz") finds them beside itself in
// "PREFIX/share/zeroduz/", wherever the prefix is; a program run from its build
// folder uses the source tree's Resources/, whose path the build compiled in.
// $ZERODUZ_RESOURCES_DIR (or the older $ZERODUZ_RESOURCES) overrides both.
// Header-only: the platform, the game's data paths and the engine's book all
// resolve the folder the same way.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {

// Folder of the running program, with a trailing '/' ("" when unknown).
inline std::string ExecutableDir() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    const std::string path(buffer, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The installed layout's resources folder beside `programDir` ("PREFIX/bin/"),
// or "" when the program is not installed there.
inline std::string InstalledResourceRoot(const std::string& programDir) {
    if (programDir.empty()) return "";
    const std::string root = programDir + "../share/zeroduz/";
    struct stat info;
    if (::stat((root + "ai").c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "";
    char* real = ::realpath(root.c_str(), nullptr);
    if (real == nullptr) return root;
    const std::string resolved = std::string(real) + "/";
    std::free(real);
    return resolved;
}

// The resources folder, with a trailing '/'.
inline std::string DefaultResourceRoot() {
    std::string dir;
    for (const char* name : {"ZERODUZ_RESOURCES_DIR", "ZERODUZ_RESOURCES"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            dir = value;
            break;
        }
    }
    if (dir.empty()) dir = InstalledResourceRoot(ExecutableDir());
#ifdef ZERODUZ_RESOURCES_DIR
    if (dir.empty()) dir = ZERODUZ_RESOURCES_DIR;
#else
    if (dir.empty()) dir = "Resources";
#endif
    if (dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace platform
