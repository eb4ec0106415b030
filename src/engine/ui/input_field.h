#pragma once
// A single- or multi-line text entry: focus by clicking (or ActivateInputField), typed text and
// editing keys from the event system, a character limit, content types that filter what may be
// typed, a caret and a selection, onValueChanged on each change and onEndEdit when focus ends.
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/object/event.h"
#include "engine/ui/selectable.h"

namespace fp {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public IKeyboardHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    ReflectProperty(v, "text", text_, [this](const std::string& t) { SetTextWithoutNotify(t); });
    ReflectProperty(v, "characterLimit", characterLimit_, [this](int n) { SetCharacterLimit(n); });
    v("contentType", contentType);
    v("lineType", lineType);
    v("readOnly", readOnly);
    v("caretBlinkRate", caretBlinkRate);
    v("caretWidth", caretWidth);
    v("customCaretColor", customCaretColor);
    v("caretColor", caretColor);
    v("selectionColor", selectionColor);
    v("shouldHideMobileInput", shouldHideMobileInput);
  }
  enum class ContentType {
    Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom
  };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

  InputField() = default;
  InputField(const InputField& other);

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit); fires onValueChanged when it changed.
  void SetText(std::string t) { Set(std::move(t), true); }
  void SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }
  // 0 is unlimited; counted in characters (code points).
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int n);
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  bool multiLine() const { return lineType != LineType::SingleLine; }
  bool readOnly = false;
  char32_t asteriskChar = U'*';
  float caretBlinkRate = 0.85f;
  int caretWidth = 1;
  bool customCaretColor = false;
  Color caretColor{0.196f, 0.196f, 0.196f, 1.0f};
  Color selectionColor{0.659f, 0.808f, 1.0f, 0.753f};
  bool shouldHideMobileInput = false;

  bool isFocused() const { return focused_; }
  bool wasCanceled() const { return wasCanceled_; }
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int p);
  int selectionAnchorPosition() const { return anchor_; }
  int selectionFocusPosition() const { return caret_; }
  void SetSelectionAnchorPosition(int p);
  void SetSelectionFocusPosition(int p) { caret_ = ClampPos(p); }
  // What the text component shows: the text, or asterisks for passwords and pins.
  std::string displayedText() const;

  void ActivateInputField();
  void DeactivateInputField();
  void MoveTextStart(bool shift);
  void MoveTextEnd(bool shift);
  void ForceLabelUpdate() { UpdateLabel(); }

  // Types text at the caret as the keyboard would (filtered by the content type).
  void ProcessText(std::string_view utf8);
  void ProcessKey(const UiKeyEvent& key);

  void OnPointerClick(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnKey(const UiKeyEvent& key) override { ProcessKey(key); }
  void OnTextInput(std::string_view utf8) override { ProcessText(utf8); }
  void OnDisable() override;

 private:
  void Set(std::string t, bool notify);
  bool Accepts(char32_t c, const std::u32string& current, int pos) const;
  void DeleteSelection();
  int ClampPos(int p) const;
  void UpdateLabel();
  void Changed();
  std::u32string Chars() const;

  std::string text_;
  std::string original_;
  int characterLimit_ = 0;
  bool focused_ = false, wasCanceled_ = false;
  int caret_ = 0, anchor_ = 0;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(InputField::ContentType, Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom)
FP_REFLECT_ENUM(InputField::LineType, SingleLine, MultiLineSubmit, MultiLineNewline)

}  // namespace fp
