// The weapon's configuration record read from a template document, its creation and draw/holster
// cycle driven by frames, sight modes, sub-weapons, the third-person copy and first-person set-up.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/game_content.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/render/renderer.h"
#include "engine/serial/json_serializer.h"
#include "engine/serial/template_loader.h"
#include "support/engine_fixture.h"
#include "actors/actor.h"
#include "core/game_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "weapons/weapon.h"
#include "scripting/script_event_manager.h"

namespace fp::test {
namespace {

// A rifle with a muzzle, a third-person part, a first-person-only sight and a grenade-launcher
// sub-weapon that shares the rifle's sight modes.
const char* RIFLE = R"({
  "name": "TestRifle",
  "components": [
    { "type": "AudioSource" },
    { "type": "Weapon", "fields": {
        "thirdPersonTransform": "/Body", "arms": "/Arms",
        "cullInThirdPerson": ["/Body/Sight"],
        "configuration": {
          "auto": true, "ammo": 30, "spareAmmo": 90, "unholsterTime": 0.5,
          "followupSpreadDissipateTime": 0, "followupMaxSpreadHip": 0.2,
          "muzzles": ["/Body/Muzzle"], "scopeAimObject": "/Body/Sight", "effArmored": "Preferred", "haltStrategy": "AlwaysLongRange",
          "sightModes": [ { "name": "Iron" }, { "name": "Scope", "overrideFov": true, "fov": 20 },
                          { "name": "Wide", "overrideFov": true, "fov": 70 } ] } } } ],
  "children": [
    { "name": "Body", "components": [ { "type": "MeshRenderer" } ],
      "children": [ { "name": "Muzzle" }, { "name": "Sight", "components": [ { "type": "MeshRenderer" } ] } ] },
    { "name": "Arms", "components": [ { "type": "SkinnedMeshRenderer" } ] },
    { "name": "Launcher", "components": [ { "type": "Weapon", "fields": {
        "parentWeapon": "/", "useParentWeaponSightModes": true,
        "configuration": { "ammo": 1, "spareAmmo": 3, "changeFireModeTime": 0.4, "aimFov": 65 } } } ] }
  ]
})";

// Each test gets the rifle as a loaded template and makes its own copies from it. MakeRifle gives
// a weapon without a user, MakeHeldRifle one that a soldier already holds, which decides about
// tracers, arms and voice pitch.
class WeaponTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The loader builds components from the type names in the text, so they must be registered
    // first. The ASSERT below keeps a test body from running without its template.
    GameContent::RegisterComponents();
    TemplateLoadResult r = TemplateLoader::LoadText(RIFLE, "rifle.json");
    ASSERT_TRUE(r.ok()) << r.message();
  }

  // A rifle in the scene, past its first frame.
  Weapon* MakeRifle() {
    GameObject* go = Instantiate(TemplateLibrary::Find("TestRifle"));
    Step();
    return go->GetComponent<Weapon>();
  }
  static Weapon* LauncherOf(Weapon* rifle) {
    return rifle->transform()->Find("Launcher")->gameObject()->GetComponent<Weapon>();
  }
  // A rifle held by a plain soldier (the player's unless ai), equipped before its first frame.
  Weapon* MakeHeldRifle(bool ai) {
    Actor* actor = GameObject::Create(ai ? "Bot" : "Player")->AddComponent<Actor>();
    // Set before Equip, because equipping a weapon treats a player and a bot differently.
    actor->aiControlled = ai;
    GameObject* go = Instantiate(TemplateLibrary::Find("TestRifle"));
    Weapon* w = go->GetComponent<Weapon>();
    w->Equip(actor);
    Step();
    return w;
  }
  // Steps frames of 0.02 s until `seconds` have passed.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }
};

