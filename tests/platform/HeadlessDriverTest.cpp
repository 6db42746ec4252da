// The headless driver: the script language, and scripts run in-process
// against the demo scene on the offscreen window.
#include <SDL.h>

#include <sstream>

#include "DemoScene.h"
#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

TEST(ScriptParse, StepsAndErrors) {
    using K = ScriptStep::Kind;
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(
        parseScript("# a comment\n"
                    "tap 100 200\n"
                    "tap \"开始\"  # trailing comment\n"
                    "tap-tag 10007\n"
                    "drag 1 2 3 4 0.5 0.25\n"
                    "back\npress menu\n"
                    "wait 1.5\n"
                    "wait-text ~\"胜\" 30\n"
                    "wait-no-text \"思考中\"\n"
                    "\n"
                    "screenshot out.png\ndump\n"
                    "assert-visible \"say \\\"hi\\\"\"\nassert-not-visible \"x\"\nquit\n"
                    "type \"棋\"\nenter\n"
                    "key left\nkey R\n",
                    steps, error))
        << error;
    const K kinds[] = {K::TapAt,
                       K::TapText,
                       K::TapTag,
                       K::Drag,
                       K::Back,
                       K::Menu,
                       K::Wait,
                       K::WaitText,
                       K::WaitNoText,
                       K::Screenshot,
                       K::Dump,
                       K::AssertVisible,
                       K::AssertNotVisible,
                       K::Quit,
                       K::Type,
                       K::Enter,
                       K::Key,
                       K::Key};
    // Fatal on a mismatch, because the loop below indexes kinds by the number of steps.
    ASSERT_EQ(steps.size(), std::size(kinds));
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].kind, kinds[i]) << i;
    EXPECT_EQ(steps[0].from, Vec2(100, 200));
    EXPECT_EQ(steps[1].text, "开始");
    EXPECT_EQ(steps[2].tag, 10007);
    // After its four coordinates a drag takes the duration, kept in seconds, and then the hold
    // time.
    EXPECT_DOUBLE_EQ(steps[3].seconds, 0.5);
    EXPECT_DOUBLE_EQ(steps[3].hold, 0.25);
    // The ~ before the quoted text sets contains.
    EXPECT_TRUE(steps[7].contains);
    EXPECT_DOUBLE_EQ(steps[7].seconds, 30);
    // This wait-no-text gave no time, so 10 seconds is the default limit.
    EXPECT_DOUBLE_EQ(steps[8].seconds, 10);
    EXPECT_EQ(steps[11].text, "say \"hi\"");
    EXPECT_EQ(steps[1].line, 3);
    // A named key is stored by its enum value in tag. A single character such as R becomes
    // Key::Character, with the letter itself in character and its case kept.
    EXPECT_EQ(steps[16].tag, int(Key::Left));
    EXPECT_EQ(steps[17].tag, int(Key::Character));
    EXPECT_EQ(steps[17].character, 'R');

    // Missing, extra and ill-typed arguments, and numbers out of range. 5555555555555555555 fits a
    // signed 64-bit integer but not a 32-bit one, so narrowing it unchecked would give a wrong
    // tag. 1e300 is finite yet still refused as a duration. In "key #" the # starts a comment,
    // which leaves key without its argument.
    const char* bad[] = {"jump 1 2",
                         "tap 1",
                         "tap x y z",
                         "drag 1 2 3",
                         "wait",
                         "wait -1",
                         "wait soon",
                         "assert-visible",
                         "tap \"open",
                         "back now",
                         "screenshot",
                         "tap-tag seven",
                         "type x",
                         "tap open",
                         "tap-tag 5555555555555555555",
                         "tap-tag 1.5",
                         "wait inf",
                         "wait nan",
                         "drag 1 2 3 4 1e300",
                         "wait-text \"x\" -1",
                         "key",
                         "key banana",
                         "key a b",
                         "key #"};
    for (const char* line : bad) {
        EXPECT_FALSE(parseScript(std::string("wait 1\n") + line + "\n", steps, error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
    // Squares are a lower-case file letter and a single digit: j1 and z5 are off the board, e10
    // has two digits and E7 is upper case. Optional times may be neither negative nor followed by
    // a further argument.
    for (const char* line :
         {"drag 1 2 3 4 1 -1", "drag 1 2 3 4 1 2 3", "measure-cpu", "measure-cpu 0", "measure-cpu soon",
          "measure-cpu 1 2", "tap-square", "tap-square j1", "tap-square e10", "tap-square E7",
          "tap-square e7 e6", "drag-square e7", "drag-square e7 z5", "drag-square e7 e5 -1"})
        EXPECT_FALSE(parseScript(line, steps, error)) << line;
    ASSERT_TRUE(parseScript("measure-cpu 2.5", steps, error)) << error;
    // steps still held the results of earlier calls; the new step at index 0 shows that a parse
    // replaces them rather than appending.
    EXPECT_EQ(steps[0].kind, K::MeasureCpu);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 2.5);
}

class DriverTest : public PlatformTest {
protected:
    DriverTest() : PlatformTest(true) {}
    void SetUp() override {
        // The base sets its own resource root in the test folder, so the real one has to be set
        // after it and before the demo's sprite sheet is loaded.
        PlatformTest::SetUp();
        FileUtils::getInstance()->setResourceRoot(ZERODUZ_RESOURCES_DIR);
        ASSERT_TRUE(demo::loadDemoResources());
        auto scene = demo::makeDemoScene();
        ASSERT_TRUE(scene);
        Director::getInstance()->runWithScene(scene);
    }
    // Parses and runs a script against the scene on show, returning 0 when all steps pass and 1
    // when one fails. The scene carries over from one call to the next within a test, while the
    // log is cleared each time and so describes the last script only.
    int run(const std::string& script) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_TRUE(parseScript(script, steps, error)) << error;
        log_.str("");
        return ScriptRunner(log_).run(steps);
    }
    std::ostringstream log_;
};

