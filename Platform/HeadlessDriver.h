// The script driver: runs a list of steps against whatever scene the
// application has started - taps (at design coordinates, on a text, on a
// tag), drags, the Back and Menu keys, simulated time, screenshots, a dump of
// the visible node tree and assertions on visible texts. Used by
// `zeroduz --headless --script FILE` and by scenario tests.
//
// Script lines (one step each; '#' starts a comment; texts in double quotes,
// a leading ~ before the quotes matches any text containing it):
//   tap X Y                 tap "文本"           tap-tag TAG
//   drag X1 Y1 X2 Y2 [SECONDS]
//   tap-square e7           drag-square e7 e5 [SECONDS]
//                           (a board square: file a-i from Red's left, rank 0-9 from
//                            Red's back rank, wherever and however turned the board
//                            on the screen shows it)
//   back                    menu
//   key NAME                (left right up down home end pageup pagedown space
//                            return delete tab, or one letter or digit: key R)
//   type "文本"             enter          (into the text field that has the focus)
//   wait SECONDS            (advance the simulated clock)
//   wait-text "文本" [TIMEOUT]      wait-no-text "文本" [TIMEOUT]   (default 10 s)
//   screenshot FILE.png     dump [FILE]
//   clipboard-file FILE     (the file's bytes put on the clipboard, as copied from a page)
//   assert-visible "文本"   assert-not-visible "文本"
//   quit
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Platform/Geometry.h"

namespace platform {

class Node;

struct ScriptStep {
    enum class Kind {
        TapAt,
        TapText,
        TapTag,
        Drag,
        TapSquare,
        DragSquare,
        Back,
        Menu,
        Wait,
        WaitText,
        WaitNoText,
        Screenshot,
        Dump,
        AssertVisible,
        AssertNotVisible,
        Quit,
        Type,
        Enter,
        Key,
        Keyboard,
        MeasureCpu,
        Wheel,
        RightClick,
        Resize,
        Fullscreen,
        ClipboardFile
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;       // text to match, a file name, or a board square
    std::string toSquare;   // drag-square: the square the finger lifts on
    bool contains = false;  // ~"text": substring match
    Vec2 from, to;
    int tag = 0;         // tap-tag: the tag; key: the platform::Key; keyboard: the SDL key code
    char character = 0;  // key: the letter or digit
    double seconds = 0;
    double hold = 0;     // drag: seconds the finger rests at the end before it lifts
    std::string source;  // the line as written
};

// Where a board square ("e7") is on the screen, in design coordinates; false when
// no board shows it. The driver knows no board: each board on the screen registers
// its locator while it is there (the owner key lets a board leaving clear only its
// own); the latest registered that shows the square answers, so a board opened over
// another is asked first.
using SquareLocator = std::function<bool(const std::string& square, Vec2& at)>;
void setSquareLocator(const void* owner, SquareLocator locator);
void clearSquareLocator(const void* owner);

// False (and "line N: why" in error) on the first line that does not parse.
bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// Nodes of the running scene that are really on screen (visible up the tree,
// not transparent, inside the screen and every clip), in drawing order.
std::vector<Node*> shownNodes();
// The shown nodes whose text matches.
std::vector<Node*> findShownText(const std::string& text, bool contains);
// One line per shown node: indentation, kind, tag, text, world rectangle.
std::string dumpShownTree();

class ScriptRunner {
public:
    explicit ScriptRunner(std::ostream& log) : log_(log) {}
    // 0 when every step passed, 1 at the first failure (the rest is skipped).
    int run(const std::vector<ScriptStep>& steps);
    int runFile(const std::string& path);

private:
    bool runStep(const ScriptStep& s);
    bool waitFor(const ScriptStep& s, bool present);
    void tapAt(Vec2 at);
    // Runs the real frame loop (real clock, paced frames) for `seconds` and
    // logs the processor time the main thread and the whole process used.
    void measureCpu(double seconds);
    std::ostream& log_;
};

}  // namespace platform