// Content that leaves a field out gets these values, so changing a default changes each weapon
// that relies on it. The record is built directly here, without a template or a creation step that
// could adjust it.
TEST_F(WeaponTest, ConfigurationDefaults) {
  Weapon::Configuration c;
  EXPECT_FALSE(c.autoFire);
  EXPECT_EQ(c.ammo, 10);
  EXPECT_EQ(c.spareAmmo, 50);
  EXPECT_EQ(c.resupplyNumber, 10);
  EXPECT_FLOAT_EQ(c.reloadTime, 2.0f);
  EXPECT_FLOAT_EQ(c.cooldown, 0.2f);
  EXPECT_FLOAT_EQ(c.unholsterTime, 1.2f);
  EXPECT_FLOAT_EQ(c.changeFireModeTime, 0.3f);
  EXPECT_FLOAT_EQ(c.aimFov, 50.0f);
  EXPECT_FLOAT_EQ(c.aimSensitivityMultiplier, 1.0f);
  EXPECT_TRUE(c.loud);
  EXPECT_TRUE(c.muzzles.empty());
  EXPECT_EQ(c.projectilesPerShot, 1);
  EXPECT_FLOAT_EQ(c.kickback, 2.0f);
  EXPECT_FLOAT_EQ(c.randomKick, 0.2f);
  EXPECT_FLOAT_EQ(c.followupSpreadDissipateTime, 1.0f);
  EXPECT_FLOAT_EQ(c.snapMagnitude, 0.3f);
  EXPECT_FLOAT_EQ(c.snapDuration, 0.4f);
  EXPECT_FLOAT_EQ(c.snapFrequency, 4.0f);
  EXPECT_FLOAT_EQ(c.kickbackProneMultiplier, 0.6f);
  EXPECT_FLOAT_EQ(c.spreadProneMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(c.followupSpreadProneMultiplier, 0.5f);
  EXPECT_FLOAT_EQ(c.snapProneMultiplier, 0.5f);
  EXPECT_FLOAT_EQ(c.aiAllowedAimSpread, 1.0f);
  EXPECT_EQ(c.effInfantry, Weapon::Effectiveness::Yes);
  EXPECT_EQ(c.effInfantryGroup, Weapon::Effectiveness::No);
  EXPECT_EQ(c.effUnarmored, Weapon::Effectiveness::Yes);
  EXPECT_EQ(c.effArmored, Weapon::Effectiveness::No);
  EXPECT_EQ(c.effAir, Weapon::Effectiveness::No);
  EXPECT_EQ(c.effAirFastMover, Weapon::Effectiveness::No);
  EXPECT_FLOAT_EQ(c.effectiveRange, 600.0f);
  EXPECT_EQ(c.haltStrategy, Weapon::HaltStrategy::Auto);
  EXPECT_FLOAT_EQ(c.heatDrainRate, 0.25f);
  EXPECT_EQ(c.heatColor, Color(0, 0, 0, 0));
  EXPECT_FLOAT_EQ(c.chargeTime, 0.5f);
  EXPECT_EQ(c.maxAmmoPerReload, 30);
  EXPECT_TRUE(c.sightModes.empty());
  EXPECT_TRUE(c.autoFireSuport);
  // The record lists its fields under the names content authors write.
  const std::string json = ToJson(c);
  // Both searches find the same place only if "auto" is the first quoted text, so this checks the
  // name of the field and that it is listed first.
  EXPECT_EQ(json.find("\"auto\""), json.find('"'));
  // The key is spelled this way in the content format. Written differently, it would no longer
  // match what documents contain.
  EXPECT_NE(json.find("\"autoFireSuport\": true"), std::string::npos);
}

TEST_F(WeaponTest, TemplateFieldsAndCreationStep) {
  Weapon* rifle = MakeRifle();
  ASSERT_NE(rifle, nullptr);
  const Weapon::Configuration& c = rifle->configuration;
  EXPECT_TRUE(c.autoFire);
  EXPECT_EQ(c.effArmored, Weapon::Effectiveness::Preferred);
  EXPECT_EQ(c.haltStrategy, Weapon::HaltStrategy::AlwaysLongRange);
  ASSERT_EQ(c.muzzles.size(), 1u);
  // The path "/Body/Muzzle" must lead to the copy's own child and not to the template's, or the
  // rifle would fire from an object outside the scene.
  EXPECT_EQ(c.muzzles[0].get(), rifle->transform()->Find("Body/Muzzle"));
  EXPECT_TRUE(rifle->IsMuzzle(rifle->transform()->Find("Body/Muzzle")));
  EXPECT_FALSE(rifle->IsMuzzle(rifle->transform()));
  // Fields the document leaves out keep their defaults.
  EXPECT_FLOAT_EQ(c.cooldown, 0.2f);
  EXPECT_EQ(c.resupplyNumber, 10);
  // Creation: the loaded and spare rounds, the dissipate time raised to 0.01 and its rate.
  EXPECT_EQ(rifle->ammo, 30);
  EXPECT_EQ(rifle->spareAmmo, 90);
  // The document asks for 0, which could not be divided by. Raised to 0.01, it gives a rate of 0.2
  // (the hip cap) / 0.01 = 20 per second.
  EXPECT_FLOAT_EQ(c.followupSpreadDissipateTime, 0.01f);
  EXPECT_FLOAT_EQ(rifle->followupSpreadDissipateRate, 20.0f);
  EXPECT_TRUE(rifle->hasSightModes);
  // The phase is random, so only its range of one full turn, 0 to 2 pi, can be checked.
  EXPECT_GE(rifle->aimNoisePhase, 0.0f);
  EXPECT_LE(rifle->aimNoisePhase, 6.2831855f);
  EXPECT_NE(rifle->onFireScriptable, nullptr);
  // The delay is slightly longer than the default cooldown of 0.2 s, so heat does not drain
  // between shots fired at the full rate.
  EXPECT_FLOAT_EQ(rifle->heatDrainDelayAction.lifetime, 0.22f);
  // The template itself is untouched by the copy's creation step.
  Weapon* tmpl = TemplateLibrary::Find("TestRifle")->GetComponent<Weapon>();
  EXPECT_FLOAT_EQ(tmpl->configuration.followupSpreadDissipateTime, 0.0f);
}

TEST_F(WeaponTest, BadTemplateFieldIsReportedWithFileAndField) {
  const char* bad = R"({ "name": "BadGun", "components": [ { "type": "Weapon",
      "fields": { "configuration": { "ammo": "lots" } } } ] })";
  // A word stands where a number belongs. The message has to name both the file and the field, so
  // that an author can find the mistake.
  TemplateLoadResult r = TemplateLoader::LoadText(bad, "badgun.json");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.message().find("badgun.json"), std::string::npos);
  EXPECT_NE(r.message().find("ammo"), std::string::npos);
  // A failed load leaves no half-built template under its name, and templates loaded earlier stay
  // usable.
  EXPECT_EQ(TemplateLibrary::Find("BadGun"), nullptr);
  EXPECT_NE(TemplateLibrary::Find("TestRifle"), nullptr);
}

