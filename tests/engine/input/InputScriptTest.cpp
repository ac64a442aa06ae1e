// Scripted input (--input FILE): parsing, malformed lines, and firing on the virtual clock.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/input/InputFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

// Turns text lines of timed key, touch and tap events into InputScriptEvent values, plays them on
// the virtual clock and records them back to text. Parse skips a bad line with a log entry and
// orders the rest by time. InputSystem takes the result through SetScript or LoadScript and fires
// each event in the frame that reaches its time, on the same path as injected input. FormatLine
// writes an event as a line that Parse can read, which is what lets a recorded run be replayed.
TEST_F(InputTest, ScriptParsesEveryEventKindCommentsAndBlankLines) {
    // The sample mixes a CRLF ending, stray spaces and a two-word key name in lower case; none of
    // them may cost an event or a warning.
    auto s = InputScript::Parse("# steering test\n"
                                "\n"
                                "0.5 key down Left\r\n"
                                "  1   key up   left shift  \n"
                                "1.25 touch down 2 100 200.5\n"
                                "1.5 touch move 2 110 200\n"
                                "2 touch up 2 110 200\n"
                                "3 tap 640 360\n",
                                "drive.input");
    ASSERT_EQ(s.events().size(), 6u);
    EXPECT_EQ(s.skippedLines(), 0);
    const auto& e = s.events();
    EXPECT_EQ(e[0].kind, InputScriptEvent::Kind::Key);
    EXPECT_EQ(e[0].key, KeyCode::LeftArrow);
    EXPECT_TRUE(e[0].down);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].key, KeyCode::LeftShift);
    EXPECT_FALSE(e[1].down);
    EXPECT_EQ(e[2].kind, InputScriptEvent::Kind::Touch);
    EXPECT_EQ(e[2].phase, TouchPhase::Began);
    EXPECT_EQ(e[2].finger, 2);
    EXPECT_EQ(e[2].position, Vector2(100, 200.5f));
    EXPECT_EQ(e[3].phase, TouchPhase::Moved);
    EXPECT_EQ(e[4].phase, TouchPhase::Ended);
    EXPECT_EQ(e[5].kind, InputScriptEvent::Kind::Tap);
    EXPECT_DOUBLE_EQ(e[5].time, 3.0);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(InputTest, MalformedLinesAreLoggedWithTheirNumberAndSkipped) {
    // Standard number parsing can accept nan, inf and negative values, so these need checks of
    // their own. A reason names the first thing found wrong, and a missing argument gets the
    // expected form.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"soon key down Left", "time is not a number of seconds"},
        {"-1 key down Left", "time is not a number of seconds"},
        {"nan key down Left", "time is not a number of seconds"},
        {"1", "no event"},
        {"1 key press Left", "expected key down|up KEY"},
        {"1 key down", "expected key down|up KEY"},
        {"1 key down Hyperdrive", "unknown key 'Hyperdrive'"},
        {"1 touch down 1 100", "expected touch down|move|up FINGER X Y"},
        {"1 touch hover 1 100 100", "expected touch down|move|up FINGER X Y"},
        {"1 touch down -1 100 100", "finger must be a whole number from 0 to 99"},
        {"1 touch down one 100 100", "finger must be a whole number from 0 to 99"},
        {"1 touch down 1 100 up", "position is not two numbers"},
        {"1 tap 100", "expected tap X Y"},
        {"1 tap 100 inf", "expected tap X Y"},
        {"1 jump", "unknown event 'jump'"},
    };
    // Good lines before and after the bad ones show that a bad line does not stop the parse.
    std::string text = "0 key down W\n";
    for (const auto& c : cases) text += std::string(c.line) + "\n";
    text += "9 key up W\n";
    auto s = InputScript::Parse(text, "bad.input");
    EXPECT_EQ(s.events().size(), 2u);
    EXPECT_EQ(s.skippedLines(), static_cast<int>(std::size(cases)));
    int lineNo = 2;
    for (const auto& c : cases) {
        std::string expected =
            "Input script bad.input line " + std::to_string(lineNo++) + " skipped (" + c.reason + "): " + c.line;
        EXPECT_EQ(log.Count(expected), 1) << expected;
    }
}

