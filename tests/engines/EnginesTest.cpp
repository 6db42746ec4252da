// Engine programs as child processes: their lifetime (reaped, killed when they
// hang, gone when the program that started them is killed, not tied to the
// thread that started them), recognising engines in the three protocols, the
// failures a search reports, and the thinking lines read in each protocol.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Engines/EngineDetect.h"
#include "Engines/EngineProcess.h"
#include "Engines/ExternalAnalysis.h"
#include "Pgn/FENUtils.h"

namespace {

// ZERODUZ_SOURCE_DIR has to be a string literal, because the path is joined to it by literal
// concatenation. The fake engines are therefore run from the source tree, whatever the working
// directory.
const std::string kFakes = ZERODUZ_SOURCE_DIR "/tests/engines/";
// An upper bound for waits that should end much sooner through an answer, an exit or a stop flag,
// so a slow machine does not fail a test.
constexpr int kFailSafeMs = 30000;

// Lets a test skip an engine this machine does not have. X_OK is also granted on a searchable
// folder, so this does not prove the path is a program.
bool Installed(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// Gone for good: no such process, or only a zombie the system's reaper has not yet collected.
bool ProcessGone(pid_t pid) {
    // Polls 200 times with 10 ms between tries, so a process gets about two seconds to disappear
    // before it counts as alive.
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text;
        if (!std::getline(stat, text)) return true;
        // The program name stands in parentheses and may itself hold spaces or a ')', so the last
        // one is searched for. In "42 (sh) Z 1" it is at index 6 and the state letter two further
        // on, at 8.
        const size_t close = text.rfind(')');
        if (close != std::string::npos && text.size() > close + 2 && text[close + 2] == 'Z') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Our child and not yet reaped?
bool StillOurChild(pid_t pid) {
    // With WNOHANG, waitpid gives 0 for a running child and -1 with ECHILD once nothing is left to
    // collect. Asking has a side effect: a finished child is reaped by this very call, so only the
    // first answer tells whether someone else had reaped it.
    return waitpid(pid, nullptr, WNOHANG) != -1 || errno != ECHILD;
}

// Ranks count from 0 here: "h2e2" is the move that a protocol counting from 1 writes as "h3e3".
int Mv(const char* coord) { return pgn::FENUtils::CoordToMove(coord, 4, false); }

TEST(EngineProcess, EndsAndIsReapedHoweverTheEngineBehaves) {
    struct Case {
        const char* name;
        std::string path;
        bool thinks;  // sent "go" before the stop, after which a hanging engine ignores "quit"
    };
    const Case cases[] = {
        {"answers quit", kFakes + "fake-illegal", false},
        {"ignores quit", kFakes + "fake-hangs", true},
        {"already exited", kFakes + "fake-exits", true},
    };
    for (const Case& c : cases) {
        engines::EngineProcess engine;
        ASSERT_TRUE(engine.Start({c.path})) << c.name;
        // Kept before Stop, since the checks below need the number of a process that should no
        // longer exist.
        const pid_t pid = engine.Pid();
        std::string last;
        // Waiting for "uciok" proves the program is up and answering, so the stop below meets a
        // live engine and not one still being started.
        ASSERT_TRUE(engine.Send("uci") && engine.WaitFor("uciok", last, kFailSafeMs)) << c.name;
        // The result is ignored on purpose: what matters is how Stop copes afterwards, whether or
        // not the engine is still there to read the command.
        if (c.thinks) engine.Send("go movetime 1000");
        engine.Stop();
        EXPECT_FALSE(engine.Running()) << c.name;
        // Needed besides the next check, because ProcessGone also accepts a zombie and would not
        // notice a child that was never collected.
        EXPECT_FALSE(StillOurChild(pid)) << c.name << ": not reaped";
        EXPECT_TRUE(ProcessGone(pid)) << c.name;
        EXPECT_FALSE(engine.Send("isready")) << c.name;
    }
}

TEST(EngineProcess, AProgramThatCannotRunIsNotStarted) {
    // A missing file, a text file, a folder and an empty path: each must make Start itself return
    // false, not yield a child that fails later.
    const std::string cases[] = {"/nonexistent/engine", ZERODUZ_SOURCE_DIR "/README.md", "/tmp", ""};
    for (const std::string& path : cases) {
        engines::EngineProcess engine;
        EXPECT_FALSE(engine.Start({path})) << path;
        EXPECT_FALSE(engine.Running()) << path;
        std::string line;
        EXPECT_FALSE(engine.ReadLine(line, 10)) << path;
    }
}

// The child must outlive the thread that started it (a search worker ends after every move).
TEST(EngineProcess, OutlivesTheThreadThatStartedIt) {
    engines::EngineProcess engine;
    // The lambda's ASSERT_TRUE leaves only the lambda, not the test; after a failed start the
    // checks below still run and fail too. On Linux a parent-death signal is tied to the thread
    // that created the child, so a start relying on one from this short-lived thread would lose
    // the engine at the join.
    std::thread([&] { ASSERT_TRUE(engine.Start({kFakes + "fake-illegal"})); }).join();
    // Gives a kill set off by the thread's end time to arrive, so that the engine is not found
    // alive just before it dies.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string last;
    EXPECT_TRUE(engine.Send("isready") && engine.WaitFor("readyok", last, kFailSafeMs));
    EXPECT_TRUE(engine.Running());
}

// A program killed outright (nothing of its own runs any more) takes its engines with it.
TEST(EngineProcess, DiesWithTheProgramThatStartedIt) {
    // Carries the engine's process number from the forked program to the test, which has no other
    // way to learn its grandchild's number.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    // The forked copy plays the program that gets killed. It reports trouble through _exit and not
    // through test assertions, which would let it carry on as a second test runner.
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        close(report[0]);
        engines::EngineProcess engine;
        std::string last;
        if (!engine.Start({kFakes + "fake-hangs"}) || !engine.Send("uci") || !engine.WaitFor("uciok", last, 10000))
            _exit(1);
        engine.Send("go infinite");
        const pid_t pid = engine.Pid();
        (void)!write(report[1], &pid, sizeof pid);
        // Keeps the program alive, with its engine thinking, until the SIGKILL from the test
        // arrives.
        pause();
        _exit(0);
    }
    // The test must give up its own write end, or the read below could wait for ever when the
    // program exits without reporting a number.
    close(report[1]);
    pid_t enginePid = -1;
    ASSERT_EQ(read(report[0], &enginePid, sizeof enginePid), static_cast<ssize_t>(sizeof enginePid));
    close(report[0]);
    // SIGKILL cannot be caught, so no destructor or exit handler in the program gets a chance to
    // stop the engine.
    kill(program, SIGKILL);
    // Waits until the program is really dead, so the polling below starts after the event that
    // should end the engine.
    waitpid(program, nullptr, 0);
    // StillOurChild cannot be used here: the engine is a grandchild, and once orphaned it is
    // collected by another process. That is why a zombie counts as gone.
    EXPECT_TRUE(ProcessGone(enginePid));
}

TEST(EngineProcess, ALineWithoutEndIsCutAndAFloodKeepsTheNewest) {
    engines::EngineProcess engine;
    // The shell writes 70000 characters with no line end, then line0 to line10099 and "end", which
    // makes 10101 short lines after the long one.
    ASSERT_TRUE(engine.Start({"/bin/sh", "-c",
                              "head -c 70000 /dev/zero | tr '\\0' x; echo; i=0; "
                              "while [ $i -lt 10100 ]; do echo line$i; i=$((i+1)); done; echo end"}));
    // Nothing is read until the program has exited. Its output is larger than a default Linux pipe
    // holds, so it can only finish if the output is drained meanwhile, and the queue must do its
    // dropping unread.
    ASSERT_TRUE(engine.WaitExit(kFailSafeMs));
    std::string line;
    ASSERT_TRUE(engine.ReadLine(line, 0));
    // The long line's start was dropped with the oldest lines; what is left is in order.
    std::string previous;
    // Starts at 1 for the line already taken by the ReadLine above.
    size_t count = 1;
    while (engine.ReadLine(line, 0)) {
        previous = line;
        ++count;
    }
    EXPECT_EQ(previous, "end");
    // An exact match shows that the limit was reached and held. This works only while kMaxQueued
    // is below the number of lines the shell writes; raising it past that needs a longer flood.
    EXPECT_EQ(count, engines::EngineProcess::kMaxQueued);
}

// One program and what detection should say of it. The protocol and nameStart fields are compared
// only when the result is kEngine; in the other rows they are fillers.
struct DetectCase {
    std::string path;
    engines::DetectResult result;
    engines::Protocol protocol;
    const char* nameStart;
};

TEST(EngineDetect, TellsEnginesFromOtherPrograms) {
    using engines::DetectResult;
    using engines::Protocol;
    const DetectCase cases[] = {
        {"/usr/games/fairy-stockfish", DetectResult::kEngine, Protocol::kUci, "Fairy-Stockfish 11.1"},
        {"/usr/games/maxqi", DetectResult::kEngine, Protocol::kXboard, "MaxQi"},
        {"/usr/games/sjaakii", DetectResult::kEngine, Protocol::kXboard, "Sjaak II"},
        {ZERODUZ_ENGINE, DetectResult::kEngine, Protocol::kUci, "ZERoduz"},
        {kFakes + "fake-hangs", DetectResult::kEngine, Protocol::kUci, "Fake hangs"},
        // Fairymax plays many variants, but not xiangqi.
        {"/usr/games/fairymax", DetectResult::kNotXiangqi, Protocol::kUci, ""},
        {"/bin/cat", DetectResult::kNoAnswer, Protocol::kUci, ""},
        {"/bin/true", DetectResult::kNoAnswer, Protocol::kUci, ""},
        {"/nonexistent/engine", DetectResult::kCannotStart, Protocol::kUci, ""},
        {ZERODUZ_SOURCE_DIR "/README.md", DetectResult::kCannotStart, Protocol::kUci, ""},
    };
    // Side by side: a program that answers nothing takes each protocol's whole wait.
    std::vector<std::thread> detections;
    for (const DetectCase& c : cases) {
        // Only programs under /usr/games are optional. The other rows run everywhere, so the
        // project's own engine must be built before this test.
        if (c.path.rfind("/usr/games/", 0) == 0 && !Installed(c.path)) continue;
        // The captured reference names an element of the cases array, which outlives the threads
        // because they are all joined below.
        detections.emplace_back([&c] {
            engines::EngineDescription d;
            EXPECT_EQ(engines::Detect(c.path, d), c.result) << c.path;
            if (c.result != DetectResult::kEngine) return;
            EXPECT_EQ(d.path, c.path);
            EXPECT_EQ(d.protocol, c.protocol) << c.path;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test and later text such as a build suffix does no harm.
            EXPECT_EQ(d.name.rfind(c.nameStart, 0), 0u) << c.path << " named " << d.name;
        });
    }
    // Destroying a thread that is still joinable ends the whole program, so each one is joined
    // before the vector goes.
    for (std::thread& t : detections) t.join();
}

TEST(EngineDetect, ReadsTheOptionsOfEachProtocol) {
    engines::EngineDescription uci{"fsf", engines::Protocol::kUci, "", {}};
    engines::ReadGreeting(uci.protocol,
                          {"Fairy-Stockfish 11.1 by someone", "id name Fairy-Stockfish 11.1 LB 64",
                           "option name Threads type spin default 1 min 1 max 512",
                           "option name Skill Level type spin default 20 min -20 max 20",
                           "option name UCI_Elo type spin default 1350 min 1350 max 2850",
                           "option name Analysis Contempt type combo default Both var Both var Off var White",
                           "uciok"},
                          uci);
    // The "id name" line wins over the banner printed before it.
    EXPECT_EQ(uci.name, "Fairy-Stockfish 11.1 LB 64");
    ASSERT_EQ(uci.options.size(), 4u);
    EXPECT_EQ(uci.options[1].name, "Skill Level");
    EXPECT_EQ(uci.options[1].min, -20);
    EXPECT_EQ(uci.options[1].max, 20);
    // "Both" appears as the default and again as a var, yet is listed once.
    EXPECT_EQ(uci.options[3].choices, (std::vector<std::string>{"Both", "Off", "White"}));
    // Being a number is not enough: Threads is a spin as well but is left out, while Skill Level
    // and UCI_Elo are kept in the order the engine sent them.
    const std::vector<engines::EngineOption> strength = engines::StrengthOptions(uci);
    ASSERT_EQ(strength.size(), 2u);
    EXPECT_EQ(strength[0].name, "Skill Level");
    EXPECT_EQ(strength[1].name, "UCI_Elo");

    engines::EngineDescription xboard{"/opt/sjaak", engines::Protocol::kXboard, "", {}};
    engines::ReadGreeting(xboard.protocol,
                          {"Sjaak II version 1.4.1", "feature setboard=1 myname=\"Sjaak II 1.4.1\" variants=\"xiangqi\"",
                           "feature option=\"Level -combo Clueless /// Random /// *Normal\"",
                           "feature option=\"Resign threshold -spin 500 100 16000\""},
                          xboard);
    EXPECT_EQ(xboard.name, "Sjaak II 1.4.1");
    ASSERT_EQ(xboard.options.size(), 2u);
    // In an xboard combo the star marks the default; it is stripped from the default and from the
    // list of choices.
    EXPECT_EQ(xboard.options[0].defaultValue, "Normal");
    EXPECT_EQ(xboard.options[0].choices, (std::vector<std::string>{"Clueless", "Random", "Normal"}));
    // An xboard spin gives default, minimum and maximum in that order, so "500 100 16000" has 100
    // as its minimum.
    EXPECT_EQ(xboard.options[1].min, 100);
    EXPECT_EQ(xboard.options[1].max, 16000);
    // A combo is no strength to set by number; the threshold is no strength at all.
    EXPECT_TRUE(engines::StrengthOptions(xboard).empty());

    engines::EngineDescription ucci{"/opt/bin/someengine", engines::Protocol::kUcci, "", {}};
    engines::ReadGreeting(ucci.protocol, {"option hashsize type spin min 16 max 1024 default 64", "ucciok"}, ucci);
    // This greeting names no engine, so the name is taken from the last part of the path.
    EXPECT_EQ(ucci.name, "someengine");
    ASSERT_EQ(ucci.options.size(), 1u);
    EXPECT_EQ(ucci.options[0].name, "hashsize");
    EXPECT_EQ(ucci.options[0].max, 1024);
}

TEST(EngineDetect, FindsEachKnownEngineOnce) {
    // mkdtemp writes the chosen name over the six X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/zeroduz-engines-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string fake = dir + "/pikafish";
    // The link's name is what makes the fake a known engine; the program behind it is called
    // something else.
    ASSERT_EQ(symlink((kFakes + "fake-illegal").c_str(), fake.c_str()), 0);
    // Not executable: no engine.
    std::ofstream(dir + "/sjaakii") << "text";
    // The argument is a colon-separated list like PATH. The folder stands in it twice, so the
    // count of 1 below proves duplicates are dropped.
    const std::vector<std::string> found = engines::FindInstalledEngines(dir + ":relative/folder:" + dir);
    EXPECT_EQ(std::count(found.begin(), found.end(), fake), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), dir + "/sjaakii"), 0);
    // /usr/games is not in the list passed above, so finding this engine shows that the search
    // also covers folders of its own.
    if (Installed("/usr/games/fairy-stockfish")) {
        EXPECT_EQ(std::count(found.begin(), found.end(), "/usr/games/fairy-stockfish"), 1);
    }
    // unlink removes the link and leaves the fake engine it points to; rmdir works only once both
    // entries are gone.
    unlink(fake.c_str());
    unlink((dir + "/sjaakii").c_str());
    rmdir(folder);
}

