// The shell-by-shell reload and the components that follow a weapon's state: the spinning barrel,
// the part hidden after each shot and the object shown while aiming.
#include <gtest/gtest.h>

#include <string>

#include "core/game_content.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/render/renderer.h"
#include "engine/serial/template_loader.h"
#include "support/engine_fixture.h"
#include "weapons/activate_when_aiming_weapon.h"
#include "weapons/hide_on_fire.h"
#include "weapons/shell_loaded_weapon.h"
#include "weapons/spin_when_holding_fire.h"

namespace fp::test {
namespace {

// Fixture for weapons built from JSON text. The tests set state such as `ammo`, `holdingFire` or
// `aiming` directly, or invoke `onFire`, and step time, so the reload or following component is
// tested without real shots.
class WeaponBehavioursTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The component types must be registered before a template can name them, so this comes before
    // the first Drawn.
    GameContent::RegisterComponents();
  }
  // A drawn weapon of the kind, with an 8-round magazine, firing no projectile.
  Weapon* Drawn(const std::string& type, const std::string& configuration = "", const std::string& children = "[]") {
    const std::string name = "Behaviour Gun " + std::to_string(++count_);
    // The caller's configuration goes in front of the fixed fields and gets its comma here, so it
    // must not end with one. `children` must be a whole JSON array.
    const std::string doc = R"({ "name": ")" + name + R"(", "components": [ { "type": ")" + type + R"(", "fields": {
        "configuration": { )" + (configuration.empty() ? "" : configuration + ", ") +
                            R"("ammo": 8, "spareAmmo": 40, "cooldown": 0.2, "unholsterTime": 0, "reloadTime": 1,
          "kickback": 0, "randomKick": 0 } } } ], "children": )" + children + " }";
    TemplateLoadResult r = TemplateLoader::LoadText(doc, name + ".json");
    EXPECT_TRUE(r.ok()) << r.message();
    Weapon* w = Instantiate(TemplateLibrary::Find(name))->GetComponent<Weapon>();
    w->Unholster();
    // 0.4 s, longer than the 0.2 s cooldown, so the weapon starts each test ready.
    Step(20);
    return w;
  }

 private:
  int count_ = 0;
};

// Five shells are missing (8 - 3), so the reload time becomes 5 x 0.4 = 2 s in place of the
// template's 1 s. The rounds arrive together at the end: still 3 at 1.9 s, 8 at 2.1 s.
TEST_F(WeaponBehavioursTest, ShellLoadedReloadWithoutAnimatorTakesPerShellTime) {
  // The cast is valid only because the type string names this class; the two must be changed
  // together.
  auto* w = static_cast<ShellLoadedWeapon*>(Drawn("ShellLoadedWeapon"));
  w->ammo = 3;
  w->Reload(false);
  EXPECT_TRUE(w->reloading);
  EXPECT_FLOAT_EQ(w->configuration.reloadTime, 2.0f);  // 5 shells x 0.4 s
  Step(95);                                            // 1.9 s
  EXPECT_TRUE(w->reloading);
  EXPECT_EQ(w->ammo, 3);
  Step(10);
  EXPECT_FALSE(w->reloading);
  EXPECT_EQ(w->ammo, 8);
  EXPECT_EQ(w->spareAmmo, 40 - 5);
}

// Calls LoadShell directly. Going from 6 to 7 leaves the reload open; going from 7 to 8 fills the
// magazine and schedules ReloadDone.
TEST_F(WeaponBehavioursTest, LoadShellTakesOneRoundAndEndsWhenFull) {
  auto* w = static_cast<ShellLoadedWeapon*>(Drawn("ShellLoadedWeapon"));
  w->ammo = 6;
  // Set by hand instead of calling Reload, which would start the timed reload and fill the
  // magazine by itself.
  w->reloading = true;
  w->LoadShell();
  EXPECT_EQ(w->ammo, 7);
  EXPECT_EQ(w->spareAmmo, 39);
  EXPECT_FALSE(w->IsInvoking("ReloadDone"));
  w->LoadShell();
  EXPECT_EQ(w->ammo, 8);
  EXPECT_TRUE(w->IsInvoking("ReloadDone"));
}