TEST_F(InputTest, EventsOutOfOrderFireByTimeAndTiesKeepFileOrder) {
    // B is first in the text but fires last, at 2 s. The two A events share 1 s and must stay in
    // file order: with the release first, A would remain held.
    auto s = InputScript::Parse("2 key down B\n1 key down A\n1 key up A\n", "order.input");
    ASSERT_EQ(s.events().size(), 3u);
    EXPECT_EQ(s.events()[0].key, KeyCode::A);
    EXPECT_TRUE(s.events()[0].down);
    EXPECT_FALSE(s.events()[1].down);
    EXPECT_EQ(s.events()[2].key, KeyCode::B);
}

TEST_F(InputTest, ScriptFiresOnRealTimeOfTheVirtualClockThroughTheSameMapping) {
    InputSystem::SetScript(InputScript::Parse("0.5 key down Right\n"
                                              "1.0 key up Right\n"
                                              "1.5 tap 100 100\n",
                                              "timed.input"));
    // The fixture ran one frame at t = 0; frame k (k >= 0 more) is at k/60 s.
    int downFrame = -1, upFrame = -1, tapFrame = -1;
    float axisAtOneSecond = 0;
    for (int k = 1; k <= 120; ++k) {
        // An edge lasts a single frame, so it is checked after each frame and its number noted.
        // One long run would step past it.
        Frames(1);
        if (Input::GetKeyDown(KeyCode::RightArrow)) downFrame = k;
        if (Input::GetKeyUp(KeyCode::RightArrow)) {
            upFrame = k;
            axisAtOneSecond = Input::GetAxis("Horizontal");
        }
        // The count is checked first, since GetTouch(0) needs a touch to exist. Testing for Began
        // notes only the frame in which the tap lands.
        if (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began) tapFrame = k;
    }
    // At 60 frames per second, 0.5 s is frame 30, 1.0 s is frame 60 and 1.5 s is frame 90.
    EXPECT_EQ(downFrame, 30);
    EXPECT_EQ(upFrame, 60);
    EXPECT_EQ(tapFrame, 90);
    // 30 frames at 0.05 each would be 1.5, capped at 1. The release frame then takes off 3/60,
    // leaving 0.95.
    EXPECT_NEAR(axisAtOneSecond, 0.95f, 1e-4) << "held for 1/2 s: full, then one frame of gravity";
    EXPECT_TRUE(InputSystem::script()->finished());
}

