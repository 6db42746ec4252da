// iconv for the browser: Emscripten's C library converts between Unicode forms
// only, and the game reads and writes its records in GBK/GB2312 and reads Big5.
// This iconv converts between UTF-8 and those three, with the double-byte tables
// of the desktop's own converter (made at build time by tools/web/cjk_tables.c),
// and replaces the C library's: the game calls iconv as it does everywhere.
// Errors follow iconv: EILSEQ for an invalid or unconvertible sequence, EINVAL for
// one cut off at the end of the input, E2BIG when the output is full.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>
#include <unordered_map>

#include "cjk_tables.inc"

namespace {

enum class Charset { Utf8, Gbk, Gb2312, Big5 };

struct Converter {
    Charset from, to;
};

bool charsetOf(const char* name, Charset& out) {
    std::string n(name);
    const size_t flags = n.find("//");
    if (flags != std::string::npos) n.resize(flags);
    struct Alias {
        const char* name;
        Charset charset;
    };
    static const Alias aliases[] = {{"UTF-8", Charset::Utf8},   {"UTF8", Charset::Utf8},   {"GBK", Charset::Gbk},
                                    {"CP936", Charset::Gbk},    {"GB2312", Charset::Gb2312}, {"EUC-CN", Charset::Gb2312},
                                    {"BIG5", Charset::Big5},    {"BIG-5", Charset::Big5},    {"CP950", Charset::Big5}};
    for (const Alias& a : aliases)
        if (strcasecmp(n.c_str(), a.name) == 0) {
            out = a.charset;
            return true;
        }
    return false;
}

const unsigned short* tableOf(Charset c) { return c == Charset::Big5 ? kBig5ToUnicode : kGbkToUnicode; }

// The code point of a double-byte pair, 0 when it is none (or, for GB2312, outside it).
uint32_t decodePair(Charset c, unsigned char lead, unsigned char trail) {
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return 0;
    if (c == Charset::Gb2312 && (lead < 0xA1 || trail < 0xA1)) return 0;
    return tableOf(c)[(lead - 0x81) * 191 + (trail - 0x40)];
}

const std::unordered_map<uint32_t, uint16_t>& encoderOf(Charset c) {
    static std::unordered_map<uint32_t, uint16_t> gbk, gb2312, big5;
    auto& map = c == Charset::Big5 ? big5 : c == Charset::Gb2312 ? gb2312 : gbk;
    if (map.empty())
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
                if (const uint32_t cp = decodePair(c, (unsigned char)lead, (unsigned char)trail))
                    map.emplace(cp, uint16_t(lead << 8 | trail));
    return map;
}

// Reads one character: its code point and length, 0 length for a cut-off
// sequence, -1 for an invalid one.
int readChar(Charset c, const unsigned char* in, size_t left, uint32_t& cp) {
    if (in[0] < 0x80) {
        cp = in[0];
        return 1;
    }
    if (c != Charset::Utf8) {
        if (left < 2) return 0;
        cp = decodePair(c, in[0], in[1]);
        return cp ? 2 : -1;
    }
    const int extra = (in[0] >> 5) == 6 ? 1 : (in[0] >> 4) == 14 ? 2 : (in[0] >> 3) == 30 ? 3 : -1;
    if (extra < 0) return -1;
    if (left < size_t(extra) + 1) return 0;
    cp = in[0] & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((in[i] & 0xC0) != 0x80) return -1;
        cp = cp << 6 | (in[i] & 0x3F);
    }
    static const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    return extra + 1;
}

// Writes one character into out; its length, 0 when it does not fit, -1 when the
// charset has no such character.
int writeChar(Charset c, uint32_t cp, unsigned char* out, size_t room) {
    unsigned char bytes[4];
    int n = 0;
    if (cp < 0x80) {
        bytes[n++] = (unsigned char)cp;
    } else if (c != Charset::Utf8) {
        const auto& map = encoderOf(c);
        const auto it = map.find(cp);
        if (it == map.end()) return -1;
        bytes[n++] = (unsigned char)(it->second >> 8);
        bytes[n++] = (unsigned char)(it->second & 0xFF);
    } else if (cp < 0x800) {
        bytes[n++] = (unsigned char)(0xC0 | cp >> 6);
        bytes[n++] = (unsigned char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        bytes[n++] = (unsigned char)(0xE0 | cp >> 12);
        bytes[n++] = (unsigned char)(0x80 | (cp >> 6 & 0x3F));
        bytes[n++] = (unsigned char)(0x80 | (cp & 0x3F));
    } else {
        bytes[n++] = (unsigned char)(0xF0 | cp >> 18);
        bytes[n++] = (unsigned char)(0x80 | (cp >> 12 & 0x3F));
        bytes[n++] = (unsigned char)(0x80 | (cp >> 6 & 0x3F));
        bytes[n++] = (unsigned char)(0x80 | (cp & 0x3F));
    }
    if (size_t(n) > room) return 0;
    std::memcpy(out, bytes, size_t(n));
    return n;
}

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
    Converter c{};
    if (!charsetOf(from, c.from) || !charsetOf(to, c.to)) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    return reinterpret_cast<iconv_t>(new Converter(c));
}

size_t iconv(iconv_t handle, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    if (!in || !*in) return 0;  // no shift state to reset
    const Converter& c = *reinterpret_cast<Converter*>(handle);
    while (*inLeft > 0) {
        uint32_t cp = 0;
        const int read = readChar(c.from, reinterpret_cast<unsigned char*>(*in), *inLeft, cp);
        if (read <= 0) {
            errno = read == 0 ? EINVAL : EILSEQ;
            return size_t(-1);
        }
        const int written = writeChar(c.to, cp, reinterpret_cast<unsigned char*>(*out), *outLeft);
        if (written <= 0) {
            errno = written == 0 ? E2BIG : EILSEQ;
            return size_t(-1);
        }
        *in += read;
        *inLeft -= size_t(read);
        *out += written;
        *outLeft -= size_t(written);
    }
    return 0;
}

int iconv_close(iconv_t handle) {
    delete reinterpret_cast<Converter*>(handle);
    return 0;
}

}  // extern "C"
