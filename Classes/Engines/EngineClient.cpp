// The ways of talking to an engine program: UCI, UCCI and xboard.
#include "EngineClient.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>

#include "Engines/FsfMoves.h"
#include "Pgn/FENUtils.h"

namespace engines {

namespace {

// An xboard engine that sends no "done=1" is given this long for its features.
constexpr int kFeatureTimeoutMs = 5000;
// How long an engine without ping is listened to for what it still has to say.
constexpr int kQuietMs = 200;
// How long a stopped search is given for its last answer, and the slice in which
// the stop flag is looked at.
constexpr int kStopAnswerMs = 1000;
constexpr int kStopPollMs = 20;

// "position fen ... moves ...", in the engine's ranks; counters for those that want a full FEN.
std::string PositionLine(const std::string& fen, const std::vector<int>& moves, bool ranksFromOne,
                         bool counters) {
    std::string line = "position fen " + (ranksFromOne || counters ? FsfFen(fen) : fen);
    if (!moves.empty()) {
        line += " moves";
        for (int mv : moves) line += " " + (ranksFromOne ? MoveToFsf(mv) : pgn::FENUtils::MoveToCoord(mv));
    }
    return line;
}

std::string FirstWords(const std::string& line, std::string& second) {
    std::istringstream words(line);
    std::string first;
    words >> first >> second;
    return first;
}

// The moves of a principal variation from `words` on, up to the first word that is none.
std::vector<int> ReadMoves(std::istringstream& words, bool ranksFromOne) {
    std::vector<int> moves;
    std::string word;
    while (words >> word) {
        const int mv = ranksFromOne ? FsfToMove(word)
                       : word.size() == 4 ? pgn::FENUtils::CoordToMove(word.c_str(), word.size(), false)
                                          : 0;
        if (mv == 0) break;
        moves.push_back(mv);
    }
    return moves;
}

// UCI and UCCI search alike: the position, a "go" command, "info" lines, then
// "bestmove" (or UCCI's "nobestmove").
class GoClient : public EngineClient {
public:
    using EngineClient::EngineClient;

    int Think(const std::vector<int>& moves, int timeoutMs, const ThinkingSink& sink,
              const std::atomic<bool>* stop) override {
        Fail(Failure::kNone);
        process_.Send(PositionLine(fen_, moves, ranksFromOne_, spec_.protocol == Protocol::kUcci));
        process_.Send(spec_.go);
        const long long deadline = NowMs() + timeoutMs;
        std::string line;
        while (NextLine(line, deadline, stop)) {
            std::string move;
            const std::string word = FirstWords(line, move);
            Thinking thinking;
            if (word == "info" && sink && ParseThinking(line, thinking)) sink(thinking);
            if (word == "nobestmove" || (word == "bestmove" && (move == "(none)" || move == "0000"))) {
                Fail(Failure::kRefused, line);
                return 0;
            }
            if (word != "bestmove") continue;
            const int mv = ParseMove(move);
            if (mv == 0) Fail(Failure::kUnreadable, line);
            return mv;
        }
        // A search that is still running ends, and its late answer is read here, not by the next one.
        process_.Send("stop");
        process_.WaitFor("bestmove", line, kStopAnswerMs);
        return 0;
    }

protected:
    // Opens the session with `hello` up to `ok`, sends the options, waits for "readyok".
    bool OpenSession(const std::string& hello, const std::string& ok) {
        std::string last;
        return process_.Start({spec_.path}) && process_.Send(hello) &&
               process_.WaitFor(ok, last, spec_.startTimeoutMs, &greeting_);
    }
    bool SendOptions(std::vector<std::string> setup) {
        std::string last;
        setup.insert(setup.end(), spec_.options.begin(), spec_.options.end());
        for (const std::string& option : setup) process_.Send(option);
        return process_.Send("isready") && process_.WaitFor("readyok", last, spec_.startTimeoutMs);
    }
    virtual bool ParseThinking(const std::string& line, Thinking& thinking) const = 0;
};

class UciClient : public GoClient {
public:
    using GoClient::GoClient;

