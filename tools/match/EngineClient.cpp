// The ways of talking to an engine in a match.
#include "EngineClient.h"

#include <sstream>

#include "EngineCore.h"
#include "FsfMoves.h"
#include "Pgn/FENUtils.h"

namespace match {

namespace {

constexpr int kHandshakeTimeoutMs = 30000;
// An xboard engine that sends no "done=1" is given this long for its features.
constexpr int kFeatureTimeoutMs = 5000;
// How long an engine without ping is listened to for what it still has to say.
constexpr int kQuietMs = 200;

int ParseCoordinate(const std::string& text) {
    return text.size() == 4 ? pgn::FENUtils::CoordToMove(text.c_str(), text.size(), false) : 0;
}

// "position fen ... moves ...", in Fairy-Stockfish's ranks when asked.
std::string PositionLine(const std::string& fen, const std::vector<int>& moves, bool fsf, bool counters) {
    std::string line = "position fen " + (fsf || counters ? uciclient::FsfFen(fen) : fen);
    if (!moves.empty()) {
        line += " moves";
        for (int mv : moves) line += " " + (fsf ? uciclient::MoveToFsf(mv) : pgn::FENUtils::MoveToCoord(mv));
    }
    return line;
}

class UciClient : public EngineClient {
public:
    using EngineClient::EngineClient;

    bool Start() override {
        std::vector<std::string> setup = spec_.options;
        if (Fsf()) setup.insert(setup.begin(), "setoption name UCI_Variant value xiangqi");
        return process_.Start({spec_.path}) && uciclient::Handshake(process_, setup, kHandshakeTimeoutMs);
    }
    void NewGame(const std::string& fen) override {
        fen_ = fen;
        process_.Send("ucinewgame");
    }
    int AskMove(const std::vector<int>& moves, int timeoutMs) override {
        process_.Send(PositionLine(fen_, moves, Fsf(), false));
        process_.Send(spec_.go);
        std::string answer;
        if (!process_.WaitFor("bestmove", answer, timeoutMs)) return 0;
        std::istringstream words(answer);
        std::string word, move;
        words >> word >> move;
        return Fsf() ? uciclient::FsfToMove(move) : ParseCoordinate(move);
    }

private:
    bool Fsf() const { return spec_.protocol == Protocol::kFairyStockfish; }
};

class UcciClient : public EngineClient {
public:
    using EngineClient::EngineClient;

    bool Start() override {
        std::string last;
        if (!process_.Start({spec_.path}) || !process_.Send("ucci") ||
            !process_.WaitFor("ucciok", last, kHandshakeTimeoutMs))
            return false;
        for (const std::string& option : spec_.options) process_.Send(option);
        return process_.Send("isready") && process_.WaitFor("readyok", last, kHandshakeTimeoutMs);
    }
    void NewGame(const std::string& fen) override {
        fen_ = fen;
        process_.Send("setoption newgame");
    }
    int AskMove(const std::vector<int>& moves, int timeoutMs) override {
        refusal_.clear();
        process_.Send(PositionLine(fen_, moves, false, true));
        process_.Send(spec_.go);
        std::string line;
        while (process_.ReadLine(line, timeoutMs)) {
            std::istringstream words(line);
            std::string word, move;
            words >> word >> move;
            if (word == "nobestmove") {
                refusal_ = line;
                return 0;
            }
            if (word == "bestmove") return ParseCoordinate(move);
        }
        return 0;
    }
};

class XboardClient : public EngineClient {
public:
    using EngineClient::EngineClient;

