// The typewriter printer and the talking routine of the portraits, stepped headless at 0.01 s.
#include <gtest/gtest.h>

#include <map>

#include "engine/math/random.h"
#include "dialog_fixture.h"

namespace fp::test {
namespace {

class PrinterTest : public DialogTest {
 protected:
  // Printer and text share one object, and both are made anew for each test. The height of 100
  // units is what the font size test fits its lines into.
  void SetUp() override {
    DialogTest::SetUp();
    target = MakeText("Target", {400, 100});
    printer = target->gameObject()->AddComponent<RecordingPrinter>();
  }
  // Types `text` and returns each change of the shown text with its time since the start.
  std::vector<std::pair<float, std::string>> Type(const std::string& text, bool fastForward = false) {
    std::vector<std::pair<float, std::string>> changes;
    // DoneAt measures from this start too, so it refers to the latest Type call.
    t0 = Time::time();
    printer->StartPrinting(target, text, 0, fastForward);
    // Read right after the call and before any frame, so entry 0 shows what StartPrinting wrote by
    // itself.
    changes.push_back({0.0f, target->text()});
    // The loop runs only while done is 0, so a test that types again has to reset the counter
    // first. Otherwise the loop ends at once and the result holds nothing but the first entry. The
    // 30 s limit keeps a typing that never ends from hanging the test.
    while (printer->done == 0 && Time::time() - t0 < 30.0f) {
      Step(1, DT);
      if (target->text() != changes.back().second) changes.push_back({Time::time() - t0, target->text()});
    }
    return changes;
  }
  // Gives -1 when no typing has finished, a value that no expected time comes near.
  float DoneAt() const { return printer->doneTimes.empty() ? -1.0f : printer->doneTimes.back() - t0; }
  Text* target = nullptr;
  RecordingPrinter* printer = nullptr;
  float t0 = 0.0f;
};

// The whole schedule of "ab.": a at 0 s and again at 0.1 s, b at 0.13 s, the stop at 0.16 s, then
// its pause of 0.5 s, and the end at 0.66 s. The repeated a changes nothing on screen, so it makes
// no entry.
TEST_F(PrinterTest, TypesTheFirstCharacterAtOnceThenOneEveryStepAndPausesAfterAFullStop) {
  auto changes = Type("ab.");
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].second, "a");
  EXPECT_EQ(changes[1].second, "ab");
  EXPECT_NEAR(changes[1].first, 0.13f, 0.011f);
  EXPECT_EQ(changes[2].second, "ab.");
  EXPECT_NEAR(changes[2].first, 0.16f, 0.011f);
  EXPECT_NEAR(DoneAt(), 0.66f, 0.011f);
  EXPECT_EQ(printer->done, 1);
  EXPECT_FALSE(printer->isPrintingText);
  // Blips come with the ordinary characters only: the first at 0.1 s, when it is shown again.
  ASSERT_FALSE(printer->blipTimes.empty());
  EXPECT_NEAR(printer->blipTimes[0] - t0, 0.1f, 0.011f);
  EXPECT_LE(printer->blipTimes.size(), 2u);
}

TEST_F(PrinterTest, CharacterClassesDecideTheWaits) {
  // The end time is 0.1 s for the first character plus one wait for each character: 0.5 s after a
  // pause character, 0.03 s after others. So "ab!c" takes 0.1 + 0.09 + 0.5 = 0.69 s. The second
  // literal is split before its b, because b is a hex digit and would otherwise be read as part of
  // the escape.
  struct Case {
    const char* text;
    float doneAt;
  } cases[] = {
      {"...?", 0.1f + 4 * 0.5f},                      // four pause characters
      {"a\xE3\x80\x82" "b\xEF\xBC\x81", 0.1f + 4 * 0.03f},  // full-width stop and exclamation mark: ordinary
      {"ab!c", 0.1f + 3 * 0.03f + 0.5f},
  };
  for (const Case& c : cases) {
    printer->done = 0;
    Type(c.text);
    EXPECT_NEAR(DoneAt(), c.doneAt, 0.011f) << c.text;
  }
}

