// The dialog canvas: line triggers, pose changes, appended lines, effects, wrapping, the end of a
// dialog; dialog documents with faults; the "Dialog" scene played to its end with synthetic keys.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/io/file.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "frontend/dialog/dialog.h"
#include "frontend/dialog/dialog_animation_event_listener.h"
#include "frontend/dialog/animator_dialog_actor.h"
#include "frontend/dialog/dialog_canvas.h"
#include "frontend/dialog/sprite_dialog_actor.h"
#include "dialog_fixture.h"

namespace fp::test {
namespace {

using Line = Dialog::DialogLine;
using Trigger = Line::NextLineTrigger;
using Effect = Line::Effect;

// The defaults give a line that waits for a key press and has no delay. Panel, effect, poses and
// text clearing keep the DialogLine's own defaults until a test changes them.
Line MakeLine(std::string text, Trigger trigger = Trigger::PlayerInput, float delay = 0.0f, int actor = 0) {
  Line l;
  l.text = std::move(text);
  l.nextLineTrigger = trigger;
  l.nextLineDelay = delay;
  l.actorIndex = actor;
  return l;
}

// Builds a canvas by hand with two actors that record their poses. The root stays inactive until a
// test has set the canvas's fields; Play, or SetActive in the document tests, then starts it, and
// the tests read its state frame by frame.
class CanvasTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    SceneManager::SetBuildList({{"Boot", nullptr}, {"Menu", nullptr}, {"Elsewhere", nullptr}});
    // Starts in a scene that is not the menu, so a return to the menu shows as a change of the
    // active scene.
    SceneManager::LoadScene(2);
    Frames(1);
    root = GameObject::CreateWith<RectTransform>("Dialog Canvas");
    // Keeps the canvas from starting while its references are still null and its dialog is not
    // chosen yet. Activating the root before the fields below are set would start it half built.
    root->SetActive(false);
    root->AddComponent<AudioSource>();
    canvas = root->AddComponent<DialogCanvas>();
    GameObject* parent = GameObject::CreateWith<RectTransform>("Parent");
    parent->transform()->SetParent(root->transform(), false);
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel");
    panel->transform()->SetParent(parent->transform(), false);
    // The cast holds because CreateWith gave the object a RectTransform as its transform.
    canvas->dialogParent = Ref<RectTransform>(static_cast<RectTransform*>(parent->transform()));
    canvas->dialogPanel = Ref<GameObject>(panel);
    canvas->characterText = Ref<Text>(MakeText("Name", {300, 20}, panel->transform()));
    canvas->dialogText = Ref<Text>(MakeText("Text", {600, 90}, panel->transform()));
    GameObject* effect = GameObject::CreateWith<RectTransform>("Effect");
    effect->transform()->SetParent(root->transform(), false);
    canvas->effectImage = Ref<RawImage>(effect->AddComponent<RawImage>());
    for (int i = 0; i < 2; ++i) {
      GameObject* a = GameObject::Create("Actor " + std::to_string(i));
      a->transform()->SetParent(root->transform(), false);
      actors.push_back(a->AddComponent<RecordingActor>());
      canvas->actors.push_back(Ref<BaseDialogActor>(actors.back()));
    }
  }
  // Plays the lines from the canvas's first frame.
  void Play(std::vector<Line> lines) {
    // The fixture keeps its own pointer to the dialog next to the canvas's, so the lines stay
    // readable for the whole test.
    auto d = std::make_shared<Dialog>();
    d->lines = std::move(lines);
    dialog = d;
    canvas->dialog = d;
    // Activation comes after the dialog is set, since the canvas begins with the dialog it finds
    // on its first frame. The one frame then puts the first line, or the one at startLineIndex, on
    // the screen.
    root->SetActive(true);
    Frames(1);
  }
  std::string Shown() const { return canvas->dialogText->text(); }
  // Runs frames until the current line is typed out and returns the seconds that took. It returns
  // at once if nothing is being typed.
  float TypingLeft() {
    return Until([&] { return !canvas->isPrintingText; });
  }
  GameObject* root = nullptr;
  DialogCanvas* canvas = nullptr;
  std::vector<RecordingActor*> actors;
  std::shared_ptr<Dialog> dialog;
};