TEST(EngineClient, EachWayOfMisbehavingIsNamed) {
    using engines::Failure;
    struct Case {
        const char* fake;
        Failure failure;
        // 0 stands for no move, as expected from the three fakes that never give a readable one.
        int move;
    } cases[] = {
        {"fake-hangs", Failure::kNoAnswer, 0},
        {"fake-exits", Failure::kExited, 0},
        {"fake-garbage", Failure::kUnreadable, 0},
        // The move is read; whether it is legal is the game's to judge.
        {"fake-illegal", Failure::kNone, Mv("e0e5")},
    };
    for (const Case& c : cases) {
        engines::EngineSpec spec;
        spec.path = kFakes + c.fake;
        spec.go = "go movetime 300";
        const auto client = engines::MakeProcessClient(spec);
        // Start must succeed even for the bad fakes, so each failure below comes from asking for a
        // move.
        ASSERT_TRUE(client->Start()) << c.fake;
        client->NewGame(pgn::FENUtils::kStartFen);
        // The 1500 ms limit lies well above the 300 ms of thinking asked for, and the hanging fake
        // has to use it up before kNoAnswer is reported.
        EXPECT_EQ(client->AskMove({Mv("h2e2")}, 1500), c.move) << c.fake;
        EXPECT_EQ(client->LastFailure(), c.failure) << c.fake;
        const pid_t pid = client->Pid();
        client->Stop();
        EXPECT_TRUE(ProcessGone(pid)) << c.fake;
    }
}

