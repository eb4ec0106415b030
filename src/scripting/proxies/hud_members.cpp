#include "scripting/proxies/hud_members.h"

#include <stdexcept>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/runtime/time.h"
#include "frontend/effect_ui.h"
#include "frontend/ingame_ui.h"
#include "frontend/loadout_ui.h"
#include "frontend/overlay_ui.h"
#include "player/fps_actor_controller.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"

namespace fp {

namespace {

using ActorProxy = FP_PROXY("Actor");
using SquadProxy = FP_PROXY("Squad");

GameManager& Manager() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) throw std::runtime_error("there is no game manager");
  return *gm;
}

FpsActorController& PlayerController() {
  FpsActorController* p = FpsActorController::instance.get();
  if (!p) throw std::runtime_error("there is no player controller in this scene");
  return *p;
}

LoadoutUi& Loadout() {
  LoadoutUi* ui = LoadoutUi::instance.get();
  if (!ui) throw std::runtime_error("there is no loadout screen in this scene");
  return *ui;
}

EffectUi::FadeType Fade(int type) {
  if (type < 0 || type > 2) throw std::out_of_range("no fade type " + std::to_string(type));
  return static_cast<EffectUi::FadeType>(type);
}

}  // namespace

void AddMembers(LuaTypeBuilder<FP_PROXY("Player")>& t, const LuaState&) {
  // The team of the match parameters, -1 for a spectator.
  t.StaticProperty("team", [] { return GameManager::PlayerTeam(); });
  t.StaticProperty("enemyTeam", [] { return Mathf::Clamp(1 - GameManager::PlayerTeam(), 0, 1); });
  t.StaticProperty("isSpectator", [] { return GameManager::PlayerTeam() == GameManager::SPECTATOR_TEAM; });
  t.StaticProperty("actor", [] {
    ActorManager* m = ActorManager::instance.get();
    return ActorProxy::New(m ? m->player.get() : nullptr);
  });
  t.StaticProperty("squad", [] { return SquadProxy::New(PlayerController().GetSquad()); });
  t.StaticProperty("actorIsGrounded", [] { return PlayerController().OnGround(); });
}

void AddMembers(LuaTypeBuilder<FP_PROXY("SpawnUi")>& t, const LuaState&) {
  t.StaticProperty("isOpen", [] { return LoadoutUi::IsOpen(); });
  t.StaticProperty("hasBeenOpen", [] { return LoadoutUi::HasBeenOpen(); });
  t.StaticProperty("hasBeenClosed", [] { return LoadoutUi::HasBeenClosed(); });
  t.Static("Open", [] { LoadoutUi::Show(false); });
  t.Static("OpenBattlePlan", [] { LoadoutUi::Show(true); });
  t.Static("Close", [] { LoadoutUi::Hide(); });
  t.Static("SetLoadoutVisible", [](bool v) { Loadout().SetLoadoutVisible(v); }, {"visible"});
  t.Static("SetMinimapVisible", [](bool v) { Loadout().SetMinimapVisible(v); }, {"visible"});
  t.Static("SetLoadoutOverride", [](GameObjectProxy* o) { Loadout().SetLoadoutOverride(o ? &o->target() : nullptr); }, {"object"});
  t.Static("SetMinimapOverride", [](GameObjectProxy* o) { Loadout().SetMinimapOverride(o ? &o->target() : nullptr); }, {"object"});
}

void AddMembers(LuaTypeBuilder<FP_PROXY("Overlay")>& t, const LuaState&) {
  // 3.5 s, or the duration clamped to 3.5 .. 30 s.
  t.Static("ShowMessage", [](const std::string& text) { OverlayUi::ShowOverlayText(text, 3.5f); }, {"text"});
  t.Static("ShowMessage", [](const std::string& text, float duration) {
    OverlayUi::ShowOverlayText(text, Mathf::Clamp(duration, 3.5f, 30.0f));
  }, {"text", "duration"});
}

void AddMembers(LuaTypeBuilder<FP_PROXY("EffectUi")>& t, const LuaState&) {
  t.Static("FadeOut", [](int type, float duration, const ColorProxy& c) { EffectUi::FadeOut(Fade(type), duration, c.value()); },
           {"type", "duration", "color"});
  t.Static("FadeIn", [](int type, float duration, const ColorProxy& c) { EffectUi::FadeIn(Fade(type), duration, c.value()); },
           {"type", "duration", "color"});
  t.Static("ChangeFadeColor", [](const ColorProxy& c, float duration) { EffectUi::ChangeFadeColor(c.value(), duration); },
           {"color", "duration"});
  t.Static("Clear", [] { EffectUi::Clear(); });
}

void AddMembers(LuaTypeBuilder<FP_PROXY("GameManager")>& t, const LuaState&) {
  t.StaticProperty("hudGameModeEnabled", [] { return Manager().hudEnabled; }, [](bool v) { Manager().hudEnabled = v; });
  // True unless the in-game HUD is force-hidden; a write shows or hides its canvas.
  t.StaticProperty("hudPlayerEnabled", [] {
    IngameUi* ui = IngameUi::instance.get();
    return !(ui && ui->forceHide);
  }, [](bool v) { IngameUi::SetVisibility(v); });
  t.StaticProperty("buildNumber", [] { return Manager().buildNumber; });
  t.StaticProperty("isBetaBuild", [] { return Manager().isBeta; });
  t.StaticProperty("isPaused", [] { return Time::timeScale() == 0.0f; });
  // As stored, not passed through the localisation table.
  t.Static("GetTeamName", [](int team) { return Manager().GetTeamName(team); }, {"team"});
  t.Static("GetRichTextColorTeamName", [](int team) { return Manager().GetRichTextColorTeamName(team); }, {"team"});
}

}  // namespace fp
