/*
 * Plays a dialog line by line. PlayDialog resets the state and calls NextLine, which poses the
 * actors, starts printing the text and sets off the line's effect and sound. Update then waits for
 * the line's trigger and moves on through TryAdvance, until NextLine runs past the last line and
 * EndDialog clears up. currentLine points into the lines owned by dialog, so it must be cleared
 * whenever dialog is replaced or released.
 */
#include "frontend/dialog/dialog_canvas.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_layout.h"
#include "frontend/dialog/sprite_dialog_actor.h"

namespace fp {

void DialogCanvas::OnEnable() { instance = Ref<DialogCanvas>(this); }

void DialogCanvas::OnDisable() {
  DialogPlayerBase::OnDisable();
  // Another canvas may have been enabled since and taken the slot; only the current holder empties
  // it.
  if (instance.get() == this) instance.reset();
}

void DialogCanvas::Start() {
  // The texts' rectangles are known once the canvases have been laid out.
  Canvas::ForceUpdateCanvases();
  SetFontSize(dialogText.get(), TEXT_LINES);
  // A dialog set directly wins over dialogName.
  if (!dialog && !dialogName.empty()) dialog = Dialog::Find(dialogName);
  if (dialog) PlayDialog(dialog);
  if (RawImage* e = effectImage.get()) {
    e->SetEnabled(true);
    e->SetColor(Color(0, 0, 0, 0));
  }
}

BaseDialogActor* DialogCanvas::ActorAt(int index) const {
  return InActors(index) ? actors[static_cast<size_t>(index)].get() : nullptr;
}

void DialogCanvas::PlayDialog(std::shared_ptr<Dialog> d) {
  // Cleared before the assignment below, which may release the dialog it points into.
  currentLine = nullptr;
  dialog = std::move(d);
  if (!dialog) return;
  queuedAdvanceEvents = 0;
  lineIndex = std::max(startLineIndex, 0) - 1;
  speaker = Ref<BaseDialogActor>(ActorAt(0));
  blipSound = speaker ? speaker->blipSound : nullptr;
  for (const auto& db : dialog->spriteDatabases)
    if (db) db->InitializeRuntimeData();
  for (const Ref<BaseDialogActor>& a : actors)
    if (auto* sprite = dynamic_cast<SpriteDialogActor*>(a.get())) sprite->SetActiveDatabases(dialog->spriteDatabases);
  NextLine();
}

void DialogCanvas::Update() {
  if (!dialog || !currentLine) return;
  using Trigger = Dialog::DialogLine::NextLineTrigger;
  switch (currentLine->nextLineTrigger) {
    case Trigger::PlayerInput:
      if (GetNextLineInput()) TryAdvance();
      break;
    case Trigger::Automatic:
      TryAdvance();
      break;
    case Trigger::AnimationTriggered:
      // An event is used up only when the advance succeeds. One that arrives while text is
      // printing or the delay is running stays queued, and surplus events carry over to later
      // lines of this kind.
      if (queuedAdvanceEvents > 0 && TryAdvance()) --queuedAdvanceEvents;
      break;
  }
  // The advance above may have ended the dialog, which leaves speaker empty.
  if (BaseDialogActor* s = speaker.get()) s->forceMouthIdle = !isPrintingNormalCharacter;
  UpdateEffects();
}

void DialogCanvas::UpdateEffects() {
  using Effect = Dialog::DialogLine::Effect;
  RawImage* image = effectImage.get();
  RectTransform* parent = dialogParent.get();
  // This is the previous pass's answer, so the pass on which the effect finishes still draws it,
  // and the panel returns to its resting place on the next.
  if (effectDone) {
    if (parent) parent->SetAnchoredPosition(Vector2::zero());
  } else {
    const float r = effectAction.Ratio();
    const float t = Time::time();
    switch (currentEffect) {
      case Effect::Flash: {
        if (image) image->SetColor(Color(1, 1, 1, 1.0f - r));
        // The shake keeps full strength for the first half and then dies away: a ratio of 0.75
        // gives 0.5, and 1 gives 0.
        const float k = Mathf::Clamp01(2.0f - 2.0f * r);
        if (parent)
          parent->SetAnchoredPosition(Vector2(std::sin(t * SHAKE_FREQUENCY_X) * SHAKE_AMPLITUDE * k,
                                              std::sin(t * SHAKE_FREQUENCY_Y) * SHAKE_AMPLITUDE * k));
        break;
      }
      case Effect::FadeIn:
        if (image) image->SetColor(Color(0, 0, 0, 1.0f - r));
        break;
      case Effect::FadeOut:
        if (image) image->SetColor(Color(0, 0, 0, r));
        break;
      case Effect::None:
        break;
    }
  }
  effectDone = effectAction.TrueDone();
}

bool DialogCanvas::TryAdvance() {
  if (isPrintingText || !currentLine) return false;
  // The delay counts from the start of the line, not the end of printing: with 2 s of delay and 3
  // s of printing there is no extra wait. The strict comparison means that even a delay of 0 holds
  // until the clock has moved past the line's start.
  if (!(Time::time() - lineStartTime > currentLine->nextLineDelay)) return false;
  if (BaseDialogActor* s = speaker.get()) s->StopTalking();
  NextLine();
  return true;
}

void DialogCanvas::NextLine() {
  ++lineIndex;
  lineStartTime = Time::time();
  if (!dialog || lineIndex >= static_cast<int>(dialog->lines.size())) {
    EndDialog();
    return;
  }
  const Dialog::DialogLine& line = dialog->lines[static_cast<size_t>(lineIndex)];
  currentLine = &line;
  // Poses come before the text, since the base TriggerPose rests the mouth and ShowLineText may
  // then set it talking.
  for (const Dialog::ActorAction& action : line.actorActions)
    if (BaseDialogActor* a = ActorAt(action.actorIndex)) a->TriggerPose(action.actionName);
  if (GameObject* panel = dialogPanel.get()) panel->SetActive(line.showDialogPanel);
  // With the panel hidden the text and speaker are left alone, so a later line that does not clear
  // adds to the text from before.
  if (line.showDialogPanel) ShowLineText(line);
  if (line.effect != Dialog::DialogLine::Effect::None) {
    currentEffect = line.effect;
    effectAction.StartLifetime(line.effect == Dialog::DialogLine::Effect::Flash ? FLASH_DURATION : FADE_DURATION);
  }
  if (line.sound)
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(line.sound);
}

void DialogCanvas::ShowLineText(const Dialog::DialogLine& line) {
  if (!line.character.empty())
    if (Text* c = characterText.get()) c->SetText(line.character);
  int start = 0;
  if (line.clearText) {
    shownText = line.text;
    if (Text* t = dialogText.get()) t->SetText("");
  } else {
    // Printing resumes after the characters already shown: "Wait" followed by " what?" on one row
    // starts at 4.
    start = shownLength;
    shownText += line.text;
  }
  // The whole text is wrapped again, not just the addition, because the addition may begin partway
  // along a row. The length is then counted in code points, not bytes.
  const std::string wrapped = WrapText(shownText, dialogText.get());
  shownLength = static_cast<int>(DecodeUtf8(wrapped).size());
  // An index outside the actors keeps the previous speaker and blip sound and starts no mouth
  // movement.
  if (InActors(line.actorIndex)) {
    speaker = actors[static_cast<size_t>(line.actorIndex)];
    BaseDialogActor* s = speaker.get();
    blipSound = s ? s->blipSound : nullptr;
    if (s) s->StartTalking();
  }
  StartPrinting(dialogText.get(), wrapped, start, true);
}

void DialogCanvas::EndDialog() {
  dialog.reset();
  speaker.reset();
  currentLine = nullptr;
  if (quitToMenuWhenDone) GameManager::ReturnToMenu();
}

// Rests the mouth as soon as the text is out, though the line may go on waiting for its trigger.
void DialogCanvas::OnPrintDone() {
  if (!dialog || !currentLine || !InActors(currentLine->actorIndex)) return;
  speaker = actors[static_cast<size_t>(currentLine->actorIndex)];
  if (BaseDialogActor* s = speaker.get()) s->StopTalking();
}

// Writes the layout's automatic line breaks into the text as real ones, so that a word printed
// character by character does not start on one row and jump to the next.
std::string DialogCanvas::WrapText(const std::string& text, Text* target) {
  const std::u32string source = DecodeUtf8(text);
  // 1: the two characters backslash and n are a line break.
  std::u32string s;
  s.reserve(source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] == U'\\' && i + 1 < source.size() && source[i + 1] == U'n') {
      s.push_back(U'\n');
      ++i;
    } else {
      s.push_back(source[i]);
    }
  }
  // 2: the layout's line starts.
  std::vector<int> starts;
  if (target) {
    // The target serves as a measuring tool for a moment, so its own text is put back afterwards.
    const std::string kept = target->text();
    target->SetText(EncodeUtf8(s));
    starts = target->lineStartIndices();
    target->SetText(kept);
  }
  // 3: no breaks.
  std::u32string result;
  // For "a\nbc" this becomes 0, 0, 1, 1, 1. The extra entry lets mapped take the index just past
  // the end.
  std::vector<int> breaksBefore(s.size() + 1, 0);  // explicit breaks at indices below i
  for (size_t i = 0; i < s.size(); ++i) {
    breaksBefore[i + 1] = breaksBefore[i] + (s[i] == U'\n' ? 1 : 0);
    if (s[i] != U'\n') result.push_back(s[i]);
  }
  // 4: a break one before each later line's first character, that index of the laid-out text
  // carried over to the result (its explicit breaks removed, the breaks inserted so far added).
  // The layout drops the spaces it breaks at, so one before the first character of a line it
  // broke itself is such a space: the break takes its place, and the next line starts with its
  // word as it did in the layout. A line broken between two characters (Chinese text) gets its
  // break just before its first character.
  int inserted = 0;
  // Example: "ab\ncd ef" with line starts 0, 3 and 6 is first reduced to "abcd ef". Start 3
  // follows a break, so mapped(2) = 2 - 0 + 0 = 2 and a break is inserted there. Start 6 follows a
  // space, so mapped(5) = 5 - 1 + 1 = 5, and the space at 5 becomes the second break.
  auto mapped = [&](int i) {
    return std::clamp(i - breaksBefore[static_cast<size_t>(i)] + inserted, 0, static_cast<int>(result.size()));
  };
  for (size_t l = 1; l < starts.size(); ++l) {
    // The lower limit of 1 keeps start - 1 a valid index.
    const int start = std::clamp(starts[l], 1, static_cast<int>(s.size()));
    const char32_t before = s[static_cast<size_t>(start - 1)];
    if (before == U'\n') {
      result.insert(result.begin() + mapped(start - 1), U'\n');
      ++inserted;
    } else if (before == U' ' || before == 0x3000) {
      const int at = mapped(start - 1);
      // Overwriting leaves the length unchanged, so inserted is not raised here.
      if (at < static_cast<int>(result.size())) result[static_cast<size_t>(at)] = U'\n';
    } else {
      result.insert(result.begin() + mapped(start), U'\n');
      ++inserted;
    }
  }
  return EncodeUtf8(result);
}

}  // namespace fp