TEST_F(WeaponBehavioursTest, BarrelSpinsUpWhileFiringAndRunsDownAfterwards) {
  Weapon* w = Drawn("Weapon", R"("auto": true)", R"([ { "name": "Barrel" } ])");
  GameObject* barrel = w->transform()->Find("Barrel")->gameObject();
  auto* spin = barrel->AddComponent<SpinWhenHoldingFire>();
  spin->weapon = w;
  spin->spinUpRate = 2.0f;
  w->holdingFire = true;
  Step(25);  // 0.5 s: full spin
  EXPECT_NEAR(spin->spin, 1.0f, 1e-4f);
  w->holdingFire = false;
  Step(10);  // 0.2 s of 0.5 s run-down
  EXPECT_NEAR(spin->spin, 0.6f, 1e-4f);
  const Quaternion before = barrel->transform()->localRotation();
  Step(1);
  // In this step the spin falls from 0.6 to 0.56, and at 1000 degrees a second the barrel turns
  // about 1000 x 0.56 x 0.02 = 11.2 degrees. The bounds of 12 and 11 leave room for which of the
  // two values is used.
  EXPECT_LT(Quaternion::Angle(before, barrel->transform()->localRotation()), 1000.0f * 0.6f * 0.02f + 0.01f);
  EXPECT_GT(Quaternion::Angle(before, barrel->transform()->localRotation()), 1000.0f * 0.55f * 0.02f);
  // 0.4 s is more than the 0.28 s that a spin of 0.56 still needs.
  Step(20);
  EXPECT_FLOAT_EQ(spin->spin, 0.0f);
}

TEST_F(WeaponBehavioursTest, HiddenPartShowsAgainOneHideTimeAfterTheLastShot) {
  Weapon* w = Drawn("Weapon", R"("auto": true)", R"([ { "name": "Magazine", "components": [ { "type": "MeshRenderer" } ] } ])");
  GameObject* part = w->transform()->Find("Magazine")->gameObject();
  auto* hide = part->AddComponent<HideOnFire>();
  hide->weapon = w;
  hide->hideTime = 1.0f;
  // Lets the component start and subscribe before the first shot is announced.
  Step(1);
  Renderer* r = part->GetComponent<Renderer>();
  // Each shot must restart the hide time. The third shot's second ends 0.8 s after the fourth, so
  // a part still hidden at 0.9 s is being held by the last shot.
  for (int shot = 0; shot < 4; ++shot) {  // a shot every 0.2 s
    w->onFire.Invoke();
    Step(10);
    EXPECT_FALSE(r->enabled()) << shot;
  }
  Step(35);  // 0.9 s after the last shot
  EXPECT_FALSE(r->enabled());
  Step(10);
  EXPECT_TRUE(r->enabled());
}

// An object counts as aimed with only when it is both drawn and aiming, as the third case shows.
// The followers sit on objects of their own, so switching the sight or the iron off does not stop
// them.
TEST_F(WeaponBehavioursTest, AimFollowerShowsItsObjectWhileAimingOrInvertedOtherwise) {
  Weapon* w = Drawn("Weapon", "", R"([ { "name": "Sight" }, { "name": "Iron" } ])");
  GameObject* sight = w->transform()->Find("Sight")->gameObject();
  GameObject* iron = w->transform()->Find("Iron")->gameObject();
  auto* shown = GameObject::Create("follower")->AddComponent<ActivateWhenAimingWeapon>();
  shown->weapon = w;
  shown->objectToActivate = sight;
  auto* inverted = GameObject::Create("inverted follower")->AddComponent<ActivateWhenAimingWeapon>();
  inverted->weapon = w;
  inverted->objectToActivate = iron;
  inverted->invertActivation = true;
  struct Case {
    bool drawn, aiming, sightShown, ironShown;
  };
  const Case cases[] = {{true, true, true, false}, {true, false, false, true}, {false, true, false, true}};
  for (const Case& c : cases) {
    w->unholstered = c.drawn;
    w->aiming = c.aiming;
    Step(1);
    // The label prints the two flags side by side: "10" means drawn but not aiming.
    EXPECT_EQ(sight->activeSelf(), c.sightShown) << c.drawn << c.aiming;
    EXPECT_EQ(iron->activeSelf(), c.ironShown) << c.drawn << c.aiming;
  }
}

}  // namespace
}  // namespace fp::test
