// Tool: iconv conversions, UTF-8 detection, number codecs, atomic file writes.
#include "Util/Tool.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "Platform/SafeFile.h"

namespace {

// GBK decodes every GB2312 text the same way and also the extra characters some
// record files carry, so it is the encoding name used both ways.
constexpr const char* kLocalEncoding = "GBK";
constexpr const char* kUtf8Encoding = "UTF-8";

// Any failure drops the whole text: an unknown encoding pair, a byte sequence that is invalid in
// the source encoding or a character cut off at the end all return an empty string, never a
// partial conversion.
std::string Convert(const char* to, const char* from, const char* data, size_t length) {
    if (!data || length == 0) return std::string();
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string();
    // Four output bytes for each input byte, plus four, leave room for growth and a terminator.
    // Five two-byte GBK characters are 10 bytes in and at most 15 in UTF-8, against a buffer of
    // 44.
    std::vector<char> out(length * 4 + 4);
    char* in = const_cast<char*>(data);
    size_t inLeft = length;
    char* outPtr = out.data();
    size_t outLeft = out.size();
    size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    // A call without input makes iconv write out anything it still holds back. A result other than
    // -1 is a success, even when it is not zero.
    if (result != static_cast<size_t>(-1)) result = iconv(converter, nullptr, nullptr, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1)) return std::string();
    // The buffer is zeroed and the texts are C strings: the result ends at the first zero byte.
    return std::string(out.data());
}

}  // namespace

std::string Tool::StringToUTF8(const std::string& gbk) {
    return Convert(kUtf8Encoding, kLocalEncoding, gbk.data(), gbk.size());
}

std::string Tool::UTF8ToString(const std::string& utf8) {
    return Convert(kLocalEncoding, kUtf8Encoding, utf8.data(), utf8.size());
}

std::string Tool::GBToUTF8(const char* gbk) {
    return gbk ? Convert(kUtf8Encoding, kLocalEncoding, gbk, std::strlen(gbk)) : std::string();
}

std::string Tool::UTF8ToGB(const char* utf8) {
    return utf8 ? Convert(kLocalEncoding, kUtf8Encoding, utf8, std::strlen(utf8)) : std::string();
}

// Detection comes first because running text that is already UTF-8 through the GBK conversion
// would garble it or empty it. Plain ASCII passes the test and is returned as it is.
std::string Tool::StringToUTF81(const std::string& text) {
    return IsUTF8(text.data(), static_cast<long>(text.size())) ? text : StringToUTF8(text);
}

// The lead byte's range sets how many continuation bytes must follow. The GBK bytes D6 D0 fail: D6
// asks for one follower, and D0 does not have the top bits 10.
bool Tool::IsUTF8(const void* data, long length) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (!bytes) return length <= 0;
    long i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        int followers;
        if (lead < 0x80)
            followers = 0;
        else if (lead < 0xC0)
            return false;
        else if (lead < 0xE0)
            followers = 1;
        else if (lead < 0xF0)
            followers = 2;
        else
            return false;
        ++i;
        // The bound on i ends the walk quietly when the data stops inside a sequence.
        for (int k = 0; k < followers && i < length; ++k, ++i) {
            if ((bytes[i] & 0xC0) != 0x80) return false;
        }
    }
    return true;
}

// Counts characters rather than bytes. With maxChars 3, "abcde" stops at i = 3 and gives "abc…",
// so the ellipsis comes on top of the counted characters.
std::string Tool::ClipUTF8(const std::string& utf8, size_t maxChars) {
    size_t chars = 0, i = 0;
    while (i < utf8.size() && chars < maxChars) {
        ++i;  // a character is its lead byte and the continuation bytes after it
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
        ++chars;
    }
    return i < utf8.size() ? utf8.substr(0, i) + "…" : utf8;
}

std::string Tool::Trimmed(const std::string& text) {
    const char* const kSpaces = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpaces);
    // Text of nothing but blanks has no first character to keep. Returning here also keeps npos
    // out of the length arithmetic below.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// Bytes from 0x81 up start a two-byte character. Three such characters with maxBytes 5 stop at i =
// 4, because 4 + 2 would pass the limit.
std::string Tool::ClipGBK(const std::string& gbk, size_t maxBytes) {
    size_t i = 0;
    while (i < gbk.size()) {
        const size_t width = static_cast<unsigned char>(gbk[i]) >= 0x81 ? 2 : 1;
        if (i + width > maxBytes) break;
        i += width;
    }
    // A lone lead byte at the end is still counted as two, which puts i one past the size, so it
    // is held to the real length.
    return gbk.substr(0, std::min(i, gbk.size()));
}

std::string Tool::int2str(int value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

// Reading stops at the first character that does not fit a number: "12abc" gives 12, and text
// without a leading number gives 0.
int Tool::str2int(const std::string& text) {
    if (text.empty()) return 0;
    std::istringstream stream(text);
    int value = 0;
    stream >> value;
    return value;
}

float Tool::str2float(const std::string& text) {
    if (text.empty()) return 0.0f;
    std::istringstream stream(text);
    float value = 0.0f;
    stream >> value;
    return value;
}

std::string Tool::float2str(float value) {
    char buffer[20];
    // snprintf cuts the text to the buffer and always terminates it, so a very large value loses
    // its last characters instead of overrunning.
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

bool Tool::str2bool(const std::string& text) {
    return text == "true" || text == "TRUE";
}

bool Tool::WriteFileAtomic(const std::string& path, const std::string& bytes) {
    return platform::writeFileAtomic(path, bytes);
}

// The detailed read result is reduced to yes or no, so callers cannot tell a missing file from one
// that is too large.
bool Tool::ReadFile(const std::string& path, std::string& bytes, size_t maxBytes) {
    return platform::readRegularFile(path, bytes, maxBytes) == platform::ReadResult::kRead;
}

bool Tool::FileExists(const std::string& path) {
    struct stat info;
    // stat follows symbolic links, so a link to a regular file counts, while a directory does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void GetTime(tm& out) {
    time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // tm normally counts years from 1900 and months from 0. After this shift the value suits
    // display, but must not go to mktime or strftime, which expect the standard form.
    local.tm_year += 1900;
    local.tm_mon += 1;
    out = local;
}

std::string GetDateText() {
    tm now{};
    GetTime(now);
    char text[40];
    std::snprintf(text, sizeof text, "%d.%02d.%02d %02d:%02d:%02d", now.tm_year, now.tm_mon, now.tm_mday,
                  now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

void WriteLog(const char* format, ...) {
    // The environment is read once, on the first call, so setting the variable later in the run
    // changes nothing.
    static const bool enabled = std::getenv("ZERODUZ_LOG") != nullptr;
    if (!enabled || !format) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}
