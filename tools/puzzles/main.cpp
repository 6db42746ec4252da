// zeroduz-make-puzzles: builds Resources/db/chess.db, the three challenge collections.
// Random legal positions are analysed by parallel Fairy-Stockfish processes; a puzzle
// is kept when Red mates by force with one winning first move, the mate is confirmed
// by "go mate N" and the solution replays to mate in our rules core (and, when given
// --our-engine, our engine finds the mate too). The same seed gives the same database.
//
// Each collection is ordered from easy to hard by a measured difficulty figure and
// graded "初级", "中级", "高级" by thirds.
//
// Each level stores its mate length (column "mate"), the number of moves the player
// has to mate in.
//
//   zeroduz-make-puzzles [--seed N] [--version N] [--jobs N] [--out FILE] [--solutions FILE]
//                        [--figures FILE] [--fairy PATH] [--our-engine] [--max-candidates N]
//   zeroduz-make-puzzles --add-mate-lengths --version N [--out FILE] [--solutions FILE]
//       gives a database made before the column existed its mate lengths, from the
//       solutions file (each replayed to mate first), without searching again.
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
#include "MateLengths.h"
#include "Platform/SafeFile.h"
#include "Puzzle.h"

using namespace puzzles;

namespace {

struct Options {
    uint64_t seed = 20261222;
    int version = 1;  // raised whenever the puzzles change, so players' copies are upgraded
    int jobs = 6;
    std::string out = ZERODUZ_RESOURCES_DIR "/db/chess.db";
    std::string fairy = "/usr/games/fairy-stockfish";
    bool ourEngine = false;
    std::string solutions;
    std::string figures;
    int batch = 960;
    int maxCandidates = 200000;
    bool addMateLengths = false;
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

bool QuietFirstMove(const Analysis& a) {
    return !a.firstIsCheck && !a.firstIsCapture;
}

// Which collection a verified puzzle goes to, or -1 when it fits none that still needs
// puzzles. "象棋路边摊" is the collection of quiet first moves (冷着) and takes them first.
int Choose(const Analysis& a, const std::vector<Puzzle> chosen[3]) {
    if (QuietFirstMove(a) && a.length >= kCollections[2].minLength &&
        chosen[2].size() < kCollections[2].target)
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

// Grades by thirds of the collection, which is ordered from easy to hard.
const char* Grade(size_t index, size_t count) {
    if (3 * index < count) return "初级";
    if (3 * index < 2 * count) return "中级";
    return "高级";
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The solutions file has one line per puzzle: table, level number, title, FEN and the
// solution's moves. The figures file has the measured difficulty of each puzzle.
struct Outputs {
    FILE* solutions = nullptr;
    FILE* figures = nullptr;
};

void WriteFigures(FILE* figures, const std::string& table, int id, const Puzzle& p, const char* level) {
    if (!figures) return;
    const Analysis& a = p.analysis;
    std::fprintf(figures, "%s\t%d\t%s\t%.2f\t%ld\t%d\t%d\t%s\n", table.c_str(), id, level, Difficulty(a),
                 a.proofNodes, a.length, a.failingChecks, QuietFirstMove(a) ? "quiet" : "forcing");
}

void WriteSolution(FILE* solutions, const std::string& table, int id, const std::string& title,
                   const std::string& fen, const Puzzle& p) {
    if (!solutions) return;
    std::fprintf(solutions, "%s\t%d\t%s\t%s\t", table.c_str(), id, title.c_str(), fen.c_str());
    for (const std::string& move : p.analysis.pv) std::fprintf(solutions, " %s", move.c_str());
    std::fprintf(solutions, "\n");
}

// The database at temp (an empty file). The version in "PRAGMA user_version" tells the
// game that its players' copies are older.
bool BuildDatabase(const std::string& temp, int version, const std::vector<Puzzle> chosen[3],
                   const Outputs& outputs) {
    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool ok = Exec(db, ("pragma user_version = " + std::to_string(version)).c_str()) && Exec(db, "begin");
    std::set<std::string> titles;
    for (int c = 0; c < 3 && ok; ++c) {
        const std::string table = "tablefen" + std::to_string(c + 1);
        ok = Exec(db,
                  ("create table " + table +
                   " (_id integer primary key, fen text not null, title text not null, level text not null,"
                   " flag integer not null default 0, mate integer not null default 0)")
                      .c_str());
        sqlite3_stmt* insert = nullptr;
        ok = ok && sqlite3_prepare_v2(db, ("insert into " + table + " values(?,?,?,?,0,?)").c_str(), -1,
                                      &insert, nullptr) == SQLITE_OK;
        for (size_t i = 0; ok && i < chosen[c].size(); ++i) {
            const Puzzle& p = chosen[c][i];
            const int id = static_cast<int>(i) + 1;
            const std::string base = PatternTitle(p.board, p.analysis);
            std::string title = base;
            for (int n = 2; titles.count(title); ++n) title = base + "之" + ChineseNumber(n);
            titles.insert(title);
            const std::string fen = BoardToFen(p.board);
            const char* level = Grade(i, chosen[c].size());
            sqlite3_bind_int(insert, 1, id);
            sqlite3_bind_text(insert, 2, fen.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, title.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, level, -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 5, p.analysis.length);
            ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
            WriteSolution(outputs.solutions, table, id, title, fen, p);
            WriteFigures(outputs.figures, table, id, p, level);
        }
        sqlite3_finalize(insert);
    }
    ok = ok && Exec(db, "commit");
    return (sqlite3_close(db) == SQLITE_OK) && ok;
}

// Written beside the target and renamed over it, so a failed run leaves the old file.
bool WriteDatabase(const std::string& path, int version, const std::vector<Puzzle> chosen[3],
                   const Outputs& outputs) {
    return platform::replaceThroughTemporary(
        path, [&](const std::string& temp) { return BuildDatabase(temp, version, chosen, outputs); });
}

// Per grade: how many, the range of the difficulty figure and of the mate length.
void PrintGrades(const std::vector<Puzzle>& list) {
    for (const char* grade : {"初级", "中级", "高级"}) {
        int count = 0, shortest = 99, longest = 0;
        double lowest = 1e9, highest = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (std::strcmp(Grade(i, list.size()), grade) != 0) continue;
            const Analysis& a = list[i].analysis;
            ++count;
            lowest = std::min(lowest, Difficulty(a));
            highest = std::max(highest, Difficulty(a));
            shortest = std::min(shortest, a.length);
            longest = std::max(longest, a.length);
        }
        if (count) {
            std::printf("    %s %3d: difficulty %5.2f-%5.2f, mate in %d-%d\n", grade, count, lowest, highest,
                        shortest, longest);
        }
    }
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--our-engine")
            options.ourEngine = true;
        else if (arg == "--seed" && hasValue)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--jobs" && hasValue)
            options.jobs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--out" && hasValue)
            options.out = argv[++i];
        else if (arg == "--fairy" && hasValue)
            options.fairy = argv[++i];
        else if (arg == "--solutions" && hasValue)
            options.solutions = argv[++i];
        else if (arg == "--figures" && hasValue)
            options.figures = argv[++i];
        else if (arg == "--version" && hasValue)
            options.version = std::atoi(argv[++i]);
        else if (arg == "--max-candidates" && hasValue)
            options.maxCandidates = std::atoi(argv[++i]);
        else if (arg == "--add-mate-lengths")
            options.addMateLengths = true;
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
            "usage: %s [--seed N] [--version N] [--jobs N] [--out FILE] [--solutions FILE] [--figures FILE]"
            " [--fairy PATH] [--our-engine] [--max-candidates N]\n"
            "       %s --add-mate-lengths --version N [--out FILE] [--solutions FILE]\n",
            argv[0], argv[0]);
        return 2;
    }
    if (options.addMateLengths) {
        if (options.solutions.empty())
            options.solutions = ZERODUZ_RESOURCES_DIR "/../tools/puzzles/solutions.tsv";
        std::string error;
        if (!AddMateLengths(options.out, options.solutions, options.version, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("written %s, version %d\n", options.out.c_str(), options.version);
        return 0;
    }
    Chess::CChessArithmetic::ShareChessAri();  // the shared tables, before any thread

    std::vector<std::unique_ptr<UciProcess>> fairies;
    // One engine of ours per worker: they search side by side.
    std::vector<std::unique_ptr<ai_Chess::CAiPlayer>> engines;
    for (int j = 0; j < options.jobs; ++j) {
        fairies.push_back(std::make_unique<UciProcess>());
        if (!StartFairy(*fairies.back(), options.fairy)) {
            std::fprintf(stderr, "cannot start %s\n", options.fairy.c_str());
            return 1;
        }
        if (options.ourEngine) engines.push_back(std::make_unique<ai_Chess::CAiPlayer>(""));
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
            const std::string why = StartRejection(board);
            if (!why.empty()) {
                ++rejections[why];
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

    // Easy to hard; equal figures keep the order in which they were found.
    for (auto& list : chosen) {
        std::stable_sort(list.begin(), list.end(), [](const Puzzle& a, const Puzzle& b) {
            return Difficulty(a.analysis) < Difficulty(b.analysis);
        });
    }
    Outputs outputs;
    if (!options.solutions.empty()) outputs.solutions = std::fopen(options.solutions.c_str(), "w");
    if (!options.figures.empty()) outputs.figures = std::fopen(options.figures.c_str(), "w");
    const bool written = WriteDatabase(options.out, options.version, chosen, outputs);
    for (FILE* file : {outputs.solutions, outputs.figures}) {
        if (file) std::fclose(file);
    }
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
        PrintGrades(chosen[c]);
    }
    std::printf(
        "verified: Red not in check at the start and with at least %d legal moves; every puzzle mates\n"
        "          by force (Fairy-Stockfish depth search and \"go mate N\"), no other first move mates\n"
        "          at all (MultiPV 2), solution replayed to mate in our rules core;\n",
        kMinLegalMoves);
    if (engines.empty())
        std::printf("          our engine: not asked (no --our-engine)\n");
    else
        std::printf(
            "          our engine: plays every first move with a winning score (%d candidates where it"
            " did not were left out)\n",
            engineDisagrees);
    std::printf("written %s\n", options.out.c_str());
    return full() ? 0 : 1;
}