TEST_F(CanvasTest, APlayerInputLineWaitsForItsTypingAndThenAPress) {
  Play({MakeLine("Hello there, soldier."), MakeLine("Second.")});
  EXPECT_EQ(DialogCanvas::instance.get(), canvas);
  EXPECT_EQ(canvas->lineIndex, 0);
  EXPECT_TRUE(canvas->isPrintingText);
  // The three inputs tried here are the ones a player may advance with; none may count while
  // isPrintingText is set.
  Tap(KeyCode::Space);
  Tap(KeyCode::Return);
  Tap(KeyCode::Mouse0);
  EXPECT_EQ(canvas->lineIndex, 0) << "no skipping while the line types";
  // Left Shift types the rest at about one character a frame.
  InputSimulator::PressKey(KeyCode::LeftShift);
  // The line has 21 characters, so with Shift held the rest takes at most about 21 frames.
  EXPECT_LT(TypingLeft(), 0.25f);
  InputSimulator::ReleaseKey(KeyCode::LeftShift);
  EXPECT_EQ(Shown(), "Hello there, soldier.");
  EXPECT_EQ(canvas->lineIndex, 0);
  Frames(5);
  EXPECT_EQ(canvas->lineIndex, 0) << "waits for the press";
  Tap(KeyCode::Space);
  EXPECT_EQ(canvas->lineIndex, 1);
  // The new line's first character is already there once the press has been handled. Only that one
  // is compared, as more may have followed by now.
  EXPECT_EQ(Shown().substr(0, 1), "S");
}

TEST_F(CanvasTest, APressCountsOnlyAfterTheLinesDelay) {
  Play({MakeLine("Hi", Trigger::PlayerInput, 1.0f), MakeLine("Next")});
  // Two characters are typed well within the 1 s delay, so the press that follows is refused for
  // the delay and not for the typing.
  TypingLeft();
  Tap(KeyCode::Space);
  EXPECT_EQ(canvas->lineIndex, 0);
  // The delay runs from the start of the line, not from the end of its typing.
  Until([&] { return Time::time() - canvas->lineStartTime > 1.0f; });
  Tap(KeyCode::Space);
  EXPECT_EQ(canvas->lineIndex, 1);
}

TEST_F(CanvasTest, AnAutomaticLineMovesOnAfterItsDelayAndItsTyping) {
  // The first line has a delay longer than its typing, the second a typing longer than its delay:
  // 40 characters against 0.2 s. Whichever ends later decides when the line moves on.
  Play({MakeLine("Hi.", Trigger::Automatic, 2.0f), MakeLine("A much longer line than the delay allows", Trigger::Automatic, 0.2f),
        MakeLine("End")});
  const float start = canvas->lineStartTime;
  Until([&] { return canvas->lineIndex == 1; });
  // Taken from the canvas's own start times, so the result does not depend on when the loop
  // notices the change.
  const float moved = canvas->lineStartTime - start;
  EXPECT_GT(moved, 2.0f);
  EXPECT_LE(moved, 2.0f + DT + 0.001f) << "the first frame more than 2 s after its start";
  const float second = canvas->lineStartTime;
  // Zero means not seen yet. The condition runs once a frame and stores the time of the first
  // frame with the typing over; without the zero test, later frames would overwrite it.
  float typingEnd = 0.0f;
  Until([&] {
    if (!canvas->isPrintingText && typingEnd == 0.0f) typingEnd = Time::time();
    return canvas->lineIndex == 2;
  });
  EXPECT_GT(typingEnd - second, 1.0f);
  EXPECT_NEAR(canvas->lineStartTime, typingEnd, DT + 0.001f) << "the frame after its typing ended";
}