TEST_F(WeaponTest, SightModesCycleAndChooseTheFieldOfView) {
  Weapon* rifle = MakeRifle();
  // The rifle sets no aimFov of its own, so this is the default of 50.
  EXPECT_FLOAT_EQ(rifle->GetAimFov(), 50.0f);  // "Iron" keeps aimFov
  EXPECT_TRUE(rifle->NextSightMode());
  EXPECT_FLOAT_EQ(rifle->GetAimFov(), 20.0f);
  EXPECT_TRUE(rifle->NextSightMode());
  // The third step goes from the last mode back to the first: 0, 1, 2, 0. Going back from 0 then
  // lands on 2.
  EXPECT_TRUE(rifle->NextSightMode());
  EXPECT_EQ(rifle->activeSightModeIndex, 0);
  EXPECT_TRUE(rifle->PreviousSightMode());
  EXPECT_EQ(rifle->activeSightModeIndex, 2);
  EXPECT_FLOAT_EQ(rifle->GetAimFov(), 70.0f);

  // The launcher uses the rifle's sight modes: it reports the rifle's field of view and moves the
  // rifle's index, not its own.
  Weapon* launcher = LauncherOf(rifle);
  // The launcher's own aimFov is 65, so 70 can only come from the rifle's "Wide" mode.
  EXPECT_FLOAT_EQ(launcher->GetAimFov(), 70.0f);
  EXPECT_TRUE(launcher->NextSightMode());
  // The rifle's index wraps from 2 to 0. The 50 below is then the rifle's aimFov again and not the
  // launcher's 65.
  EXPECT_EQ(rifle->activeSightModeIndex, 0);
  EXPECT_EQ(launcher->activeSightModeIndex, 0);
  EXPECT_FLOAT_EQ(launcher->GetAimFov(), 50.0f);

  // Without sight modes nothing cycles and the field of view is always aimFov.
  launcher->useParentWeaponSightModes = false;
  EXPECT_FALSE(launcher->NextSightMode());
  EXPECT_FALSE(launcher->PreviousSightMode());
  EXPECT_FLOAT_EQ(launcher->GetAimFov(), 65.0f);
}

TEST_F(WeaponTest, DrawBecomesReadyAfterUnholsterTime) {
  Weapon* rifle = MakeRifle();
  rifle->Unholster();
  EXPECT_FALSE(rifle->unholstered);
  EXPECT_FALSE(rifle->CanBeAimed());
  // The end of the draw is a delayed call by name, which is why Holster can cancel it and tests
  // can ask whether it is pending.
  EXPECT_TRUE(rifle->IsInvoking("UnholsterDone"));
  // That is 22 frames, short of the 0.5 s draw. The 5 frames after it bring the total to 0.54 s,
  // past the end.
  StepSeconds(0.44f);
  EXPECT_FALSE(rifle->unholstered);
  StepSeconds(0.1f);
  EXPECT_TRUE(rifle->unholstered);
  EXPECT_TRUE(rifle->CanBeAimed());
  // A lock stops aiming even on a drawn weapon. The canBeAimedWhileReloading setting then allows
  // it again although the lock is still there.
  rifle->isLocked = true;
  EXPECT_FALSE(rifle->CanBeAimed());
  rifle->configuration.canBeAimedWhileReloading = true;
  EXPECT_TRUE(rifle->CanBeAimed());
}

