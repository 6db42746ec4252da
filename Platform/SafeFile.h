// The game's own files, read and written so that nothing found in their place can
// crash, hang or half-write them. Reading: only regular files are read (a pipe or a
// device would block or never end), up to a size the caller knows is plenty, and an XML
// text is handed to rapidxml only when its elements nest no deeper than a limit
// (rapidxml recurses once per level, so a deep enough file would overflow the stack).
// Writing: whole files through a fresh temporary file renamed over the old one, and the
// temporary files an interrupted write leaves behind removed at the next start.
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
#include <initializer_list>
#include <string>

namespace platform {

// No XML file of the game nests more than a few levels: this is far above any of them
// and far below what the stack holds.
constexpr int kMaxXmlNesting = 64;

enum class ReadResult { kRead, kMissing, kNotAFile, kTooLarge, kFailed };

// Reads the whole file into `out` (cleared first). A path that is not a regular file
// once opened is never read; a file larger than maxBytes is not read at all.
inline ReadResult readRegularFile(const std::string& path, std::string& out, size_t maxBytes = SIZE_MAX) {
    out.clear();
    // Non-blocking, so that opening a pipe returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::kMissing : ReadResult::kFailed;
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

// The temporary file of a write to `path` is `path` + "." + six letters or digits.
constexpr const char* kTemporarySuffix = ".XXXXXX";

// Writes the bytes to a new temporary file beside path (created exclusively: nothing
// already there, a link included, is followed), flushes it to the disk and renames it
// over path, so a failed or interrupted write leaves the old file whole. The old file's
// permissions are kept. False on any failure, the temporary file then removed.
inline bool writeFileAtomic(const std::string& path, const std::string& bytes) {
    if (path.empty() || path.back() == '/') return false;
    std::string temp = path + kTemporarySuffix;
    const int fd = ::mkostemp(&temp[0], O_CLOEXEC);
    if (fd < 0) return false;
    struct stat existing;
    ::fchmod(fd, ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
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
    return ok;
}

// The name of the file a write was making when `name` is the temporary file of that
// write (base + "." + six letters or digits); empty for any other name.
inline std::string baseOfTemporaryFile(const std::string& name) {
    const size_t suffix = std::strlen(kTemporarySuffix);
    if (name.size() <= suffix || name[name.size() - suffix] != '.') return {};
    for (size_t i = name.size() - suffix + 1; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return {};
    }
    return name.substr(0, name.size() - suffix);
}

// Whether `name` is a temporary file of a write to one of `bases` (file names).
inline bool isTemporaryFileOf(const std::string& name, std::initializer_list<const char*> bases) {
    const std::string base = baseOfTemporaryFile(name);
    if (base.empty()) return false;
    for (const char* b : bases) {
        if (base == b) return true;
    }
    return false;
}

// Removes from `dir` the temporary files that writes to `bases` left behind when the
// game was stopped in the middle of one. Returns how many were removed.
inline int removeTemporaryFiles(const std::string& dir, std::initializer_list<const char*> bases) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return 0;
    int removed = 0;
    const std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    while (const dirent* entry = ::readdir(folder)) {
        if (isTemporaryFileOf(entry->d_name, bases) && ::unlink((prefix + entry->d_name).c_str()) == 0)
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
