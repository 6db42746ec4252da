// Script parsing and running for the headless driver.
#include "Platform/HeadlessDriver.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <typeinfo>

#include "Platform/Clipboard.h"
#include "Platform/Director.h"
#include "Platform/FileUtils.h"
#include "Platform/Layer.h"
#include "Platform/TextField.h"

namespace platform {

namespace {

// The owner serves only as a key to find the entry again; it is compared, never dereferenced.
struct RegisteredLocator {
    const void* owner = nullptr;
    SquareLocator locate;
};

// The boards on the screen, the latest registered last: one opened over another
// (the position editor over the game) answers first.
std::vector<RegisteredLocator>& Locators() {
    static std::vector<RegisteredLocator> locators;
    return locators;
}

// Where the topmost board that shows the square shows it.
bool LocateSquare(const std::string& square, Vec2& at) {
    const std::vector<RegisteredLocator>& locators = Locators();
    // Walks from the newest entry back. A board that returns false does not end the search, so a
    // square it does not show can still be answered by one registered earlier.
    for (auto it = locators.rbegin(); it != locators.rend(); ++it) {
        if (it->locate(square, at)) return true;
    }
    return false;
}

// The value a table of names gives `name`, as a number; false when it has none.
template <class Table>
bool FindName(const Table& names, const std::string& name, int& value) {
    // A plain search from the front; `value` keeps what it held when no entry matches, so callers
    // must look at the result first.
    for (const auto& entry : names) {
        if (name == entry.first) {
            value = int(entry.second);
            return true;
        }
    }
    return false;
}

// Files run from a to i and ranks from 0 to 9, so "e9" passes, while "E7", "j0" and "a10" do not.
bool IsSquareName(const std::string& name) {
    return name.size() == 2 && name[0] >= 'a' && name[0] <= 'i' && name[1] >= '0' && name[1] <= '9';
}

constexpr double kDefaultWaitSeconds = 10;

// A tiny tokenizer: words, numbers and "quoted strings" (with \" and \\).
struct Tokens {
    // The three lists run in parallel and must grow together: the same index gives a token's text,
    // whether it was quoted and whether a '~' stood before the quote. Index 0 is the command, so
    // index i is also the i-th argument.
    std::vector<std::string> items;
    std::vector<bool> quoted, tilde;
};

// Splits one line at blanks and stops at a '#' that begins a token; inside a word, as in a#b, or
// inside quotes it is an ordinary character. The only error is a quote that is not closed. A line
// of blanks or of comment alone succeeds with no tokens.
bool tokenize(const std::string& line, Tokens& t, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        bool tilde = false;
        // The '~' is a mark only directly before a quote, where it asks for a match on part of the
        // text. Anywhere else it is the first letter of a plain word.
        if (c == '~' && i + 1 < line.size() && line[i + 1] == '"') {
            tilde = true;
            ++i;
        }
        if (line[i] == '"') {
            std::string s;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    s += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    s += line[i++];
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
            // Pushed even when the text is empty, so "" counts as an argument.
            t.items.push_back(s), t.quoted.push_back(true), t.tilde.push_back(tilde);
            continue;
        }
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        t.items.push_back(line.substr(i, j - i)), t.quoted.push_back(false), t.tilde.push_back(false);
        i = j;
    }
    return true;
}

// Finite numbers only, so that a step can never wait forever.
bool number(const std::string& s, double& out) {
    // Needed because strtod stops at once on an empty string, where the end test below would
    // already hold and pass it as a number.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must have been used: "12x" stops at the x and is refused. The bound of 1e9
    // also keeps the later conversions to int within range.
    return end && *end == '\0' && std::isfinite(out) && std::fabs(out) <= 1e9;
}

constexpr double kMaxSeconds = 24 * 3600;

// Turns the tokens of one line into a step, or returns false with the reason in `error`. There
// must be at least one token. Each command checks its number of arguments before it reads them,
// and the order of those tests in a condition matters, since reading t.items past the end is not
// guarded here.
bool parseLine(const Tokens& t, ScriptStep& s, std::string& error) {
    using K = ScriptStep::Kind;
    const std::string& cmd = t.items[0];
    const size_t args = t.items.size() - 1;
    // Reads argument i as a number. A quoted one is refused, so "5" in quotes stays a text, and
    // the message gives the argument's place after the command.
    auto num = [&](size_t i, double& out) {
        if (i >= t.items.size() || t.quoted[i] || !number(t.items[i], out)) {
            error = "expected a number as argument " + std::to_string(i);
            return false;
        }
        return true;
    };
    // Takes argument i as the text to look for and carries its '~' along as `contains`. It does
    // not ask for quotes itself; a command that insists on them tests that before.
    auto text = [&](size_t i) {
        if (i >= t.items.size()) {
            error = "expected a text";
            return false;
        }
        s.text = t.items[i];
        s.contains = t.tilde[i];
        return true;
    };
    // A missing argument gives the default, but one that is there and bad fails the step instead
    // of falling back to it.
    auto optionalSeconds = [&](size_t i, double def) {
        s.seconds = def;
        if (i >= t.items.size()) return true;
        if (!num(i, s.seconds)) return false;
        if (s.seconds < 0 || s.seconds > kMaxSeconds) return error = "seconds out of range", false;
        return true;
    };
    double a, b, c, d;
    if (cmd == "tap") {
        // Two arguments with the first unquoted mean a point; anything else has to be a single
        // quoted text. An unquoted word is thus refused, not searched for.
        if (args == 2 && !t.quoted[1]) {
            if (!num(1, a) || !num(2, b)) return false;
            s.kind = K::TapAt, s.from = Vec2(float(a), float(b));
            return true;
        }
        s.kind = K::TapText;
        if (args != 1 || !t.quoted[1]) return error = "tap needs X Y or a quoted text", false;
        return text(1);
    }
    if (cmd == "tap-tag") {
        // The comparison with floor refuses fractions such as 2.5, which the conversion to int
        // would silently turn into 2.
        if (args != 1 || !num(1, a) || a != std::floor(a))
            return error = "tap-tag needs a whole number", false;
        s.kind = K::TapTag, s.tag = int(a);
        return true;
    }
    if (cmd == "drag") {
        if (args < 4 || args > 6 || !num(1, a) || !num(2, b) || !num(3, c) || !num(4, d)) {
            // A wrong count of arguments ends the condition before `num` has run, so no message
            // exists yet and the usage is given. A bad number has already left its own, more exact
            // message.
            if (error.empty()) error = "drag needs X1 Y1 X2 Y2 [SECONDS [HOLD]]";
            return false;
        }
        s.kind = K::Drag, s.from = Vec2(float(a), float(b)), s.to = Vec2(float(c), float(d));
        // HOLD can only be given after SECONDS: "drag 10 20 10 200 0.5 1" moves for half a second,
        // then rests for one second before letting go.
        if (args == 6) {
            if (!num(6, s.hold)) return false;
            if (s.hold < 0 || s.hold > kMaxSeconds) return error = "seconds out of range", false;
        }
        return optionalSeconds(5, 0.2);
    }
    if (cmd == "tap-square") {
        if (args != 1 || !IsSquareName(t.items[1]))
            return error = "tap-square needs a square such as e7", false;
        s.kind = K::TapSquare, s.text = t.items[1];
        return true;
    }
    if (cmd == "drag-square") {
        if (args < 2 || args > 3 || !IsSquareName(t.items[1]) || !IsSquareName(t.items[2]))
            return error = "drag-square needs two squares such as e7 e5 [SECONDS]", false;
        s.kind = K::DragSquare, s.text = t.items[1], s.toSquare = t.items[2];
        return optionalSeconds(3, 0.2);
    }
    if (cmd == "back" || cmd == "menu" || cmd == "quit" || cmd == "enter") {
        if (args != 0) return error = cmd + " takes no argument", false;
        s.kind = cmd == "back" ? K::Back : cmd == "menu" ? K::Menu : cmd == "enter" ? K::Enter : K::Quit;
        return true;
    }
    if (cmd == "key") {
        static const std::pair<const char*, Key> kNames[] = {
            {"left", Key::Left},     {"right", Key::Right},       {"up", Key::Up},
            {"down", Key::Down},     {"home", Key::Home},         {"end", Key::End},
            {"pageup", Key::PageUp}, {"pagedown", Key::PageDown}, {"space", Key::Space},
            {"return", Key::Return}, {"delete", Key::Delete},     {"tab", Key::Tab},
            {"backspace", Key::Backspace}};
        if (args != 1) return error = "key needs one key name or character", false;
        const std::string& name = t.items[1];
        s.kind = K::Key;
        // The enum's value travels as a plain number in `tag`, and runStep casts it back to Key.
        if (FindName(kNames, name, s.tag)) return true;
        // The cast to unsigned char matters: isalnum is undefined for the negative values a byte
        // of UTF-8 text can have as a char.
        if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
            s.tag = int(Key::Character);
            s.character = name[0];
            return true;
        }
        return error = "unknown key " + name, false;
    }
    if (cmd == "keyboard") {
        // A key of the keyboard, as the window system delivers it: the game's own
        // mapping of SDL's keys (F11, the keypad, Escape, Backspace) is what it tests.
        static const std::pair<const char*, SDL_Keycode> kNames[] = {
            {"escape", SDLK_ESCAPE}, {"backspace", SDLK_BACKSPACE}, {"return", SDLK_RETURN},
            {"kpenter", SDLK_KP_ENTER}, {"f11", SDLK_F11}, {"kp0", SDLK_KP_0}, {"kp1", SDLK_KP_1},
            {"kp2", SDLK_KP_2}, {"kp3", SDLK_KP_3}, {"kp4", SDLK_KP_4}, {"kp5", SDLK_KP_5},
            {"kp6", SDLK_KP_6}, {"kp7", SDLK_KP_7}, {"kp8", SDLK_KP_8}, {"kp9", SDLK_KP_9}};
        if (args != 1) return error = "keyboard needs one key name or character", false;
        const std::string& name = t.items[1];
        s.kind = K::Keyboard;
        if (FindName(kNames, name, s.tag)) return true;
        // Lower-case letters and digits only, because SDL has no key codes for capitals; a capital
        // is the letter's key with Shift.
        if (name.size() == 1 && (std::isdigit(static_cast<unsigned char>(name[0])) ||
                                 std::islower(static_cast<unsigned char>(name[0])))) {
            s.tag = int(name[0]);  // SDL's key codes of digits and letters are their characters
            return true;
        }
        return error = "unknown key " + name, false;
    }
    if (cmd == "wheel") {
        if (args != 3 || !num(1, a) || !num(2, b) || !num(3, c))
            return error = "wheel needs X Y NOTCHES", false;
        // `to` holds the turn of the wheel here, not a second point: x stays 0 and y is the number
        // of notches.
        s.kind = K::Wheel, s.from = Vec2(float(a), float(b)), s.to = Vec2(0, float(c));
        return true;
    }
    if (cmd == "right-click") {
        if (args != 2 || !num(1, a) || !num(2, b)) return error = "right-click needs X Y", false;
        s.kind = K::RightClick, s.from = Vec2(float(a), float(b));
        return true;
    }
    if (cmd == "resize") {
        // The size is kept as floats in `from` and cut to whole pixels when the step runs, so the
        // lower bound of 1 keeps either side from becoming 0.
        if (args != 2 || !num(1, a) || !num(2, b) || a < 1 || b < 1 || a > 16384 || b > 16384)
            return error = "resize needs WIDTH HEIGHT in pixels", false;
        s.kind = K::Resize, s.from = Vec2(float(a), float(b));
        return true;
    }
    if (cmd == "fullscreen") {
        if (args != 1 || (t.items[1] != "on" && t.items[1] != "off"))
            return error = "fullscreen on|off", false;
        s.kind = K::Fullscreen, s.tag = t.items[1] == "on";
        return true;
    }
    if (cmd == "type") {
        if (args != 1 || !t.quoted[1]) return error = "type needs a quoted text", false;
        s.kind = K::Type, s.text = t.items[1];
        return true;
    }
    if (cmd == "press") {
        if (args != 1 || (t.items[1] != "back" && t.items[1] != "menu"))
            return error = "press back|menu", false;
        // Gives the same kinds as the bare commands "back" and "menu", so runStep needs no case
        // for it.
        s.kind = t.items[1] == "back" ? K::Back : K::Menu;
        return true;
    }
    if (cmd == "wait") {
        if (args != 1 || !num(1, s.seconds) || s.seconds < 0 || s.seconds > kMaxSeconds)
            return error = "wait needs SECONDS (0 to a day)", false;
        s.kind = K::Wait;
        return true;
    }
    if (cmd == "measure-cpu") {
        if (args != 1 || !num(1, s.seconds) || s.seconds <= 0 || s.seconds > kMaxSeconds)
            return error = "measure-cpu needs SECONDS (up to a day)", false;
        s.kind = K::MeasureCpu;
        return true;
    }
    if (cmd == "wait-text" || cmd == "wait-no-text") {
        s.kind = cmd == "wait-text" ? K::WaitText : K::WaitNoText;
        if (args < 1 || args > 2) return error = cmd + " needs a text and an optional timeout", false;
        // The text is read first, so its error wins; the timeout is looked at only once the text
        // is there.
        return text(1) && optionalSeconds(2, kDefaultWaitSeconds);
    }
    if (cmd == "assert-visible" || cmd == "assert-not-visible") {
        s.kind = cmd == "assert-visible" ? K::AssertVisible : K::AssertNotVisible;
        if (args != 1) return error = cmd + " needs one text", false;
        return text(1);
    }
    if (cmd == "screenshot") {
        if (args != 1) return error = "screenshot needs a file name", false;
        s.kind = K::Screenshot, s.text = t.items[1];
        return true;
    }
    if (cmd == "clipboard-file") {
        if (args != 1) return error = "clipboard-file needs a file name", false;
        s.kind = K::ClipboardFile, s.text = t.items[1];
        return true;
    }
    if (cmd == "dump") {
        if (args > 1) return error = "dump takes at most a file name", false;
        // An empty name tells runStep to write the tree to the log instead of a file.
        s.kind = K::Dump, s.text = args ? t.items[1] : "";
        return true;
    }
    error = "unknown step '" + cmd + "'";
    return false;
}

