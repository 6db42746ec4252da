// zeroduz-make-puzzles: builds Resources/db/chess.db, the three challenge collections.
// Random legal positions are analysed by parallel Fairy-Stockfish processes; a puzzle
// is kept when Red mates by force with one winning first move, the mate is confirmed
// by "go mate N" and the solution replays to mate in our rules core (and, when given
// --engine, our engine finds the mate too). The same seed gives the same database.
//
//   zeroduz-make-puzzles [--seed N] [--jobs N] [--out FILE] [--solutions FILE] [--fairy PATH] [--engine PATH]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Analyse.h"
#include "Chess/ChessArithmetic.h"
#include "Puzzle.h"

using namespace puzzles;

namespace {

struct Options {
    uint64_t seed = 20261222;
    int jobs = 6;
    std::string out = ZERODUZ_RESOURCES_DIR "/db/chess.db";
    std::string fairy = "/usr/games/fairy-stockfish";
    std::string engine;
    std::string solutions;
    int batch = 960;
    int maxCandidates = 200000;
};

struct Collection {
    const char* name;
    int minLength, maxLength;
    size_t target;
};
// Targets are a little above the minimum counts (150, 150, 100).
const Collection kCollections[3] = {
    {"杀法大全", 1, 3, 160},
    {"适情雅趣", 4, 9, 160},
    {"象棋路边摊", 2, 9, 110},
};

struct Puzzle {
    Board board;
    Analysis analysis;
    bool ourEngine = false;
};

bool LooksWrong(const Analysis& a) {
    return a.firstIsSacrifice || (!a.firstIsCheck && !a.firstIsCapture);
}

// Which collection a verified puzzle goes to, or -1 when it fits none that still needs puzzles.
int Choose(const Analysis& a, const std::vector<Puzzle> chosen[3]) {
    if (LooksWrong(a) && a.length >= kCollections[2].minLength && chosen[2].size() < kCollections[2].target)
        return 2;
    for (int c = 0; c < 2; ++c) {
        if (a.length >= kCollections[c].minLength && a.length <= kCollections[c].maxLength &&
            chosen[c].size() < kCollections[c].target) {
            return c;
        }
    }
    return -1;
}

// Mates in one and two are common: capping them leaves room for the mates in three.
bool HasRoom(int collection, int length, const std::vector<Puzzle>& list) {
    const size_t caps[3] = {0, 45, 65};
    if (collection != 0 || length > 2) return true;
    return std::count_if(list.begin(), list.end(), [length](const Puzzle& p) {
               return p.analysis.length == length;
           }) < static_cast<long>(caps[length]);
}

std::string Grade(int collection, int length) {
    const int easyUpTo[3] = {1, 5, 3};
    const int middleUpTo[3] = {2, 7, 5};
    if (length <= easyUpTo[collection]) return "初级";
    if (length <= middleUpTo[collection]) return "中级";
    return "高级";
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// One line per puzzle: table, level number, title, FEN and the solution's moves.
bool WriteDatabase(const std::string& path, std::vector<Puzzle> chosen[3], FILE* solutions) {
    const std::string temp = path + ".tmp";
    std::remove(temp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) return false;
    bool ok = Exec(db, "begin");
    std::set<std::string> titles;
    for (int c = 0; c < 3 && ok; ++c) {
        const std::string table = "tablefen" + std::to_string(c + 1);
        ok = Exec(db,
                  ("create table " + table +
                   " (_id integer primary key, fen text not null, title text not null, level text not null,"
                   " flag integer not null default 0)")
                      .c_str());
        sqlite3_stmt* insert = nullptr;
        ok = ok && sqlite3_prepare_v2(db, ("insert into " + table + " values(?,?,?,?,0)").c_str(), -1,
                                      &insert, nullptr) == SQLITE_OK;
        int id = 0;
        for (const Puzzle& p : chosen[c]) {
            if (!ok) break;
            const std::string base = PatternTitle(p.board, p.analysis);
            std::string title = base;
            for (int n = 2; titles.count(title); ++n) title = base + "之" + ChineseNumber(n);
            titles.insert(title);
            const std::string fen = BoardToFen(p.board);
            const std::string level = Grade(c, p.analysis.length);
            sqlite3_bind_int(insert, 1, ++id);
            sqlite3_bind_text(insert, 2, fen.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, title.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, level.c_str(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
            if (solutions) {
                std::fprintf(solutions, "%s\t%d\t%s\t%s\t", table.c_str(), id, title.c_str(), fen.c_str());
                for (const std::string& move : p.analysis.pv) std::fprintf(solutions, " %s", move.c_str());
                std::fprintf(solutions, "\n");
            }
        }
        sqlite3_finalize(insert);
    }
    ok = ok && Exec(db, "commit");
    ok = (sqlite3_close(db) == SQLITE_OK) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--jobs" && hasValue)
            options.jobs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--out" && hasValue)
            options.out = argv[++i];
        else if (arg == "--fairy" && hasValue)
            options.fairy = argv[++i];
        else if (arg == "--engine" && hasValue)
            options.engine = argv[++i];
        else if (arg == "--solutions" && hasValue)
            options.solutions = argv[++i];
        else if (arg == "--max-candidates" && hasValue)
            options.maxCandidates = std::atoi(argv[++i]);
        else
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: %s [--seed N] [--jobs N] [--out FILE] [--solutions FILE] [--fairy PATH] [--engine PATH]"
            " [--max-candidates N]\n",
            argv[0]);
        return 2;
    }
    Chess::CChessArithmetic::ShareChessAri();  // the shared tables, before any thread

    std::vector<std::unique_ptr<UciProcess>> fairies, engines;
    for (int j = 0; j < options.jobs; ++j) {
        fairies.push_back(std::make_unique<UciProcess>());
        if (!StartFairy(*fairies.back(), options.fairy)) {
            std::fprintf(stderr, "cannot start %s\n", options.fairy.c_str());
            return 1;
        }
        if (!options.engine.empty()) {
            engines.push_back(std::make_unique<UciProcess>());
            if (!StartOurEngine(*engines.back(), options.engine)) {
                std::fprintf(stderr, "cannot start %s\n", options.engine.c_str());
                return 1;
            }
        }
    }

    std::mt19937_64 rng(options.seed);
    std::set<std::string> seen;
    std::vector<Puzzle> chosen[3];
    std::map<std::string, int> rejections;
    int candidates = 0, illegal = 0, duplicates = 0, engineDisagrees = 0;
    auto full = [&] {
        for (int c = 0; c < 3; ++c) {
            if (chosen[c].size() < kCollections[c].target) return false;
        }
        return true;
    };

    while (!full() && candidates < options.maxCandidates) {
        std::vector<Puzzle> batch;
        while (static_cast<int>(batch.size()) < options.batch) {
            Board board = RandomPosition(rng);
            if (!IsLegalPuzzlePosition(board)) {
                ++illegal;
                continue;
            }
            if (!seen.insert(MirrorKey(board)).second) {
                ++duplicates;
                continue;
            }
            batch.push_back(Puzzle{board, {}, false});
        }
        candidates += static_cast<int>(batch.size());
        // The longest mate still wanted bounds the search of this batch.
        const int maxLength =
            chosen[1].size() < kCollections[1].target || chosen[2].size() < kCollections[2].target ? 9 : 3;
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (int j = 0; j < options.jobs; ++j) {
            workers.emplace_back([&, j] {
                for (size_t i; (i = next++) < batch.size();) {
                    Puzzle& p = batch[i];
                    p.analysis = Analyse(*fairies[j], p.board, maxLength);
                    if (p.analysis.verified && !engines.empty()) {
                        p.ourEngine = OurEngineFindsMate(*engines[j], BoardToFen(p.board), p.analysis.pv);
                    }
                }
            });
        }
        for (auto& worker : workers) worker.join();
        for (Puzzle& p : batch) {
            if (!p.analysis.verified) {
                ++rejections[p.analysis.why];
                continue;
            }
            if (!engines.empty() && !p.ourEngine) {
                ++engineDisagrees;
                continue;
            }
            const int c = Choose(p.analysis, chosen);
            if (c >= 0 && HasRoom(c, p.analysis.length, chosen[c]))
                chosen[c].push_back(p);
            else
                ++rejections["not needed (collection or length full)"];
        }
        std::fprintf(stderr, "%d candidates: %zu / %zu / %zu puzzles\n", candidates, chosen[0].size(),
                     chosen[1].size(), chosen[2].size());
    }

    // Easy to hard: shorter mates first, then those the engine needed fewer nodes for.
    for (auto& list : chosen) {
        std::stable_sort(list.begin(), list.end(), [](const Puzzle& a, const Puzzle& b) {
            if (a.analysis.length != b.analysis.length) return a.analysis.length < b.analysis.length;
            return a.analysis.nodes < b.analysis.nodes;
        });
    }
    FILE* solutions = options.solutions.empty() ? nullptr : std::fopen(options.solutions.c_str(), "w");
    const bool written = WriteDatabase(options.out, chosen, solutions);
    if (solutions) std::fclose(solutions);
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", options.out.c_str());
        return 1;
    }

    std::printf("seed %llu, %d candidates (%d illegal draws and %d duplicates skipped)\n",
                static_cast<unsigned long long>(options.seed), candidates, illegal, duplicates);
    for (const auto& [why, count] : rejections) std::printf("  rejected: %-34s %d\n", why.c_str(), count);
    for (int c = 0; c < 3; ++c) {
        std::map<int, int> lengths;
        int quiet = 0, sacrifices = 0;
        for (const Puzzle& p : chosen[c]) {
            ++lengths[p.analysis.length];
            quiet += !p.analysis.firstIsCheck && !p.analysis.firstIsCapture;
            sacrifices += p.analysis.firstIsSacrifice;
        }
        std::printf("tablefen%d %s: %zu puzzles; mate length:", c + 1, kCollections[c].name,
                    chosen[c].size());
        for (const auto& [length, count] : lengths) std::printf(" %d:%d", length, count);
        std::printf("; quiet first move %d, sacrifice %d\n", quiet, sacrifices);
    }
    std::printf(
        "verified: every puzzle mates by force (Fairy-Stockfish depth search and \"go mate N\"),\n"
        "          one winning first move (MultiPV 2), solution replayed to mate in our rules core;\n");
    if (engines.empty())
        std::printf("          our engine: not asked (no --engine)\n");
    else
        std::printf(
            "          our engine: plays every first move with a winning score (%d candidates where it"
            " did not were left out)\n",
            engineDisagrees);
    std::printf("written %s\n", options.out.c_str());
    return full() ? 0 : 1;
}
