// Reading files that a player, another program or a damaged disk may have put where
// the game looks: only regular files are read (a pipe or a device would block or never
// end), up to a size the caller knows is plenty, and an XML text is handed to rapidxml
// only when its elements nest no deeper than a limit (rapidxml recurses once per level,
// so a deep enough file would overflow the stack). Header-only: both the platform's
// files and the game's data manager read through it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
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
    auto startsWith = [&](size_t k, const char* s) { return std::strncmp(text + k, s, std::strlen(s)) == 0; };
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
