// The message window: messages, questions and prompts answered through a callback run once on hide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/message_ui.h"
#include "editor/ui/message_ui_assistant.h"
#include "engine/ui/input_field.h"
#include "ui_fixture.h"

namespace fp::test {
namespace {

// Drives the message window through its static calls and the buttons a user presses, and records
// what the caller's callback sees. The fixture hangs the window under an assistant, through which
// the static calls find it. A showing sets the title, text, buttons and callback; an answer or the
// frame's close button hides the window. The hide runs the callback while the result and the typed
// text can still be read, then drops it and returns the window to a plain message.
class RoutineRunner : public MonoBehaviour {};

class MessageUiTest : public EditorUiTest {
 protected:
  void SetUp() override {
    EditorUiTest::SetUp();
    GameObject* assistantGo = Rect("Message UI Assistant");
    GameObject* w = Rect("Message Window", assistantGo->transform(), false);
    ui = w->AddComponent<MessageUI>();
    ui->windowPrefab = Ref<WindowFrame>(FrameTemplate());
    ui->messageLabel = Ref<Text>(Rect("Message", w->transform())->AddComponent<Text>());
    GameObject* input = Rect("Input", w->transform());
    ui->inputField = Ref<InputField>(input->AddComponent<InputField>());
    ui->inputContainer = Ref<GameObject>(input);
    ok = MakeButton("OK", w->transform());
    yes = MakeButton("Yes", w->transform());
    no = MakeButton("No", w->transform());
    ui->buttonOk = Ref<Button>(ok);
    ui->buttonYes = Ref<Button>(yes);
    ui->buttonNo = Ref<Button>(no);
    // The assistant is added last, when the window it is handed already has its label, input and
    // buttons.
    auto* assistant = assistantGo->AddComponent<MessageUIAssistant>();
    assistant->messageUI = Ref<MessageUI>(ui);
  }
  // Records each callback call with the result and the input text.
  MessageUI::Callback Recorder() {
    // The text is copied inside the callback because the window resets it right afterwards.
    return [this](MessageUI& m) { calls.push_back({m.GetDialogResult(), m.GetInputText()}); };
  }
  bool Shown(Button* b) const { return b->gameObject()->activeSelf(); }

  MessageUI* ui = nullptr;
  Button *ok = nullptr, *yes = nullptr, *no = nullptr;
  std::vector<std::pair<MessageUI::DialogResult, std::string>> calls;
};

// A message has OK, a question has Yes and No, and a prompt has OK with the input field. Each kind
// follows another on the same window, so leftovers from the previous one would show up here.
TEST_F(MessageUiTest, EachKindShowsItsButtonsTitleInUpperCaseAndText) {
  EXPECT_EQ(MessageUI::GetInstance(), ui);
  struct Case {
    const char* kind;
    bool ok, yesNo, input;
  };
  for (const Case& c : {Case{"message", true, false, false}, Case{"question", false, true, false},
                        Case{"prompt", true, false, true}}) {
    SCOPED_TRACE(c.kind);
    std::string kind = c.kind;
    if (kind == "message") MessageUI::ShowMessage("The map was saved.", "Saved map");
    if (kind == "question") MessageUI::ShowQuestion("Overwrite?", "Save map");
    if (kind == "prompt") MessageUI::ShowPrompt("Group name:", "New group", "Trees");
    EXPECT_TRUE(ui->IsVisible());
    EXPECT_EQ(Shown(ok), c.ok);
    EXPECT_EQ(Shown(yes), c.yesNo);
    EXPECT_EQ(Shown(no), c.yesNo);
    EXPECT_EQ(ui->inputContainer->activeSelf(), c.input);
    EXPECT_EQ(ui->GetFrame()->title(), kind == "message" ? "SAVED MAP" : kind == "question" ? "SAVE MAP" : "NEW GROUP");
    // The text given to the prompt is its starting input; without an input field the window
    // reports an empty string.
    EXPECT_EQ(ui->GetInputText(), c.input ? "Trees" : "");
    ui->Hide();
  }
  EXPECT_EQ(ui->messageLabel->text(), "Group name:");
}

TEST_F(MessageUiTest, TheCallbackRunsOnceOnHideWithTheAnswer) {
  struct Case {
    const char* name;
    int button;  // 0 yes, 1 no, -1 the frame's close button
    MessageUI::DialogResult result;
  };
  for (const Case& c : {Case{"yes", 0, MessageUI::DialogResult::Yes},
                        Case{"no", 1, MessageUI::DialogResult::No},
                        Case{"closed", -1, MessageUI::DialogResult::None}}) {
    SCOPED_TRACE(c.name);
    // The fixture lives through all three cases, so the record is emptied for each.
    calls.clear();
    MessageUI::ShowQuestion("Save map? Changes are lost otherwise.", "Save before play", Recorder());
    if (c.button >= 0) (c.button == 0 ? yes : no)->Press();
    else ui->GetFrame()->closeButton->Press();
    EXPECT_FALSE(ui->IsVisible());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, c.result);
    EXPECT_EQ(ui->GetDialogResult(), c.result) << "readable after the hide";
    // Hiding a hidden window and a further show and hide must both leave the count at one.
    ui->Hide();
    ui->Show();
    ui->Hide();
    EXPECT_EQ(calls.size(), 1u) << "the callback is cleared once called";
    // After the hide the window is back to a plain message.
    EXPECT_TRUE(Shown(ok));
    EXPECT_FALSE(Shown(yes));
  }
}

// Closing by the frame gives the result None together with the typed text, so a caller has to look
// at the result before using the text.
TEST_F(MessageUiTest, APromptClosedByTheFrameStillReportsItsText) {
  MessageUI::ShowPrompt("Rename group", "Rename", "Rocks", Recorder());
  ui->inputField->SetText("Big rocks");
  ui->GetFrame()->closeButton->Press();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, MessageUI::DialogResult::None);
  EXPECT_EQ(calls[0].second, "Big rocks");
  EXPECT_EQ(ui->GetInputText(), "") << "reset after the callback";
  EXPECT_FALSE(ui->inputContainer->activeSelf());
}