// Without '~' the whole text must be equal, so "Undo" does not find "Undo move"; with it a part is
// enough.
bool textMatches(const std::string& shown, const std::string& wanted, bool contains) {
    return contains ? shown.find(wanted) != std::string::npos : shown == wanted;
}

// Whether the node's rectangle survives the screen and every clipping ancestor.
bool insideClips(const Node* n, Rect box) {
    const Size design = Director::getInstance()->getWinSize();
    const Rect screen(0, 0, design.width, design.height);
    if (!box.intersectsRect(screen)) return false;
    // The walk starts at the parent, since a node's clip applies to its children and not to
    // itself. Any overlap is enough, so a row half scrolled out of a list still counts as shown.
    for (const Node* p = n->getParent(); p; p = p->getParent()) {
        Rect clip;
        if (p->clipsChildren(clip) && !box.intersectsRect(clip)) return false;
    }
    return true;
}

// Appends the nodes bottom to top: children with a negative z-order, the node itself, then its
// other children. Tapping relies on this order, taking the last match as the topmost. An invisible
// node drops its whole subtree, whereas one that is transparent or outside the clips is left out
// alone and its children are still visited.
void collectShown(Node* n, std::vector<Node*>& out) {
    if (!n->isVisible()) return;
    for (auto& c : n->getChildren())
        if (c->getZOrder() < 0) collectShown(c, out);
    if (n->getDisplayedOpacity() > 0 && insideClips(n, n->getWorldBoundingBox())) out.push_back(n);
    for (auto& c : n->getChildren())
        if (c->getZOrder() >= 0) collectShown(c, out);
}