TEST_F(CanvasTest, AnimationEventsQueueAndAdvanceOneLineEach) {
  Play({MakeLine("Look at this.", Trigger::AnimationTriggered), MakeLine("Yes!", Trigger::AnimationTriggered),
        MakeLine("Done", Trigger::AnimationTriggered)});
  GameObject* listenerObject = GameObject::Create("Listener");
  auto* listener = listenerObject->AddComponent<DialogAnimationEventListener>();
  // Both events arrive while the first line is still being typed. They are counted and not lost,
  // and neither cuts the typing short.
  listener->QueueAdvance();
  ASSERT_TRUE(listener->CallByName("QueueAdvance")) << "animation events call it by name";
  EXPECT_EQ(canvas->queuedAdvanceEvents, 2);
  EXPECT_EQ(canvas->lineIndex, 0);
  float typingEnd = 0.0f;
  Until([&] {
    if (!canvas->isPrintingText && typingEnd == 0.0f) typingEnd = Time::time();
    return canvas->lineIndex == 1;
  });
  EXPECT_NEAR(canvas->lineStartTime, typingEnd, DT + 0.001f);
  EXPECT_EQ(canvas->queuedAdvanceEvents, 1);
  Until([&] { return canvas->lineIndex == 2; }, 3.0f);
  EXPECT_EQ(canvas->lineIndex, 2) << "the second event moves the next line on as soon as it may";
  EXPECT_EQ(canvas->queuedAdvanceEvents, 0);
  // Long enough for "Done" to be typed, so the canvas now waits for nothing but an event.
  Seconds(3.0f);
  EXPECT_EQ(canvas->lineIndex, 2) << "no event left";
  // On the last line an event ends the dialog instead of moving to a further line.
  canvas->QueueAnimationAdvanceEvent();
  Frames(2);
  EXPECT_FALSE(canvas->IsPlaying());
}

TEST_F(CanvasTest, ALineWithoutThePanelHasNoTextAndMovesOnWhenItsTriggerAllows) {
  Line hidden = MakeLine("never typed", Trigger::Automatic);
  // Without the panel nothing is typed, so the text given above must never show up.
  hidden.showDialogPanel = false;
  Play({MakeLine("Shown.", Trigger::Automatic), hidden, MakeLine("After")});
  Until([&] { return canvas->lineIndex == 1; });
  EXPECT_FALSE(canvas->dialogPanel->activeSelf());
  EXPECT_FALSE(canvas->isPrintingText);
  // With no typing to wait for and a delay of 0, the hidden line lasts a single frame. The next
  // line turns the panel on again.
  Frames(1);
  EXPECT_EQ(canvas->lineIndex, 2);
  EXPECT_TRUE(canvas->dialogPanel->activeSelf());
}

TEST_F(CanvasTest, AnAppendedLineTypesOnWhereTheShownTextEnded) {
  Line first = MakeLine("One.", Trigger::Automatic);
  first.character = "ALPHA";
  // The leading space is part of the text: appending adds no separator of its own.
  Line second = MakeLine(" Two.");
  second.clearText = false;
  Line third = MakeLine("Three");
  third.character = "BRAVO";
  Play({first, second, third});
  EXPECT_EQ(canvas->characterText->text(), "ALPHA");
  Until([&] { return canvas->lineIndex == 1; });
  // Four characters from the first line and the first one of the second, its space, which appears
  // as the line starts.
  EXPECT_EQ(Shown(), "One. ");
  EXPECT_EQ(canvas->characterText->text(), "ALPHA") << "no name keeps the one shown";
  TypingLeft();
  EXPECT_EQ(Shown(), "One. Two.");
  EXPECT_EQ(canvas->shownText, "One. Two.");
  // Counts the kept text too: 4 characters of "One." and 5 of " Two." make 9.
  EXPECT_EQ(canvas->shownLength, 9);
  Tap(KeyCode::Space);
  EXPECT_EQ(Shown(), "T") << "a clearing line starts afresh";
  EXPECT_EQ(canvas->characterText->text(), "BRAVO");
}

