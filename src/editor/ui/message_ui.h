#pragma once
// The editor's one message window: a message, a yes/no question or a text prompt, answered
// through a callback that runs once when the window hides (with the result None when its frame's
// close button closed it). It is reached through MessageUIAssistant.
#include <functional>
#include <string>

#include "editor/ui/window_base.h"
#include "engine/runtime/routine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {


class MessageUI : public WindowBase {
 public:
  enum class DialogResult { None = 0, Ok = 1, Cancel = 2, Yes = 3, No = 4 };
  enum class Buttons { Ok = 0, YesNo = 1 };
  using Callback = std::function<void(MessageUI&)>;

  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("messageLabel", messageLabel);
    v("inputField", inputField);
    v("inputContainer", inputContainer);
    v("buttonOk", buttonOk);
    v("buttonYes", buttonYes);
    v("buttonNo", buttonNo);
  }

  Ref<Text> messageLabel;
  Ref<InputField> inputField;
  Ref<GameObject> inputContainer;  // shown only for prompts
  Ref<Button> buttonOk, buttonYes, buttonNo;
  DialogResult dialogResult = DialogResult::None;
  Callback callback;

  // The title is shown in upper case. Showing again while visible replaces the text, buttons and
  // callback; the earlier callback is dropped without a call.
  static void ShowMessage(const std::string& message, const std::string& title, Callback callback = {});
  static void ShowQuestion(const std::string& message, const std::string& title, Callback callback = {});
  static void ShowPrompt(const std::string& message, const std::string& title, const std::string& inputText,
                         Callback callback = {});
  // Show, then wait a frame at a time until the window closes; read the answer from
  // GetInstance()->GetDialogResult() afterwards.
  static Routine ShowMessageRoutine(std::string message, std::string title);
  static Routine ShowQuestionRoutine(std::string message, std::string title);
  // The assistant's message window, or null when the editor interface has none.
  static MessageUI* GetInstance();

  void Reset();
  void SetMessage(const std::string& message);
  void SetButtons(Buttons buttons);
  void SetInputText(const std::string& text);
  void SetInputVisibility(bool visible);
  void SetCallback(Callback cb) { callback = std::move(cb); }
  DialogResult GetDialogResult() const { return dialogResult; }
  std::string GetInputText() const;

 protected:
  void OnCreate() override;
  void OnShow() override;
  void OnHidden() override;

 private:
  static MessageUI* Prepare(const std::string& message, const std::string& title, Callback callback);
  void Close(DialogResult result);
  Buttons buttons_ = Buttons::Ok;
};

}  // namespace fp