std::string kindOf(const Node* n) {
    std::string name = typeid(*n).name();
    // Itanium mangling: strip the length prefixes ("N8platform5LabelE" -> "Label").
    std::string last;
    // Each run of digits is the length of the name after it, and the last name read wins. In the
    // example 8 takes "platform" and 5 takes "Label"; the letters N and E between them are stepped
    // over.
    for (size_t i = 0; i < name.size();) {
        if (std::isdigit(static_cast<unsigned char>(name[i]))) {
            size_t len = 0;
            while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])))
                len = len * 10 + size_t(name[i++] - '0');
            last = name.substr(i, len);
            // Jumping over the whole name keeps digits inside it from being read as another
            // length.
            i += len;
        } else {
            ++i;
        }
    }
    return last.empty() ? name : last;
}

}  // namespace

// Clearing first leaves each owner a single entry and moves one that registers again to the top.
// An owner whose locator refers to itself has to clear it before it goes away, as later square
// steps would still call it.
void setSquareLocator(const void* owner, SquareLocator locator) {
    clearSquareLocator(owner);
    Locators().push_back({owner, std::move(locator)});
}

// An owner without an entry is no error, which lets setSquareLocator call this on the first
// registration too.
void clearSquareLocator(const void* owner) {
    std::vector<RegisteredLocator>& locators = Locators();
    locators.erase(std::remove_if(locators.begin(), locators.end(),
                                  [owner](const RegisteredLocator& r) { return r.owner == owner; }),
                   locators.end());
}

