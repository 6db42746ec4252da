// The reading loop, the worker that runs the commands, and the dialect choice.
#include "Frontend.h"

#include <condition_variable>
#include <deque>
#include <istream>
#include <mutex>
#include <thread>

#include "Ucci.h"
#include "Uci.h"
#include "Xboard.h"

namespace engine {

// Feeds command lines to one dialect over two threads: Run reads on the calling thread and passes
// lines through a bounded queue to a worker, which executes them in the order read. The first
// command picks the dialect, which then stays for the session. One mutex guards the queue, its
// byte count and the end flag, while pendingWork_ is atomic because the reader also tests it
// without the lock. Execute takes a line through the same dialect calls on one thread, without the
// queue.
Frontend::Frontend(std::ostream& out) : out_(out) {}

Frontend::~Frontend() = default;

void Frontend::ChooseDialect(const std::string& firstLine) {
    const std::string command = CommandOf(firstLine);
    if (command == "xboard") {
        dialect_ = std::make_unique<XboardDialect>(core_, out_);
    } else if (command == "ucci") {
        dialect_ = std::make_unique<UcciDialect>(core_, out_);
    } else {
        dialect_ = std::make_unique<UciDialect>(core_, out_);
    }
}

bool Frontend::Execute(const std::string& text) {
    InputLine line;
    line.seq = ++seq_;
    line.text = text.size() > kMaxLineBytes ? text.substr(0, kMaxLineBytes) : text;
    line.length = text.size();
    if (!dialect_) ChooseDialect(line.text);
    if (dialect_->OnRead(line, false) && !dialect_->Execute(line)) return false;
    return !core_.Quitting();
}

void Frontend::Run(std::istream& in) {
    std::mutex mutex;
    std::condition_variable queued;
    std::deque<InputLine> queue;
    std::size_t queuedBytes = 0;
    bool inputEnded = false;

    std::thread worker([&] {
        for (;;) {
            InputLine line;
            {
                std::unique_lock<std::mutex> lock(mutex);
                queued.wait(lock, [&] { return !queue.empty() || inputEnded; });
                if (queue.empty()) return;
                line = std::move(queue.front());
                queue.pop_front();
                queuedBytes -= line.text.size();
            }
            // Asked once when the line is queued and again here, so a dialect must give the same
            // answer both times or pendingWork_ drifts.
            const bool work = dialect_->StartsWork(line);
            // After a quit, queued work is dropped without an answer, but the loop goes on to the
            // quick commands and the quit line itself.
            const bool goOn = core_.Quitting() && work ? true : dialect_->Execute(line);
            if (work) --pendingWork_;
            if (!goOn) return;
        }
    });

    InputLine line;
    while (ReadLine(in, line)) {
        // Blank lines before the first command choose nothing.
        if (!dialect_ && line.text.find_first_not_of(" \t") == std::string::npos) continue;
        line.seq = ++seq_;
        // Set before the first line is queued; the worker uses dialect_ only after taking a line.
        if (!dialect_) ChooseDialect(line.text);
        if (dialect_->OnRead(line, pendingWork_.load() > 0)) {
            // A line too long to run is only ever refused: its start is all that is quoted.
            if (line.TooLong()) line.text.resize(kMaxQuoteChars * 4);
            std::lock_guard<std::mutex> lock(mutex);
            if (queue.size() >= kMaxQueuedLines || queuedBytes + line.text.size() > kMaxQueuedBytes) {
                out_.Line("info string too many commands waiting (" + std::to_string(queue.size()) +
                          " lines, " + std::to_string(queuedBytes) + " bytes): dropped " + Quote(line.text));
            } else {
                // Counted before the worker can take the line, since it counts down after running
                // it.
                if (dialect_->StartsWork(line)) ++pendingWork_;
                queuedBytes += line.text.size();
                queue.push_back(std::move(line));
            }
            line = InputLine();
        }
        queued.notify_one();
        if (core_.Quitting()) break;
    }
    if (dialect_ && !core_.Quitting()) dialect_->OnInputEnded();
    {
        // Changed under the lock, so the worker cannot test the old value and then sleep through
        // the notify.
        std::lock_guard<std::mutex> lock(mutex);
        inputEnded = true;
    }
    queued.notify_one();
    worker.join();
}

}  // namespace engine