TEST(EngineClient, AStopFlagEndsTheSearchAtOnce) {
    engines::EngineSpec spec;
    spec.path = kFakes + "fake-hangs";
    const auto client = engines::MakeProcessClient(spec);
    ASSERT_TRUE(client->Start());
    client->NewGame(pgn::FENUtils::kStartFen);
    std::atomic<bool> stop{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop.store(true);
    });
    // The limit is 30 seconds but the flag is set after about 100 ms. No time is measured here;
    // kInterrupted below is what tells a stop from a wait that ran out.
    EXPECT_EQ(client->Think({}, kFailSafeMs, nullptr, &stop), 0);
    // The stopper writes to a local flag, so it must finish before the test returns.
    stopper.join();
    EXPECT_EQ(client->LastFailure(), engines::Failure::kInterrupted);
}

// Real engines in each protocol: a move, and thinking lines with a principal variation.
TEST(EngineClient, RealEnginesThinkAloudAndMove) {
    struct Case {
        std::string path;
        engines::Protocol protocol;
        // Raw command lines in the engine's own protocol, which is why the UCCI row says
        // "setoption" and the xboard row "sd" and "st".
        std::vector<std::string> options;
        std::string go;
    } cases[] = {
        {"/usr/games/fairy-stockfish", engines::Protocol::kUci, {}, "go movetime 300"},
        {ZERODUZ_ENGINE, engines::Protocol::kUcci, {"setoption usebook false"}, "go depth 4"},
        {"/usr/games/maxqi", engines::Protocol::kXboard, {"sd 3", "st 1"}, ""},
    };
    for (const Case& c : cases) {
        if (!Installed(c.path)) continue;
        engines::EngineSpec spec;
        spec.path = c.path;
        spec.protocol = c.protocol;
        spec.options = c.options;
        spec.go = c.go;
        const auto client = engines::MakeProcessClient(spec);
        ASSERT_TRUE(client->Start()) << c.path;
        client->NewGame(pgn::FENUtils::kStartFen);
        std::vector<engines::Thinking> lines;
        const std::vector<int> moves = {Mv("h2e2"), Mv("h9g7")};
        // The lines are collected without a lock and read after Think returns, so this relies on
        // Think making no callback once it has returned.
        const int mv = client->Think(moves, kFailSafeMs, [&](const engines::Thinking& t) { lines.push_back(t); },
                                     nullptr);
        EXPECT_NE(mv, 0) << c.path;
        ASSERT_FALSE(lines.empty()) << c.path;
        EXPECT_FALSE(lines.back().pv.empty()) << c.path;
        EXPECT_GT(lines.back().depth, 0) << c.path;
        // After a take-back the engine is given the game as it now is.
        EXPECT_NE(client->AskMove({Mv("b2e2")}, kFailSafeMs), 0) << c.path;
        EXPECT_EQ(client->LastFailure(), engines::Failure::kNone) << c.path;
    }
}

