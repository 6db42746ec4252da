// Paths and whole-file I/O with POSIX calls.
#include "Platform/FileUtils.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Platform/InstallPaths.h"
#include "Platform/SafeFile.h"

namespace platform {

namespace {

// An empty string stays empty instead of becoming "/", because the getters read empty as "not
// set".
std::string withSlash(std::string d) {
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}

// A variable that is set but empty counts as unset.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string home() {
    const char* h = std::getenv("HOME");
    return h && *h ? std::string(h) : std::string("/tmp");
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils fu;
    return &fu;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    resources_ = withSlash(dir);
}
void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = withSlash(dir);
}
void FileUtils::setCardRoot(const std::string& dir) {
    card_ = withSlash(dir);
}

std::string FileUtils::getResourceRoot() const {
    if (!resources_.empty()) return resources_;
    return DefaultResourceRoot();
}

std::string FileUtils::getWritablePath() const {
    std::string dir = writable_;
    // With the variable unset this yields "" again, which lets the next test fall through to the
    // XDG directory.
    if (dir.empty()) dir = withSlash(envOr("ZERODUZ_DATA_DIR", ""));
    if (dir.empty()) {
        // XDG_DATA_HOME=/data gives /data/zeroduz/; without it, HOME=/home/u gives
        // /home/u/.local/share/zeroduz/.
        const std::string xdg = envOr("XDG_DATA_HOME", "");
        dir = (xdg.empty() ? home() + "/.local/share" : xdg) + "/zeroduz/";
    }
    createDirectory(dir);
    return dir;
}

std::string FileUtils::getCardRoot() const {
    if (!card_.empty()) return card_;
    return withSlash(envOr("ZERODUZ_CARD_DIR", home()));
}

std::string FileUtils::resourcePath(const std::string& relative) const {
    if (!relative.empty() && relative[0] == '/') return relative;
    return getResourceRoot() + relative;
}

bool FileUtils::fileExists(const std::string& path) const {
    // stat follows symbolic links, so a link to a regular file counts as one.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectory(const std::string& path) const {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Walks the path one prefix at a time: "/a/b/" tries "/a", "/a/b", then the whole string. The
// search starts at pos + 1, which steps over a leading slash, and the last round has pos at npos,
// so substr returns the full path.
bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || isDirectory(partial)) continue;
        // EEXIST is tolerated because another process may create the folder between the check and
        // mkdir. If the name belongs to something other than a directory, the final isDirectory
        // still reports failure.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) const {
    return ::unlink(path.c_str()) == 0;
}

// A folder that can't be opened gives an empty list, the same as an empty folder.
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

bool FileUtils::writeFileAtomic(const std::string& path, const std::string& data) const {
    // The namespace must be spelled out: the bare name would find this member first and recurse
    // without end.
    return platform::writeFileAtomic(path, data);
}

}  // namespace platform