TEST_F(WeaponTest, HolsterCancelsPendingCallsAndTheNextDrawWaitsAgain) {
  Weapon* rifle = MakeRifle();
  rifle->Unholster();
  StepSeconds(0.3f);
  // The reload is set up by hand, flag and pending call, so that Holster has two delayed calls to
  // cancel: this one and the end of the draw.
  rifle->reloading = true;
  rifle->Invoke("ReloadDone", 0.1f);
  rifle->Holster();
  EXPECT_FALSE(rifle->IsInvoking());
  EXPECT_FALSE(rifle->reloading);
  EXPECT_FALSE(rifle->gameObject()->activeSelf());
  // Without the cancelling, both calls would have come due in this half second and made a
  // holstered weapon ready.
  StepSeconds(0.5f);
  EXPECT_FALSE(rifle->unholstered);
  EXPECT_EQ(rifle->ammo, 30);

  // Holster switched the object off, so it must be active again before the next draw.
  rifle->gameObject()->SetActive(true);
  rifle->Unholster();
  // The new draw has run for 0.3 s here and 0.54 s after the next step, so readiness has to come
  // from its own full 0.5 s.
  StepSeconds(0.3f);
  EXPECT_FALSE(rifle->unholstered) << "the cancelled first draw must not make the second one ready";
  StepSeconds(0.24f);
  EXPECT_TRUE(rifle->unholstered);
}

TEST_F(WeaponTest, SubWeaponsRegisterSwitchAndDrawWithTheirOwnTime) {
  Weapon* rifle = MakeRifle();
  Weapon* launcher = LauncherOf(rifle);
  // The launcher registered itself with the rifle on its first frame.
  ASSERT_EQ(rifle->alternativeWeapons.size(), 1u);
  EXPECT_EQ(rifle->GetSubWeapon(0), launcher);
  // Index -1 stands for the weapon itself and 0 upwards for its sub-weapons. Anything past the
  // list throws instead of returning null.
  EXPECT_EQ(rifle->GetSubWeapon(-1), rifle);
  EXPECT_THROW(rifle->GetSubWeapon(1), std::out_of_range);
  EXPECT_EQ(launcher->GetActiveSubWeapon(), launcher);

  rifle->Unholster();
  StepSeconds(0.54f);
  ASSERT_TRUE(rifle->unholstered);
  EXPECT_EQ(rifle->GetActiveSubWeapon(), rifle);

  // The switch moves the index from -1 to 0, puts the rifle away and starts the launcher's draw.
  // That draw takes changeFireModeTime, 0.4 s, and not the default unholsterTime of 1.2 s.
  rifle->NextSubWeapon();
  EXPECT_EQ(rifle->activeSubWeaponIndex, 0);
  EXPECT_EQ(rifle->GetActiveSubWeapon(), launcher);
  EXPECT_FALSE(rifle->unholstered);
  EXPECT_TRUE(launcher->changingFireMode);
  EXPECT_FALSE(rifle->CanBeAimed());  // forwarded to the launcher, still drawing
  // Eighteen frames make 0.36 s, still short of 0.4 s. Three more make 0.42 s, and the launcher is
  // ready.
  StepSeconds(0.36f);
  EXPECT_FALSE(launcher->unholstered);
  StepSeconds(0.06f);
  EXPECT_TRUE(launcher->unholstered);
  // Calls go to the rifle, as its holder would make them, and are passed on to the active
  // sub-weapon. The rifle's own aiming flag must stay clear.
  rifle->SetAiming(true);
  EXPECT_TRUE(launcher->aiming);
  EXPECT_FALSE(rifle->aiming);

  // A reloading sub-weapon keeps the fire mode; otherwise the switch goes back to the rifle.
  launcher->reloading = true;
  // The call is ignored while the launcher reloads, so a reload cannot be cut off halfway by
  // changing the fire mode.
  rifle->SwitchFireMode();
  EXPECT_EQ(rifle->activeSubWeaponIndex, 0);
  launcher->reloading = false;
  rifle->SwitchFireMode();
  // After the last sub-weapon the cycle returns to the rifle, which has to be drawn again and so
  // waits for its own UnholsterDone.
  EXPECT_EQ(rifle->activeSubWeaponIndex, -1);
  EXPECT_FALSE(launcher->unholstered);
  EXPECT_TRUE(rifle->IsInvoking("UnholsterDone"));

  // Removing the sub-weapon clears its links.
  rifle->RemoveSubWeapon(launcher);
  EXPECT_TRUE(rifle->alternativeWeapons.empty());
  EXPECT_FALSE(launcher->HasParentWeapon());
}