TEST(EngineThinking, EachProtocolsLinesAreRead) {
    // The same object is reused for every call, so a value left over from an earlier line would
    // show up in a later check.
    engines::Thinking t;
    // The flag says that ranks count from 1: "h3e3 h10g8" comes out as h2e2 and h9g7. Rank 10 has
    // two digits, so moves cannot be cut at a fixed four characters.
    EXPECT_TRUE(engines::ParseUciThinking("info depth 7 seldepth 9 score cp -31 nodes 9 pv h3e3 h10g8", true, t));
    EXPECT_EQ(t.depth, 7);
    EXPECT_EQ(t.scoreCp, -31);
    EXPECT_EQ(t.pv, (std::vector<int>{Mv("h2e2"), Mv("h9g7")}));
    EXPECT_TRUE(engines::ParseUciThinking("info depth 9 score mate -3 pv h2e2 junk h9g7", false, t));
    EXPECT_EQ(t.mateMoves, -3);
    // The variation ends at the first word that is no move. The h9g7 after "junk" is dropped,
    // since it would no longer follow on from the move before.
    EXPECT_EQ(t.pv, std::vector<int>{Mv("h2e2")});
    // A complete line, refused only for being the second-best variation; taking it would overwrite
    // the best one.
    EXPECT_FALSE(engines::ParseUciThinking("info depth 9 multipv 2 score cp 5 pv h2e2", false, t));
    EXPECT_FALSE(engines::ParseUciThinking("info string hello", false, t));
    EXPECT_FALSE(engines::ParseUciThinking("info depth 3 score lowerbound", false, t));

    EXPECT_TRUE(engines::ParseUcciThinking("info depth 5 score 9995 pv h2e2", t));
    // These lines have no mate keyword, so a very high score is read as a mate: 9995 becomes mate
    // in 3, while -120 below stays an ordinary score.
    EXPECT_EQ(t.mateMoves, 3);
    EXPECT_TRUE(engines::ParseUcciThinking("info depth 5 score -120 pv h2e2", t));
    EXPECT_EQ(t.scoreCp, -120);
    // The mate from the line before must be cleared, or an ordinary score would still be shown as
    // a mate.
    EXPECT_EQ(t.mateMoves, 0);

    // Depth and score come first, then time and nodes, then the moves.
    EXPECT_TRUE(engines::ParseXboardThinking("6 -45 120 30000 h2e2 h9g7", false, t));
    EXPECT_EQ(t.depth, 6);
    EXPECT_EQ(t.scoreCp, -45);
    EXPECT_EQ(t.pv.size(), 2u);
    EXPECT_TRUE(engines::ParseXboardThinking("12 100004 0 5 h2e2", false, t));
    // xboard reports a mate as 100000 plus the number of moves, so 100004 is mate in 4.
    EXPECT_EQ(t.mateMoves, 4);
    // Thinking lines start with a number; moves and chat share the same output and must not be
    // taken for them.
    EXPECT_FALSE(engines::ParseXboardThinking("move h2e2", false, t));
    EXPECT_FALSE(engines::ParseXboardThinking("tellics say hello", false, t));
}

}  // namespace

