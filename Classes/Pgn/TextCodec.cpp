// iconv-based conversions between the record code pages and UTF-8.
#include "Pgn/TextCodec.h"

#include <iconv.h>

#include <cerrno>

namespace pgn {

namespace {

// Owns one iconv descriptor for the length of a conversion.
class IconvHandle {
public:
    // iconv_open takes the target set first and the source second, the reverse of this
    // constructor's order, so the arguments are swapped here.
    IconvHandle(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
    ~IconvHandle() {
        // A failed iconv_open returns (iconv_t)-1 rather than null, and that value must not reach
        // iconv_close.
        if (ok()) iconv_close(cd_);
    }
    // A copy would close the same descriptor twice.
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

}  // namespace

bool ConvertText(const char* from, const char* to, const std::string& in, std::string* out) {
    IconvHandle handle(from, to);
    if (!handle.ok()) return false;
    out->clear();
    std::string input = in;
    char* src = input.empty() ? nullptr : &input[0];
    size_t srcLeft = input.size();
    char buffer[1024];
    // Each pass yields at most 1024 bytes. E2BIG only means the buffer is full: iconv has advanced
    // src and srcLeft, so the next pass resumes there. Other errors, such as an invalid sequence
    // or a character cut off at the end, stop the conversion with the bytes converted so far still
    // in out.
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t rc = iconv(handle.get(), &src, &srcLeft, &dst, &dstLeft);
        out->append(buffer, static_cast<size_t>(dst - buffer));
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    // A call without input makes iconv write out whatever it still holds, such as the closing
    // shift sequence of a stateful set.
    if (iconv(handle.get(), nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1)) return false;
    out->append(buffer, static_cast<size_t>(dst - buffer));
    return true;
}

std::string GbkToUtf8(const std::string& in) {
    std::string out;
    if (ConvertText("GBK", "UTF-8", in, &out)) return out;
    // Convert what can be converted: ASCII as is, each valid GBK pair on its own.
    out.clear();
    for (size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::string piece;
        // A failed pair costs one byte, not two, so the second byte gets its own chance: 0x81
        // followed by a space gives "?" and then the space.
        if (i + 1 < in.size() && ConvertText("GBK", "UTF-8", in.substr(i, 2), &piece)) {
            out += piece;
            i += 2;
        } else {
            out += '?';
            ++i;
        }
    }
    return out;
}

std::string Utf8ToGbk(const std::string& in) {
    std::string out;
    if (ConvertText("UTF-8", "GBK", in, &out)) return out;
    out.clear();
    for (size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        // The lead byte alone gives the length: 0xE4 means three bytes, so E4 B8 AD is converted
        // as one character. This is why the input has to be well-formed.
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::string piece;
        out += ConvertText("UTF-8", "GBK", in.substr(i, length), &piece) ? piece : "?";
        i += length;
    }
    return out;
}

bool LooksLikeUtf8(const std::string& in) {
    bool multiByte = false;
    for (size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        size_t extra;
        if (c < 0x80) {
            extra = 0;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        // i + extra is the index of the character's last byte; text ending in the middle of a
        // character is rejected before the loop reads past the end.
        if (i + extra >= in.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(in[i + k]) & 0xC0) != 0x80) return false;
        }
        multiByte = multiByte || extra > 0;
        i += extra + 1;
    }
    return multiByte;
}

}  // namespace pgn