    bool Start() override {
        if (!OpenSession("uci", "uciok")) return false;
        std::vector<std::string> setup;
        // A multi-variant engine plays xiangqi once asked to, on its own board with ranks 1-10.
        for (const std::string& line : greeting_) {
            if (line.find("option name UCI_Variant ") != 0) continue;
            if (line.find(" var xiangqi") == std::string::npos) {
                Fail(Failure::kRefused, "no xiangqi variant");
                return false;
            }
            setup.push_back("setoption name UCI_Variant value xiangqi");
            ranksFromOne_ = true;
        }
        return SendOptions(setup);
    }
    void NewGame(const std::string& fen) override {
        fen_ = fen;
        process_.Send("ucinewgame");
    }

private:
    bool ParseThinking(const std::string& line, Thinking& thinking) const override {
        return ParseUciThinking(line, ranksFromOne_, thinking);
    }
};

class UcciClient : public GoClient {
public:
    using GoClient::GoClient;

    bool Start() override { return OpenSession("ucci", "ucciok") && SendOptions({}); }
    void NewGame(const std::string& fen) override {
        fen_ = fen;
        process_.Send("setoption newgame");
    }

private:
    bool ParseThinking(const std::string& line, Thinking& thinking) const override {
        return ParseUcciThinking(line, thinking);
    }
};

class XboardClient : public EngineClient {
public:
    using EngineClient::EngineClient;

    bool Start() override {
        if (!process_.Start({spec_.path}) || !process_.Send("xboard") || !process_.Send("protover 2"))
            return false;
        std::string line;
        bool features = false;
        const long long deadline = NowMs() + std::min(spec_.startTimeoutMs, kFeatureTimeoutMs);
        while (NextLine(line, deadline, nullptr)) {
            greeting_.push_back(line);
            if (line.rfind("feature ", 0) != 0) continue;
            features = true;
            if (ReadFeatures(line.substr(8))) break;
        }
        Fail(Failure::kNone);
        if (!features) return false;
        if (!xiangqi_) {
            Fail(Failure::kRefused, "no xiangqi variant");
            return false;
        }
        return process_.Running();
    }
    void NewGame(const std::string& fen) override {
        fen_ = fen;
        SetUp();
    }
    int Think(const std::vector<int>& moves, int timeoutMs, const ThinkingSink& sink,
              const std::atomic<bool>* stop) override {
        Fail(Failure::kNone);
        const bool continues = synced_ && known_.size() <= moves.size() &&
                               std::equal(known_.begin(), known_.end(), moves.begin());
        if (!continues) SetUp();
        if (!settable_) {
            Fail(Failure::kRefused, "cannot set up the position (no setboard)");
            return 0;
        }
        process_.Send("force");
        for (std::size_t i = known_.size(); i < moves.size(); ++i) {
            const std::string move = MoveText(moves[i]);
            process_.Send(usermove_ ? "usermove " + move : move);
        }
        known_ = moves;
        // An engine that claimed the game over (after its last move or the moves just
        // sent) or refused a move will not play on.
        Sync();
        if (!claim_.empty()) {
            Fail(Failure::kRefused, claim_);
            return 0;
        }
        process_.Send(sink ? "post" : "nopost");
        process_.Send("go");
        const long long deadline = NowMs() + timeoutMs;
        std::string line;
        while (NextLine(line, deadline, stop)) {
            std::string move;
            const std::string word = FirstWords(line, move);
            Thinking thinking;
            if (sink && ParseXboardThinking(line, ranksFromOne_, thinking)) sink(thinking);
            if (word == "move") {
                // The engine has made it on its own board.
                const int mv = ParseMove(move);
                known_.push_back(mv);
                if (mv == 0) Fail(Failure::kUnreadable, line);
                return mv;
            }
            if (IsRefusal(word)) {
                Fail(Failure::kRefused, line);
                return 0;
            }
        }
        // Whatever it still plays on its own board is not ours: the next search sets it
        // up again. One that goes on thinking regardless is ended (a later Start begins anew).
        process_.Send("?");
        synced_ = false;
        if (!process_.WaitFor("move", line, kStopAnswerMs)) process_.Stop();
        return 0;
    }

private:
    // A refusal of a move, a resignation or a result claim instead of a move
    // ("Error" lines answer commands it does not know, and do not count).
    static bool IsRefusal(const std::string& word) {
        return word == "Illegal" || word == "resign" || word == "1-0" || word == "0-1" || word == "1/2-1/2";
    }

