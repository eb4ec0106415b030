/*
 * Matches triggers by hash: Awake turns the names into triggerHashes in the same order, so the
 * index of a match also finds its name in triggers.
 */
#include "modes/triggered_component.h"

#include <cctype>

#include "engine/anim/animator_controller.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"

namespace fp {

int TriggeredComponent::TriggerHash(std::string_view name) {
  std::string lower(name);
  // The result of tolower is undefined for most negative values, hence the step through unsigned
  // char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return StringToHash(lower);
}

void TriggeredComponent::Awake() {
  triggerHashes.clear();
  for (const std::string& t : triggers) triggerHashes.push_back(TriggerHash(t));
}

bool TriggeredComponent::OnGlobalTrigger(int hash) {
  if (onlyTriggerOnce && hasTriggered) return false;
  bool matched = false;
  for (size_t i = 0; i < triggerHashes.size(); ++i) {
    if (triggerHashes[i] != hash) continue;
    // The handler runs before hasTriggered is set, so during a first trigger it still reads false.
    HandleTrigger(static_cast<int>(i));
    hasTriggered = true;
    matched = true;
    if (onlyTriggerOnce) return true;
  }
  return matched;
}

void TriggeredComponent::HandleTrigger(int index) {
  const std::string name = index >= 0 && static_cast<size_t>(index) < triggers.size() ? triggers[static_cast<size_t>(index)] : "";
  Log::Info(gameObject()->name() + " (" + name + ")");
}

}  // namespace fp