TEST_F(CanvasTest, PosesAndSpeakersFollowTheLines) {
  Line l0 = MakeLine("Left speaks.", Trigger::Automatic, 0.0f, 0);
  // One line may pose actors other than its speaker: actor 1 gets "p two" while actor 0 talks.
  // Index 5 lies outside the two actors and has to be ignored.
  l0.actorActions = {{0, "p one"}, {1, "p two"}, {5, "p outside"}};
  Line l1 = MakeLine("Right speaks.", Trigger::PlayerInput, 0.0f, 1);
  l1.actorActions = {{1, "p three"}};
  // Index 7 names no actor, which is checked at the end of the test.
  Line l2 = MakeLine("Still right.", Trigger::PlayerInput, 0.0f, 7);
  Play({l0, l1, l2});
  EXPECT_EQ(actors[0]->poses, std::vector<std::string>{"p one"});
  EXPECT_EQ(canvas->speaker.get(), actors[0]);
  EXPECT_TRUE(actors[0]->IsTalking());
  Until([&] { return canvas->lineIndex == 1; });
  EXPECT_FALSE(actors[0]->IsTalking());
  EXPECT_EQ(actors[1]->poses, (std::vector<std::string>{"p two", "p three"}));
  EXPECT_EQ(canvas->speaker.get(), actors[1]);
  EXPECT_TRUE(actors[1]->IsTalking());
  // The speaker holds its mouth at rest while a pause character shows.
  bool rested = false;
  // The flag is up for just a part of the typing, so it is gathered over the frames; a look at the
  // end alone would miss it.
  Until([&] {
    rested |= actors[1]->forceMouthIdle;
    return !canvas->isPrintingText;
  });
  EXPECT_TRUE(rested);
  // The speaker is given one frame after isPrintingText has dropped to stop talking.
  Frames(1);
  EXPECT_FALSE(actors[1]->IsTalking()) << "the typing's end stops the speaker";
  Tap(KeyCode::Space);
  EXPECT_EQ(canvas->speaker.get(), actors[1]) << "an index outside the actors keeps the speaker";
}

TEST_F(CanvasTest, AStartLineIndexSkipsTheEarlierLinesAndTheirPoses) {
  Line l0 = MakeLine("zero");
  l0.actorActions = {{0, "p zero"}};
  Line l1 = MakeLine("one");
  l1.actorActions = {{0, "p one"}};
  Line l2 = MakeLine("two");
  l2.actorActions = {{0, "p two"}};
  // Has to be set before Play, which activates the canvas and so starts the dialog.
  canvas->startLineIndex = 2;
  Play({l0, l1, l2});
  EXPECT_EQ(canvas->lineIndex, 2);
  // The poses of skipped lines are not caught up on: neither "p zero" nor "p one" was recorded.
  EXPECT_EQ(actors[0]->poses, std::vector<std::string>{"p two"});
  EXPECT_EQ(Shown(), "t");
}

