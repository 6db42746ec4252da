// The opening-tree walk of the book builder and the book file writer.
#include "BookBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <queue>
#include <sstream>
#include <thread>
#include <unordered_set>

#include "Chess/Position.h"
#include "Engines/FsfMoves.h"
#include "Pgn/FENUtils.h"
#include "Engines/EngineProcess.h"

namespace bookmaker {

namespace {

// Grows an opening tree from the start position and writes the moves found as a sorted binary
// book. BuildBook repeatedly takes the likeliest unexplored positions from a queue, lets several
// engine processes analyse them in parallel, then records the good moves and queues the positions
// they lead to on one thread. Positions travel as move lists and are replayed when needed. On
// failure it returns no records and sets summary.failed, whereas reaching maxRecords ends the walk
// normally. WriteBook expects the records already sorted, since it keeps their order.
constexpr int kEngineTimeoutMs = 120000;
constexpr int kMaxWeight = 100;
// Nodes taken from the queue at a time. Fixed, not tied to the number of
// engine processes, so the walk is the same however many run in parallel.
constexpr size_t kBatchSize = 24;

struct Node {
    std::vector<int> moves;  // from the start position
    // Product of the shares given to each move on the way here; the start position has 1.
    double probability;
    uint64_t tieBreak;
};

// std::priority_queue puts the greatest element on top, so the higher probability leaves first
// and, among equals, the smaller tieBreak.
struct ByLikelihood {
    bool operator()(const Node& a, const Node& b) const {
        if (a.probability != b.probability) return a.probability < b.probability;
        return a.tieBreak > b.tieBreak;
    }
};

struct Line {
    int move;
    int score;
};

// Scrambles the bits of a key to order equally likely nodes. Each step is reversible, so different
// inputs never give the same result.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t FullKey(const Chess::PositionStruct& pos) {
    // The cast comes before the shift because shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(pos.zobrist->lock0) << 32) | pos.zobrist->lock1;
}

void Replay(Chess::PositionStruct& pos, const std::vector<int>& moves) {
    pos.Startup();
    for (int mv : moves) pos.MakeMove(mv);
}

// One analysis: the best move of each principal variation and its score.
bool Analyse(engines::EngineProcess& engine, const Options& options, const std::vector<int>& moves,
             std::vector<Line>& lines) {
    // The start position may get more lines than later ones, but never fewer.
    const int multiPv = moves.empty() ? std::max(options.multiPv, options.rootMultiPv) : options.multiPv;
    std::string position = "position startpos";
    if (!moves.empty()) {
        position += " moves";
        for (int mv : moves) position += " " + engines::MoveToFsf(mv);
    }
    // A new game clears the engine's tables, so the answer does not depend on
    // which process analysed what before.
    engine.Send("ucinewgame");
    engine.Send("setoption name MultiPV value " + std::to_string(multiPv));
    engine.Send(position);
    // A positive depth takes precedence over the node limit.
    engine.Send(options.depth > 0 ? "go depth " + std::to_string(options.depth)
                                  : "go nodes " + std::to_string(options.nodes));
    std::vector<std::string> output;
    std::string last;
    if (!engine.WaitFor("bestmove", last, kEngineTimeoutMs, &output)) return false;
    // Slot 0 stays unused because line numbers start at 1; move 0 marks a slot without a result.
    std::vector<Line> byIndex(multiPv + 1, Line{0, 0});
    for (const std::string& text : output) {
        if (text.compare(0, 5, "info ") != 0) continue;
        std::istringstream words(text);
        std::string word;
        int index = 1;
        int move = 0;
        while (words >> word) {
            if (word == "multipv") words >> index;
            if (word == "pv") {
                std::string first;
                if (words >> first) move = engines::FsfToMove(first);
                break;
            }
        }
        int score;
        if (move == 0 || index < 1 || index > multiPv || !engines::ParseScore(text, score)) continue;
        // Later output overwrites earlier output for the same line number, so the last report of
        // each line wins.
        byIndex[index] = Line{move, score};
    }
    lines.clear();
    for (int i = 1; i <= multiPv; ++i) {
        if (byIndex[i].move != 0) lines.push_back(byIndex[i]);
    }
    return !lines.empty();
}

// The weight halves with every halfLife of lost score: with halfLife 20, a loss of 40 gives 100 *
// 0.25 = 25. The floor of 1 keeps even a very weak move possible and the sum of weights above
// zero.
int WeightFor(int loss, const Options& options) {
    const double w = kMaxWeight * std::pow(0.5, loss / static_cast<double>(options.halfLife));
    return std::max(1, static_cast<int>(std::lround(w)));
}

}  // namespace

