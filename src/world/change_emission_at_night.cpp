/*
 * In night matches, swaps the targets' materials for dimmed copies and dims the interface graphics
 * directly. The copies sit in a static map that all instances share and that the run's reset
 * replaces.
 */
#include "world/change_emission_at_night.h"

#include "core/game_manager.h"
#include "engine/render/shader.h"
#include "engine/runtime/run_reset.h"

namespace fp {

void ChangeEmissionAtNight::Start() {
  GameModeParameters* parameters = GameManager::GameParameters();
  if (parameters && parameters->nightMode) ApplyNightTweak();
}

void ChangeEmissionAtNight::ApplyNightTweak() {
  // 1
  if (EMISSION_COLOR_PROPERTIES[0] < 0)
    EMISSION_COLOR_PROPERTIES = {Shader::PropertyToID("_TintColor"), Shader::PropertyToID("_EmissionColor")};
  if (!tweakedMaterials) tweakedMaterials = std::make_shared<MaterialMap>();
  // 2: a target without a material ends the tweak; later targets and the graphics stay as they are.
  for (MaterialTarget& target : targets) {
    std::shared_ptr<Material> shared = target.HasTarget() ? target.GetSharedMaterial() : nullptr;
    if (!shared) return;
    // A copy already in the map is used as it is, so the first component to meet a material sets
    // its dimming for the others.
    auto it = tweakedMaterials->find(shared);
    if (it == tweakedMaterials->end()) {
      // The shared material itself is never changed; only the copy is dimmed.
      auto copy = std::make_shared<Material>(*shared);
      copy->SetName(shared->name() + " night tweak");
      for (int id : EMISSION_COLOR_PROPERTIES)
        if (copy->HasProperty(id)) {
          // Only the first property found is dimmed, the tint before the emission: with the
          // default factor a red of 0.8 becomes 0.4.
          copy->SetColor(id, multiplyEmissionColor * shared->GetColor(id));
          break;
        }
      it = tweakedMaterials->emplace(shared, copy).first;
    }
    target.SetMaterial(it->second);
  }
  // 3
  for (const Ref<Graphic>& ref : uiTargets)
    if (Graphic* g = ref.get()) g->SetColor(g->color() * multiplyEmissionColor);
}

namespace {
// The run's reset forgets the materials tweaked for the night.
const bool kChangeEmissionAtNightReset = RunReset::Add("ChangeEmissionAtNight", [] {
  ChangeEmissionAtNight::tweakedMaterials = std::make_shared<ChangeEmissionAtNight::MaterialMap>();
});
}  // namespace

}  // namespace fp