namespace {

TEST(ExternalAnalysis, ThinkingReadsFromRedsSide) {
    engines::Thinking t;
    t.depth = 9;
    t.scoreCp = 40;
    t.pv = {Mv("h2e2")};
    const analysis::AnalysisLine red = engines::LineFromThinking(t, 0);
    EXPECT_EQ(red.scoreCp, 40);
    EXPECT_EQ(red.depth, 9);
    EXPECT_EQ(red.pv, t.pv);
    // The engine scores from the side to move. With Black (1) to move, its +40 is good for Black
    // and so becomes -40 for Red.
    EXPECT_EQ(engines::LineFromThinking(t, 1).scoreCp, -40);
    t.mateMoves = 3;
    const analysis::AnalysisLine blackMates = engines::LineFromThinking(t, 1);
    EXPECT_EQ(blackMates.mate, -3);
    // The score of 40 is still set in t, but a mate overrides it with the fixed mate value, signed
    // like the mate.
    EXPECT_EQ(blackMates.scoreCp, -analysis::kMateCp);
}

// Each protocol's engine analyses for a time, and in the background until stopped.
TEST(ExternalAnalysis, EnginesAnalyseForATimeAndUntilStopped) {
    struct Case {
        std::string path;
        engines::Protocol protocol;
        std::vector<std::string> options;
    } cases[] = {
        {"/usr/games/fairy-stockfish", engines::Protocol::kUci, {}},
        // Out of its book: a book move comes without thinking.
        {ZERODUZ_ENGINE, engines::Protocol::kUcci, {"setoption usebook false"}},
        {"/usr/games/maxqi", engines::Protocol::kXboard, {}},
    };
    for (const Case& c : cases) {
        if (!Installed(c.path)) continue;
        engines::EngineSpec spec;
        spec.name = c.path;
        spec.path = c.path;
        spec.protocol = c.protocol;
        spec.options = c.options;
        engines::CExternalAnalysis source(spec);
        // The start position and one move: MaxQi cannot be set up elsewhere, and Black is to move.
        Chess::PositionStruct pos;
        pos.Startup();
        pos.MakeMove(Mv("h2e2"));
        const analysis::AnalysisLine timed = source.AnalyseFor(pos, 700, nullptr);
        EXPECT_GT(timed.depth, 0) << c.path;
        ASSERT_FALSE(timed.pv.empty()) << c.path;
        // The first move must be legal for Black, which shows that the engine was given the
        // position after h2e2 and not the start position.
        EXPECT_TRUE(pos.LegalMove(timed.pv[0])) << c.path;
        EXPECT_EQ(source.LastFailure(), engines::Failure::kNone) << c.path;

        std::mutex mutex;
        std::vector<analysis::AnalysisLine> lines;
        // The callback may run on another thread while the test sleeps, hence the mutex. It refers
        // to locals declared after source, which are destroyed before it, so the analysis has to
        // be stopped inside this scope.
        source.Start(pos, [&](const analysis::AnalysisLine& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        source.Stop();
        // Locked only after Stop: holding the mutex earlier could block a callback that Stop is
        // waiting for.
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_FALSE(lines.empty()) << c.path;
    }
}

TEST(ExternalAnalysis, AMateIsRedsWhenRedMates) {
    if (!Installed("/usr/games/fairy-stockfish")) GTEST_SKIP();
    engines::EngineSpec spec;
    spec.path = "/usr/games/fairy-stockfish";
    engines::CExternalAnalysis source(spec);
    // Red's rook mates in two: up the file, then back down beside the king.
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, "3k5/9/9/9/9/9/9/9/9/4K2R1 w");
    const analysis::AnalysisLine line = source.AnalyseFor(pos, 1000, nullptr);
    // Only the sign is checked, not the distance: Red is to move and wins, so the mate must be
    // positive.
    EXPECT_GT(line.mate, 0);
    EXPECT_EQ(line.scoreCp, analysis::kMateCp);
}

}  // namespace