TEST_F(InputTest, ScriptFileLoadsOrReportsThatItCannot) {
    testsupport::TempDir dir;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadScript opens the file.
    std::ofstream(dir / "run.input") << "0.1 key down Escape\n0.2 key up Escape\n";
    EXPECT_TRUE(InputSystem::LoadScript(dir / "run.input"));
    EXPECT_EQ(InputSystem::script()->events().size(), 2u);
    EXPECT_FALSE(InputSystem::LoadScript(dir / "missing.input"));
    EXPECT_TRUE(log.HasContaining("Input script not readable: "));
    EXPECT_FALSE(InputSystem::LoadScript(dir.path())) << "a folder is not an empty script";
    EXPECT_TRUE(log.Has("Input script is a folder, not a file: " + dir.path().string()));
    // The two failed loads above must leave the first script in place, since its event at 0.1 s
    // still fires here. The run ends in that very frame, while the down edge is visible and before
    // the release at 0.2 s.
    RunFor(0.1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the back key from a script";
}

TEST_F(InputTest, LongAndManySkippedLinesAreLoggedShortAndCounted) {
    // A 50 MB line of words is skipped without being split, and logged by its start only.
    std::string huge(50u << 20, 'a');
    // Every second character becomes a space, giving about 26 million one-letter words. Splitting
    // such a line would be costly, so the length limit has to be checked first.
    for (size_t i = 1; i < huge.size(); i += 2) huge[i] = ' ';
    std::string text = "0 key down W\n" + huge + "\n";
    // A long unknown key name, then more malformed lines than are worth logging.
    const std::string longKey = "1 key down " + std::string(500, 'Q');
    text += longKey + "\n";
    for (int i = 0; i < 29; ++i) text += "1 jump\n";
    text += "9 key up W\n";
    auto s = InputScript::Parse(text, "noisy.input");
    EXPECT_EQ(s.events().size(), 2u);
    // One oversized line, one unknown key and 29 unknown events make 31.
    EXPECT_EQ(s.skippedLines(), 31);

    auto lines = log.Texts();
    ASSERT_EQ(lines.size(), 21u) << "20 lines, then the count";
    EXPECT_EQ(lines[0], "Input script noisy.input line 2 skipped (longer than 4096 characters): " +
                            huge.substr(0, 120) + "...");
    // The reason and the quoted line are each cut to 120 bytes, because both repeat the 500-letter
    // key name.
    EXPECT_EQ(lines[1], "Input script noisy.input line 3 skipped (" +
                            ("unknown key '" + std::string(500, 'Q')).substr(0, 120) + "...): " +
                            longKey.substr(0, 120) + "...");
    EXPECT_EQ(lines[2], "Input script noisy.input line 4 skipped (unknown event 'jump'): 1 jump");
    EXPECT_EQ(lines[19], "Input script noisy.input line 21 skipped (unknown event 'jump'): 1 jump");
    // 31 skipped less 20 shown leaves 11.
    EXPECT_EQ(lines[20], "Input script noisy.input: 11 more skipped line(s) not shown (31 in all)");
    for (const auto& line : lines) EXPECT_LT(line.size(), 400u);

    // A cut never splits a UTF-8 character.
    log.Clear();
    // The prefix is 7 bytes and each following character 2, so a cut at byte 120 falls inside a
    // character (7 + 2 x 56 = 119). The cut has to move back to 119.
    std::string wide = "1 jump ";
    while (wide.size() < 200) wide += "\xC3\xA9";  // é
    InputScript::Parse(wide, "wide.input");
    ASSERT_EQ(log.Texts().size(), 1u);
    const std::string line = log.Texts()[0];
    EXPECT_EQ(line.substr(line.size() - 3), "...");
    // The reason is closed by the first "): ", so what follows is the quoted line alone.
    const std::string shown = line.substr(line.find("): ") + 3);
    EXPECT_LE(shown.size(), 123u);
    // The last three bytes are the dots, which makes the fourth from the end the last byte of the
    // kept text.
    EXPECT_NE(static_cast<unsigned char>(shown[shown.size() - 4]), 0xC3) << "a lead byte without its follower";
}

TEST(InputScriptTest, AFormattedLineParsesBackToTheSameEventAndNeverLater) {
    struct Case {
        InputScriptEvent event;
        const char* line;
    };
    InputScriptEvent key, touch, tap;
    // Rounding to six decimals would give 1.234568, later than the original, and could push the
    // event into the next frame on replay. Cutting gives 1.234567.
    key.time = 1.2345679;
    key.key = KeyCode::LeftShift;
    key.down = true;
    touch.time = 0.5;
    touch.kind = InputScriptEvent::Kind::Touch;
    touch.phase = TouchPhase::Moved;
    touch.finger = 2;
    // Both fractions are exact in binary, so the positions can be compared for equality after the
    // trip through text.
    touch.position = Vector2(12.25f, 700.125f);
    tap.time = 3;
    tap.kind = InputScriptEvent::Kind::Tap;
    tap.position = Vector2(640, 360);
    const Case cases[] = {{key, "1.234567 key down Left Shift"},  // cut down to the microsecond
                          {touch, "0.500000 touch move 2 12.25 700.125"},
                          {tap, "3.000000 tap 640 360"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string line = InputScript::FormatLine(c.event);
        EXPECT_EQ(line, c.line);
        auto back = InputScript::Parse(line, "one.input");
        ASSERT_EQ(back.events().size(), 1u);
        const InputScriptEvent& e = back.events()[0];
        EXPECT_LE(e.time, c.event.time);
        EXPECT_GT(e.time, c.event.time - 1e-6);
        EXPECT_EQ(e.kind, c.event.kind);
        EXPECT_EQ(e.key, c.event.key);
        EXPECT_EQ(e.down, c.event.down);
        // Only a touch line carries a phase and a finger, so they are compared for that kind
        // alone.
        if (e.kind == InputScriptEvent::Kind::Touch) {
            EXPECT_EQ(e.phase, c.event.phase);
            EXPECT_EQ(e.finger, c.event.finger);
        }
        EXPECT_EQ(e.position.x, c.event.position.x);
        EXPECT_EQ(e.position.y, c.event.position.y);
    }
}

// What a run applies, recorded and replayed at the same fixed step, reaches the game in the same
// frames: keys, a mouse drag (as finger 0), a tap (its own release is not a second event).
TEST_F(InputTest, ARecordingReplayedAtTheSameStepAppliesEveryEventInItsFrame) {
    std::vector<InputScriptEvent> recorded;
    // The callback holds a reference to the local vector, so it has to be cleared before the
    // vector goes away. Clearing it before the replay also keeps replayed events out of the
    // recording.
    InputSystem::SetRecorder([&](const InputScriptEvent& e) { recorded.push_back(e); });
    struct Seen {
        int frame;
        bool keyDown, keyUp;
        int touches;
        TouchPhase phase;
        float x;
        // The defaulted comparison covers each field, so a touch in the right frame at the wrong x
        // still fails.
        bool operator==(const Seen&) const = default;
    };
    auto frameState = [](int k) {
        // Stationary and 0 are fillers for frames without a touch, so that two such frames compare
        // equal.
        Seen s{k, Input::GetKeyDown(KeyCode::W), Input::GetKeyUp(KeyCode::W), Input::touchCount(), TouchPhase::Stationary, 0};
        if (s.touches) {
            s.phase = Input::GetTouch(0).phase;
            s.x = Input::GetTouch(0).position.x;
        }
        return s;
    };
    // Called just before Frames(1), so what it injects at k is applied in frame k.
    auto act = [](int k) {
        if (k == 3) InputSystem::InjectKey(KeyCode::W, true);
        if (k == 9) InputSystem::InjectKey(KeyCode::W, false);
        if (k == 12) InputSystem::InjectMouseButton(0, true, 100, 200);
        if (k == 13) InputSystem::InjectMouseMove(150, 200);
        if (k == 15) InputSystem::InjectMouseButton(0, false, 150, 200);
        if (k == 20) InputSystem::InjectTap(300, 40);
    };
    std::vector<Seen> live, replayed;
    for (int k = 1; k <= 30; ++k) {
        act(k);
        Frames(1);
        live.push_back(frameState(k));
    }
    InputSystem::SetRecorder({});
    // A tap is recorded as one event. If its release were recorded too, the replay would apply
    // that release twice.
    ASSERT_EQ(recorded.size(), 6u) << "two keys, a touch down, move and up, one tap";
    std::string text;
    for (const auto& e : recorded) text += InputScript::FormatLine(e) + "\n";

    // A fresh clock and input, the recording as the script.
    TearDown();
    // The restarted clock begins at the same point as in the live run, so the recorded times fall
    // in the same frames. This call also pairs with the TearDown that the test framework makes at
    // the end.
    SetUp();
    InputSystem::SetScript(InputScript::Parse(text, "recorded.input"));
    // Nothing is injected in this loop; the script is the only source of input.
    for (int k = 1; k <= 30; ++k) {
        Frames(1);
        replayed.push_back(frameState(k));
    }
    for (size_t i = 0; i < live.size(); ++i) EXPECT_TRUE(live[i] == replayed[i]) << "frame " << live[i].frame << "\n" << text;
}