TEST_F(WeaponTest, NextSubWeaponWithoutSubWeaponsDoesNotRedraw) {
  Weapon* rifle = MakeRifle();
  // Removal also works by index, and it leaves the rifle without sub-weapons.
  rifle->RemoveSubWeapon(0);
  rifle->Unholster();
  StepSeconds(0.54f);
  ASSERT_TRUE(rifle->unholstered);
  // With nothing to switch to, the call must leave the weapon as it is. Starting a new draw would
  // make a ready rifle useless for half a second.
  rifle->NextSubWeapon();
  EXPECT_EQ(rifle->activeSubWeaponIndex, -1);
  EXPECT_TRUE(rifle->unholstered);
  EXPECT_FALSE(rifle->IsInvoking());
}

TEST_F(WeaponTest, SpareAmmoAndReloadOnDraw) {
  struct Case {
    int configuredSpare, spare, take, expectTaken, expectSpare;
  };
  const Case cases[] = {
      {-2, -2, 25, 25, -2},  // unlimited: the full request, spare unchanged
      {50, 5, 10, 5, 0},     // fewer left than asked
      {50, 20, 10, 10, 10},
      {-1, -1, 10, 0, 0},    // none
      {50, 5, -3, -3, 8},    // rounds put back
  };
  Weapon* rifle = MakeRifle();
  // The configured and the current amount are both set, because -2 and -1 are special values and
  // not counts. A supply of -1 ends up as 0 after the request.
  for (const Case& c : cases) {
    rifle->configuration.spareAmmo = c.configuredSpare;
    rifle->spareAmmo = c.spare;
    EXPECT_EQ(rifle->TakeSpareAmmo(c.take), c.expectTaken) << c.configuredSpare << "/" << c.spare;
    EXPECT_EQ(rifle->spareAmmo, c.expectSpare);
  }

  // A draw that counts as a reload fills the magazine from spare at once.
  rifle->configuration.spareAmmo = 90;
  rifle->spareAmmo = 12;
  rifle->ammo = 25;
  rifle->configuration.unholsterIsReload = true;
  // The magazine lacks 30 - 25 = 5 rounds, and 12 - 5 = 7 stay spare. The rounds move within this
  // call and do not wait for the draw to end.
  rifle->Unholster();
  EXPECT_EQ(rifle->ammo, 30);
  EXPECT_EQ(rifle->spareAmmo, 7);
  // No rounds anywhere: the weapon reports it has none.
  rifle->ammo = 0;
  rifle->spareAmmo = 0;
  // The fields were changed by hand, so the weapon has to be told. HasAnyAmmo gives the state
  // found at the last such call.
  rifle->OnAmmoChanged();
  EXPECT_FALSE(rifle->HasAnyAmmo());
  // A magazine size of -1 means the weapon needs no rounds, so it counts as having ammo even with
  // both amounts at 0.
  rifle->configuration.ammo = -1;
  rifle->OnAmmoChanged();
  EXPECT_TRUE(rifle->HasAnyAmmo());
}

TEST_F(WeaponTest, ThirdPersonCopyKeepsOnlyTheThirdPersonParts) {
  Weapon* rifle = MakeRifle();
  Transform* tp = nullptr;
  // The call returns the copy and also sets tp to the third-person part inside it. That part must
  // belong to the copy and not to the rifle, as the checks below make sure.
  GameObject* copy = rifle->CreateTpImposter(tp);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(tp, nullptr);
  EXPECT_EQ(rifle->thirdPersonImposter.get(), copy);
  EXPECT_EQ(tp->parent(), copy->transform());
  EXPECT_NE(tp, rifle->thirdPersonTransform.get());
  // Destroyed parts are gone only once the frame has ended, so a step is needed before looking for
  // them.
  Step();
  EXPECT_EQ(copy->GetComponent<Weapon>(), nullptr);
  // Arms and Launcher are outside the third-person part "/Body", and the sight is listed in
  // cullInThirdPerson. The muzzle is neither, so it stays.
  EXPECT_EQ(copy->transform()->Find("Arms"), nullptr);
  EXPECT_EQ(copy->transform()->Find("Launcher"), nullptr);
  EXPECT_EQ(copy->transform()->Find("Body/Sight"), nullptr);
  EXPECT_NE(copy->transform()->Find("Body/Muzzle"), nullptr);
  // The original is whole.
  EXPECT_NE(rifle->transform()->Find("Body/Sight"), nullptr);

  // Holster and draw switch the copy with the weapon; destroying the weapon takes the copy along.
  rifle->Holster();
  EXPECT_FALSE(copy->activeSelf());
  // Holster switched the rifle's object off. The rifle is activated by hand, but the copy comes
  // back through Unholster itself.
  rifle->gameObject()->SetActive(true);
  rifle->Unholster();
  EXPECT_TRUE(copy->activeSelf());
  // The Ref becomes false once its object is destroyed, so it can be tested after the copy is
  // gone, where the plain pointer could not be used.
  Ref<GameObject> copyRef(copy);
  rifle->Drop();
  Step();
  EXPECT_FALSE(copyRef);

  // Without a third-person transform there is no copy.
  Weapon* other = MakeRifle();
  other->thirdPersonTransform.reset();
  // The variable starts with a valid transform to show that the call sets it to null and does not
  // just leave it alone.
  tp = other->transform();
  EXPECT_EQ(other->CreateTpImposter(tp), nullptr);
  EXPECT_EQ(tp, nullptr);
  EXPECT_FALSE(other->thirdPersonImposter);
}

