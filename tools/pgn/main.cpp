// zeroduz-pgn: a command-line view of game records for people and scripts.
//   zeroduz-pgn show FILE
//       tags, moves (Chinese, WXF, coordinates), comments, result, final FEN
//   zeroduz-pgn convert --format chinese|wxf|iccs IN OUT
//       rewrite a record as PGN in a move notation
//   zeroduz-pgn judge FILE
//       replay the moves under the game's rules: "ply N: RESULT REASON" at
//       the first move after which the game is over, else "no result after N plies"
//   zeroduz-pgn analyse [--movetime MS | --nodes N] [--engine PATH] IN OUT
//       the engine's review written into the record: "[%eval V]" after every
//       move and the NAGs $6 (缓着), $2 (失误), $4 (败着), in IN's move format;
//       a progress line per move on standard error. The built-in engine
//       searches the normal review's nodes on each position (the same review
//       on any machine), N nodes, or MS of processor time; an engine program
//       thinks MS (1000 by default)
//   zeroduz-pgn review [--movetime MS | --nodes N] [--engine PATH] FILE
//       the marked moves with the better move, and a count per side; a record
//       annotated by analyse is summed up as it is unless a limit is given
// FILE and IN may be PGN, XQF or DhtmlXQ, told apart by their content (of the
// last two, the main line). A file that cannot be read, or whose moves stop at
// one that cannot be played or is damaged, gets a one-line error naming the
// line (the byte offset in an XQF file), and exit status 1.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Analysis/EngineAnalysis.h"
#include "Analysis/Evaluation.h"
#include "Analysis/GameReview.h"
#include "Engines/EngineDetect.h"
#include "Engines/ExternalAnalysis.h"
#include "Game/GameJudge.h"
#include "Game/VerdictReason.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: zeroduz-pgn show FILE\n"
                 "       zeroduz-pgn convert --format chinese|wxf|iccs IN OUT\n"
                 "       zeroduz-pgn judge FILE\n"
                 "       zeroduz-pgn analyse [--movetime MS | --nodes N] [--engine PATH] IN OUT\n"
                 "       zeroduz-pgn review [--movetime MS | --nodes N] [--engine PATH] FILE\n");
    return 2;
}

int ReportOpenFailure(const char* path) {
    std::fprintf(stderr, "zeroduz-pgn: %s: cannot open: %s\n", path, std::strerror(errno));
    return 1;
}

// True (after printing the one-line error) when reading stopped at a move that
// cannot be played: the record then holds only the moves before it.
bool ReportCutShort(const pgn::PGNFile& record, const char* path) {
    const pgn::PGNReadStatus& status = record.ReadStatus();
    if (status.complete) return false;
    std::string where = path;
    if (status.offset >= 0) {
        char offset[32];
        std::snprintf(offset, sizeof offset, ": byte 0x%lx", static_cast<unsigned long>(status.offset));
        where += offset;
    } else if (status.line > 0) {
        where += ":" + std::to_string(status.line);
    }
    const std::string move =
        status.token.empty() ? "" : "cannot play move \"" + record.ToUTF8(status.token) + "\" (";
    std::fprintf(stderr, "zeroduz-pgn: %s: %s%s%s; the game read stops after %d moves\n", where.c_str(),
                 move.c_str(), status.reason.c_str(), move.empty() ? "" : ")", record.manual.moveCount);
    return true;
}

void PrintTag(const pgn::PGNFile& record, const char* name, const std::string& value) {
    if (!value.empty()) std::printf("%s: %s\n", name, record.ToUTF8(value).c_str());
}

const char* FormatName(pgn::RecordFormat format) {
    switch (format) {
        case pgn::RecordFormat::kXqf:
            return "XQF";
        case pgn::RecordFormat::kDhtmlXQ:
            return "DhtmlXQ";
        case pgn::RecordFormat::kUnknownBinary:
            return "unknown";
        case pgn::RecordFormat::kPgn:
            break;
    }
    return "PGN";
}