// A skipped character appears together with the one after it, so five characters make only three
// changes here. The brackets are shown as plain text and are not taken for markup.
TEST_F(PrinterTest, AngleBracketsAndBackslashTakeNoStepOfTheirOwn) {
  auto changes = Type("a<b>c");
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].second, "a");
  EXPECT_EQ(changes[1].second, "a<b");
  EXPECT_NEAR(changes[1].first, 0.13f, 0.011f);
  EXPECT_EQ(changes[2].second, "a<b>c");
  EXPECT_NEAR(changes[2].first, 0.16f, 0.011f);
  printer->done = 0;
  printer->blipTimes.clear();
  changes = Type("x\\y");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].second, "x\\y");
  // Pause and skipped characters show without the talking flag.
  printer->done = 0;
  Type("a.");
  EXPECT_FALSE(printer->isPrintingNormalCharacter);
}

// With nothing to type, OnPrintDone comes before StartPrinting returns, so a caller must be ready
// for it by then. The old text is not cleared.
TEST_F(PrinterTest, AnEmptyTextIsDoneWithinTheCallAndLeavesTheTargetAlone) {
  target->SetText("kept");
  printer->StartPrinting(target, "", 0, true);
  EXPECT_EQ(printer->done, 1);
  EXPECT_FALSE(printer->isPrintingText);
  EXPECT_EQ(target->text(), "kept");
}

TEST_F(PrinterTest, ANewTypingReplacesTheRunningOne) {
  printer->StartPrinting(target, "first text", 0, false);
  Seconds(0.2f);
  printer->StartPrinting(target, "zz", 0, false);
  EXPECT_EQ(target->text(), "z");
  // Two seconds are far more than either text needs, the first about 0.4 s. If the replaced typing
  // were still alive, it would have reported its end and raised the count to 2.
  Seconds(2.0f);
  EXPECT_EQ(target->text(), "zz");
  EXPECT_EQ(printer->done, 1) << "the replaced typing never reports its end";
}

// Each ideograph takes three bytes in UTF-8, so cutting the text by bytes would show broken
// characters on the way.
TEST_F(PrinterTest, ChineseTextsTypeOneCharacterAStep) {
  auto changes = Type("\xE4\xBD\xA0\xE5\xA5\xBD");  // two ideographs
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].second, "\xE4\xBD\xA0");
  EXPECT_EQ(changes[1].second, "\xE4\xBD\xA0\xE5\xA5\xBD");
}

TEST_F(PrinterTest, LeftShiftFastForwardsOnlyWhenTheTypingAllowsIt) {
  InputSimulator::PressKey(KeyCode::LeftShift);
  // The key state is read per frame, so a step is needed before the press or the release further
  // down counts.
  Step(1, DT);
  ASSERT_TRUE(DialogPlayerBase::GetFastForwardKey());
  // Allowed: one character per frame (0.001 s waits), pauses included.
  Type("a.b.c.", true);
  // A wait of 0.001 s is shorter than a frame, so each of the six characters costs one frame: 0.1
  // + 0.06 = 0.16 s. The 0.1 s at the start is not shortened.
  EXPECT_NEAR(DoneAt(), 0.1f + 6 * DT, 0.011f);
  // Not allowed: the key does nothing.
  printer->done = 0;
  Type("a.b.c.", false);
  // At normal speed the three stops cost 1.5 s and the three letters 0.09 s, which gives 1.69 s
  // with the start.
  EXPECT_NEAR(DoneAt(), 0.1f + 3 * 0.5f + 3 * 0.03f, 0.011f);
  // Allowed, but the key is up.
  InputSimulator::ReleaseKey(KeyCode::LeftShift);
  Step(1, DT);
  printer->done = 0;
  Type("a.b.c.", true);
  EXPECT_NEAR(DoneAt(), 0.1f + 3 * 0.5f + 3 * 0.03f, 0.011f);
}

TEST_F(PrinterTest, BlipsComeAtMostOnceEveryThirtyMilliseconds) {
  Random::InitState(5);
  // Sixty equal letters contain no pause character, which would stretch the gaps beyond the upper
  // limit.
  Type(std::string(60, 'a'));
  ASSERT_GE(printer->blipTimes.size(), 20u);
  for (size_t i = 1; i < printer->blipTimes.size(); ++i) {
    const float gap = printer->blipTimes[i] - printer->blipTimes[i - 1];
    EXPECT_GE(gap, 0.03f - 0.001f);
    // The limit adds up the longest timer of 0.06 s, one typing step of 0.03 s until the next
    // character comes, and one frame of tolerance.
    EXPECT_LE(gap, 0.06f + 0.03f + 0.011f) << "the next character after the timer ran out blips";
  }
}