TEST_F(WeaponTest, FirstPersonSetUpAndRenderers) {
  Weapon* rifle = MakeRifle();
  rifle->SetupFirstPerson();
  EXPECT_EQ(rifle->gameObject()->layer(), Weapon::LAYER_FIRST_PERSON);
  // The layer must reach the children as well, or parts of the weapon would still belong to the
  // world's layer.
  EXPECT_EQ(rifle->transform()->Find("Body/Muzzle")->gameObject()->layer(), Weapon::LAYER_FIRST_PERSON);
  AudioSource* audio = rifle->GetComponent<AudioSource>();
  EXPECT_FLOAT_EQ(audio->spatialBlend, 0.4f);
  EXPECT_EQ(audio->priority, Weapon::HIGHEST_AUDIO_PRIORITY);

  rifle->FindRenderers(false);
  // Body, sight and arms; the launcher has no renderer. Seen in first person, none of them casts a
  // shadow.
  ASSERT_EQ(rifle->renderers.size(), 3u);
  for (const auto& r : rifle->renderers) EXPECT_EQ(r->shadowCastingMode, ShadowCastingMode::Off);
  // Hide and Show work on the list that FindRenderers filled, so it has to be called first.
  rifle->Hide();
  EXPECT_TRUE(rifle->isHidden);
  for (const auto& r : rifle->renderers) EXPECT_FALSE(r->enabled());
  rifle->Show();
  for (const auto& r : rifle->renderers) EXPECT_TRUE(r->enabled());
  // A new search replaces the list, so it shrinks from three to two and the arms do not linger in
  // it.
  rifle->FindRenderers(true);
  EXPECT_EQ(rifle->renderers.size(), 2u);  // the body and the sight under it

  // A weapon that stays on the world mix keeps its priority.
  Weapon* loud = MakeRifle();
  // The setting is changed before the mix is assigned. The 128 is the priority the audio source
  // had from the start.
  loud->configuration.forceWorldAudioOutput = true;
  loud->AssignFpAudioMix();
  EXPECT_EQ(loud->GetComponent<AudioSource>()->priority, 128);
}

// Each weapon's fire event has a script twin; it goes with the weapon, so weapons made and dropped
// through a match leave nothing behind.
TEST_F(WeaponTest, TheFireEventsScriptTwinGoesWithTheWeapon) {
  // The count is taken before the first rifle, so twins that already exist do not disturb the
  // result.
  const size_t before = ScriptEventManager::cachedCount();
  for (int i = 0; i < 20; ++i) {
    Weapon* rifle = MakeRifle();
    ASSERT_NE(rifle->onFireScriptable, nullptr);
    // This shows that a rifle really adds to the count. Without it, the equality at the end would
    // also hold if no twin were ever made.
    EXPECT_GT(ScriptEventManager::cachedCount(), before);
    Object::Destroy(rifle->gameObject());
    // Destroy takes effect when the frame ends, and the twin is released with the weapon, so each
    // round needs its step.
    Step();
  }
  EXPECT_EQ(ScriptEventManager::cachedCount(), before);
}

TEST_F(WeaponTest, DropClearsTheUserAndDestroysTheWeapon) {
  Weapon* rifle = MakeRifle();
  Weapon* launcher = LauncherOf(rifle);
  rifle->Unholster();
  rifle->holdingFire = true;
  // Drop does not remove the object at once: the rifle's fields can still be read until the step,
  // after which this Ref is empty.
  Ref<GameObject> go(rifle->gameObject());
  rifle->Drop();
  EXPECT_EQ(rifle->user(), nullptr);
  EXPECT_EQ(launcher->user(), nullptr);
  EXPECT_FALSE(rifle->holdingFire);
  // A pending draw has to be cancelled too, or it would come due on a weapon that is being
  // dropped.
  EXPECT_FALSE(rifle->IsInvoking());
  Step();
  EXPECT_FALSE(go);
}