    bool Start() override {
        if (!process_.Start({spec_.path}) || !process_.Send("xboard") || !process_.Send("protover 2"))
            return false;
        std::string line;
        while (process_.ReadLine(line, kFeatureTimeoutMs)) {
            if (line.rfind("feature ", 0) != 0) continue;
            if (ReadFeatures(line.substr(8))) break;
        }
        return process_.Running();
    }
    void NewGame(const std::string& fen) override {
        fen_ = fen;
        sent_ = 0;
        settable_ = true;
        process_.Send("new");
        process_.Send("variant xiangqi");
        for (const std::string& option : spec_.options) process_.Send(option);
        process_.Send("force");
        if (fen != pgn::FENUtils::kStartFen) {
            settable_ = setboard_;
            if (setboard_) process_.Send("setboard " + uciclient::FsfFen(fen));
        }
        // Whatever the last game left unread (a result claim after its last move) goes.
        Sync();
        claim_.clear();
    }
    int AskMove(const std::vector<int>& moves, int timeoutMs) override {
        refusal_.clear();
        if (!settable_) {
            refusal_ = "cannot set up the position (no setboard)";
            return 0;
        }
        process_.Send("force");
        for (; sent_ < moves.size(); ++sent_) {
            const std::string move = pgn::FENUtils::MoveToCoord(moves[sent_]);
            process_.Send(usermove_ ? "usermove " + move : move);
        }
        // An engine that claimed the game over (after its last move or the moves just
        // sent) or refused a move will not play on.
        Sync();
        if (!claim_.empty()) {
            refusal_ = claim_;
            return 0;
        }
        process_.Send("go");
        std::string line;
        while (process_.ReadLine(line, timeoutMs)) {
            std::istringstream words(line);
            std::string word, move;
            words >> word >> move;
            if (word == "move") {
                // The engine has made it on its own board.
                ++sent_;
                return ParseCoordinate(move);
            }
            if (IsRefusal(word)) {
                refusal_ = line;
                return 0;
            }
        }
        return 0;
    }

private:
    // A refusal of a move, a resignation or a result claim instead of a move
    // ("Error" lines answer commands it does not know, and do not count).
    static bool IsRefusal(const std::string& word) {
        return word == "Illegal" || word == "resign" || word == "1-0" || word == "0-1" || word == "1/2-1/2";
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
            if (name != "done") process_.Send("accepted " + name);
        }
        return done;
    }

    std::size_t sent_ = 0;
    int pings_ = 0;
    std::string claim_;
    bool ping_ = false;
    bool usermove_ = false;
    bool setboard_ = false;
    bool settable_ = true;
};

// Our engine without a process: the moves are checked and the game judged as the
// front end does, and the search has the limits its "go" would have.
class InProcessClient : public EngineClient {
public:
    using EngineClient::EngineClient;

    bool Start() override {
        core_.SetStyle(spec_.style);
        return true;
    }
    void NewGame(const std::string& fen) override { fen_ = fen; }
    int AskMove(const std::vector<int>& moves, int) override {
        const size_t space = fen_.find(' ');
        const std::string side = space == std::string::npos ? "w" : fen_.substr(space + 1);
        if (!core_.SetPosition(fen_.substr(0, space), side, moves, &refusal_)) return 0;
        engine::SearchLimits limits;
        limits.depth = spec_.depth;
        limits.timeMs = spec_.timeMs;
        limits.useBook = spec_.book;
        return core_.Search(++searches_, limits, nullptr).move;
    }

private:
    engine::EngineCore core_;
    uint64_t searches_ = 0;
};

}  // namespace

std::unique_ptr<EngineClient> MakeEngineClient(const EngineSpec& spec) {
    switch (spec.protocol) {
        case Protocol::kInProcess:
            return std::make_unique<InProcessClient>(spec);
        case Protocol::kUcci:
            return std::make_unique<UcciClient>(spec);
        case Protocol::kXboard:
            return std::make_unique<XboardClient>(spec);
        case Protocol::kUci:
        case Protocol::kFairyStockfish:
            break;
    }
    return std::make_unique<UciClient>(spec);
}

bool ParseProtocol(const std::string& name, Protocol& protocol) {
    if (name == "uci")
        protocol = Protocol::kUci;
    else if (name == "fsf")
        protocol = Protocol::kFairyStockfish;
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

}  // namespace match