TEST_F(PrinterTest, NextLineInputIsSpaceReturnOrThePrimaryButtonGoingDown) {
  EXPECT_FALSE(DialogPlayerBase::GetNextLineInput());
  for (KeyCode key : {KeyCode::Space, KeyCode::Return, KeyCode::Mouse0}) {
    InputSimulator::PressKey(key);
    Step(1, DT);
    EXPECT_TRUE(DialogPlayerBase::GetNextLineInput());
    // The key is still held in this second frame, so the check below tells a press from a held
    // key.
    Step(1, DT);
    EXPECT_FALSE(DialogPlayerBase::GetNextLineInput()) << "only in the frame it went down";
    InputSimulator::ReleaseKey(key);
    Step(1, DT);
  }
  // Only the left shift key fast-forwards.
  InputSimulator::PressKey(KeyCode::RightShift);
  Step(1, DT);
  EXPECT_FALSE(DialogPlayerBase::GetFastForwardKey());
}

TEST_F(PrinterTest, SetFontSizeFitsTheLinesIntoTheRectangle) {
  // Fixed-width metrics: a line is 1.2 times the font size high (or whatever the font says);
  // three lines must fit the 100 units.
  DialogPlayerBase::SetFontSize(target, 3);
  EXPECT_GT(target->fontSize, 0);
  target->SetText("a\nb\nc");
  EXPECT_LE(target->GetPreferredHeight(400), 100.0f + 0.5f);
  // Two sizes more must overflow, so the chosen size is close to the largest that fits and not
  // merely small enough.
  target->fontSize += 2;
  EXPECT_GT(target->GetPreferredHeight(400), 100.0f);
}

class TalkingTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    actor = GameObject::Create("Actor")->AddComponent<RecordingActor>();
  }
  RecordingActor* actor = nullptr;
};

// A run is the talk frames between two idle frames. They come 0.1 s apart, and a rest of 0.2 s
// follows each run.
TEST_F(TalkingTest, TalksInRunsOfThreeToSixFramesWithRests) {
  Random::InitState(11);
  actor->StartTalking();
  EXPECT_TRUE(actor->IsTalking());
  Seconds(30.0f);
  actor->StopTalking();
  EXPECT_FALSE(actor->IsTalking());
  std::map<int, int> runs;
  int run = 0;
  // A negative value means that no run has ended yet, so the first run, which has no earlier end
  // to measure from, skips the time check.
  float lastIdle = -1.0f;
  for (auto& [t, kind] : actor->events) {
    if (kind == 'T') {
      ++run;
    } else {
      if (run > 0) ++runs[run];
      // From the end of one run to the end of the next is one rest plus the run itself: four
      // frames give 4 * 0.1 + 0.2 = 0.6 s.
      if (run > 0 && lastIdle >= 0.0f) EXPECT_NEAR(t - lastIdle, run * 0.1f + 0.2f, 0.011f);
      if (run > 0) lastIdle = t;
      run = 0;
    }
  }
  ASSERT_FALSE(runs.empty());
  EXPECT_GE(runs.begin()->first, 3);
  EXPECT_LE(runs.rbegin()->first, 6);
  EXPECT_EQ(runs.size(), 4u) << "every length from 3 to 6 shows up in 30 s";
  EXPECT_EQ(actor->events.back().second, 'I') << "stopping rests the mouth";
}

TEST_F(TalkingTest, ForceMouthIdleHoldsTheMouthAtRest) {
  actor->StartTalking();
  actor->forceMouthIdle = true;
  // The flag does not cut off a run that has begun. The longest one, six frames, takes 0.6 s, so a
  // second is enough before counting.
  Seconds(1.0f);  // the run under way ends
  const int before = actor->TalkFrames();
  Seconds(5.0f);
  EXPECT_EQ(actor->TalkFrames(), before);
  actor->forceMouthIdle = false;
  Seconds(0.2f);
  EXPECT_GT(actor->TalkFrames(), before);
  // Starting again clears the flag.
  actor->forceMouthIdle = true;
  // StartTalking resets the flag, so a pause left over from an earlier line cannot keep the mouth
  // shut in the next.
  actor->StartTalking();
  EXPECT_FALSE(actor->forceMouthIdle);
}

TEST_F(TalkingTest, TriggerPoseOfTheBaseRestsTheMouth) {
  // The recording override passes the call on to the base class, which knows no poses and only
  // sets the idle mouth, exactly once.
  actor->TriggerPose("anything");
  ASSERT_EQ(actor->events.size(), 1u);
  EXPECT_EQ(actor->events[0].second, 'I');
}

}  // namespace
}  // namespace fp::test
