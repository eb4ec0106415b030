/*
 * Makes the objective rows and orders them in the list. The first CreateObjective copies the row
 * prefab under the container, and the other two overloads add a target to the row it returns. New
 * rows are appended to `entries`; they take their sorted places only when SortEntries runs.
 */
#include "modes/objective_ui.h"

#include <algorithm>
#include <cmath>

#include "frontend/minimap_camera.h"
#include "modes/scoreboard_ui.h"
#include "player/keel_input.h"

namespace fp {

void ObjectiveUi::Awake() {
  SingletonComponent::Awake();
  entries.clear();
  entries.reserve(8);
  if (!canvas) canvas = GetComponent<Canvas>();
}

void ObjectiveUi::Update() {
  // Only the canvas is switched, so the row objects stay active while the list is hidden.
  if (Canvas* c = canvas.get())
    c->SetEnabled(KeelInput::GetButton(KeelInput::KeyBinds::Scoreboard) &&
                  ScoreboardUi::activeScoreboardType == ScoreboardUi::ScoreboardType::Objective);
}

ObjectiveEntry* ObjectiveUi::CreateObjective(const std::string& wording) {
  ObjectiveUi* ui = instance.get();
  if (!ui || !ui->entryPrefab) return nullptr;
  Transform* parent = ui->container ? static_cast<Transform*>(ui->container.get()) : ui->transform();
  GameObject* go = Instantiate(ui->entryPrefab.get(), parent, false);
  go->SetActive(true);
  ObjectiveEntry* entry = go->GetComponent<ObjectiveEntry>();
  if (!entry) return nullptr;
  entry->SetText(wording);
  ui->entries.emplace_back(entry);
  return entry;
}

ObjectiveEntry* ObjectiveUi::CreateObjective(const std::string& wording, Transform* target) {
  ObjectiveEntry* e = CreateObjective(wording);
  if (e) e->SetWorldTarget(target);
  return e;
}

ObjectiveEntry* ObjectiveUi::CreateObjective(const std::string& wording, const Vector3& target) {
  ObjectiveEntry* e = CreateObjective(wording);
  if (e) e->SetWorldTarget(target);
  return e;
}

float ObjectiveUi::SortKey(const ObjectiveEntry* entry) {
  if (!entry || !entry->hasWorldTarget) return NO_TARGET_KEY;
  const Vector3 n = MinimapCamera::WorldToNormalizedPosition(entry->GetTargetWorldPosition());
  // A target at (0.4, 0.6) gets 0.8 and one at (0.9, 0.4) gets 0.85, so the second is listed first
  // although it lies lower.
  return n.y + 0.5f * n.x;
}

void ObjectiveUi::SortEntries() {
  ObjectiveUi* ui = instance.get();
  if (!ui) return;
  // NaN sorts below every number; equal keys keep their order.
  auto greater = [](float a, float b) {
    // NaN needs a fixed place: a plain `>` would make it equal to every number and break the
    // consistent order that stable_sort requires.
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a > b;
  };
  // Rows destroyed elsewhere leave empty references, which must go first because the last loop
  // dereferences each entry.
  std::erase_if(ui->entries, [](const Ref<ObjectiveEntry>& e) { return !e; });
  std::stable_sort(ui->entries.begin(), ui->entries.end(), [&](const Ref<ObjectiveEntry>& a, const Ref<ObjectiveEntry>& b) {
    return greater(SortKey(a.get()), SortKey(b.get()));
  });
  for (size_t i = 0; i < ui->entries.size(); ++i) ui->entries[i]->SetSortIndex(static_cast<int>(i));
}

}  // namespace fp
