// The game's own files, read and written so that nothing found in their place can
// crash, hang or half-write them. Reading: only regular files are read (a pipe or a
// device would block or never end), up to a size the caller knows is plenty, and an XML
// text is handed to rapidxml only when its elements nest no deeper than a limit
// (rapidxml recurses once per level, so a deep enough file would overflow the stack).
// Writing: whole files through a fresh temporary file renamed over the old one; the
// temporary files carry a name of their own, by which alone an interrupted write's
// leftovers are found and removed at the next start.
// Header-only: both the platform's files and the game's data manager use it.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

// No XML file of the game nests more than a few levels: this is far above any of them
// and far below what the stack holds.
constexpr int kMaxXmlNesting = 64;

enum class ReadResult { kRead, kMissing, kNotAFile, kTooLarge, kFailed };

// Whether a symbolic link as the last part of the path is followed. The game's own
// files in its data folder are never links it made: one found there is refused (read as
// not a file), so that nobody can point the game at a file of their choosing.
enum class FinalLink { kFollow, kRefuse };

// Reads the whole file into `out` (cleared first). The file is opened without waiting
// (a pipe would block until a writer came, for ever if none does) and without taking a
// terminal; what the descriptor then is decides: only a regular file is read, and only
// up to maxBytes (a larger one, or one that grows past it while read, is not read at all).
inline ReadResult readRegularFile(const std::string& path, std::string& out, size_t maxBytes = SIZE_MAX,
                                  FinalLink link = FinalLink::kFollow) {
    out.clear();
    const int noFollow = link == FinalLink::kRefuse ? O_NOFOLLOW : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noFollow);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::kMissing;
        return errno == ELOOP ? ReadResult::kNotAFile : ReadResult::kFailed;
    }
    struct stat info;
    ReadResult result = ReadResult::kRead;
    if (::fstat(fd, &info) != 0) {
        result = ReadResult::kFailed;
    } else if (!S_ISREG(info.st_mode)) {
        result = ReadResult::kNotAFile;
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result = ReadResult::kTooLarge;
    } else {
        out.reserve(static_cast<size_t>(info.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got == 0) break;
            if (got < 0) {
                if (errno == EINTR) continue;
                result = ReadResult::kFailed;
                break;
            }
            out.append(buffer, static_cast<size_t>(got));
            if (out.size() > maxBytes) {  // it grew while being read
                result = ReadResult::kTooLarge;
                break;
            }
        }
    }
    ::close(fd);
    if (result != ReadResult::kRead) out.clear();
    return result;
}

// Every temporary file the game makes is named ".zeroduz-tmp-" + six letters or digits +
// ".partial": hidden, saying whose it is and what, and unlike any name a person gives a
// file. Only names of exactly this form are ever cleaned away.
constexpr const char* kTemporaryPrefix = ".zeroduz-tmp-";
constexpr const char* kTemporarySuffix = ".partial";
constexpr size_t kTemporaryRandomLength = 6;

// The folder part of path, "/" included ("" for a bare name).
inline std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// In the browser the game's folders are in memory until the page copies them to its
// persistent storage: a finished write asks it to do so now (the page's own code,
// on its thread). Elsewhere the rename has already put the file on the disk.
inline void announceFileWritten() {
#ifdef __EMSCRIPTEN__
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.zeroduzPersist) Module.zeroduzPersist();
    });
#endif
}