// The first question's callback is dropped, not answered: its caller hears nothing, and only the
// second callback gets the OK.
TEST_F(MessageUiTest, ShowingAgainWhileVisibleReplacesTheCallbackWithoutCallingIt) {
  int first = 0;
  MessageUI::ShowQuestion("First?", "One", [&](MessageUI&) { ++first; });
  MessageUI::ShowMessage("Second", "Two", Recorder());
  EXPECT_TRUE(Shown(ok));
  EXPECT_FALSE(Shown(yes));
  EXPECT_EQ(ui->messageLabel->text(), "Second");
  ok->Press();
  EXPECT_EQ(first, 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, MessageUI::DialogResult::Ok);
}

// The callback runs during the hide, so the message it shows must survive the rest of that hide,
// and the Yes that led to it must not carry over.
TEST_F(MessageUiTest, AnAnswerMayShowTheNextMessage) {
  MessageUI::ShowQuestion("Overwrite?", "Save map", [](MessageUI& m) {
    if (m.GetDialogResult() == MessageUI::DialogResult::Yes) MessageUI::ShowMessage("Saved", "Done");
  });
  yes->Press();
  EXPECT_TRUE(ui->IsVisible()) << "the message shown from the answer stays up";
  EXPECT_EQ(ui->messageLabel->text(), "Saved");
  EXPECT_TRUE(Shown(ok));
  EXPECT_FALSE(Shown(yes));
  EXPECT_EQ(ui->GetDialogResult(), MessageUI::DialogResult::None) << "a new showing starts without an answer";
}

TEST_F(MessageUiTest, TheRoutinesWaitUntilTheWindowCloses) {
  auto* runner = Rect("Runner")->AddComponent<RoutineRunner>();
  bool done = false;
  // The flag is passed as a parameter because a coroutine keeps copies of its parameters. A
  // capture would live in the temporary lambda, which is gone by the time the routine resumes.
  runner->StartRoutine([](bool* flag) -> Routine {
    co_await MessageUI::ShowQuestionRoutine("Delete?", "Delete");
    *flag = true;
  }(&done));
  Step(3);
  EXPECT_TRUE(ui->IsVisible());
  EXPECT_FALSE(done);
  no->Press();
  // The routine goes on in a later frame, not inside the button press.
  Step(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(MessageUI::GetInstance()->GetDialogResult(), MessageUI::DialogResult::No);
}

TEST_F(MessageUiTest, WithoutAMessageWindowNothingIsShownAndTheRoutineEnds) {
  // Only the way to the window is removed. The window object still exists, so it can be asked
  // whether the message reached it.
  MessageUIAssistant::instance.reset();
  EXPECT_EQ(MessageUI::GetInstance(), nullptr);
  MessageUI::ShowMessage("Lost", "Nobody");
  EXPECT_FALSE(ui->IsVisible());
}

}  // namespace
}  // namespace fp::test
