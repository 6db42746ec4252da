// Fixture of the board tests: a director without a window on the simulated
// clock, a temporary writable directory for the data manager, the main-thread
// work queue, and a running scene holding one CChessPad with an owner that
// records every callback. The computer's moves come from a script (or from a
// searcher the test installs), so the games are exact.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Board/ChessPad.h"
#include "Platform/Platform.h"
#include "Util/WorkQueue.h"

namespace boardtest {

// Receives the board's callbacks.
class Owner : public platform::Node {
public:
    void OnMoveNTF(int) {
        ++notifications;
        calls += 'n';
    }
    void OnStatus(bool thinking) {
        statuses.push_back(thinking);
        calls += thinking ? 'T' : 'f';
    }
    void OnResult(bool redMovedLast, int result, std::string text) {
        results.push_back({redMovedLast, result, std::move(text)});
        calls += 'r';
    }
    struct Result {
        bool redMovedLast;
        int result;
        std::string text;
    };
    int notifications = 0;
    std::vector<bool> statuses;
    std::vector<Result> results;
    // Every callback in order: n move notification, T / f thinking or not, r result.
    std::string calls;
};

// Moves the computer will play, in order (coordinate text like "h9g7").
class MoveScript {
public:
    void Add(const std::string& move) {
        std::lock_guard<std::mutex> lock(mutex_);
        moves_.push_back(move);
    }
    int Next();
    int searches() {
        std::lock_guard<std::mutex> lock(mutex_);
        return searches_;
    }

private:
    std::mutex mutex_;
    std::deque<std::string> moves_;
    int searches_ = 0;
};

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/60 s, pumping the work queue as the game does.
    void Frames(int n);
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Lets a started search finish and its move reach the board (1 s later).
    void FinishSearch();
    // A real touch at the centre of display cell (x, y).
    void Tap(int x, int y);
    // Taps the source then the destination of a coordinate move (board not flipped).
    void TapMove(const std::string& move);
    std::string Fen() const;
    // True when some node under the board shows this text.
    bool ShowsText(const std::string& text) const;
    static int Move(const char* coord);

    std::string dataDir_;
    std::unique_ptr<CWorkQueue> queue_;
    platform::Ptr<platform::Scene> scene_;
    platform::Ptr<CChessPad> pad_;
    platform::Ptr<Owner> owner_;
    std::shared_ptr<MoveScript> script_;
};

}  // namespace boardtest
