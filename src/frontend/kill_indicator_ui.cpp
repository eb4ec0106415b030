#include "frontend/kill_indicator_ui.h"

#include "actors/actor.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "core/multi_lang_const.h"

namespace fp {
namespace {

bool FeedOn() { return Options::GetToggle(OptionToggle::Id::KillIndicator); }

void SetAnchorsX(RectTransform* rt, float minX, float maxX) {
  if (!rt) return;
  rt->SetAnchorMin(Vector2(minX, 0.0f));
  rt->SetAnchorMax(Vector2(maxX, 1.0f));
}

// A text's pivot and anchors at one horizontal position, centred vertically.
void PinTextX(Text* text, float x) {
  if (!text) return;
  RectTransform* rt = text->rectTransform();
  rt->SetPivot(Vector2(x, 0.5f));
  rt->SetAnchorMin(Vector2(x, rt->anchorMin().y));
  rt->SetAnchorMax(Vector2(x, rt->anchorMax().y));
}

void SetBackground(const Ref<Image>& background, float alpha) {
  if (Image* bg = background.get()) bg->SetColor(Color(1, 1, 1, alpha));
}

// Takes the next line of a pool round-robin; null for an empty pool.
template <class Line>
Line* NextLine(std::vector<Ref<Line>>& lines, int& index) {
  if (lines.empty()) return nullptr;
  if (index < 0 || index >= static_cast<int>(lines.size())) index = 0;
  Line* line = lines[static_cast<size_t>(index)].get();
  index = (index + 1) % static_cast<int>(lines.size());
  return line;
}

void PlayIfOn(const Ref<AudioSource>& chime) {
  if (!FeedOn()) return;
  if (AudioSource* s = chime.get()) s->Play();
}

}  // namespace

void KillIndicator::Awake() {
  if (Text* t = text.get()) t->SetText("");
  SetAnchorsX(mask.get(), 0.0f, 0.0f);
  SetBackground(background, 0.0f);
}

void KillIndicator::Show(const std::string& message) {
  if (GameManager::gameOver) return;
  if (routine) StopRoutine(routine);
  if (Text* t = text.get()) t->SetText(message);
  if (Image* bg = background.get()) {
    bg->gameObject()->SetActive(true);
    bg->SetColor(Color::white());
  }
  routine = StartRoutine(Run());
}

Routine KillIndicator::Run() {
  // The opaque white background fades in from transparent through its tint.
  if (Image* bg = background.get()) {
    bg->SetTint(Color(1, 1, 1, 0));
    bg->CrossFadeAlpha(1.0f, FADE_IN, false);
  }
  wipeAction.Start();
  revealing = true;
  co_await Wait::Seconds(HOLD);
  wipeAction.Start();
  revealing = false;
  co_await Wait::Seconds(WIPE);
  if (Image* bg = background.get()) bg->CrossFadeAlpha(0.0f, FADE_OUT, false);
  routine = {};
}

void KillIndicator::ApplyWipe() {
  const float r = wipeAction.TrueDone() ? 1.0f : wipeAction.Ratio();
  if (revealing) {
    SetAnchorsX(mask.get(), 0.0f, r);
    PinTextX(text.get(), 0.0f);
  } else {
    SetAnchorsX(mask.get(), r, 1.0f);
    PinTextX(text.get(), 1.0f);
  }
}

void KillIndicator::Update() { ApplyWipe(); }

void KillIndicator::Hide() {
  if (routine) StopRoutine(routine);
  routine = {};
  if (Image* bg = background.get()) {
    bg->gameObject()->SetActive(false);
    bg->SetColor(Color(1, 1, 1, 0));
    bg->SetTint(Color::white());
  }
}

void KillIfo::Awake() {
  KillIndicator::Awake();
  if (Text* t = killertext.get()) t->SetText("");
  if (Text* t = victimtext.get()) t->SetText("");
  if (GameObject* bg = Bg.get()) bg->SetActive(false);
}

void KillIfo::Show(const std::string& killer, const std::string& victim) {
  if (GameManager::gameOver) return;
  if (Text* t = killertext.get()) t->SetText(killer);
  if (Text* t = victimtext.get()) t->SetText(victim);
  if (Image* bg = background.get()) {
    bg->gameObject()->SetActive(true);
    bg->SetColor(Color::white());
  }
  if (GameObject* bg = Bg.get()) bg->SetActive(true);
}

// Its timer never runs, so the mask stays fully open.
void KillIfo::Update() { ApplyWipe(); }

void KillIndicatorUi::Awake() {
  SingletonComponent::Awake();
  lines.clear();
  for (KillIndicator* line : gameObject()->GetComponentsInChildren<KillIndicator>(true))
    if (!dynamic_cast<KillIfo*>(line)) lines.emplace_back(line);
}

std::string KillIndicatorUi::ColoredName(const Actor* actor) {
  if (!actor) return std::string();
  return ColorScheme::RichTextColorTagOfTeam(actor->team, Color::white(), 0.7f) +
         multiLangConst::GetValue(actor->gameObject()->name()) + "</color>";
}

void KillIndicatorUi::AddLine(const std::string& text) {
  if (!FeedOn()) return;
  KillIndicator* line = NextLine(lines, index);
  if (!line) return;
  line->Show(text);
  line->transform()->SetAsFirstSibling();
}

void KillIndicatorUi::AddActorLine(const std::string& prefix, Actor* actor) {
  if (!FeedOn()) return;
  AddLine(prefix + " " + ColoredName(actor));
}

void KillIndicatorUi::PlayChime() { PlayIfOn(ma); }

void KillIndicatorUi::HideLines() {
  for (const Ref<KillIndicator>& l : lines)
    if (KillIndicator* line = l.get()) line->Hide();
}

void KillIfoUi::Awake() {
  SingletonComponent::Awake();
  lines.clear();
  for (KillIfo* line : gameObject()->GetComponentsInChildren<KillIfo>(true)) lines.emplace_back(line);
}

void KillIfoUi::ShowMessage(const std::string& killer, const std::string& victim) {
  KillIfoUi* ui = instance.get();
  if (!ui || !FeedOn()) return;
  KillIfo* line = NextLine(ui->lines, ui->index);
  if (!line) return;
  line->Show(killer, victim);
  line->transform()->SetAsLastSibling();
}

void KillIfoUi::ShowActorMessage(const Actor* killer, const Actor* victim) {
  if (!FeedOn()) return;
  ShowMessage(KillIndicatorUi::ColoredName(killer), KillIndicatorUi::ColoredName(victim));
}

void KillIfoUi::PlayKillChime() {
  if (KillIfoUi* ui = instance.get()) PlayIfOn(ui->ma);
}

void KillIfoUi::Hide() {
  if (KillIfoUi* ui = instance.get())
    for (const Ref<KillIfo>& l : ui->lines)
      if (KillIfo* line = l.get()) line->Hide();
}

}  // namespace fp