TEST_F(CanvasTest, FadesAndFlashesColourTheEffectLayerAndShakeTheScreen) {
  // The first three lines have no panel and no text, so their delays alone time them: 3 s, 1 s and
  // 2.5 s, the fades' lines being longer than the fades.
  Line fadeOut = MakeLine("", Trigger::Automatic, 3.0f);
  fadeOut.showDialogPanel = false;
  fadeOut.effect = Effect::FadeOut;
  Line plain = MakeLine("", Trigger::Automatic, 1.0f);
  plain.showDialogPanel = false;
  Line fadeIn = MakeLine("", Trigger::Automatic, 2.5f);
  fadeIn.showDialogPanel = false;
  fadeIn.effect = Effect::FadeIn;
  // Waits for a key press that never comes, so no later line can disturb the flash while it is
  // measured.
  Line flash = MakeLine("Boom.", Trigger::PlayerInput);
  flash.effect = Effect::Flash;
  Play({fadeOut, plain, fadeIn, flash});
  RawImage* image = canvas->effectImage.get();
  EXPECT_TRUE(image->enabled());
  Seconds(1.0f);
  // The fade to black takes 2 s, so it is half done after 1 s. The tolerance allows for the frame
  // the check lands on.
  EXPECT_NEAR(image->color().a, 0.5f, 0.02f);
  EXPECT_EQ(image->color().r, 0.0f);
  // Now 2.2 s into a line of 3 s: the fade is over and must hold at exactly 1 until the line ends.
  Seconds(1.2f);
  EXPECT_EQ(image->color().a, 1.0f);
  Until([&] { return canvas->lineIndex == 1; });
  Seconds(0.5f);
  EXPECT_EQ(image->color().a, 1.0f) << "a line without an effect leaves the screen black";
  Until([&] { return canvas->lineIndex == 2; });
  Seconds(0.5f);
  // Fading in runs the other way over 2 s: after 0.5 s a quarter is gone, 1 - 0.5 / 2 = 0.75.
  EXPECT_NEAR(image->color().a, 0.75f, 0.02f);
  Until([&] { return canvas->lineIndex == 3; });
  // The flash: white fading out over 0.4 s, a full shake for its first half, dying out after.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    // The values below hold while the effect runs; on the frame that ends it they have been reset.
    // The limit of 40 keeps the loop finite should it not end.
    if (canvas->effectDone) break;
    // The clock moves on at the end of a frame: the values are those of the frame's own time.
    const float t = Time::time() - Time::deltaTime();
    // The flash's progress from 0 to 1, worked back from its end time. With 0.1 s left, r = 1 -
    // 0.1 / 0.4 = 0.75, so the alpha is 0.25.
    const float r = std::clamp(1.0f - (canvas->effectAction.end - t) / 0.4f, 0.0f, 1.0f);
    EXPECT_EQ(image->color().r, 1.0f);
    EXPECT_NEAR(image->color().a, 1.0f - r, 1e-5f);
    // The strength of the shake: above 1 before the clamp while r < 0.5, then falling to 0. At r =
    // 0.75 it is 2 - 1.5 = 0.5, which allows at most 4 units of shift.
    const float k = std::clamp(2.0f - 2.0f * r, 0.0f, 1.0f);
    const Vector2 p = canvas->dialogParent->anchoredPosition();
    // The tolerance is wider than for the alpha because the factor 150 inside the sine and the 8
    // outside enlarge the rounding error of t.
    EXPECT_NEAR(p.x, std::sin(t * 150.0f) * 8.0f * k, 2e-3f);
    EXPECT_NEAR(p.y, std::sin(t * 130.0f) * 8.0f * k, 2e-3f);
    if (r < 0.5f) EXPECT_NEAR(k, 1.0f, 1e-6f);
  }
  Frames(2);
  // The panel has to come back to exactly its resting place; a leftover shift would stay for the
  // rest of the dialog.
  EXPECT_EQ(canvas->dialogParent->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(image->color().a, 0.0f);
}

TEST_F(CanvasTest, TheLastLineEndsTheDialogAndMayReturnToTheMenu) {
  Play({MakeLine("Bye", Trigger::Automatic)});
  Until([&] { return !canvas->IsPlaying(); }, 2.0f);
  EXPECT_FALSE(canvas->IsPlaying());
  EXPECT_EQ(canvas->speaker.get(), nullptr);
  // Gives a scene change time to take effect, so that a wrong return to the menu would be seen.
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Elsewhere") << "not set to quit";

  canvas->quitToMenuWhenDone = true;
  auto d = std::make_shared<Dialog>();
  d->lines = {MakeLine("Bye again", Trigger::Automatic)};
  // Plays a second dialog on the canvas that has just finished one, without activating it again.
  canvas->PlayDialog(d);
  // The return to the menu unloads the canvas's scene, so the canvas is watched through a weak
  // reference: gone counts as done.
  const Ref<DialogCanvas> watched(canvas);
  // The test for a gone canvas comes first: the short circuit keeps the second part from reaching
  // through an empty reference.
  Until([&] { return !watched || !watched->IsPlaying(); }, 2.0f);
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), GameManager::MENU_LEVEL_INDEX);
}

// WrapText is static and needs just a Text to measure with, so these tests do without the canvas
// and its actors.
class DialogWrapTest : public DialogTest {};