    // The game's position on the engine's board, in force mode.
    void SetUp() {
        known_.clear();
        settable_ = true;
        process_.Send("new");
        process_.Send("variant xiangqi");
        for (const std::string& option : spec_.options) process_.Send(option);
        process_.Send("force");
        if (fen_ != pgn::FENUtils::kStartFen) {
            settable_ = setboard_;
            if (setboard_) process_.Send("setboard " + FsfFen(fen_));
        }
        // Whatever the last game left unread (a result claim after its last move) goes.
        Sync();
        claim_.clear();
        synced_ = true;
    }

    // Reads everything the engine has to say up to the answer to a ping (a moment
    // without ping), keeping the first refusal or claim seen.
    void Sync() {
        std::string line, expected;
        const bool pinged = ping_ && process_.Send("ping " + std::to_string(++pings_));
        if (pinged) expected = "pong " + std::to_string(pings_);
        while (process_.ReadLine(line, pinged ? kFeatureTimeoutMs : kQuietMs)) {
            if (pinged && line.rfind(expected, 0) == 0) break;
            std::istringstream words(line);
            std::string word;
            words >> word;
            if (IsRefusal(word) && claim_.empty()) claim_ = line;
        }
    }

    // Reads "name=value" pairs (values may be quoted), accepting each; true after "done=1".
    bool ReadFeatures(const std::string& text) {
        bool done = false;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t equals = text.find('=', at);
            if (equals == std::string::npos) break;
            std::string name = text.substr(at, equals - at);
            name.erase(0, name.find_first_not_of(' '));
            std::string value;
            std::size_t end;
            if (equals + 1 < text.size() && text[equals + 1] == '"') {
                end = text.find('"', equals + 2);
                if (end == std::string::npos) end = text.size();
                value = text.substr(equals + 2, end - equals - 2);
                ++end;
            } else {
                end = text.find(' ', equals);
                if (end == std::string::npos) end = text.size();
                value = text.substr(equals + 1, end - equals - 1);
            }
            at = end;
            if (name == "usermove") usermove_ = value == "1";
            if (name == "setboard") setboard_ = value == "1";
            if (name == "ping") ping_ = value == "1";
            if (name == "done") done = value == "1";
            if (name == "variants") xiangqi_ = ("," + value + ",").find(",xiangqi,") != std::string::npos;
            if (name != "done") process_.Send("accepted " + name);
        }
        return done;
    }

    std::vector<int> known_;
    int pings_ = 0;
    std::string claim_;
    bool ping_ = false;
    bool usermove_ = false;
    bool setboard_ = false;
    bool settable_ = true;
    bool synced_ = false;
    // An engine that names no variants plays only the one it knows, which may be ours.
    bool xiangqi_ = true;
};

}  // namespace

long long EngineClient::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool EngineClient::NextLine(std::string& line, long long deadlineMs, const std::atomic<bool>* stop) {
    for (;;) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            Fail(Failure::kInterrupted);
            return false;
        }
        const long long left = deadlineMs - NowMs();
        if (left <= 0) {
            Fail(Failure::kNoAnswer);
            return false;
        }
        const int slice = stop != nullptr ? static_cast<int>(std::min<long long>(left, kStopPollMs))
                                          : static_cast<int>(left);
        if (process_.ReadLine(line, slice)) return true;
        if (process_.Drained()) {
            Fail(Failure::kExited);
            return false;
        }
    }
}

int EngineClient::ParseMove(const std::string& text) const {
    if (ranksFromOne_) return FsfToMove(text);
    return text.size() == 4 ? pgn::FENUtils::CoordToMove(text.c_str(), text.size(), false) : 0;
}