std::vector<Record> BuildBook(const Options& options, Summary& summary) {
    std::vector<std::unique_ptr<engines::EngineProcess>> engines;
    const std::vector<std::string> setup = {"setoption name UCI_Variant value xiangqi",
                                            "setoption name Threads value 1", "setoption name Hash value 16"};
    for (int i = 0; i < options.jobs; ++i) {
        auto engine = std::make_unique<engines::EngineProcess>();
        if (!engine->Start({options.engine}) || !engines::Handshake(*engine, setup, kEngineTimeoutMs)) {
            summary.failed = true;
            summary.error = "cannot start " + options.engine;
            return {};
        }
        engines.push_back(std::move(engine));
    }

    std::vector<Record> records;
    std::unordered_set<uint64_t> seen;
    std::priority_queue<Node, std::vector<Node>, ByLikelihood> frontier;
    Chess::PositionStruct pos, mirror;
    pos.Startup();
    seen.insert(FullKey(pos));
    frontier.push(Node{{}, 1.0, 0});

    bool full = false;
    while (!frontier.empty() && !full) {
        std::vector<Node> batch;
        while (!frontier.empty() && batch.size() < kBatchSize) {
            batch.push_back(frontier.top());
            frontier.pop();
        }
        std::vector<std::vector<Line>> results(batch.size());
        // Holds char, not bool: vector<bool> packs its elements into shared bytes, and workers
        // writing neighbouring results would race.
        std::vector<char> ok(batch.size(), 0);
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (auto& engine : engines) {
            workers.emplace_back([&, e = engine.get()] {
                // The atomic counter hands each index to one worker, and each worker keeps to its
                // own engine, so neither results nor processes need a lock.
                for (size_t i = next++; i < batch.size(); i = next++) ok[i] = Analyse(*e, options, batch[i].moves, results[i]);
            });
        }
        for (std::thread& t : workers) t.join();

        // Results are taken in the order the nodes left the queue: the same on every run.
        for (size_t i = 0; i < batch.size() && !full; ++i) {
            const Node& node = batch[i];
            if (!ok[i]) {
                summary.failed = true;
                summary.error = "the engine gave no analysis";
                return {};
            }
            Replay(pos, node.moves);
            // The lines may come from different iterations: the best is the highest score.
            int best = results[i].front().score;
            for (const Line& line : results[i]) best = std::max(best, line.score);
            std::vector<Line> kept, expanded;
            const int ply = static_cast<int>(node.moves.size());
            for (const Line& line : results[i]) {
                const int loss = best - line.score;
                // With margin 20, expandMargin 60 and widePlies 2, a loss of 40 is followed but
                // not recorded, and a loss of 80 is followed only at plies 0 and 1.
                if (loss > options.margin && loss > options.expandMargin && ply >= options.widePlies) continue;
                // The move is tried on the board as well, then taken back, because the records
                // below need the key of the position before the move.
                if (!pos.LegalMove(line.move) || !pos.MakeMove(line.move)) continue;
                pos.UndoMakeMove();
                if (loss <= options.margin) kept.push_back(line);
                expanded.push_back(line);
            }
            if (kept.empty()) continue;
            // A position is recorded whole or not at all: with 998 records, a limit of 1000 and
            // three kept moves, the walk stops at 998.
            if (static_cast<int>(records.size() + kept.size()) > options.maxRecords) {
                full = true;
                break;
            }
            for (const Line& line : kept) {
                records.push_back(Record{pos.zobrist->lock1, static_cast<uint16_t>(line.move),
                                         static_cast<uint16_t>(WeightFor(best - line.score, options))});
            }
            ++summary.positions;
            summary.maxPly = std::max(summary.maxPly, ply + 1);
            if (options.verbose) {
                std::fprintf(stderr, "ply %d p=%.6f kept %zu expanded %zu records %zu\n", ply, node.probability,
                             kept.size(), expanded.size(), records.size());
            }
            // Positions at maxPly are not queued, so a maxPly of 1 records moves for the start
            // position only.
            if (ply + 1 >= options.maxPly) continue;
            // Each reply is followed as likely as its weight makes it, weak ones rarely.
            int weightSum = 0;
            for (const Line& line : expanded) weightSum += WeightFor(best - line.score, options);
            for (const Line& line : expanded) {
                pos.MakeMove(line.move);
                pos.Mirror(mirror);
                const uint64_t key = FullKey(pos), mirrorKey = FullKey(mirror);
                pos.UndoMakeMove();
                // Skips positions already reached by another move order or as a mirror image.
                // Testing both keys here means that only one has to be stored.
                if (seen.count(key) != 0 || seen.count(mirrorKey) != 0) continue;
                seen.insert(key);
                std::vector<int> childMoves = node.moves;
                childMoves.push_back(line.move);
                // A parent at 0.5 whose replies weigh 100, 50 and 50 passes 0.5 * 100 / 200 = 0.25
                // to the first.
                const double p = node.probability * WeightFor(best - line.score, options) / weightSum;
                frontier.push(Node{std::move(childMoves), p, Mix(key ^ options.seed)});
            }
        }
    }
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return a.lock != b.lock ? a.lock < b.lock : a.move < b.move;
    });
    return records;
}

bool WriteBook(const std::string& path, const std::vector<Record>& records) {
    std::vector<unsigned char> bytes;
    bytes.reserve(records.size() * 8);
    for (const Record& r : records) {
        // Each record takes eight bytes, low byte first whatever the host's byte order: four for
        // the lock, two for the move, two for the weight. A weight of 100 is stored as 64 00 in
        // hex.
        const unsigned char b[8] = {static_cast<unsigned char>(r.lock), static_cast<unsigned char>(r.lock >> 8),
                                    static_cast<unsigned char>(r.lock >> 16), static_cast<unsigned char>(r.lock >> 24),
                                    static_cast<unsigned char>(r.move), static_cast<unsigned char>(r.move >> 8),
                                    static_cast<unsigned char>(r.weight), static_cast<unsigned char>(r.weight >> 8)};
        bytes.insert(bytes.end(), b, b + 8);
    }
    // Written aside and renamed, so a failed run never leaves half a book.
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered data may reach the disk only on closing, so fclose can fail after a complete
    // fwrite. It is called even after a short write, to release the file.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace bookmaker