TEST_F(DialogWrapTest, LayoutBreaksBecomeExplicitAndExplicitOnesStay) {
  Text* t = MakeText("Wrap", {50, 200});  // ten Latin characters of the fixed-width font a line
  // Sets the width of the lines: at this size the box of 50 takes ten Latin characters, or five
  // Chinese ones.
  t->fontSize = 10;
  EXPECT_EQ(DialogCanvas::WrapText("ab\ncd\nef", t), "ab\ncd\nef");
  // The source holds a backslash and the letter n, two characters, as a text with an escaped break
  // would; they become one real break.
  EXPECT_EQ(DialogCanvas::WrapText("ab\\ncd", t), "ab\ncd");
  EXPECT_EQ(DialogCanvas::WrapText("short", t), "short");
  // Layout breaks at spaces: the break takes the place of the space the line broke at.
  EXPECT_EQ(DialogCanvas::WrapText("hello world again", t), "hello\nworld\nagain");
  // Typing the wrapped text never moves a word: every line of its layout starts after a break.
  const std::string words = DialogCanvas::WrapText("radio check, all stations report in now", t);
  // Lays out the text again with its breaks in place. If a line still started anywhere else, a
  // word would jump to the next line while it is being typed.
  t->SetText(words);
  // Line starts are indices of code points, so the UTF-8 text is decoded before it is indexed. For
  // Latin text bytes would give the same result, for the Chinese text below they would not.
  const std::u32string cps = DecodeUtf8(words);
  for (int start : t->lineStartIndices())
    if (start > 0) EXPECT_EQ(cps[static_cast<size_t>(start - 1)], U'\n') << words;
  // Chinese text breaks between any two characters (ten a line at the full size... five here).
  const std::string cjk = DialogCanvas::WrapText("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD", t);
  EXPECT_NE(cjk.find('\n'), std::string::npos);
  t->SetText(cjk);
  const std::u32string cjkPoints = DecodeUtf8(cjk);
  // Start 0 is skipped, as nothing comes before the first line. The second line starts at index 6
  // here, with the break at index 5 after five characters.
  for (int start : t->lineStartIndices())
    if (start > 0) EXPECT_EQ(cjkPoints[static_cast<size_t>(start - 1)], U'\n');
  // The break is added between two characters and replaces none, since there is no space for it to
  // take the place of: 6 + 1 = 7.
  EXPECT_EQ(DecodeUtf8(cjk).size(), 7u) << "six characters and one break";
}

// Adds a data folder of its own to the canvas fixture, with one portrait database of two poses, so
// that dialogs are loaded from documents the tests write themselves.
class DialogDocumentTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // The data path is shared by the whole program. It is kept here and put back in TearDown, or
    // later tests would look for their content in a deleted folder.
    saved = Application::dataPath();
    Application::SetDataPath(dir.path());
    Directory::CreateDirectory(dir / "portraits");
    Directory::CreateDirectory(dir / "dialogs");
    // The file's name, cast, is the name dialogs list under spriteDatabases. It has to exist
    // before a dialog is loaded, as pose names are checked against it.
    File::WriteAllText(dir / "portraits/cast.json",
                       R"({"sourceTextureMaxHeight": 100, "poses": [{"name": "p lead", "defaultDisplayName": "LEAD"}, {"name": "p wing"}]})");
  }
  void TearDown() override {
    Application::SetDataPath(saved);
    CanvasTest::TearDown();
  }
  // Lives as long as the fixture, so the folder is still there while TearDown switches the data
  // path back.
  TempDir dir;
  std::string saved;
};

// Six entries, of which 0, 2 and 5 load. An unknown effect, an entry that is no object and a text
// that is a number each cost the whole line; an unknown pose costs just its own action. "P LEAD"
// is no fault, since pose names match without regard to case.
const char* BROKEN_DIALOG = R"({"spriteDatabases": ["cast"], "lines": [
  {"character": "LEAD", "text": "First line.", "actorActions": [{"actorIndex": 0, "actionName": "P LEAD"}], "nextLineTrigger": "Automatic"},
  {"text": "Broken effect.", "effect": "Sparkle"},
  {"text": "Unknown pose.", "actorActions": [{"actorIndex": 1, "actionName": "p nobody"}, {"actorIndex": 1, "actionName": "p wing"}], "nextLineTrigger": "Automatic"},
  "not a line",
  {"text": 12},
  {"text": "Last line.", "nextLineTrigger": "Automatic", "nextLineDelay": 0.1}
]})";