// Parses the whole text before anything runs, so a typing error in the last line is found before
// the first tap. The first bad line ends it, and `steps` then holds those before it; use them only
// on true.
bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
    steps.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number agrees with what an editor shows.
        ++number;
        Tokens t;
        std::string why;
        if (!tokenize(line, t, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        // parseLine reads the first token without asking, so lines without one must stop here.
        if (t.items.empty()) continue;
        ScriptStep s;
        // The number and the source line are kept for the runner's log, which names each step by
        // them.
        s.line = number;
        s.source = line;
        if (!parseLine(t, s, why)) {
            error = "line " + std::to_string(number) + ": " + (why.empty() ? "bad arguments" : why);
            return false;
        }
        steps.push_back(s);
    }
    return true;
}

// The pointers are borrowed from the scene. Use them before the next frame is stepped, since that
// frame may remove nodes; without a scene the list is empty.
std::vector<Node*> shownNodes() {
    std::vector<Node*> out;
    if (Node* scene = Director::getInstance()->getShownScene()) collectShown(scene, out);
    return out;
}

// Keeps the bottom-to-top order of shownNodes, so the last match is the one on top. Nodes without
// text are passed over, or an empty text to search for would match them all.
std::vector<Node*> findShownText(const std::string& text, bool contains) {
    std::vector<Node*> out;
    for (Node* n : shownNodes()) {
        const std::string t = n->getText();
        if (!t.empty() && textMatches(t, text, contains)) out.push_back(n);
    }
    return out;
}