TEST_F(WeaponTest, OnlyThePlayersWeaponDrawsTracers) {
  Weapon* players = MakeHeldRifle(false);
  EXPECT_TRUE(players->UserIsPlayer());
  EXPECT_TRUE(players->drawsTracers);
  // The line is created with its width and colour but starts switched off, since no shot has been
  // fired.
  LineRenderer* line = players->tracerLine.get();
  ASSERT_NE(line, nullptr);
  EXPECT_FLOAT_EQ(line->startWidth, 0.03f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.03f);
  EXPECT_EQ(line->startColor, Color::yellow());
  EXPECT_FALSE(line->enabled());
  // The sub-weapon shares the user.
  EXPECT_EQ(LauncherOf(players)->user(), players->user());

  Weapon* bots = MakeHeldRifle(true);
  EXPECT_TRUE(bots->UserIsAI());
  EXPECT_FALSE(bots->drawsTracers);
  // A bot's weapon gets a slightly random pitch, so only the range can be tested.
  const float pitch = bots->GetComponent<AudioSource>()->pitch;
  EXPECT_GE(pitch, 0.97f);
  EXPECT_LE(pitch, 1.02f);
  // A weapon without a user does not count as the player's.
  EXPECT_FALSE(MakeRifle()->drawsTracers);
}

TEST_F(WeaponTest, ScopeShowsWhenThePlayerIsFullyAimed) {
  Weapon* rifle = MakeHeldRifle(false);
  rifle->FindRenderers(false);
  // The body, the arms and the tracer line, not the sight.
  ASSERT_EQ(rifle->nonScopeRenderers.size(), 3u);
  rifle->Unholster();
  StepSeconds(0.54f);
  GameObject* scope = rifle->configuration.scopeAimObject.get();
  Renderer* body = rifle->transform()->Find("Body")->gameObject()->GetComponent<Renderer>();
  Renderer* arms = rifle->arms.get();
  // The sight stays inactive until the weapon is fully aimed, even once it is drawn.
  EXPECT_FALSE(scope->activeSelf());
  rifle->SetAiming(true);
  // Aiming is a blend that grows over the frames, and 0.84 is not yet enough to count as fully
  // aimed. The weapon's body has to stay visible until the swap.
  StepSeconds(0.14f);  // blend 0.84
  EXPECT_FALSE(rifle->isFullyAimed);
  EXPECT_TRUE(body->enabled());
  StepSeconds(0.04f);  // blend 0.96
  EXPECT_TRUE(rifle->isFullyAimed);
  EXPECT_TRUE(scope->activeSelf());
  EXPECT_FALSE(body->enabled());
  EXPECT_FALSE(arms->enabled());
  // The way back does not wait for the blend: the first frame after aiming ends hides the scope
  // and shows body and arms.
  rifle->SetAiming(false);
  Step();
  EXPECT_FALSE(rifle->isFullyAimed);
  EXPECT_FALSE(scope->activeSelf());
  EXPECT_TRUE(body->enabled());
  EXPECT_TRUE(arms->enabled());
}

TEST_F(WeaponTest, PlayersArmsComeFromTheTeamSkinOrTheCatalogue) {
  auto* catalogue = GameObject::Create("Catalogue")->AddComponent<WeaponManager>();
  catalogue->defaultArms = std::make_shared<Mesh>();
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  // The catalogue and the manager need their first frame before a weapon can ask them for arms.
  Step();
  auto skinPtr = std::make_shared<ActorSkin>();
  gm->session.teamInfo.team[0].skin = skinPtr;
  // The reference points into the shared skin, so a mesh set later reaches the session without
  // assigning the skin again.
  ActorSkin& skin = *skinPtr;
  skin.armSkin.materials = {std::make_shared<Material>()};

  // The skin has materials but no mesh yet, so the two come from different places: the mesh from
  // the catalogue, the materials from the team.
  Weapon* plain = MakeHeldRifle(false);
  EXPECT_EQ(plain->arms->sharedMesh(), catalogue->defaultArms);
  EXPECT_EQ(plain->arms->sharedMaterials(), skin.armSkin.materials);

  // Now that the skin has a mesh of its own, it goes before the catalogue's.
  skin.armSkin.mesh = std::make_shared<Mesh>();
  Weapon* skinned = MakeHeldRifle(false);
  EXPECT_EQ(skinned->arms->sharedMesh(), skin.armSkin.mesh);

  // A weapon that keeps its arms, and a bot's weapon, are left alone.
  Weapon* kept = MakeRifle();
  // The template gives the arms no mesh, so null means untouched. The flag protects the mesh
  // alone, as the team's materials are still applied.
  kept->allowArmMeshReplacement = false;
  Actor* player = GameObject::Create("Player")->AddComponent<Actor>();
  kept->Equip(player);
  EXPECT_EQ(kept->arms->sharedMesh(), nullptr);
  EXPECT_EQ(kept->arms->sharedMaterials(), skin.armSkin.materials);
  // A bot's weapon keeps its empty mesh although the skin and the catalogue could both supply one.
  EXPECT_EQ(MakeHeldRifle(true)->arms->sharedMesh(), nullptr);
}

