// Tool: text, number and file helpers shared by the whole game. The program keeps
// its own texts in GBK (a superset of GB2312) and draws UTF-8, so the conversions
// live here, together with the number/text codecs of the settings files and the
// crash-safe whole-file write that every saver uses. GetTime and WriteLog sit beside it.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class Tool {
public:
    // GBK -> UTF-8 and back. Empty input, an unavailable converter or a text that
    // cannot be converted entirely give an empty result.
    static std::string StringToUTF8(const std::string& gbk);
    static std::string UTF8ToString(const std::string& utf8);
    static std::string GBToUTF8(const char* gbk);
    static std::string UTF8ToGB(const char* utf8);
    // The text unchanged when it already is UTF-8, else converted from GBK.
    static std::string StringToUTF81(const std::string& text);
    // Whether the bytes walk as UTF-8 lead/continuation sequences; a sequence cut
    // short by the end of the data still counts as UTF-8.
    static bool IsUTF8(const void* data, long length);
    // Texts taken from files (puzzle titles, record tags) are cut to a length a screen
    // can show, so a hostile file cannot make them huge. At most maxChars characters
    // of a UTF-8 text, ending in "…" when it was cut.
    static std::string ClipUTF8(const std::string& utf8, size_t maxChars);
    // At most maxBytes bytes of a GBK text, never splitting a two-byte character.
    static std::string ClipGBK(const std::string& gbk, size_t maxBytes);
    // The text without the spaces, tabs and line ends around it.
    static std::string Trimmed(const std::string& text);

    static std::string int2str(int value);
    // Read from the start of the text (leading spaces skipped); an empty text gives 0.
    static int str2int(const std::string& text);
    static float str2float(const std::string& text);
    // "%f" (six decimals), at most 19 characters.
    static std::string float2str(float value);
    // True exactly for "true" and "TRUE".
    static bool str2bool(const std::string& text);
    static const char* bool2str(bool value) { return value ? "true" : "false"; }

    // Writes the bytes to a temporary file beside path, flushes it to disk and renames it
    // over path, so a failed or interrupted save leaves the old file whole. False on any failure.
    static bool WriteFileAtomic(const std::string& path, const std::string& bytes);
    // Whole-file read of a regular file (a pipe or a device is never read) of at most
    // maxBytes; false otherwise.
    static bool ReadFile(const std::string& path, std::string& bytes, size_t maxBytes = SIZE_MAX);
    static bool FileExists(const std::string& path);
};

// Local time with a full year (e.g. 2026) and a month from 1 to 12.
void GetTime(tm& out);
// Local time as a game record dates its game: "2026.12.22 21:05:09".
std::string GetDateText();

// Diagnostic log line in printf style; silent unless ZERODUZ_LOG is set in the environment.
void WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