// A new, empty temporary file of the game's own name beside path, created exclusively
// (nothing already there, a link included, is followed), with the permissions of the
// file at path (0644 when there is none): its descriptor, and its name in temp; -1 when
// it cannot be made.
inline int createTemporaryBeside(const std::string& path, std::string& temp) {
    if (path.empty() || path.back() == '/') return -1;
    temp = folderOf(path) + kTemporaryPrefix + std::string(kTemporaryRandomLength, 'X') + kTemporarySuffix;
    const int fd = ::mkostemps(&temp[0], static_cast<int>(std::strlen(kTemporarySuffix)), O_CLOEXEC);
    struct stat existing;
    if (fd >= 0) ::fchmod(fd, ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    return fd;
}

// Writes the bytes to a new temporary file beside path, flushes it to the disk and
// renames it over path, so a failed or interrupted write leaves the old file whole (and
// its permissions kept). False on any failure, the temporary file then removed.
inline bool writeFileAtomic(const std::string& path, const std::string& bytes) {
    std::string temp;
    const int fd = createTemporaryBeside(path, temp);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        ok = written > 0;
        if (ok) done += static_cast<size_t>(written);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    if (ok) announceFileWritten();
    return ok;
}

// For a file that a program builds through its own writer (a database, say): `build`
// makes the new file at the temporary path it is given (an empty file beside path,
// made as above); when it answers true the file is renamed over path, else it is
// removed, as it is when the rename fails, and the old file stays whole.
template <class Build>
bool replaceThroughTemporary(const std::string& path, Build build) {
    std::string temp;
    const int fd = createTemporaryBeside(path, temp);
    if (fd < 0) return false;
    ::close(fd);
    const bool ok =
        build(static_cast<const std::string&>(temp)) && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// Whether `name` (a file name, no folder) is one the game gives its temporary files.
inline bool isOwnTemporaryName(const std::string& name) {
    const size_t prefix = std::strlen(kTemporaryPrefix), suffix = std::strlen(kTemporarySuffix);
    if (name.size() != prefix + kTemporaryRandomLength + suffix) return false;
    if (name.compare(0, prefix, kTemporaryPrefix) != 0) return false;
    if (name.compare(prefix + kTemporaryRandomLength, suffix, kTemporarySuffix) != 0) return false;
    for (size_t i = prefix; i < prefix + kTemporaryRandomLength; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// Removes from `dir` the temporary files that writes left behind when the game was
// stopped in the middle of one: regular files with the game's temporary name only (a
// link or a folder of that name is left as it is). Only for a folder no other running
// copy of the game writes in. Returns how many were removed.
inline int removeOwnTemporaryFiles(const std::string& dir) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return 0;
    const int fd = ::dirfd(folder);
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (!isOwnTemporaryName(entry->d_name)) continue;
        struct stat info;
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            ::unlinkat(fd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(folder);
    return removed;
}

// Whether rapidxml (default flags) may be given the text: it follows rapidxml's own
// grammar - the byte-order mark, declarations and processing instructions, comments,
// CDATA, DOCTYPE with its brackets, elements with quoted attributes, text - and answers
// true when the text is well formed as far as that goes and no element lies deeper than
// maxDepth. Anything it cannot follow is refused, so a text it accepts nests exactly as
// it counted. rapidxml stops at the first zero byte; so does this.
inline bool xmlNestingWithin(const char* text, size_t size, int maxDepth) {
    size = ::strnlen(text, size);
    size_t i = 0;
    auto at = [&](size_t k) { return k < size ? text[k] : '\0'; };
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    auto nameChar = [&](char c) { return c != '\0' && !space(c) && c != '/' && c != '>' && c != '?'; };
    auto attributeChar = [&](char c) { return nameChar(c) && c != '<' && c != '=' && c != '!'; };
    auto skipSpace = [&] {
        while (space(at(i))) ++i;
    };
    auto startsWith = [&](size_t k, const char* s) {
        const size_t length = std::strlen(s);
        return k + length <= size && std::memcmp(text + k, s, length) == 0;
    };
    // Moves past the next `end`; false at the end of the text.
    auto skipPast = [&](const char* end) {
        const size_t length = std::strlen(end);
        for (; i + length <= size; ++i) {
            if (std::memcmp(text + i, end, length) == 0) {
                i += length;
                return true;
            }
        }
        return false;
    };
    enum class Node { kError, kLeaf, kEmptyElement, kOpened };
    // The node after a '<' (i just past it).
    auto node = [&]() -> Node {
        if (at(i) == '?') {  // declaration or processing instruction, "?>" looked for after the '?'
            ++i;
            return skipPast("?>") ? Node::kLeaf : Node::kError;
        }
        if (at(i) == '!') {
            if (startsWith(i, "!--")) {
                i += 3;
                return skipPast("-->") ? Node::kLeaf : Node::kError;
            }
            if (startsWith(i, "![CDATA[")) {
                i += 8;
                return skipPast("]]>") ? Node::kLeaf : Node::kError;
            }
            if (startsWith(i, "!DOCTYPE") && space(at(i + 8))) {
                i += 9;
                while (at(i) != '>') {
                    if (at(i) == '\0') return Node::kError;
                    if (at(i++) != '[') continue;
                    for (int brackets = 1; brackets > 0; ++i) {
                        if (at(i) == '\0') return Node::kError;
                        if (at(i) == '[') ++brackets;
                        if (at(i) == ']') --brackets;
                    }
                }
                ++i;
                return Node::kLeaf;
            }
            ++i;
            return skipPast(">") ? Node::kLeaf : Node::kError;
        }
        const size_t name = i;
        while (nameChar(at(i))) ++i;
        if (i == name) return Node::kError;
        skipSpace();
        while (attributeChar(at(i))) {
            while (attributeChar(at(i))) ++i;
            skipSpace();
            if (at(i) != '=') return Node::kError;
            ++i;
            skipSpace();
            const char quote = at(i);
            if (quote != '"' && quote != '\'') return Node::kError;
            ++i;
            while (at(i) != quote) {
                if (at(i) == '\0') return Node::kError;
                ++i;
            }
            ++i;
            skipSpace();
        }
        if (at(i) == '>') {
            ++i;
            return Node::kOpened;
        }
        if (at(i) == '/' && at(i + 1) == '>') {
            i += 2;
            return Node::kEmptyElement;
        }
        return Node::kError;
    };

    if (startsWith(0, "\xEF\xBB\xBF")) i = 3;
    int depth = 0;
    for (;;) {
        if (depth == 0) {
            skipSpace();
            if (i >= size) return true;
            if (at(i) != '<') return false;
        } else {
            while (at(i) != '<') {  // text
                if (at(i) == '\0') return false;
                ++i;
            }
            if (at(i + 1) == '/') {
                i += 2;
                while (nameChar(at(i))) ++i;
                skipSpace();
                if (at(i) != '>') return false;
                ++i;
                --depth;
                continue;
            }
        }
        ++i;
        const Node found = node();
        if (found == Node::kError) return false;
        if (found == Node::kEmptyElement && depth + 1 > maxDepth) return false;
        if (found == Node::kOpened && ++depth > maxDepth) return false;
    }
}

}  // namespace platform
