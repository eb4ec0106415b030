#pragma once
// The main-menu overlay that shows content loading: a bar with the bundle being loaded, an error
// panel collecting one line per problem and a version panel warning that a mod needs a newer game.
// Driven through static operations; the state is kept here so a headless run shows the same steps.
#include <string>

namespace fp {

class LoadContentDialog {
 public:
  enum class Panel { None, Bar, Error, Version };

  static void Show();  // visible, all panels hidden
  static void Hide();
  static void ShowBarPanel();
  static void ShowErrorPanel();
  static void ShowVersionPanel();
  static void SetProgress(float fraction);
  static void SetText(const std::string& text);
  static void ClearErrorPanelText();
  static void AppendError(const std::string& line);
  // The error panel's button: on to the version panel when the warning is set, else hidden.
  static void CloseErrorPanel();
  static void CloseVersionPanel();
  static void OpenVersionInfo() {}
  // Back to the state on creation (hidden, no text).
  static void Reset();

  static inline bool visible = false;
  static inline Panel panel = Panel::None;
  static inline float progress = 0.0f;  // the bar's right anchor
  static inline std::string description;
  static inline std::string errorText;
  static inline bool showVersionWarning = false;
};

}  // namespace fp
