/*
 * Feeds messages to a pool of line components found among the children. The static entry points in
 * the header reach AddLine through the singleton, and AddLine takes the next line in turn.
 * ColoredName, PlayIfOn and FeedOn are shared with KillIfoUi.
 */
#include "frontend/kill_indicator_ui.h"

#include "actors/actor.h"
#include "core/color_scheme.h"
#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/object/transform.h"
#include "core/multi_lang_const.h"
#include "frontend/kill_ifo.h"

namespace fp {
bool KillIndicatorUi::FeedOn() { return Options::GetToggle(OptionToggle::Id::KillIndicator); }

void KillIndicatorUi::PlayIfOn(const Ref<AudioSource>& chime) {
  if (!FeedOn()) return;
  if (AudioSource* s = chime.get()) s->Play();
}

void KillIndicatorUi::Awake() {
  SingletonComponent::Awake();
  lines.clear();
  // KillIfo derives from KillIndicator, so the search finds those lines too; the cast leaves them
  // to KillIfoUi's own pool.
  for (KillIndicator* line : gameObject()->GetComponentsInChildren<KillIndicator>(true))
    if (!dynamic_cast<KillIfo*>(line)) lines.emplace_back(line);
}

std::string KillIndicatorUi::ColoredName(const Actor* actor) {
  if (!actor) return std::string();
  return ColorScheme::RichTextColorTagOfTeam(actor->team, Color::white(), 0.7f) +
         multiLangConst::GetValue(actor->gameObject()->name()) + "</color>";
}

// Moving a line among its siblings does not reorder the pool, so with three lines the fourth
// message reuses the line of the first.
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

}  // namespace fp