TEST_F(DialogDocumentTest, BrokenLinesAndUnknownPosesAreReportedAndTheRestLoads) {
  const std::string path = dir / "dialogs/broken.json";
  File::WriteAllText(path, BROKEN_DIALOG);
  std::vector<std::string> errors;
  auto d = Dialog::Load(path, errors);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->lines.size(), 3u);
  EXPECT_EQ(d->lines[0].text, "First line.");
  EXPECT_EQ(d->lines[1].text, "Unknown pose.");
  ASSERT_EQ(d->lines[1].actorActions.size(), 1u) << "the unknown pose change is left out";
  EXPECT_EQ(d->lines[1].actorActions[0].actionName, "p wing");
  EXPECT_EQ(d->lines[2].nextLineDelay, 0.1f);
  ASSERT_EQ(errors.size(), 4u);
  // The places count entries of the document, not the lines that survive: "Unknown pose." is
  // reported under lines[2] although it ends up as d->lines[1].
  const char* where[] = {"lines[1]", "lines[2].actorActions[0]", "lines[3]", "lines[4]"};
  for (size_t i = 0; i < errors.size(); ++i) {
    EXPECT_NE(errors[i].find(path), std::string::npos) << errors[i];
    EXPECT_NE(errors[i].find(where[i]), std::string::npos) << errors[i];
  }
  EXPECT_NE(errors[0].find("effect"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("unknown pose \"p nobody\""), std::string::npos) << errors[1];

  // Emptied so that the count below covers the second document alone.
  errors.clear();
  File::WriteAllText(dir / "dialogs/garbage.json", "{ not json");
  // A document that cannot be parsed gives no dialog at all, while one with single faults gives
  // the lines that are left.
  EXPECT_EQ(Dialog::Load(dir / "dialogs/garbage.json", errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("garbage.json"), std::string::npos);
}

TEST_F(DialogDocumentTest, TheCanvasReportsTheFaultsAndPlaysTheRest) {
  File::WriteAllText(dir / "dialogs/broken.json", BROKEN_DIALOG);
  LogCapture log;
  // Chooses the dialog by name, without folder or extension. This has to happen before the root is
  // activated, because the canvas loads the document as it starts.
  canvas->dialogName = "broken";
  root->SetActive(true);
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json: lines[1]"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown pose \"p nobody\""));
  ASSERT_TRUE(canvas->IsPlaying());
  // The actor receives the name as the document writes it, in capitals; it is not changed to the
  // database's spelling.
  EXPECT_EQ(actors[0]->poses, std::vector<std::string>{"P LEAD"});
  Until([&] { return canvas->lineIndex == 1; });
  EXPECT_EQ(actors[1]->poses, std::vector<std::string>{"p wing"});
  Until([&] { return !canvas->IsPlaying(); });
  EXPECT_FALSE(canvas->IsPlaying());
  // The end of the dialog does not clear the text, so the last line can still be read here.
  EXPECT_EQ(Shown(), "Last line.");

  LogCapture missing;
  // Has neither texts, panel nor actors set: with its document missing, the canvas must report
  // that and stay idle without needing them.
  DialogCanvas* other = GameObject::Create("Other")->AddComponent<DialogCanvas>();
  other->dialogName = "nowhere";
  Frames(1);
  EXPECT_TRUE(missing.Contains(LogLevel::Error, "nowhere.json"));
  EXPECT_FALSE(other->IsPlaying());
}

