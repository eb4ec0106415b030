#include "core/game_state.h"

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "core/dynamic_resolution.h"
#include "core/options.h"
#include "engine/runtime/engine.h"
#include "modes/scoreboard_ui.h"
#include "mods/mod_manager.h"
#include "player/keel_input.h"
#include "player/keel_input_binder.h"
#include "scripting/vornscript_manager.h"
#include "weapons/weapon_manager.h"
#include "world/change_emission_at_night.h"

namespace fp {
namespace {

GameState Fresh() {
  GameState s;
  s.maxDrawDistance = Options::DRAW_DISTANCE_FULL;
  return s;
}

// Clears the game's state after every engine reset (objects are gone by then).
class GameStateReset : public EngineSystem {
 public:
  void OnEngineReset() override { GameState::Reset(); }
};

}  // namespace

GameState& GameState::Get() {
  static GameState state = Fresh();
  static GameStateReset resetter;
  static const bool hooked = (Engine::AddSystem(&resetter), true);
  (void)hooked;
  return state;
}

void GameState::Reset() {
  Get() = Fresh();
  WeaponManager::allWeapons.clear();
  ModManager::weaponEntrySourceMods.clear();
  ModManager::loadedMods.clear();
  ModManager::ResetStatics();
  ScoreboardUi::activeScoreboardType = ScoreboardUi::ScoreboardType::Scoreboard;
  ChangeEmissionAtNight::tweakedMaterials = std::make_shared<ChangeEmissionAtNight::MaterialMap>();
  VornscriptManager::ResetEvents();
  KeelInput::Reset();
  KeelInputBinder::axisRestValues.clear();
  DynamicResolution::ResetNativeSize();
  Options::isIngameHook = nullptr;
  Options::openMainMenuPageHook = nullptr;
  Options::loadAiDifficultyHook = nullptr;
  AiActorController::loadedDifficulty = 1;
  Options::updateMuzzleFlashIntensityHook = nullptr;
}

}  // namespace fp
