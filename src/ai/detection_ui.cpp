/*
 * Hands noticed bots to a fixed ring of reusable widgets. Awake fills the pools, StartDetection
 * forwards to the current instance, and Track gives the bot the next slot. An indicator's own
 * target records who is tracked, so a bot becomes eligible again when its indicator lets go.
 */
#include "ai/detection_ui.h"

#include <algorithm>

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "engine/object/transform.h"

namespace fp {

void DetectionUi::Awake() {
  SingletonComponent::Awake();
  blips.clear();
  indicators.clear();
  Transform* panel = indicatorPanel ? indicatorPanel.get() : transform();
  for (int i = 0; i < SLOTS; ++i) {
    if (GameObject* b = blipPrefab ? Instantiate(blipPrefab.get(), transform()) : nullptr) {
      b->SetActive(false);
      blips.emplace_back(b->GetComponent<DetectionBlip>());
    }
    if (GameObject* d = indicatorPrefab ? Instantiate(indicatorPrefab.get(), panel) : nullptr) {
      d->SetActive(false);
      indicators.emplace_back(d->GetComponent<DetectionIndicator>());
    }
  }
}

void DetectionUi::StartDetection(AiActorController* bot) {
  if (DetectionUi* ui = instance.get()) ui->Track(bot);
}

bool DetectionUi::IsTrackingDetectionOf(const AiActorController* bot) const {
  return bot && std::any_of(indicators.begin(), indicators.end(), [bot](const Ref<DetectionIndicator>& d) {
           return d && d->target.get() == bot;
         });
}

void DetectionUi::Track(AiActorController* bot) {
  // Repeated calls for a tracked bot would otherwise use up further slots.
  if (!bot || IsTrackingDetectionOf(bot)) return;
  const size_t slot = static_cast<size_t>(nextSlot);
  if (slot < blips.size() && blips[slot]) blips[slot]->Activate(bot->actor.get());
  if (slot < indicators.size() && indicators[slot]) indicators[slot]->Activate(bot);
  // The slot after 4 is 0, and an indicator still busy there is taken over by the new bot.
  nextSlot = (nextSlot + 1) % SLOTS;
}

}  // namespace fp
