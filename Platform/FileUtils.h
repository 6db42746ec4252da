// Files: where the packaged assets are (Resources/), the writable directory
// for settings and saves, the card root for game records, whole-file reads
// and atomic writes. Directories come from, in order: the setters (flags
// --resources/--data-dir/--card-dir), the environment (ZERODUZ_RESOURCES_DIR or
// ZERODUZ_RESOURCES, ZERODUZ_DATA_DIR, ZERODUZ_CARD_DIR), then the defaults (the
// installed share/zeroduz/ or the source tree's Resources/, see InstallPaths.h;
// $XDG_DATA_HOME/zeroduz/ or ~/.local/share/zeroduz/; home: see DataFolder.h,
// empty when there is no home folder).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class FileUtils {
public:
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& dir);
    void setWritablePath(const std::string& dir);
    void setCardRoot(const std::string& dir);
    // Each ends with '/'. The writable directory is created on first use.
    std::string getResourceRoot() const;
    std::string getWritablePath() const;
    std::string getCardRoot() const;

    // Absolute path of a packaged asset ("common/common.plist" ->
    // ".../Resources/common/common.plist"); absolute paths pass through.
    std::string resourcePath(const std::string& relative) const;
    std::string fullPathForFilename(const std::string& name) const { return resourcePath(name); }

    bool fileExists(const std::string& path) const;
    bool isDirectory(const std::string& path) const;
    // Creates every missing folder on the way.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Names in the folder (no "." or ".."), in directory order.
    std::vector<std::string> listDirectory(const std::string& path) const;

    // Whole-file read of a regular file of at most maxBytes; false otherwise (a pipe or
    // a device is never read).
    bool readWholeFile(const std::string& path, std::string& out, size_t maxBytes = SIZE_MAX) const;
    // Relative paths are read from Resources/.
    std::string getStringFromFile(const std::string& name) const;
    // Writes to a fresh temporary file beside `path`, flushes, then renames it over `path`.
    bool writeFileAtomic(const std::string& path, const std::string& data) const;

private:
    std::string resources_, writable_, card_;
};

}  // namespace platform