TEST_F(DriverTest, TapsKeysAndAssertionsAgainstTheDemo) {
    // The "已点击" text is first shown to be absent, so its later appearance can only come from the
    // tap.
    EXPECT_EQ(run("assert-visible \"象棋演示 ZERoduz\"\n"
                  "assert-visible ~\"演示\"\n"
                  "assert-not-visible \"已点击\"\n"
                  "tap \"开始\"\n"
                  "assert-visible \"已点击\"\n"
                  "back\nassert-visible \"返回键\"\n"
                  "menu\nassert-visible \"菜单键\"\n"
                  "tap \"第2行 row\"\n"
                  "assert-visible \"选中第2行\"\n"),
              0)
        << log_.str();
}

// Desktop keys through the window's event queue: what reaches the screen, with
// Shift and Caps Lock, held keys, and nothing but Back and Menu while a text
// field has the keyboard.
TEST_F(DriverTest, DesktopKeysReachTheScreen) {
    // The modifiers travel inside the event, because pushing one does not change SDL's own
    // keyboard state. The rest of the event is zeroed.
    auto press = [](SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
        // The pushed event only waits in the queue; it takes a frame of the loop to deliver it.
        Director::getInstance()->runFrame();
    };
    auto shows = [](const std::string& text) { return !findShownText(text, false).empty(); };
    // The rows run in order and depend on each other: a dropped key is recognised by the status of
    // the row before it. The repeated Return leaves Right's status, and Ctrl+C leaves "字符 k".
    // Shift and Caps Lock together cancel out, hence the small k. The last row leaves "字符 7",
    // which the text field part below relies on.
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        bool repeat;
        std::string status;  // after the press; the previous status when the key is dropped
    } cases[] = {
        {SDLK_LEFT, KMOD_NONE, false, "按键 " + std::to_string(int(Key::Left))},
        {SDLK_HOME, KMOD_NONE, false, "按键 " + std::to_string(int(Key::Home))},
        {SDLK_RIGHT, KMOD_NONE, true, "按键 " + std::to_string(int(Key::Right))},   // arrows repeat
        {SDLK_RETURN, KMOD_NONE, true, "按键 " + std::to_string(int(Key::Right))},  // Return does not
        {SDLK_r, KMOD_NONE, false, "字符 r"},
        {SDLK_r, KMOD_LSHIFT, false, "字符 R"},
        {SDLK_r, KMOD_CAPS, false, "字符 R"},
        {SDLK_k, KMOD_CAPS | KMOD_RSHIFT, false, "字符 k"},
        {SDLK_c, KMOD_LCTRL, false, "字符 k"},  // a shortcut is no letter
        {SDLK_F1, KMOD_NONE, false, "菜单键"},
        {SDLK_7, KMOD_NONE, false, "字符 7"},
    };
    for (const auto& c : cases) {
        press(c.sym, c.mod, c.repeat);
        EXPECT_TRUE(shows(c.status)) << c.status << "\n" << dumpShownTree();
    }
    // The tap gives the field the keyboard.
    ASSERT_EQ(run("tap \"输入名字\"\n"), 0) << log_.str();
    press(SDLK_x);
    press(SDLK_DOWN);
    // Neither the letter nor the arrow reached the screen, so the status is still that of the 7
    // pressed before.
    EXPECT_TRUE(shows("字符 7"));
    press(SDLK_F1);
    EXPECT_TRUE(shows("菜单键"));
}