void Show(const pgn::PGNFile& record) {
    const pgn::PGNChessTag& t = record.tag;
    const pgn::PGNReadStatus& status = record.ReadStatus();
    if (status.format != pgn::RecordFormat::kPgn) std::printf("Format: %s\n", FormatName(status.format));
    const std::pair<const char*, const std::string*> tags[] = {
        {"Title", &t.title}, {"Event", &t.event},     {"Round", &t.round},     {"Date", &t.date},
        {"Site", &t.site},   {"RedTeam", &t.redTeam}, {"Red", &t.red},         {"BlackTeam", &t.blackTeam},
        {"Black", &t.black}, {"ECCO", &t.ecco},       {"Opening", &t.opening}, {"Variation", &t.variation}};
    for (const auto& tag : tags) PrintTag(record, tag.first, *tag.second);
    std::printf("FEN: %s\n", t.fen.c_str());
    std::printf("Moves: %d\n", record.manual.moveCount);
    const std::vector<std::string> wxf = record.WXFTexts();
    for (int i = 0; i < record.manual.moveCount; ++i) {
        const std::string chinese = record.ToUTF8(record.manual.moveTexts[i]);
        const std::string coord = pgn::FENUtils::MoveToCoord(record.manual.moves[i]);
        if (i % 2 == 0) {
            std::printf("%3d. %s %s %s", i / 2 + 1, chinese.c_str(), wxf[i].c_str(), coord.c_str());
        } else {
            std::printf("    %s %s %s\n", chinese.c_str(), wxf[i].c_str(), coord.c_str());
        }
    }
    if (record.manual.moveCount % 2 == 1) std::printf("\n");
    for (const auto& comment : record.manual.comments)
        std::printf("Comment after move %d: %s\n", comment.first, record.ToUTF8(comment.second).c_str());
    for (const auto& nags : record.manual.nags) {
        std::printf("NAGs after move %d:", nags.first);
        for (int nag : nags.second) std::printf(" $%d", nag);
        std::printf("\n");
    }
    if (status.variationsLeftOut > 0) std::printf("Variations left out: %d\n", status.variationsLeftOut);
    std::printf("Result: %s\n", pgn::PGNFile::ResultText(t.result));
    std::printf("Final FEN: %s\n", pgn::FENUtils::ToFEN(*record.position).c_str());
}

int RunShow(int argc, char** argv) {
    if (argc != 3) return Usage();
    pgn::PGNFile record;
    if (!record.Read(argv[2])) return ReportOpenFailure(argv[2]);
    Show(record);
    return ReportCutShort(record, argv[2]) ? 1 : 0;
}

int RunConvert(int argc, char** argv) {
    if (argc != 6 || std::strcmp(argv[2], "--format") != 0) return Usage();
    pgn::MoveFormat format;
    if (std::strcmp(argv[3], "chinese") == 0) {
        format = pgn::MoveFormat::kChinese;
    } else if (std::strcmp(argv[3], "wxf") == 0) {
        format = pgn::MoveFormat::kWXF;
    } else if (std::strcmp(argv[3], "iccs") == 0) {
        format = pgn::MoveFormat::kICCS;
    } else {
        return Usage();
    }
    pgn::PGNFile record;
    if (!record.Read(argv[4])) return ReportOpenFailure(argv[4]);
    if (ReportCutShort(record, argv[4])) return 1;
    if (!record.Write(argv[5], format)) {
        std::fprintf(stderr, "zeroduz-pgn: %s: cannot write: %s\n", argv[5], std::strerror(errno));
        return 1;
    }
    return 0;
}

// Plays the record's moves from its start as the board does, judging each
// one. False (after the error) when the game outgrows the position's move list.
bool Judge(const pgn::PGNFile& record, const char* path) {
    Chess::PositionStruct pos;
    record.PositionAfter(0, &pos);
    const int plies = static_cast<int>(record.manual.moves.size());
    for (int ply = 1; ply <= plies; ++ply) {
        const int mover = pos.side;
        if (!pos.MakeMove(record.manual.moves[ply - 1])) {
            std::fprintf(stderr, "zeroduz-pgn: %s: the game is too long to judge past ply %d\n", path,
                         ply - 1);
            return false;
        }
        const board::Verdict verdict = board::JudgeAfterMove(pos, mover);
        if (verdict.result != board::kResultNone) {
            std::printf("ply %d: %s %s\n", ply, pgn::PGNFile::ResultText(verdict.result),
                        board::VerdictReason(verdict, pos).c_str());
            return true;
        }
    }
    std::printf("no result after %d plies\n", plies);
    return true;
}