// Writes one line per shown node in drawing order, so a child behind its parent comes before it.
// The indent counts the parents up to the root, whether or not those parents are listed. A tag of
// -1 is left out as meaning none.
std::string dumpShownTree() {
    std::ostringstream out;
    for (Node* n : shownNodes()) {
        int depth = 0;
        for (Node* p = n->getParent(); p; p = p->getParent()) ++depth;
        const Rect r = n->getWorldBoundingBox();
        out << std::string(size_t(depth) * 2, ' ') << kindOf(n);
        if (n->getTag() != -1) out << " tag=" << n->getTag();
        const std::string t = n->getText();
        if (!t.empty()) out << " \"" << t << "\"";
        out << " [" << r.getMinX() << "," << r.getMinY() << " " << r.size.width << "x" << r.size.height
            << "]\n";
    }
    return out.str();
}

// Returns 0 when the script passed and 1 when it could not be read or parsed or a step failed. In
// the first two cases no step has run.
int ScriptRunner::runFile(const std::string& path) {
    std::string text;
    if (!FileUtils::getInstance()->readWholeFile(path, text)) {
        log_ << "script " << path << ": cannot read\n";
        return 1;
    }
    std::vector<ScriptStep> steps;
    std::string error;
    if (!parseScript(text, steps, error)) {
        log_ << "script " << path << ": " << error << "\n";
        return 1;
    }
    return run(steps);
}