// Every parameter a weapon writes, "random" declared with the wrong kind, and two layers.
const char* WEAPON_ANIMATOR = R"({ "name": "TestWeapon",
  "parameters": [ {"name": "random", "type": "int"}, {"name": "charging", "type": "bool"},
    {"name": "sight mode", "type": "int"}, {"name": "smooth sight mode", "type": "float"},
    {"name": "aim", "type": "bool"}, {"name": "no ammo", "type": "bool"}, {"name": "no ammo blend", "type": "float"},
    {"name": "loaded ammo", "type": "int"}, {"name": "unholster", "type": "trigger"}, {"name": "tuck", "type": "bool"},
    {"name": "alt weapon", "type": "int"} ],
  "layers": [ {"name": "Base Layer", "defaultState": "Idle", "states": [ {"name": "Idle", "length": 1} ]},
              {"name": "Hands", "weight": 1, "defaultState": "Idle", "states": [ {"name": "Idle", "length": 1} ]} ] })";

TEST_F(WeaponTest, AnimatorParameters) {
  auto controller = RuntimeAnimatorController::FromJson(WEAPON_ANIMATOR, "weapon.json");
  ASSERT_NE(controller, nullptr);
  GameObject* go = GameObject::Create("AnimatedRifle");
  // Both objects stay inactive while they are put together, because the weapon looks up its
  // animator and parameters when it starts, and those must be complete by then.
  go->SetActive(false);
  auto* anim = go->AddComponent<Animator>();
  anim->SetRuntimeAnimatorController(controller);
  auto* sub = GameObject::Create("Alt");
  sub->SetActive(false);
  sub->transform()->SetParent(go->transform(), false);
  Weapon* alt = sub->AddComponent<Weapon>();
  Weapon* w = go->AddComponent<Weapon>();
  // The link is set before either object becomes active, so the sub-weapon can find the parent's
  // animator and register itself on its first frame.
  alt->parentWeapon = w;
  w->configuration.ammo = 5;
  w->configuration.unholsterTime = 0.2f;
  w->configuration.sightModes.resize(3);
  // The parent is activated first, so its animator is there when the sub-weapon looks for one.
  go->SetActive(true);
  sub->SetActive(true);
  Step();

  EXPECT_EQ(w->animator.get(), anim);
  EXPECT_EQ(alt->animator.get(), anim) << "a sub-weapon without an animator takes its parent's";
  // A parameter counts only if name and kind both match. "random" is an int here, so the weapon
  // must not write to it as if it had the kind it needs.
  EXPECT_FALSE(w->hasRandomParameter) << "declared with another kind";
  EXPECT_TRUE(w->hasChargingParameter);
  EXPECT_TRUE(w->hasSmoothSightModeParameter);
  EXPECT_TRUE(w->hasNoAmmoBlendParameter);
  EXPECT_TRUE(w->hasLoadedAmmoParameter);

  w->Unholster();
  // Layer 1 is "Hands". Its declared weight of 1 goes down to 0 for the draw and returns once the
  // weapon is ready, 11 frames (0.22 s) into a draw of 0.2 s.
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.0f);
  EXPECT_EQ(anim->GetInteger("loaded ammo"), 5);
  EXPECT_FALSE(anim->GetBool("no ammo"));
  Step(11);
  EXPECT_TRUE(w->unholstered);
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1.0f);

  w->SetAiming(true);
  EXPECT_TRUE(anim->GetBool("aim"));
  // Two switches lead from mode 0 to mode 2. The int parameter jumps there, while the float one is
  // still on its way after one frame and arrives within the next 100.
  w->NextSightMode();
  w->NextSightMode();
  Step();
  EXPECT_EQ(anim->GetInteger("sight mode"), 2);
  const float first = anim->GetFloat("smooth sight mode");
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 2.0f);
  Step(100);
  EXPECT_FLOAT_EQ(anim->GetFloat("smooth sight mode"), 2.0f);

  w->NextSubWeapon();
  // The parameter is the sub-weapon index plus one: 0 for the weapon itself (index -1) and 1 for
  // the first sub-weapon.
  EXPECT_EQ(anim->GetInteger("alt weapon"), 1);
  w->NextSubWeapon();
  EXPECT_EQ(anim->GetInteger("alt weapon"), 0);

  // Both amounts are emptied by hand, so OnAmmoChanged has to be called to write the three ammo
  // parameters to the animator.
  w->ammo = 0;
  w->spareAmmo = 0;
  w->OnAmmoChanged();
  EXPECT_TRUE(anim->GetBool("no ammo"));
  EXPECT_FLOAT_EQ(anim->GetFloat("no ammo blend"), 1.0f);
  EXPECT_EQ(anim->GetInteger("loaded ammo"), 0);
}

}  // namespace
}  // namespace fp::test
