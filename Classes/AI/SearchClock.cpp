// The limits of a search: thread processor time, real time, nodes; see SearchClock.h.
#include "AI/SearchClock.h"

#include <time.h>

#include <algorithm>

namespace ai_Chess {

namespace {

// How much longer an iteration is thought to take than the one before it,
// when the last two iterations are too short to tell.
constexpr double kDefaultGrowth = 3.0;
// Bounds on the growth measured from the last two iterations.
constexpr double kMinGrowth = 1.5;
constexpr double kMaxGrowth = 8.0;
// Below this an iteration's time is mostly noise.
constexpr int64_t kMeasurableUs = 2000;
// The share of the think time below which the next iteration is always begun.
// An iteration takes several times the one before it, so a rule that begins only
// iterations sure to answer in time leaves from a third to half of the time unused
// on many moves; below this share the time is the move's, and an iteration
// that the limit cuts still answers once its first move has been searched.
constexpr double kAlwaysBeginShare = 0.8;

int64_t ToMicroseconds(const timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1000000 + time.tv_nsec / 1000;
}

int64_t Microseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return ToMicroseconds(now);
}

// The search thread's processor time, or real time where the system keeps no
// processor time of threads (the browser's): never a clock that stands still.
int64_t ThreadMicroseconds() {
    timespec now{};
    return clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0 ? ToMicroseconds(now)
                                                             : Microseconds(CLOCK_MONOTONIC);
}

}  // namespace

void SearchBudget::Start(const SearchLimits& limits, const std::atomic<bool>& stop) {
    stop_ = &stop;
    passed_ = false;
    nodes_ = 0;
    nodeLimit_ = limits.nodes;
    nextCheck_ = nodeLimit_ > 0 ? std::min(nodeLimit_, kClockCheckNodes) : kClockCheckNodes;
    limitUs_ = limits.timeMs > 0 ? static_cast<int64_t>(limits.timeMs) * 1000 : 0;
    wallLimitUs_ = limits.wallMs > 0 ? static_cast<int64_t>(limits.wallMs) * 1000 : 2 * limitUs_;
    cpuStartUs_ = ThreadMicroseconds();
    wallStartUs_ = Microseconds(CLOCK_MONOTONIC);
    iterationStartUs_ = firstMoveUs_ = lastIterationUs_ = prevIterationUs_ = 0;
    firstMoveSeen_ = false;
}

int64_t SearchBudget::ElapsedUs() const {
    return ThreadMicroseconds() - cpuStartUs_;
}

bool SearchBudget::PastClock() const {
    if (limitUs_ == 0) return false;
    return ElapsedUs() >= limitUs_ || Microseconds(CLOCK_MONOTONIC) - wallStartUs_ >= wallLimitUs_;
}

void SearchBudget::Check() {
    nextCheck_ = nodes_ + kClockCheckNodes;
    if (nodeLimit_ > 0) {
        if (nodes_ >= nodeLimit_) passed_ = true;
        nextCheck_ = std::min(nextCheck_, nodeLimit_);
    }
    if (PastClock()) passed_ = true;
}

void SearchBudget::IterationBegun() {
    iterationStartUs_ = ElapsedUs();
    firstMoveSeen_ = false;
}

void SearchBudget::FirstRootMoveDone() {
    if (firstMoveSeen_) return;
    firstMoveSeen_ = true;
    firstMoveUs_ = ElapsedUs() - iterationStartUs_;
}

void SearchBudget::IterationDone() {
    prevIterationUs_ = lastIterationUs_;
    lastIterationUs_ = ElapsedUs() - iterationStartUs_;
}

bool SearchBudget::NextIterationFits() const {
    if (Stopped() || PastClock()) return false;
    if (limitUs_ == 0) return true;
    const double elapsedUs = static_cast<double>(ElapsedUs());
    if (elapsedUs < kAlwaysBeginShare * static_cast<double>(limitUs_)) return true;
    double growth = kDefaultGrowth;
    if (prevIterationUs_ >= kMeasurableUs)
        growth = std::clamp(static_cast<double>(lastIterationUs_) / prevIterationUs_, kMinGrowth, kMaxGrowth);
    const double expectedFirstMove = static_cast<double>(firstMoveUs_) * growth;
    return elapsedUs + expectedFirstMove <= static_cast<double>(limitUs_);
}

}  // namespace ai_Chess