// A real-time stretch of the frame loop reports its processor time and its frames,
// and the script's clock is simulated again afterwards.
// A board square is where the registered locator says; without one (or for a square
// it does not show) the step fails.
TEST_F(DriverTest, SquareStepsAskTheBoardOnTheScreen) {
    EXPECT_EQ(run("tap-square e7\n"), 1);
    EXPECT_NE(log_.str().find("no board shows the square"), std::string::npos) << log_.str();

    std::vector<std::string> asked;
    // Only the address matters: it identifies who registered the locator, and clearing needs the
    // same one.
    int owner = 0;
    setSquareLocator(&owner, [&asked](const std::string& square, Vec2& at) {
        // Every square asked for is noted, and a0 plays the square this board does not show.
        asked.push_back(square);
        at = Vec2(10, 10);
        return square != "a0";
    });
    EXPECT_EQ(run("tap-square e7\ndrag-square e2 e4 0.1\n"), 0) << log_.str();
    // A drag asks for its start and then its end, and each square is looked up exactly once.
    EXPECT_EQ(asked, (std::vector<std::string>{"e7", "e2", "e4"}));
    // The start is found but the end is not, and that is enough to fail the step.
    EXPECT_EQ(run("drag-square e2 a0\n"), 1);

    int other = 0;
    clearSquareLocator(&other);  // another board's leaving keeps this one
    EXPECT_EQ(run("tap-square e7\n"), 0);
    // The locator refers to the local variable asked, so it must be unregistered before the test
    // returns.
    clearSquareLocator(&owner);
    EXPECT_EQ(run("tap-square e7\n"), 1);
}

// Boards over boards (the position editor over the game): the one registered last that
// shows the square answers; one hidden (answering false) or gone leaves it to the one below.
TEST_F(DriverTest, TheTopmostBoardShowingASquareAnswers) {
    int game = 0, editor = 0;
    bool editorShown = true;
    std::string asked;
    setSquareLocator(&game, [&asked](const std::string&, Vec2& at) {
        asked += "game ";
        at = Vec2(100, 100);
        return true;
    });
    // A point is written even when the answer is false; the return value alone decides whether
    // this board is used.
    setSquareLocator(&editor, [&asked, &editorShown](const std::string&, Vec2& at) {
        asked += "editor ";
        at = Vec2(300, 300);
        return editorShown;
    });
    // The asked column gives the boards in the order they were consulted. With the editor shown,
    // the game is not asked at all; with it hidden, the editor is asked first and the game after
    // it.
    struct Case {
        const char* name;
        bool shown;
        bool registered;
        const char* asked;
    } const cases[] = {
        {"editor over the game", true, true, "editor "},
        {"editor hidden", false, true, "editor game "},
        {"editor gone", true, false, "game "},
    };
    for (const Case& c : cases) {
        editorShown = c.shown;
        // Nothing registers the editor again, so this row has to stay last; a later row expecting
        // the editor would find only the game.
        if (!c.registered) clearSquareLocator(&editor);
        asked.clear();
        EXPECT_EQ(run("tap-square e7\n"), 0) << c.name << log_.str();
        EXPECT_EQ(c.asked, asked) << c.name;
    }
    // Both locators refer to locals of this test. The editor's went in the loop, and this removes
    // the game's; the failing tap afterwards shows that none is left.
    clearSquareLocator(&game);
    EXPECT_EQ(run("tap-square e7\n"), 1);
}