std::string EngineClient::MoveText(int move) const {
    return ranksFromOne_ ? MoveToFsf(move) : pgn::FENUtils::MoveToCoord(move);
}

void GameLineOf(const Chess::PositionStruct& pos, std::string& startFen, std::vector<int>& moves) {
    Chess::PositionStruct start;
    start.CopyFrom(pos);
    moves.clear();
    for (int i = pos.gameMoveCount - 1; i >= 1; --i) {
        const ChessData::MoveStruct& rec = pos.gameMoves[i];
        start.ChangeSide();
        start.UndoMovePiece(rec.move, rec.captured);
        moves.insert(moves.begin(), rec.move);
    }
    startFen = pgn::FENUtils::ToFEN(start);
}

std::unique_ptr<EngineClient> MakeProcessClient(const EngineSpec& spec) {
    switch (spec.protocol) {
        case Protocol::kUcci:
            return std::make_unique<UcciClient>(spec);
        case Protocol::kXboard:
            return std::make_unique<XboardClient>(spec);
        case Protocol::kUci:
        case Protocol::kInProcess:
            break;
    }
    return std::make_unique<UciClient>(spec);
}

bool ParseProtocol(const std::string& name, Protocol& protocol) {
    if (name == "uci")
        protocol = Protocol::kUci;
    else if (name == "ucci")
        protocol = Protocol::kUcci;
    else if (name == "xboard")
        protocol = Protocol::kXboard;
    else if (name == "self")
        protocol = Protocol::kInProcess;
    else
        return false;
    return true;
}

bool ParseUciThinking(const std::string& line, bool ranksFromOne, Thinking& thinking) {
    std::istringstream words(line);
    std::string word;
    bool scored = false;
    thinking = Thinking{};
    while (words >> word) {
        if (word == "multipv") {
            int index = 1;
            // Only the best line speaks for the position.
            if (words >> index && index != 1) return false;
        } else if (word == "depth") {
            words >> thinking.depth;
        } else if (word == "score") {
            std::string kind;
            long value = 0;
            if (!(words >> kind >> value)) return false;
            if (kind == "cp") thinking.scoreCp = static_cast<int>(value);
            else if (kind == "mate" && value != 0) thinking.mateMoves = static_cast<int>(value);
            else return false;
            scored = true;
        } else if (word == "pv") {
            thinking.pv = ReadMoves(words, ranksFromOne);
        }
    }
    return scored;
}

bool ParseUcciThinking(const std::string& line, Thinking& thinking) {
    std::istringstream words(line);
    std::string word;
    bool scored = false;
    thinking = Thinking{};
    while (words >> word) {
        if (word == "depth") {
            words >> thinking.depth;
        } else if (word == "score") {
            long value = 0;
            if (!(words >> value)) return false;
            const long plies = 10000 - std::labs(value);
            if (plies >= 0 && plies < 1000)
                thinking.mateMoves = static_cast<int>(value > 0 ? (plies + 1) / 2 : -((plies + 1) / 2));
            else
                thinking.scoreCp = static_cast<int>(value);
            scored = true;
        } else if (word == "pv") {
            thinking.pv = ReadMoves(words, false);
        }
    }
    return scored;
}

bool ParseXboardThinking(const std::string& line, bool ranksFromOne, Thinking& thinking) {
    std::istringstream words(line);
    long depth = 0, score = 0, time = 0, nodes = 0;
    std::string depthText;
    if (!(words >> depthText) || depthText.empty() || depthText[0] < '0' || depthText[0] > '9') return false;
    depth = std::atol(depthText.c_str());
    if (!(words >> score >> time >> nodes)) return false;
    thinking = Thinking{};
    thinking.depth = static_cast<int>(depth);
    if (std::labs(score) >= 100000)
        thinking.mateMoves = static_cast<int>(score > 0 ? score - 100000 : score + 100000);
    if (thinking.mateMoves == 0) thinking.scoreCp = static_cast<int>(score);
    thinking.pv = ReadMoves(words, ranksFromOne);
    return true;
}

}  // namespace engines