int RunJudge(int argc, char** argv) {
    if (argc != 3) return Usage();
    pgn::PGNFile record;
    if (!record.Read(argv[2])) return ReportOpenFailure(argv[2]);
    if (!Judge(record, argv[2])) return 1;
    return ReportCutShort(record, argv[2]) ? 1 : 0;
}

// "--movetime MS" or "--nodes N" at argv[2], if there, into `limit` (the
// normal review's when absent; `given` says whether it was there). False for a
// value that is no positive number. `next` is the first argument after it.
bool ReadThinkLimit(int argc, char** argv, int* next, analysis::ThinkLimit* limit, bool* given) {
    *next = 2;
    *limit = analysis::ReviewThinkLimit(analysis::ReviewStrength::kNormal);
    const bool moveTime = argc >= 3 && std::strcmp(argv[2], "--movetime") == 0;
    *given = moveTime || (argc >= 3 && std::strcmp(argv[2], "--nodes") == 0);
    if (!*given) return true;
    if (argc < 4) return false;
    char* end = nullptr;
    const long long value = std::strtoll(argv[3], &end, 10);
    *next = 4;
    if (*end != '\0' || value <= 0) return false;
    *limit = analysis::ThinkLimit();
    if (!moveTime) {
        limit->nodes = static_cast<uint64_t>(value);
        return true;
    }
    limit->ms = static_cast<long>(value);
    return value <= 3600000;
}

// "--engine PATH" at argv[*next], if there: the engine program that analyses
// instead of the built-in engine (recognised first). False for an engine that
// is none, or a node count asked of one (a program thinks for a time), said on
// standard error.
bool ReadEngine(int argc, char** argv, int* next, analysis::ThinkLimit* limit,
                std::unique_ptr<analysis::IAnalysisSource>* source) {
    if (*next + 1 >= argc || std::strcmp(argv[*next], "--engine") != 0) {
        *source = std::make_unique<analysis::CEngineAnalysis>();
        return true;
    }
    const char* path = argv[*next + 1];
    *next += 2;
    if (limit->ms == 0) {
        std::fprintf(stderr,
                     "zeroduz-pgn: --nodes counts the built-in engine's nodes; give an engine --movetime\n");
        return false;
    }
    engines::EngineDescription description;
    if (engines::Detect(path, description) != engines::DetectResult::kEngine) {
        std::fprintf(stderr, "zeroduz-pgn: %s: not a xiangqi engine\n", path);
        return false;
    }
    engines::EngineSpec spec;
    spec.name = description.name;
    spec.path = description.path;
    spec.protocol = description.protocol;
    *source = std::make_unique<engines::CExternalAnalysis>(spec);
    return true;
}

// Reviews the record with the engine, a progress line per position on standard error.
void Review(const pgn::PGNFile& record, analysis::IAnalysisSource& engine, const analysis::ThinkLimit& limit,
            analysis::GameReview* review) {
    analysis::ReviewGame(
        record, engine, limit, nullptr,
        [&](int done, int total, const analysis::AnalysisLine& line) {
            const int ply = done - 1;
            const std::string move = ply == 0 ? "start" : record.ToUTF8(record.manual.moveTexts[ply - 1]);
            std::fprintf(stderr, "position %d/%d (%s): %s depth %d, %llu nodes\n", done, total, move.c_str(),
                         analysis::EvalText(line).c_str(), line.depth,
                         static_cast<unsigned long long>(line.nodes));
        },
        review);
}