TEST_F(DialogDocumentTest, SpritePortraitsOnTheCanvasTakeTheDialogsDatabases) {
  File::WriteAllText(dir / "dialogs/cast.json", R"({"spriteDatabases": ["cast"], "lines": [
    {"text": "Hello.", "actorActions": [{"actorIndex": 0, "actionName": "p wing"}]}]})");
  GameObject* go = GameObject::CreateWith<RectTransform>("Portrait");
  go->transform()->SetParent(root->transform(), false);
  go->AddComponent<Image>();
  auto* portrait = go->AddComponent<SpriteDialogActor>();
  // Replaces the two recording actors, so index 0 in the document now means the portrait.
  canvas->actors = {Ref<BaseDialogActor>(portrait)};
  canvas->dialogName = "cast";
  root->SetActive(true);
  Frames(1);
  // The portrait was given no database by the test. It can have this one only from the dialog, and
  // needs it before the first line's pose is looked up.
  ASSERT_EQ(portrait->activeDatabases.size(), 1u);
  EXPECT_EQ(portrait->activeDatabases[0]->name, "cast");
  ASSERT_NE(portrait->pose, nullptr);
  EXPECT_EQ(portrait->pose->name, "p wing");
}

// The "Dialog" scene as the window loads it, played to its end with synthetic key presses.
class DialogSceneTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Component types are registered before the content is loaded and the scene is built.
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    // Just the dialog scene gets a builder. Of the menu its build index is enough, as that is what
    // shows the return.
    SceneManager::SetBuildList({{"Boot", nullptr},
                                {"Menu", nullptr},
                                {"Dialog", [](Scene&) { GameContent::BuildScene("scenes", "Dialog"); }}});
  }
  void TearDown() override {
    DialogTest::TearDown();
  }
};

TEST_F(DialogSceneTest, TheBriefingPlaysThroughAndReturnsToTheMenu) {
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadScene("Dialog"));
  Frames(2);
  // This pointer serves the checks before playback. The scene is unloaded at the end of the
  // dialog, so the loop below fetches the instance anew.
  DialogCanvas* canvas = DialogCanvas::instance.get();
  ASSERT_NE(canvas, nullptr);
  // No error so far means that the scene, its dialog and the portraits' databases were found and
  // read without a fault.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  ASSERT_TRUE(canvas->IsPlaying());
  ASSERT_EQ(canvas->actors.size(), 3u);
  auto* left = dynamic_cast<SpriteDialogActor*>(canvas->actors[0].get());
  auto* right = dynamic_cast<SpriteDialogActor*>(canvas->actors[1].get());
  ASSERT_TRUE(left && right);
  EXPECT_NE(dynamic_cast<AnimatorDialogActor*>(canvas->actors[2].get()), nullptr) << "the modelled operator";
  ASSERT_TRUE(left->pose && right->pose);
  EXPECT_EQ(left->pose->name, "p advisor");
  EXPECT_EQ(right->pose->name, "p talon");
  EXPECT_NE(left->portraitImage->sprite, nullptr);
  bool typed = false, talked = false;
  int presses = 0;
  // The condition does the playing as well: it runs once a frame, presses Space when a line may
  // move on, and ends when the menu is active. Lines that advance by themselves need no press.
  const float took = Until([&] {
    if (SceneManager::GetActiveScene()->buildIndex() == GameManager::MENU_LEVEL_INDEX) return true;
    DialogCanvas* c = DialogCanvas::instance.get();
    if (c && c->isPrintingText) {
      typed = true;
      if (c->blipSound) talked = true;
    }
    // Waits until the line is typed out and at least 0.5 s old, which keeps the presses apart. A
    // press that comes too early for a line's delay is not lost for good, as the next round tries
    // again.
    if (c && !c->isPrintingText && c->IsPlaying() && Time::time() - c->lineStartTime > 0.5f) {
      // The press may end the dialog and unload the scene, so c is not used after it.
      Tap(KeyCode::Space);
      ++presses;
    }
    return false;
  }, 60.0f);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), GameManager::MENU_LEVEL_INDEX) << "after " << took << " s";
  EXPECT_TRUE(typed);
  EXPECT_TRUE(talked) << "the speakers' blips came with the typing";
  // Shows that the dialog did wait for the player and did not run through on automatic lines
  // alone.
  EXPECT_GE(presses, 3);
  // The log was captured from before the scene was loaded, so this covers loading, playing and the
  // return to the menu.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace fp::test
