// Sessions with the engine program through pipes, for the tests: a list of
// lines to send and answers to wait for, run against build/zeroduz-engine.
// The read time-outs only keep a broken engine from hanging a test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engines/EngineProcess.h"

namespace enginetest {

// Far longer than any session takes when the engine answers as it should.
constexpr int kFailSafeMs = 60000;

struct Step {
    enum Kind { kSend, kWaitFor, kClose, kEnded } kind;
    std::string text;
};

inline Step Send(const std::string& line) {
    return {Step::kSend, line};
}
// Reads until a line starting with the text.
inline Step WaitFor(const std::string& prefix) {
    return {Step::kWaitFor, prefix};
}
// Closes the engine's input, as a GUI that goes away.
inline Step Close() {
    return {Step::kClose, ""};
}
// The engine closes its output and exits without being sent anything more.
inline Step Ended() {
    return {Step::kEnded, ""};
}

// Runs the steps; returns every line the engine printed.
inline std::vector<std::string> Play(const std::vector<Step>& steps) {
    engines::EngineProcess engine;
    EXPECT_TRUE(engine.Start({ZERODUZ_ENGINE}));
    std::vector<std::string> lines;
    for (const Step& step : steps) {
        std::string last;
        if (step.kind == Step::kSend) {
            EXPECT_TRUE(engine.Send(step.text)) << step.text;
        } else if (step.kind == Step::kClose) {
            engine.CloseInput();
        } else if (step.kind == Step::kWaitFor) {
            EXPECT_TRUE(engine.WaitFor(step.text, last, kFailSafeMs, &lines)) << "no " << step.text;
        } else {
            std::string line;
            while (engine.ReadLine(line, kFailSafeMs)) lines.push_back(line);
            EXPECT_TRUE(engine.WaitExit(kFailSafeMs)) << "still running";
        }
        if (::testing::Test::HasFailure()) break;
    }
    return lines;
}

// Lines beginning with the prefix, in order.
inline std::vector<std::string> LinesOf(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

inline bool HasLine(const std::vector<std::string>& lines, const std::string& prefix) {
    return !LinesOf(lines, prefix).empty();
}

}  // namespace enginetest
