/*
 * Binds the script globals for the player, its cameras, the HUD and related screens to the
 * engine's singletons. Each AddMembers overload fills one proxy type's table with static
 * properties and functions, written as lambdas that capture nothing. A lambda looks its target up
 * when a script uses the member, so registration needs no scene and a later access sees whichever
 * instance is current. The helpers at the top do these lookups and throw a runtime_error with a
 * readable message when a link is missing. Some members instead call static functions or accept a
 * null instance, and so do not depend on those helpers.
 */
#include "scripting/proxies/hud_members.h"

#include <stdexcept>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/runtime/time.h"
#include "frontend/dialog/ingame_dialog.h"
#include "frontend/effect_ui.h"
#include "frontend/menus/runtime_portrait_generator.h"
#include "frontend/minimap_camera.h"
#include "frontend/ingame_ui.h"
#include "frontend/loadout_ui.h"
#include "frontend/overlay_ui.h"
#include "player/first_person_controller.h"
#include "weapons/night_vision.h"
#include "player/fps_actor_controller.h"
#include "player/player_fp_parent.h"
#include "engine/object/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"

namespace fp {

namespace {

using ActorProxy = FP_PROXY("Actor");
using SquadProxy = FP_PROXY("Squad");

// The reference is valid for immediate use only: callers fetch it again on each access rather than
// keeping it, because the instance can change between calls.
GameManager& Manager() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) throw std::runtime_error("there is no game manager");
  return *gm;
}

// Mover() builds on this lookup, so members that use the mover report a missing player controller
// before a missing mover.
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

// The rig has its own instance, separate from the player controller. Recoil, shake and the local
// camera transform therefore depend on the rig, while camera selection depends on the controller.
PlayerFpParent& Rig() {
  PlayerFpParent* r = PlayerFpParent::instance.get();
  if (!r) throw std::runtime_error("there is no first-person rig in this scene");
  return *r;
}

// Two links are checked in order: the controller through PlayerController(), then its mover
// reference. Either failure throws, so the returned reference is never made from null.
FirstPersonController& Mover() {
  FirstPersonController* m = PlayerController().controller.get();
  if (!m) throw std::runtime_error("the player has no first-person mover");
  return *m;
}

// Starts from the rig's camera reference, not from the fpCamera field of the player controller
// that the fpCamera property reads.
Transform& FpCameraTransform() {
  Camera* c = Rig().fpCamera.get();
  if (!c) throw std::runtime_error("the rig has no first-person camera");
  return *c->transform();
}

using CameraProxy = FP_PROXY("Camera");

// Checks the script's integer before the cast, since static_cast itself would let any number
// through. 0, 1 and 2 pass; -1 or 3 throws out_of_range with the number in the message.
EffectUi::FadeType Fade(int type) {
  if (type < 0 || type > 2) throw std::out_of_range("no fade type " + std::to_string(type));
  return static_cast<EffectUi::FadeType>(type);
}

}  // namespace

void AddMembers(LuaTypeBuilder<FP_PROXY("Player")>& t, const LuaState&) {
  // The team of the match parameters, -1 for a spectator.
  t.StaticProperty("team", [] { return GameManager::PlayerTeam(); });
  // The clamp matters for spectators: team 0 gives 1 and team 1 gives 0, but team -1 gives 1 -
  // (-1) = 2, which is clamped to 1. A spectator thus reads 1 rather than a team index that is out
  // of range.
  t.StaticProperty("enemyTeam", [] { return Mathf::Clamp(1 - GameManager::PlayerTeam(), 0, 1); });
  t.StaticProperty("isSpectator", [] { return GameManager::PlayerTeam() == GameManager::SPECTATOR_TEAM; });
  // Without an actor manager this hands a null actor to the proxy factory instead of throwing,
  // unlike squad below, which requires a player controller.
  t.StaticProperty("actor", [] {
    ActorManager* m = ActorManager::instance.get();
    return ActorProxy::New(m ? m->player.get() : nullptr);
  });
  t.StaticProperty("squad", [] { return SquadProxy::New(PlayerController().GetSquad()); });
  // The night-vision goggles' shared on flag.
  t.StaticProperty("nighvisionEnabled", [] { return NightVision::isEnabled; });
  t.StaticProperty("actorIsGrounded", [] { return PlayerController().OnGround(); });
  // While false the view does not follow mouse or drag input.
  t.StaticProperty("allowMouseLook", [] { return PlayerController().allowMouseLookVornscriptOverride; },
                   [](bool v) { PlayerController().allowMouseLookVornscriptOverride = v; });
  // A collision-aware move of the character mover, at once.
  t.Static("MoveActor", [](const Vector3Proxy& delta) {
    // The third link of the chain: Mover() has already thrown if the controller or mover is
    // absent, so only the mover's character controller is left to check before the move.
    CharacterController* c = Mover().characterController();
    if (!c) throw std::runtime_error("the player's mover has no character controller");
    (void)c->Move(delta.value());
  }, {"delta"});
  t.Static("ResetVelocity", [] { Mover().ResetVelocity(); });
  // First person: the player's own body and third-person weapon models cast shadows only.
  t.Static("SetFirstPersonRenderMode", [] { PlayerController().EnableFirstPersonRenderingMode(); });
  t.Static("SetThirdPersonRenderMode", [] { PlayerController().EnableThirdPersonRenderingMode(); });
  t.Static("ResetSliding", [] { Mover().ResetSliding(); });
}