// Runs the steps in order and stops at the first that fails, with 1 as the result. The reason is
// logged by the step itself, ahead of the FAILED line.
int ScriptRunner::run(const std::vector<ScriptStep>& steps) {
    Director* d = Director::getInstance();
    d->stepFrame(float(d->getAnimationInterval()));  // let a pending first scene settle
    for (const ScriptStep& s : steps) {
        if (!runStep(s)) {
            log_ << "line " << s.line << ": FAILED: " << s.source << "\n";
            return 1;
        }
        log_ << "line " << s.line << ": ok: " << s.source << "\n";
        // A script that ends the game early is a success: the steps after it are skipped without a
        // line in the log.
        if (s.kind == ScriptStep::Kind::Quit || d->isEnding()) break;
    }
    return 0;
}

// Presses and releases at one point with a frame after each, so the game goes through a frame with
// the finger down before it is lifted.
void ScriptRunner::tapAt(Vec2 at) {
    Director* d = Director::getInstance();
    d->injectTouchBegan(0, at);
    d->stepFrame(float(d->getAnimationInterval()));
    d->injectTouchEnded(0, at);
    d->stepFrame(float(d->getAnimationInterval()));
}

// Waits until the text is there, or, with `present` false, until it is gone. The test comes before
// the clock, so a condition that already holds passes without a frame, and a timeout of 0 is a
// single look.
bool ScriptRunner::waitFor(const ScriptStep& s, bool present) {
    Director* d = Director::getInstance();
    // The limit is on the Director's clock, the one stepFrame is run against, not on the time of
    // day.
    const double until = d->getTime() + s.seconds;
    while (true) {
        if (!findShownText(s.text, s.contains).empty() == present) return true;
        // The small allowance keeps a clock that is only a rounding error short of the limit from
        // costing one more frame.
        if (d->getTime() >= until - 1e-9 || d->isEnding()) break;
        d->stepFrame(float(d->getAnimationInterval()));
        SDL_Delay(2);  // worker threads run in real time
    }
    log_ << (present ? "text never appeared: \"" : "text did not go away: \"") << s.text << "\"\n";
    return false;
}

namespace {

// The zeroed struct makes the result 0 if the clock cannot be read.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// The window system answers a key or a change of the window with events, in its
// own time: half a second lets them arrive; then a frame shows what they did.
void LetWindowSystemAnswer(Director& d) {
    for (int i = 0; i < 50; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
        // Polled on every turn, not once at the end, so an event that follows from handling an
        // earlier one is still taken in.
        d.pollEvents();
    }
    d.stepFrame(float(d.getAnimationInterval()));
}

}  // namespace

