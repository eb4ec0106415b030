/*
 * Keeps an editable UTF-8 string with a caret and a selection anchor, both counted in code points.
 * An edit decodes the string, changes the code points and encodes it again, then refreshes the
 * label and fires onValueChanged if the text differs. Typed text and keys have an effect only
 * while the field is focused. Activation stores the text in original_ so that Escape can restore
 * it, and deactivation fires onEndEdit.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

namespace fp {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Letters beyond ASCII (accented Latin, CJK ...) count as letters for names.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || c >= 0xC0; }
}  // namespace

// Copies settings, references and text, but not the event listeners, focus, caret or original_, so
// a copy starts unfocused with its caret at 0. A new setting must be added to this list or copies
// will lose it.
InputField::InputField(const InputField& o)
    : Selectable(o),
      textComponent(o.textComponent),
      placeholder(o.placeholder),
      contentType(o.contentType),
      lineType(o.lineType),
      readOnly(o.readOnly),
      asteriskChar(o.asteriskChar),
      caretBlinkRate(o.caretBlinkRate),
      caretWidth(o.caretWidth),
      customCaretColor(o.customCaretColor),
      caretColor(o.caretColor),
      selectionColor(o.selectionColor),
      shouldHideMobileInput(o.shouldHideMobileInput),
      text_(o.text_),
      characterLimit_(o.characterLimit_) {}

std::u32string InputField::Chars() const { return DecodeUtf8(text_); }

// The upper bound is inclusive because the caret may stand after the last character: three
// characters allow 0 to 3.
int InputField::ClampPos(int p) const { return std::clamp(p, 0, static_cast<int>(Chars().size())); }

void InputField::SetCaretPosition(int p) {
  caret_ = ClampPos(p);
  anchor_ = caret_;
}
void InputField::SetSelectionAnchorPosition(int p) { anchor_ = ClampPos(p); }

void InputField::SetCharacterLimit(int n) {
  characterLimit_ = std::max(0, n);
  // Running the current text through Set again trims it to the new limit: "hello" with limit 3
  // becomes "hel" and listeners are told.
  Set(text_, true);
}

// Applies the line type and the limit but not the content type, which filters typed text only.
void InputField::Set(std::string t, bool notify) {
  std::u32string chars = DecodeUtf8(t);
  if (lineType == LineType::SingleLine) std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  if (characterLimit_ > 0 && static_cast<int>(chars.size()) > characterLimit_) chars.resize(characterLimit_);
  std::string nt = EncodeUtf8(chars);
  // Returning on equal text also stops a listener that sets the same value again from looping.
  if (nt == text_) return;
  text_ = std::move(nt);
  // ClampPos reads text_, so the new text must be stored before the positions are clamped.
  caret_ = ClampPos(caret_);
  anchor_ = ClampPos(anchor_);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

std::string InputField::displayedText() const {
  // One mask character per code point keeps caret positions valid in the shown string.
  if (contentType == ContentType::Password || contentType == ContentType::Pin)
    return EncodeUtf8(std::u32string(Chars().size(), asteriskChar));
  return text_;
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get()) t->SetText(displayedText());
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Changed() {
  // The label is refreshed first, so listeners already find it showing the new text.
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

bool InputField::Accepts(char32_t c, const std::u32string& cur, int pos) const {
  if (c == U'\n' || c == U'\r') return false;  // handled as the Return key
  if (c < 0x20 || c == 0x7F) return false;
  switch (contentType) {
    case ContentType::IntegerNumber:
      // A minus is taken only at the front and only once. Digits are refused in front of an
      // existing minus, so typing 3 at the start of "-5" can't make "3-5".
      if (c == U'-') return pos == 0 && cur.find(U'-') == std::u32string::npos;
      return IsDigit(c) && !(pos == 0 && !cur.empty() && cur[0] == U'-');
    case ContentType::DecimalNumber:
      if (c == U'-') return pos == 0 && cur.find(U'-') == std::u32string::npos;
      // Point and comma share one slot: "1.5" refuses a second separator of either kind.
      if (c == U'.' || c == U',') return cur.find(U'.') == std::u32string::npos && cur.find(U',') == std::u32string::npos;
      return IsDigit(c) && !(pos == 0 && !cur.empty() && cur[0] == U'-');
    case ContentType::Pin:
      return IsDigit(c);
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::Name:
      return IsLetter(c) || c == U' ' || c == U'\'' || c == U'-';
    case ContentType::EmailAddress:
      return IsDigit(c) || IsAsciiLetter(c) || std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u32string_view::npos;
    default:
      return true;
  }
}

// Leaves the caret at the start of the removed range and notifies no one: callers compare the text
// before and after and call Changed themselves.
void InputField::DeleteSelection() {
  if (caret_ == anchor_) return;
  std::u32string chars = Chars();
  int a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
  chars.erase(a, b - a);
  text_ = EncodeUtf8(chars);
  caret_ = anchor_ = a;
}

void InputField::ProcessText(std::string_view utf8) {
  if (!focused_ || readOnly) return;
  std::string before = text_;
  DeleteSelection();
  std::u32string chars = Chars();
  // Each character is checked against the text as it grows, so pasting "1.2.3" into an empty
  // decimal field leaves "1.23".
  for (char32_t c : DecodeUtf8(utf8)) {
    // Line breaks are decided here because Accepts refuses them.
    if (c == U'\n' || c == U'\r') {
      if (lineType != LineType::MultiLineNewline) continue;
    } else if (!Accepts(c, chars, caret_)) {
      continue;
    }
    // At the limit the rest of the input is dropped: "abc" with limit 5 and a pasted "xyz" becomes
    // "abcxy".
    if (characterLimit_ > 0 && static_cast<int>(chars.size()) >= characterLimit_) break;
    chars.insert(chars.begin() + caret_, c);
    ++caret_;
  }
  anchor_ = caret_;
  text_ = EncodeUtf8(chars);
  if (text_ != before) Changed();
}

void InputField::ProcessKey(const UiKeyEvent& k) {
  if (!focused_) return;
  std::string before = text_;
  int len = static_cast<int>(Chars().size());
  // Without Shift the anchor follows the caret, which clears the selection; with Shift it stays
  // and the selection grows or shrinks.
  auto move = [&](int to) {
    caret_ = std::clamp(to, 0, len);
    if (!k.shift) anchor_ = caret_;
  };
  switch (k.key) {
    // With a selection and no Shift, the arrow goes to the selection's edge: caret 5 and anchor 2
    // move to 2, not 4.
    case UiKey::Left: move(caret_ != anchor_ && !k.shift ? std::min(caret_, anchor_) : caret_ - 1); break;
    case UiKey::Right: move(caret_ != anchor_ && !k.shift ? std::max(caret_, anchor_) : caret_ + 1); break;
    case UiKey::Home: move(0); break;
    case UiKey::End: move(len); break;
    case UiKey::A:
      if (k.ctrl) {
        anchor_ = 0;
        caret_ = len;
      }
      break;
    case UiKey::Backspace:
      if (readOnly) break;
      // With nothing selected, the previous character is selected first so that one routine does
      // every deletion.
      if (caret_ == anchor_ && caret_ > 0) anchor_ = caret_ - 1;
      DeleteSelection();
      break;
    case UiKey::Delete:
      if (readOnly) break;
      if (caret_ == anchor_ && caret_ < len) anchor_ = caret_ + 1;
      DeleteSelection();
      break;
    case UiKey::Return:
      if (lineType == LineType::MultiLineNewline && !readOnly) {
        // ProcessText reports the change itself, so returning here avoids a second event.
        ProcessText("\n");
        return;
      }
      onSubmit.Invoke(text_);
      DeactivateInputField();
      return;
    case UiKey::Escape:
      // Set before Changed and onEndEdit run, so their listeners can already tell a cancel from a
      // normal end.
      wasCanceled_ = true;
      if (text_ != original_) {
        text_ = original_;
        caret_ = anchor_ = ClampPos(caret_);
        Changed();
      }
      DeactivateInputField();
      return;
    default:
      break;
  }
  if (text_ != before) Changed();
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable() || focused_) return;
  // Focus is marked before the object is selected, because selection can lead back here through
  // OnSelect and the guard above must then stop it.
  focused_ = true;
  wasCanceled_ = false;
  original_ = text_;
  int len = static_cast<int>(Chars().size());
  caret_ = len;
  anchor_ = len;
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject() &&
                                                   !es->alreadySelecting())
    es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again returns at once and
  // onEndEdit fires once per focus.
  focused_ = false;
  anchor_ = caret_;
  onEndEdit.Invoke(text_);
}

void InputField::MoveTextStart(bool shift) {
  caret_ = 0;
  if (!shift) anchor_ = 0;
}
void InputField::MoveTextEnd(bool shift) {
  caret_ = static_cast<int>(Chars().size());
  if (!shift) anchor_ = caret_;
}

void InputField::OnPointerDown(PointerEventData& e) { Selectable::OnPointerDown(e); }

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnDisable() {
  // Disabling a focused field ends the edit first, so onEndEdit still fires.
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace fp