void AddMembers(LuaTypeBuilder<FP_PROXY("PlayerCamera")>& t, const LuaState&) {
  using V = Vector3Proxy;
  t.StaticProperty("fpCameraLocalPosition", [] { return V(FpCameraTransform().localPosition()); },
                   [](const V& v) { FpCameraTransform().SetLocalPosition(v.value()); });
  t.StaticProperty("fpCameraLocalRotation", [] { return QuaternionProxy(FpCameraTransform().localRotation()); },
                   [](const QuaternionProxy& q) { FpCameraTransform().SetLocalRotation(q.value()); });
  t.StaticProperty("fpCamera", [] { return CameraProxy::New(PlayerController().fpCamera.get()); });
  t.StaticProperty("tpCamera", [] { return CameraProxy::New(PlayerController().tpCamera.get()); });
  // The override camera, else the third-person camera while it is on, else the first-person one.
  t.StaticProperty("activeCamera", [] {
    // The order sets the priority. An override camera wins without its enabled state being tested;
    // only the third-person camera has to be enabled to be chosen. The controller is fetched once
    // so that all the tests look at the same one.
    FpsActorController& p = PlayerController();
    Camera* c = p.overrideCamera.get();
    if (!c && p.tpCamera && p.tpCamera->enabled()) c = p.tpCamera.get();
    if (!c) c = p.fpCamera.get();
    return CameraProxy::New(c);
  });
  t.StaticProperty("isUsingOverrideCamera", [] { return PlayerController().IsUsingOverrideCamera(); });
  t.Static("OverrideActiveCamera", [](CameraProxy* c) {
    // The cast yields null both for a null target and for a target that is not a Camera, so these
    // cases share the error of a nil argument. The check comes before the controller is touched,
    // which leaves the current override in place on failure.
    Camera* camera = c ? dynamic_cast<Camera*>(c->TargetObject()) : nullptr;
    if (!camera) throw std::runtime_error("argument 'camera' is nil");
    PlayerController().SetOverrideCamera(camera);
  }, {"camera"});
  t.Static("CancelOverrideCamera", [] { PlayerController().CancelOverrideCamera(); });
  t.Static("FirstPersonCamera", [] { PlayerController().FirstPersonCamera(); });
  t.Static("ThirdPersonCamera", [] { PlayerController().ThirdPersonCamera(); });
  t.Static("ResetRecoil", [] { Rig().ResetRecoil(); });
  t.Static("ApplyRecoil", [](const V& recoil, bool kick) { Rig().ApplyRecoil(recoil.value(), kick); }, {"recoil", "kick"});
  t.Static("KickCamera", [](const V& euler) { Rig().KickCamera(euler.value()); }, {"kickEuler"});
  t.Static("ApplyScreenshake", [](float magnitude, int iterations) { Rig().ApplyScreenshake(magnitude, iterations); },
           {"magnitude", "iterations"});
  // Scripts give magnitude, frequency, duration; the rig takes magnitude, duration, frequency.
  t.Static("ApplyWeaponSnap", [](float magnitude, float frequency, float duration) {
    // All three are floats, so the compiler would not notice a wrong order. A script call with (2,
    // 5, 0.5) reaches the rig as (2, 0.5, 5).
    Rig().ApplyWeaponSnap(magnitude, duration, frequency);
  }, {"magnitude", "frequency", "duration"});
}

void AddMembers(LuaTypeBuilder<FP_PROXY("SpawnUi")>& t, const LuaState&) {
  // The state queries and Open, OpenBattlePlan and Close use static functions of LoadoutUi, so
  // they skip the instance check that the visibility and override setters below make through
  // Loadout().
  t.StaticProperty("isOpen", [] { return LoadoutUi::IsOpen(); });
  t.StaticProperty("hasBeenOpen", [] { return LoadoutUi::HasBeenOpen(); });
  t.StaticProperty("hasBeenClosed", [] { return LoadoutUi::HasBeenClosed(); });
  t.Static("Open", [] { LoadoutUi::Show(false); });
  t.Static("OpenBattlePlan", [] { LoadoutUi::Show(true); });
  t.Static("Close", [] { LoadoutUi::Hide(); });
  t.Static("SetLoadoutVisible", [](bool v) { Loadout().SetLoadoutVisible(v); }, {"visible"});
  t.Static("SetMinimapVisible", [](bool v) { Loadout().SetMinimapVisible(v); }, {"visible"});
  // The object is taken by pointer so that a null one is accepted and passed on as null, rather
  // than dereferenced for its target.
  t.Static("SetLoadoutOverride", [](GameObjectProxy* o) { Loadout().SetLoadoutOverride(o ? &o->target() : nullptr); }, {"object"});
  t.Static("SetMinimapOverride", [](GameObjectProxy* o) { Loadout().SetMinimapOverride(o ? &o->target() : nullptr); }, {"object"});
}

