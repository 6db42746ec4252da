// Line reading with a cap, brief quoting and the shared answer stream.
#include "EngineIo.h"

#include <istream>
#include <ostream>
#include <streambuf>

namespace engine {

// The whole text must be the number: "12x" is refused because stol uses only two characters.
// `value` may be overwritten even when the result is false, as with a number out of range.
bool ParseNumber(const std::string& text, long low, long high, long& value) {
    if (text.empty() || text.size() > 19) return false;
    std::size_t used = 0;
    try {
        value = std::stol(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && value >= low && value <= high;
}

long ClampedMs(long amount, long unitMs) {
    if (amount <= 0 || unitMs <= 0) return 0;
    // Compares by division, since multiplying first could overflow.
    return amount >= kMaxClockMs / unitMs ? kMaxClockMs : amount * unitMs;
}

// `length` counts every byte of the line while `text` stops growing at the cap, so a caller can
// tell that a line was cut.
bool ReadLine(std::istream& in, InputLine& line) {
    line.text.clear();
    line.length = 0;
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) return false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        if (c == '\n') {
            // On a cut line the last kept byte is not the line's end, so a carriage return there
            // stays.
            if (!line.text.empty() && line.text.back() == '\r' && line.length == line.text.size()) {
                line.text.pop_back();
                --line.length;
            }
            return true;
        }
        if (line.length++ < kMaxLineBytes) line.text += static_cast<char>(c);
    }
    // A last line without a line break still counts; the next call then returns false.
    return line.length > 0;
}

std::string Quote(const std::string& text) {
    std::string quoted;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A UTF-8 continuation byte belongs to the character before it.
        const bool continuation = (c & 0xC0) == 0x80;
        // Counts characters, not bytes, so a UTF-8 character is never split. With a limit of 3,
        // "abcd" would become "abc...".
        if (!continuation && chars++ == kMaxQuoteChars) {
            quoted += "...";
            break;
        }
        // Control bytes become question marks, so quoted input cannot break an answer line.
        quoted += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    return quoted;
}

void Output::Line(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!muted_) out_ << line << std::endl;
}

// Adds no line break of its own; one lock over the whole block keeps other threads' lines out of
// it.
void Output::Block(const std::string& lines) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!muted_) out_ << lines << std::flush;
}

void Output::Mute() {
    std::lock_guard<std::mutex> lock(mutex_);
    muted_ = true;
}

}  // namespace engine