int RunAnalyse(int argc, char** argv) {
    int next = 0;
    analysis::ThinkLimit limit;
    bool limitGiven = false;
    std::unique_ptr<analysis::IAnalysisSource> engine;
    if (!ReadThinkLimit(argc, argv, &next, &limit, &limitGiven)) return Usage();
    if (!ReadEngine(argc, argv, &next, &limit, &engine)) return 1;
    if (argc != next + 2) return Usage();
    const char* in = argv[next];
    const char* out = argv[next + 1];
    pgn::PGNFile record;
    if (!record.Read(in)) return ReportOpenFailure(in);
    if (ReportCutShort(record, in)) return 1;
    analysis::GameReview review;
    Review(record, *engine, limit, &review);
    analysis::AnnotateRecord(review, &record);
    if (!record.Write(out, record.ReadStatus().moveFormat)) {
        std::fprintf(stderr, "zeroduz-pgn: %s: cannot write: %s\n", out, std::strerror(errno));
        return 1;
    }
    return 0;
}

void PrintReview(const pgn::PGNFile& record, const analysis::GameReview& review) {
    for (size_t ply = 0; ply < review.moves.size(); ++ply) {
        const analysis::ReviewedMove& move = review.moves[ply];
        if (move.moveClass == analysis::MoveClass::kGood) continue;
        const std::string text = record.ToUTF8(record.manual.moveTexts[ply]);
        std::printf("ply %d: %s %s", static_cast<int>(ply) + 1, text.c_str(),
                    analysis::MoveClassName(move.moveClass));
        if (move.better != 0) {
            Chess::PositionStruct before;
            record.PositionAfter(static_cast<int>(ply), &before);
            std::printf(", better %s (%s)", record.ToUTF8(record.MoveText(move.better, before)).c_str(),
                        pgn::FENUtils::MoveToCoord(move.better).c_str());
        }
        std::printf("\n");
    }
    const char* sides[2] = {"Red 红方", "Black 黑方"};
    for (int side = 0; side < 2; ++side) {
        const std::vector<int> counts = review.Counts(side);
        std::printf("%s:", sides[side]);
        for (int c = 0; c < analysis::kMoveClassCount; ++c)
            std::printf(" %s %d", analysis::MoveClassName(static_cast<analysis::MoveClass>(c)), counts[c]);
        std::printf("\n");
    }
}

int RunReview(int argc, char** argv) {
    int next = 0;
    analysis::ThinkLimit limit;
    bool limitGiven = false;
    std::unique_ptr<analysis::IAnalysisSource> engine;
    if (!ReadThinkLimit(argc, argv, &next, &limit, &limitGiven)) return Usage();
    if (!ReadEngine(argc, argv, &next, &limit, &engine)) return 1;
    if (argc != next + 1) return Usage();
    const char* path = argv[next];
    pgn::PGNFile record;
    if (!record.Read(path)) return ReportOpenFailure(path);
    if (ReportCutShort(record, path)) return 1;
    analysis::GameReview review;
    if (limitGiven || !analysis::ReviewFromRecord(record, &review)) Review(record, *engine, limit, &review);
    PrintReview(record, review);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "--version") {
        std::printf("ZERoduz " ZERODUZ_VERSION "\n");
        return 0;
    }
    if (command == "--help" || command == "-h") {
        std::printf(
            "zeroduz-pgn: Chinese chess game records: PGN in Chinese, WXF or coordinate moves;\n"
            "XQF and DhtmlXQ records are read too (their main line)\n"
            "usage: zeroduz-pgn show FILE\n"
            "       zeroduz-pgn convert --format chinese|wxf|iccs IN OUT\n"
            "       zeroduz-pgn judge FILE\n"
            "       zeroduz-pgn analyse [--movetime MS | --nodes N] [--engine PATH] IN OUT\n"
            "       zeroduz-pgn review [--movetime MS | --nodes N] [--engine PATH] FILE\n");
        return 0;
    }
    if (command == "show") return RunShow(argc, argv);
    if (command == "convert") return RunConvert(argc, argv);
    if (command == "judge") return RunJudge(argc, argv);
    if (command == "analyse") return RunAnalyse(argc, argv);
    if (command == "review") return RunReview(argc, argv);
    return Usage();
}