void AddMembers(LuaTypeBuilder<FP_PROXY("Overlay")>& t, const LuaState&) {
  // 3.5 s, or the duration clamped to 3.5 .. 30 s.
  t.Static("ShowMessage", [](const std::string& text) { OverlayUi::ShowOverlayText(text, 3.5f); }, {"text"});
  // A duration of 1 becomes 3.5, 10 stays 10 and 60 becomes 30, so a script can neither flash a
  // message too briefly nor leave it up indefinitely through one call.
  t.Static("ShowMessage", [](const std::string& text, float duration) {
    OverlayUi::ShowOverlayText(text, Mathf::Clamp(duration, 3.5f, 30.0f));
  }, {"text", "duration"});
}

void AddMembers(LuaTypeBuilder<FP_PROXY("IngameDialog")>& t, const LuaState&) {
  // Shares its script name with the three-argument form below and differs only in parameter count;
  // it forwards an empty name.
  t.Static("PrintActorText", [](const std::string& pose, const std::string& text) { IngameDialog::PrintActorText(pose, text, ""); },
           {"pose", "text"});
  t.Static("PrintActorText", [](const std::string& pose, const std::string& text, const std::string& name) {
    IngameDialog::PrintActorText(pose, text, name);
  }, {"pose", "text", "name"});
  t.Static("Hide", [] { IngameDialog::Hide(); });
  // Plays the same closing animation as Hide.
  t.Static("HideInstant", [] { IngameDialog::Hide(); });
  t.Static("HideAfter", [](float delay) { IngameDialog::HideAfter(delay); }, {"delay"});
}

void AddMembers(LuaTypeBuilder<FP_PROXY("Minimap")>& t, const LuaState&) {
  // Reading the camera tolerates a scene without a minimap and passes null to the proxy factory,
  // whereas Render below throws in that case.
  t.StaticProperty("camera", [] {
    MinimapCamera* m = MinimapCamera::instance.get();
    return CameraProxy::New(m ? m->camera.get() : nullptr);
  });
  // Renders the map once; the map camera stays off afterwards.
  t.Static("Render", [] {
    MinimapCamera* m = MinimapCamera::instance.get();
    if (!m) throw std::runtime_error("there is no minimap camera in this scene");
    m->Render();
  });
}

// The portrait renders themselves hand out textures and sprites, which reach scripts with the
// render script types.
void AddMembers(LuaTypeBuilder<FP_PROXY("PortraitGenerator")>& t, const LuaState&) {
  t.Static("SetPortraitRenderOffset", [](const Vector3Proxy& position, const QuaternionProxy& rotation) {
    RuntimePortraitGenerator::ApplyOffset(position.value(), rotation.value());
  }, {"positionOffset", "rotationOffset"});
  t.Static("ResetPortraitRenderOffset", [] { RuntimePortraitGenerator::ResetOffset(); });
}

void AddMembers(LuaTypeBuilder<FP_PROXY("EffectUi")>& t, const LuaState&) {
  // Fade(type) is evaluated as an argument, so a bad type throws before any fade starts. FadeIn
  // behaves the same way.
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
    // With no HUD instance the inner test is false and the property reads true. Only an existing
    // HUD with forceHide set reads false.
    IngameUi* ui = IngameUi::instance.get();
    return !(ui && ui->forceHide);
  }, [](bool v) { IngameUi::SetVisibility(v); });
  t.StaticProperty("buildNumber", [] { return Manager().buildNumber; });
  t.StaticProperty("isBetaBuild", [] { return Manager().isBeta; });
  // Derived from the time scale alone: exactly 0 counts as paused, whoever set it, while slow
  // motion at 0.1 does not.
  t.StaticProperty("isPaused", [] { return Time::timeScale() == 0.0f; });
  // As stored, not passed through the localisation table.
  t.Static("GetTeamName", [](int team) { return Manager().GetTeamName(team); }, {"team"});
  t.Static("GetRichTextColorTeamName", [](int team) { return Manager().GetRichTextColorTeamName(team); }, {"team"});
}

}  // namespace fp
