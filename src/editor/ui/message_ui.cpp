/*
 * Puts up one message at a time in a single shared window and reports the answer through a
 * callback. The static Show calls go through Prepare, which resets the window, fills it and stores
 * the callback, and then add what their kind needs. A button's Close stores the result and hides
 * the window, and OnHidden passes the window to the callback.
 */
#include "editor/ui/message_ui.h"

#include <cctype>
#include <memory>

#include "editor/ui/message_ui_assistant.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

namespace {
// Raises a to z only, leaving the bytes of UTF-8 letters as they are.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
void SetShown(Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

MessageUI* MessageUI::GetInstance() {
  return MessageUIAssistant::instance ? MessageUIAssistant::instance->messageUI.get() : nullptr;
}

// Returns null when there is no window; the callback is then dropped without being called.
MessageUI* MessageUI::Prepare(const std::string& message, const std::string& title, Callback cb) {
  MessageUI* ui = GetInstance();
  if (!ui) {
    Log::Warning("No message window for \"" + title + "\": " + message);
    return nullptr;
  }
  ui->Reset();
  ui->SetTitle(Upper(title));
  ui->SetMessage(message);
  ui->SetCallback(std::move(cb));
  return ui;
}

void MessageUI::ShowMessage(const std::string& message, const std::string& title, Callback cb) {
  if (MessageUI* ui = Prepare(message, title, std::move(cb))) ui->Show();
}

void MessageUI::ShowQuestion(const std::string& message, const std::string& title, Callback cb) {
  if (MessageUI* ui = Prepare(message, title, std::move(cb))) {
    // Must follow Prepare, whose Reset puts the single Ok button back.
    ui->SetButtons(Buttons::YesNo);
    ui->Show();
  }
}

void MessageUI::ShowPrompt(const std::string& message, const std::string& title, const std::string& inputText,
                           Callback cb) {
  if (MessageUI* ui = Prepare(message, title, std::move(cb))) {
    // The prompt keeps the Ok button from Reset. Its callback can still read GetInputText, since
    // OnHidden clears the field only afterwards.
    ui->SetInputText(inputText);
    ui->SetInputVisibility(true);
    ui->Show();
  }
}

Routine MessageUI::ShowMessageRoutine(std::string message, std::string title) {
  // Starts true without a window: the callback would never come and the loop would not end.
  // Shared, because the callback may outlive the coroutine's frame.
  auto closed = std::make_shared<bool>(GetInstance() == nullptr);
  ShowMessage(message, title, [closed](MessageUI&) { *closed = true; });
  while (!*closed) co_await Wait::NextFrame();
}

// Ends on either answer; which one it was stays in dialogResult until the window is next shown.
Routine MessageUI::ShowQuestionRoutine(std::string message, std::string title) {
  auto closed = std::make_shared<bool>(GetInstance() == nullptr);
  ShowQuestion(message, title, [closed](MessageUI&) { *closed = true; });
  while (!*closed) co_await Wait::NextFrame();
}

void MessageUI::Reset() {
  SetButtons(Buttons::Ok);
  SetInputText("");
  SetInputVisibility(false);
}

void MessageUI::SetMessage(const std::string& message) {
  if (messageLabel) messageLabel->SetText(message);
}

void MessageUI::SetButtons(Buttons b) {
  buttons_ = b;
  SetShown(buttonOk.get(), b == Buttons::Ok);
  SetShown(buttonYes.get(), b == Buttons::YesNo);
  SetShown(buttonNo.get(), b == Buttons::YesNo);
}

void MessageUI::SetInputText(const std::string& text) {
  if (inputField) inputField->SetTextWithoutNotify(text);
}

void MessageUI::SetInputVisibility(bool visible) {
  if (inputContainer) inputContainer->SetActive(visible);
  else SetShown(inputField.get(), visible);
}

std::string MessageUI::GetInputText() const { return inputField ? inputField->text() : std::string(); }

void MessageUI::OnCreate() {
  auto hook = [this](Ref<Button>& b, DialogResult r) {
    if (b) b->onClick.AddListener([self = Ref<MessageUI>(this), r] {
      if (self) self->Close(r);
    });
  };
  hook(buttonOk, DialogResult::Ok);
  hook(buttonYes, DialogResult::Yes);
  hook(buttonNo, DialogResult::No);
}

// A window hidden by something other than its buttons thus reports None, not the previous answer.
void MessageUI::OnShow() { dialogResult = DialogResult::None; }

void MessageUI::OnHidden() {
  // The callback runs once, after the frame went down, so that an answer may show the next
  // message; the window is reset only when it did not.
  Callback cb = std::move(callback);
  // Cleared before the call, or the callback of a message shown from within cb would be lost.
  callback = nullptr;
  if (cb) cb(*this);
  if (!IsVisible()) Reset();
}

void MessageUI::Close(DialogResult result) {
  // Stored before Hide, since the callback reads it once the window is down.
  dialogResult = result;
  Hide();
}

}  // namespace fp