// Lets the game run its normal frames in real time for the given seconds and logs the processor
// time used. The counters are read before and after and subtracted, as they count from earlier
// than this step.
void ScriptRunner::measureCpu(double seconds) {
    Director* d = Director::getInstance();
    // The clock's mode is remembered and put back afterwards; otherwise the waits later in the
    // script would run in real time.
    const bool simulated = d->isSimulatedClock();
    d->setSimulatedClock(false);
    // The first clock counts the calling thread alone, the second all threads of the process
    // together. The second share can therefore pass 100%: two threads busy for 10 s use 20 s,
    // shown as 200%.
    const double thread0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                 process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const unsigned long drawn0 = d->getDrawnFrames(), frames0 = d->getTotalFrames();
    const Uint64 start = SDL_GetTicks64();
    while (!d->isEnding() && SDL_GetTicks64() - start < Uint64(seconds * 1000)) d->runFrame();
    // The time that really passed is used for the shares, since the last frame may run beyond the
    // seconds asked for.
    const double real = (SDL_GetTicks64() - start) / 1000.0;
    const double thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
    const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    d->setSimulatedClock(simulated);
    char line[256];
    std::snprintf(line, sizeof line,
                  "cpu over %.1f s: main thread %.3f s (%.2f%% of a core), process %.3f s (%.2f%%); "
                  "%lu frames, %lu drawn\n",
                  real, thread, 100 * thread / real, process, 100 * process / real,
                  d->getTotalFrames() - frames0, d->getDrawnFrames() - drawn0);
    log_ << line;
}

