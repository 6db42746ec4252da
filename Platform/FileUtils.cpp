// Paths and whole-file I/O with POSIX calls.
#include "Platform/FileUtils.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "Platform/DataFolder.h"
#include "Platform/InstallPaths.h"
#include "Platform/SafeFile.h"

namespace platform {

FileUtils* FileUtils::getInstance() {
    static FileUtils fu;
    return &fu;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    resources_ = folderWithSlash(dir);
}
void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = folderWithSlash(dir);
}
void FileUtils::setCardRoot(const std::string& dir) {
    card_ = folderWithSlash(dir);
}

std::string FileUtils::getResourceRoot() const {
    if (!resources_.empty()) return resources_;
    return DefaultResourceRoot();
}

// Every call makes the folder if it is missing, even though the method is const. The result of
// createDirectory is not looked at, so the path comes back also when the folder could not be made.
std::string FileUtils::getWritablePath() const {
    const std::string dir = writable_.empty() ? defaultDataFolder() : writable_;
    createDirectory(dir);
    return dir;
}

std::string FileUtils::getCardRoot() const {
    return card_.empty() ? defaultCardRoot() : card_;
}

// Root and name are joined as they stand, which relies on the root ending in '/'.
std::string FileUtils::resourcePath(const std::string& relative) const {
    if (!relative.empty() && relative[0] == '/') return relative;
    return getResourceRoot() + relative;
}

bool FileUtils::fileExists(const std::string& path) const {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectory(const std::string& path) const {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // The search starts one past the last slash, so the leading '/' of an absolute path is
        // skipped. "/a/b" gives "/a", then, with no slash left, the whole "/a/b".
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || isDirectory(partial)) continue;
        // EEXIST is let through because another process may have made the folder since the check.
        // If a plain file has the name instead, the last isDirectory returns false.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) const {
    return ::unlink(path.c_str()) == 0;
}

// A folder that cannot be opened gives the same empty list as one with nothing in it.
std::vector<std::string> FileUtils::listDirectory(const std::string& path) const {
    std::vector<std::string> names;
    DIR* d = ::opendir(path.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    return names;
}

bool FileUtils::readWholeFile(const std::string& path, std::string& out, size_t maxBytes) const {
    return readRegularFile(path, out, maxBytes) == ReadResult::kRead;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string out;
    readWholeFile(resourcePath(name), out);
    return out;
}

// The namespace must be spelled out: the bare name would find this member and call itself without
// end.
bool FileUtils::writeFileAtomic(const std::string& path, const std::string& data) const {
    return platform::writeFileAtomic(path, data);
}

}  // namespace platform
