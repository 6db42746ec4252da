// Input and output of the engine front end, shared by its dialects: command
// lines read with a cap on what is kept of each, bad input quoted briefly, and
// an answer stream that two threads (the reader answering at once, the worker
// answering after a search) can write to without mixing their lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>

namespace engine {

// Longest command line kept (a "position" with a million moves fits); the rest
// of a longer line is read and dropped, and the line is refused.
constexpr std::size_t kMaxLineBytes = 8u << 20;
// Most characters of a bad line quoted back in an answer.
constexpr std::size_t kMaxQuoteChars = 200;
// Commands waiting behind the one that runs: a GUI never sends more, and a flood of
// long lines sent during a search must not take the memory. A line over either bound
// is refused (an "info string" says so); one line of any kept length always fits.
constexpr std::size_t kMaxQueuedLines = 10000;
constexpr std::size_t kMaxQueuedBytes = 2 * kMaxLineBytes;
// Longest clock or thinking time taken from a GUI (100 days): every time is clamped to
// it before any arithmetic, so no product or sum of times can overflow.
constexpr long kMaxClockMs = 100L * 24 * 60 * 60 * 1000;

// `amount` of a unit of `unitMs` milliseconds (a count of at least 0), clamped to kMaxClockMs.
long ClampedMs(long amount, long unitMs);

struct InputLine {
    uint64_t seq = 0;        // 1 for the first line read, then counting up
    std::string text;        // without its line end; at most kMaxLineBytes
    std::size_t length = 0;  // bytes the line had in the input

    bool TooLong() const { return length > text.size(); }
};

// A whole decimal number within [low, high]; false for anything else.
bool ParseNumber(const std::string& text, long low, long high, long& value);

// Reads the next line (a trailing CR is dropped); false at the end of the input.
bool ReadLine(std::istream& in, InputLine& line);

// The text as it may be quoted back: at most kMaxQuoteChars characters, "..."
// when cut, control characters shown as '?'.
std::string Quote(const std::string& text);

// Whole lines to one stream, each flushed at once; silent after Mute().
class Output {
public:
    explicit Output(std::ostream& out) : out_(out) {}
    void Line(const std::string& line);
    // Several lines written together (a perft table, the option list).
    void Block(const std::string& lines);
    void Mute();

private:
    std::mutex mutex_;
    std::ostream& out_;
    bool muted_ = false;
};

}  // namespace engine
