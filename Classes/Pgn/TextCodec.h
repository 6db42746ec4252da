// Byte-level text conversion for game records: GB2312/GBK and Big5 move texts
// and tag values on one side, UTF-8 for people and other programs on the other.
// A thin wrapper over the C library's iconv.
#pragma once

#include <string>

namespace pgn {

// Converts `in` from one character set to another (iconv names such as "GBK",
// "BIG5", "UTF-8"). Returns false, leaving `out` unspecified, when the text
// holds bytes the source set does not define or characters the target lacks.
bool ConvertText(const char* from, const char* to, const std::string& in, std::string* out);

// GBK (the program's code page) to UTF-8; bytes that do not convert are
// replaced by "?" so that a damaged record can still be shown.
std::string GbkToUtf8(const std::string& in);

// UTF-8 to GBK; characters GBK lacks become "?". The input must be
// well-formed UTF-8 (see LooksLikeUtf8).
std::string Utf8ToGbk(const std::string& in);

// True when the bytes are well-formed UTF-8 and contain at least one
// multi-byte character (plain ASCII is not evidence either way).
bool LooksLikeUtf8(const std::string& in);

}  // namespace pgn
