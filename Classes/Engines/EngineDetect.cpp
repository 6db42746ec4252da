// Recognising an engine program by talking to it, and finding the known ones.
#include "EngineDetect.h"

#include <climits>
#include <cstdlib>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "Chess/Position.h"
#include "Pgn/FENUtils.h"

namespace engines {

namespace {

// How long each protocol is given to open a session, and the trial search.
constexpr int kHelloMs = 5000;
constexpr int kTrialMoveMs = 10000;

// Engine programs that play xiangqi, by the names their packages install.
const char* const kKnownNames[] = {"fairy-stockfish", "pikafish", "maxqi", "sjaakii"};
// Where games live besides the PATH.
const char* const kGameFolders[] = {"/usr/games", "/usr/local/games", "/usr/local/bin", "/opt/bin"};

// A move of 0 is AskMove's "none", so it is ruled out before the position is consulted. The board
// is set up afresh on each call, so trials share no state.
bool LegalAtStart(int move) {
    Chess::PositionStruct start;
    start.Startup();
    return move != 0 && start.LegalMove(move) && !start.LeavesKingAttacked(move);
}

// The trial: a session, then a quick move from the start position.
DetectResult Try(const std::string& path, Protocol protocol, std::vector<std::string>& greeting) {
    EngineSpec spec;
    spec.path = path;
    spec.protocol = protocol;
    spec.startTimeoutMs = kHelloMs;
    spec.go = "go depth 1";
    // The UCI and UCCI search command carries its own depth limit; an xboard engine gets its
    // limits as session commands instead.
    if (protocol == Protocol::kXboard) spec.options = {"sd 1", "st 1"};
    std::unique_ptr<EngineClient> client = MakeProcessClient(spec);
    const bool opened = client->Start();
    // Copied before the result is checked: Detect reads what the program said even when no session
    // opened, and the client is gone once this returns.
    greeting = client->Greeting();
    // A refusal while opening still shows that the program understood the protocol, so it counts
    // as kNotXiangqi rather than silence.
    if (!opened) return client->LastFailure() == Failure::kRefused ? DetectResult::kNotXiangqi : DetectResult::kNoAnswer;
    client->NewGame(pgn::FENUtils::kStartFen);
    // A trial that times out or fails also yields move 0, so after an opened session it ends as
    // kNotXiangqi, not kNoAnswer.
    return LegalAtStart(client->AskMove({}, kTrialMoveMs)) ? DetectResult::kEngine : DetectResult::kNotXiangqi;
}

// What an xboard engine says when sent a command of another protocol.
bool SoundsLikeXboard(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("Error (", 0) == 0 || line.rfind("tellics", 0) == 0 || line.rfind("feature", 0) == 0)
            return true;
    }
    return false;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// UCI "option name N type T default D min A max B var V ...", UCCI the same
// without "name" (its names are one word).
bool ParseOptionLine(const std::string& line, EngineOption& option) {
    // `field` points at the string being collected; a keyword redirects it and other words are
    // appended with single spaces. "option name Skill Level type spin default 20 min 0 max 20"
    // gives name "Skill Level", type "spin", default "20" and range 0 to 20.
    std::istringstream words(line);
    std::string word, *field = nullptr;
    words >> word;
    if (word != "option") return false;
    std::string name, type, def, min, max, choice;
    bool uciNames = false;
    while (words >> word) {
        if (word == "name" && name.empty() && !uciNames) {
            uciNames = true;
            field = &name;
            continue;
        }
        if (word == "type" || word == "default" || word == "min" || word == "max" || word == "var") {
            // Each "var" closes the choice before it; the last one has no successor and is added
            // after the loop.
            if (word == "var" && !choice.empty()) option.choices.push_back(choice);
            field = word == "type" ? &type : word == "default" ? &def : word == "min" ? &min : word == "max" ? &max : &choice;
            field->clear();
            continue;
        }
        // Words before any keyword are a UCCI name, which has no "name" in front.
        if (field == nullptr) field = &name;
        if (!field->empty()) *field += ' ';
        *field += word;
    }
    if (!choice.empty()) option.choices.push_back(choice);
    if (name.empty()) return false;
    option.name = name;
    option.type = type;
    option.defaultValue = def;
    // A missing bound is an empty string, which atol turns into 0.
    option.min = std::atol(min.c_str());
    option.max = std::atol(max.c_str());
    return true;
}

// xboard: feature option="Name -spin 20 0 40", "-check 1", "-combo a /// *b", "-string x", "-button".
bool ParseXboardOption(const std::string& text, EngineOption& option) {
    // The first " -" ends the name, so a hyphen inside a word stays in it and a negative number
    // later on does not split the text. "Name -spin 20 0 40" leaves "spin 20 0 40" to read:
    // default 20, min 0, max 40.
    const size_t dash = text.find(" -");
    if (dash == std::string::npos) return false;
    option.name = text.substr(0, dash);
    std::istringstream words(text.substr(dash + 2));
    words >> option.type;
    if (option.type == "spin" || option.type == "slider") {
        // Sliders are stored as spins so that StrengthOptions, which accepts only "spin", sees
        // them too.
        option.type = "spin";
        words >> option.defaultValue >> option.min >> option.max;
    } else if (option.type == "combo") {
        std::string rest, part;
        std::getline(words, rest);
        std::istringstream parts(rest);
        std::string choice;
        while (parts >> part) {
            if (part == "///") {
                option.choices.push_back(choice);
                choice.clear();
                continue;
            }
            if (!choice.empty()) choice += ' ';
            choice += part;
        }
        // The separator stands between choices, so the last is added here. "a /// *b" gives "a"
        // and "*b"; the loop below then strips the star and makes "b" the default.
        option.choices.push_back(choice);
        for (std::string& c : option.choices) {
            if (!c.empty() && c[0] == '*') option.defaultValue = c = c.substr(1);
        }
    } else {
        std::getline(words, option.defaultValue);
        // getline keeps the space that followed the type; only that one is dropped, so further
        // leading spaces stay part of the value.
        if (!option.defaultValue.empty() && option.defaultValue[0] == ' ') option.defaultValue.erase(0, 1);
    }
    return true;
}

// Every name="value" of an xboard feature line.
std::vector<std::pair<std::string, std::string>> QuotedFeatures(const std::string& line) {
    std::vector<std::pair<std::string, std::string>> found;
    size_t at = 0;
    // Searching for =" passes over unquoted features such as sigint=0. In `feature myname="X Y"`
    // the match is at 14, the name starts at 8 and the closing quote is at 19, giving myname and
    // "X Y".
    while ((at = line.find("=\"", at)) != std::string::npos) {
        // With no space before the match, rfind returns npos and adding 1 wraps to 0, the start of
        // the line.
        const size_t nameStart = line.rfind(' ', at) + 1;
        const size_t end = line.find('"', at + 2);
        if (end == std::string::npos) break;
        found.emplace_back(line.substr(nameStart, at - nameStart), line.substr(at + 2, end - at - 2));
        at = end + 1;
    }
    return found;
}

bool IsProgram(const std::string& path) {
    struct stat info {};
    // Directories can carry the execute bit as well, hence the regular-file test. stat follows
    // symbolic links, so a link to a program passes.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

// Options are appended and the path is the fallback for the name, so the caller passes a fresh
// description with its path already set.
void ReadGreeting(Protocol protocol, const std::vector<std::string>& greeting, EngineDescription& description) {
    for (const std::string& line : greeting) {
        EngineOption option;
        if (protocol == Protocol::kXboard) {
            if (line.rfind("feature ", 0) != 0) continue;
            for (const auto& feature : QuotedFeatures(line)) {
                if (feature.first == "myname") description.name = feature.second;
                if (feature.first == "option" && ParseXboardOption(feature.second, option))
                    description.options.push_back(option);
            }
        } else if (line.rfind("id name ", 0) == 0) {
            description.name = line.substr(8);
        } else if (ParseOptionLine(line, option)) {
            description.options.push_back(option);
        }
    }
    while (!description.name.empty() && description.name.back() == ' ') description.name.pop_back();
    if (description.name.empty()) description.name = BaseName(description.path);
}

// Tries the protocols in turn, each with a newly started program, and stops at the first legal
// move. `description` is written only on kEngine; otherwise the caller's contents stay as they
// were.
DetectResult Detect(const std::string& path, EngineDescription& description) {
    if (!IsProgram(path)) return DetectResult::kCannotStart;
    DetectResult best = DetectResult::kNoAnswer;
    const Protocol order[] = {Protocol::kUci, Protocol::kUcci, Protocol::kXboard};
    // The body may advance i as well: after an xboard-like reply to UCI it goes from 0 to 2,
    // straight to xboard.
    for (size_t i = 0; i < 3; ++i) {
        std::vector<std::string> greeting;
        const DetectResult result = Try(path, order[i], greeting);
        if (result == DetectResult::kEngine) {
            description = EngineDescription{};
            description.path = path;
            description.protocol = order[i];
            ReadGreeting(order[i], greeting, description);
            return result;
        }
        // The loop goes on, since the program may do better in a later protocol, and a later
        // kNoAnswer does not lower this result.
        if (result == DetectResult::kNotXiangqi) best = result;
        // An xboard engine answers the others with errors: no need to wait for UCCI.
        if (i == 0 && SoundsLikeXboard(greeting)) ++i;
    }
    return best;
}

std::vector<std::string> FindInstalledEngines(const std::string& searchPath) {
    std::vector<std::string> folders;
    std::istringstream parts(searchPath);
    std::string folder;
    while (std::getline(parts, folder, ':')) {
        // Only absolute folders are kept; empty and relative entries would depend on the current
        // directory.
        if (!folder.empty() && folder[0] == '/') folders.push_back(folder);
    }
    folders.insert(folders.end(), std::begin(kGameFolders), std::end(kGameFolders));
    std::vector<std::string> found;
    std::set<std::string> seen;
    // Names form the outer loop, so results follow the order of kKnownNames, and for one name the
    // search path comes before the fixed folders.
    for (const char* name : kKnownNames) {
        for (const std::string& dir : folders) {
            const std::string path = dir + "/" + name;
            char real[PATH_MAX];
            if (!IsProgram(path) || realpath(path.c_str(), real) == nullptr) continue;
            // Duplicates are judged by the resolved path, but the path as found is returned: two
            // links to one binary give one entry, the first.
            if (seen.insert(real).second) found.push_back(path);
        }
    }
    return found;
}

std::vector<EngineOption> StrengthOptions(const EngineDescription& description) {
    std::vector<EngineOption> found;
    for (const EngineOption& option : description.options) {
        const std::string& n = option.name;
        // The match is case-sensitive and on any part of the name. "UCI_LimitStrength" matches
        // too, but as a check option it fails the spin test below.
        const bool strength = n.find("Skill") != std::string::npos || n.find("Elo") != std::string::npos ||
                              n.find("Strength") != std::string::npos || n.find("Level") != std::string::npos;
        if (strength && option.type == "spin" && option.max > option.min) found.push_back(option);
    }
    return found;
}

// Commands are returned in the order to send them. UCI_Elo with "1500" gives two, the limit switch
// and then the value; other cases give one.
std::vector<std::string> OptionCommands(Protocol protocol, const std::string& name, const std::string& value) {
    switch (protocol) {
        case Protocol::kXboard:
            return {"option " + name + "=" + value};
        case Protocol::kUcci:
            return {"setoption " + name + " " + value};
        case Protocol::kUci:
        // In-process engines share the UCI form built after the switch.
        case Protocol::kInProcess:
            break;
    }
    std::vector<std::string> commands;
    if (name == "UCI_Elo") commands.push_back("setoption name UCI_LimitStrength value true");
    commands.push_back("setoption name " + name + " value " + value);
    return commands;
}

}  // namespace engines