TEST_F(DriverTest, MeasureCpuRunsTheRealLoopAndReports) {
    EXPECT_EQ(run("measure-cpu 0.2\n"), 0) << log_.str();
    const std::string log = log_.str();
    // The real time measured is at least the 0.2 s asked for; a loaded machine stretches its last frame.
    EXPECT_NE(log.find("cpu over 0."), std::string::npos) << log;
    EXPECT_NE(log.find(" s: main thread"), std::string::npos) << log;
    EXPECT_NE(log.find(" drawn"), std::string::npos) << log;
    // Were the clock left on real time, the waits of later scripts would no longer run on
    // simulated time.
    EXPECT_TRUE(Director::getInstance()->isSimulatedClock());
}

TEST_F(DriverTest, TypingIntoATextField) {
    EXPECT_EQ(run("type \"x\"\n"), 1);  // nothing has the focus yet
    // The greeting holds the whole name and the field still has the focus afterwards, so Back
    // neither erases a character nor ends the typing.
    EXPECT_EQ(run("tap \"输入名字\"\ntype \"棋手ab\"\nback\nenter\nassert-visible \"你好，棋手ab\"\n"), 0)
        << log_.str();
    TextField* f = TextField::getFocused();
    ASSERT_NE(f, nullptr);
    // Each call removes one character, not one byte: "棋手ab" becomes "棋手a", "棋手" and then "棋",
    // although a Chinese character takes three bytes in UTF-8.
    f->deleteBackward();
    f->deleteBackward();
    f->deleteBackward();
    EXPECT_EQ(f->getString(), "棋");
    // The limit counts characters. One is already there, so two of the four inserted fit, and the
    // rest is dropped along with the line break.
    f->setMaxLength(3);
    f->insertText("一二三四\n");
    EXPECT_EQ(f->getString(), "棋一二");
    EXPECT_EQ(run("tap 10 10\ntype \"x\"\n"), 1);  // a tap elsewhere took the focus away
}

TEST_F(DriverTest, FailedAssertionStopsWithOne) {
    EXPECT_EQ(run("assert-visible \"没有这个\"\nassert-visible \"准备\"\n"), 1);
    EXPECT_NE(log_.str().find("line 1: FAILED"), std::string::npos);
    EXPECT_EQ(log_.str().find("line 2"), std::string::npos);
    EXPECT_EQ(run("tap \"没有这个\"\n"), 1);
}

TEST_F(DriverTest, WaitsForAWorkerThreadAndForFades) {
    // The worker's answer may take up to 20 seconds to appear. The scene change is a fade: the
    // second scene's text is not yet visible right after the tap, and the further wait of 1 second
    // lets the old scene go before its button is checked.
    EXPECT_EQ(run("tap \"思考\"\nassert-visible \"思考中\"\nwait-text \"想好了\" 20\n"
                  "tap \"下一场景\"\nassert-not-visible \"第二场景\"\nwait-text \"第二场景\" 2\n"
                  "wait 1\nassert-not-visible \"开始\"\n"),
              0)
        << log_.str();
    // A text that does not appear within its limit fails the script instead of blocking it.
    EXPECT_EQ(run("wait-text \"永远不会\" 0.5\n"), 1);
}

TEST_F(DriverTest, ScrollingHidesRowsThatLeaveTheClip) {
    // The drag moves the list by 150 units over one second, and the wait lets it come to rest
    // before the rows are checked. Row 1 has then left the clip and row 9, which started below row
    // 8, has come into it.
    EXPECT_EQ(run("assert-visible \"第1行 row\"\nassert-not-visible \"第8行 row\"\n"
                  "drag 320 100 320 250 1.0\nwait 2\n"
                  "assert-not-visible \"第1行 row\"\nassert-visible ~\"第9行\"\n"),
              0)
        << log_.str();
}

TEST_F(DriverTest, ScreenshotAndDump) {
    const std::string png = dir_.file("shot.png"), tree = dir_.file("tree.txt");
    EXPECT_EQ(run("wait 1\nscreenshot " + png + "\ndump " + tree + "\n"), 0) << log_.str();
    // Loading the file back as a texture proves that it is a readable image, and its size is that
    // of the whole window.
    auto shot = Texture::createFromFile(png);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getPixelsWide(), 640);
    EXPECT_EQ(shot->getPixelsHigh(), 960);
    std::string dumped;
    ASSERT_TRUE(FileUtils::getInstance()->readWholeFile(tree, dumped));
    // The dump names each node's type with its text or tag, which is what these searches rely on.
    EXPECT_NE(dumped.find("Label \"象棋演示 ZERoduz\""), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("MenuItemLabel tag=1"), std::string::npos) << dumped;
}

}  // namespace
}  // namespace platform::test