// Carries out one step and returns whether it succeeded. Input steps inject the event and then
// step a frame, so the next step finds its effect; the assertions look at the screen as it is and
// step nothing.
bool ScriptRunner::runStep(const ScriptStep& s) {
    using K = ScriptStep::Kind;
    Director* d = Director::getInstance();
    switch (s.kind) {
        case K::TapAt:
            tapAt(s.from);
            return true;
        case K::TapText:
        case K::TapTag: {
            std::vector<Node*> hits;
            if (s.kind == K::TapText) {
                hits = findShownText(s.text, s.contains);
            } else {
                for (Node* n : shownNodes())
                    if (n->getTag() == s.tag) hits.push_back(n);
            }
            if (hits.empty()) {
                log_ << "nothing shown to tap\n";
                return false;
            }
            Node* target = hits.back();  // drawn last: on top
            Rect box = target->getWorldBoundingBox();
            // Narrows the box to what can be seen, so the tap does not land on a clipped part. A
            // row from y 80 to 140 in a list that starts at 120 has its centre at 110, outside the
            // list; the visible part gives 130.
            for (Node* p = target->getParent(); p; p = p->getParent()) {
                Rect clip;
                if (p->clipsChildren(clip)) box = box.intersection(clip);
            }
            const Size design = Director::getInstance()->getWinSize();
            tapAt(box.intersection(Rect(0, 0, design.width, design.height)).center());
            return true;
        }
        case K::Drag: {
            // The seconds become a number of moves, one per frame: 0.2 s at 60 frames a second
            // makes 12. At least two are made, so even a drag of 0 s passes through a point
            // midway.
            const int n = std::max(2, int(std::lround(s.seconds / d->getAnimationInterval())));
            d->injectTouchBegan(0, s.from);
            for (int i = 1; i <= n; ++i) {
                d->stepFrame(float(d->getAnimationInterval()));
                // The fraction reaches exactly 1 at the last move, so the finger is at the goal
                // before it is held or lifted. With four moves it goes 0.25, 0.5, 0.75, 1.
                d->injectTouchMoved(0, s.from + (s.to - s.from) * (float(i) / n));
            }
            // The game's time goes on here with the finger still down.
            if (s.hold > 0) d->advance(s.hold);
            d->injectTouchEnded(0, s.to);
            d->stepFrame(float(d->getAnimationInterval()));
            return true;
        }
        case K::TapSquare:
        case K::DragSquare: {
            // A copy, because the step is const and the points are filled in only now: where a
            // square lies depends on the board shown at this moment, not on the script.
            ScriptStep drag = s;
            // The second square is looked up only for a drag; tap-square leaves it empty.
            if (!LocateSquare(s.text, drag.from) ||
                (s.kind == K::DragSquare && !LocateSquare(s.toSquare, drag.to))) {
                log_ << "no board shows the square\n";
                return false;
            }
            if (s.kind == K::TapSquare) {
                tapAt(drag.from);
                return true;
            }
            // With its kind changed the copy goes to the Drag case above, so the call nests once
            // and the seconds of the step still count.
            drag.kind = K::Drag;
            return runStep(drag);
        }
        case K::Back:
            d->injectKey(Key::Back);
            d->stepFrame(float(d->getAnimationInterval()));
            return true;
        case K::Menu:
            d->injectKey(Key::Menu);
            d->stepFrame(float(d->getAnimationInterval()));
            return true;
        case K::Key:
            d->injectKey(Key(s.tag), s.character);
            d->stepFrame(float(d->getAnimationInterval()));
            return true;
        // Unlike the "key" step, which injects the game's own key, this one goes through SDL's
        // event queue and so through the Director's handling of SDL events.
        case K::Keyboard: {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = SDL_Keycode(s.tag);
            e.key.keysym.scancode = SDL_GetScancodeFromKey(SDL_Keycode(s.tag));
            SDL_PushEvent(&e);
            // SDL_PushEvent copies the event, so the same struct can be changed into the release,
            // with the key's codes kept.
            e.type = SDL_KEYUP;
            e.key.state = SDL_RELEASED;
            SDL_PushEvent(&e);
            LetWindowSystemAnswer(*d);
            return true;
        }
        case K::Wheel:
            d->injectWheel(s.from, s.to);
            d->stepFrame(float(d->getAnimationInterval()));
            return true;
        case K::RightClick:
            d->injectRightClick(s.from);
            d->stepFrame(float(d->getAnimationInterval()));
            return true;
        case K::Resize:
        case K::Fullscreen:
            if (s.kind == K::Resize) {
                d->resizeWindow(int(s.from.x), int(s.from.y));
            } else {
                d->setFullscreen(s.tag != 0);
            }
            LetWindowSystemAnswer(*d);
            return true;
        case K::Wait:
            d->advance(s.seconds);
            return true;
        case K::MeasureCpu:
            measureCpu(s.seconds);
            return true;
        case K::WaitText:
            return waitFor(s, true);
        case K::WaitNoText:
            return waitFor(s, false);
        case K::Screenshot:
            if (!d->saveScreenshot(s.text)) {
                log_ << "cannot write screenshot " << s.text << "\n";
                return false;
            }
            return true;
        case K::Dump: {
            const std::string tree = dumpShownTree();
            if (s.text.empty()) {
                log_ << tree;
                return true;
            }
            // If the file cannot be opened the writing does nothing and the stream tests false, so
            // the step fails.
            std::ofstream out(s.text);
            out << tree;
            return bool(out);
        }
        case K::AssertVisible:
        case K::AssertNotVisible: {
            // A single look at the present screen; use wait-text for something that needs time to
            // appear. A failure logs the whole tree, to show what was there instead.
            const bool shown = !findShownText(s.text, s.contains).empty();
            if (shown == (s.kind == K::AssertVisible)) return true;
            log_ << (shown ? "text is visible: \"" : "text is not visible: \"") << s.text << "\"\n"
                 << dumpShownTree();
            return false;
        }
        case K::Quit:
            // Only asks the Director to end; run() leaves its loop after this step.
            d->end();
            return true;
        case K::ClipboardFile: {
            std::ifstream in(s.text, std::ios::binary);
            // The extra parentheses around the first iterator keep the line from being read as the
            // declaration of a function.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A file that did not open has failed without reaching its end, which is what this
            // test catches; an empty file passes and gives an empty text.
            if (!in.good() && !in.eof()) {
                log_ << "cannot read " << s.text << "\n";
                return false;
            }
            if (!setClipboardText(bytes)) {
                log_ << "cannot set the clipboard\n";
                return false;
            }
            return true;
        }
        case K::Type:
        case K::Enter: {
            // The focus has to come from an earlier step, such as a tap on the field.
            TextField* f = TextField::getFocused();
            if (!f) {
                log_ << "no text field has the focus\n";
                return false;
            }
            if (s.kind == K::Type) {
                f->insertText(s.text);
            } else {
                f->submit();
            }
            d->stepFrame(float(d->getAnimationInterval()));
            return true;
        }
    }
    // Every case above returns, so only a kind without a case gets here, and it counts as a
    // failure.
    return false;
}

}  // namespace platform
