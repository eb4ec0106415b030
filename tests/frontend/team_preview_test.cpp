// The menus' team stage (weapon places and their fallback, weapons and vehicles shown as stripped
// copies, the icon camera, the team sizes) and the portrait rig (the light it sets up for a render
// and puts back, the one-render camera offset, the dialogs' runtime poses).
#include <gtest/gtest.h>

#include <optional>

#include "core/color_scheme.h"
#include "core/game_content.h"
#include "core/team_info.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "frontend/dialog/sprite_actor_database.h"
#include "frontend/menus/game_preview.h"
#include "frontend/menus/preview_team.h"
#include "frontend/menus/runtime_portrait_generator.h"
#include "support/engine_fixture.h"
#include "vehicles/rotor.h"
#include "vehicles/seat.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

using EntryPtr = PreviewTeam::EntryPtr;

// An empty behaviour that stands in for game scripts in general. Tests put it on objects and then
// check whether it is still there, which shows that stripping removes scripts without a list of
// known types.
class MarkerBehaviour : public MonoBehaviour {};

// An animator with the stage's two integers.
Animator* StageAnimator(GameObject* go) {
  Animator* a = go->AddComponent<Animator>();
  // Both integers must be declared here because the tests read them back with GetInteger. The
  // layer has a single looping state and no transitions, so changing either integer cannot move
  // the animator to another state.
  a->SetRuntimeAnimatorController(RuntimeAnimatorController::FromJson(
      R"({"parameters": [{"name": "stance", "type": "int"}, {"name": "pose", "type": "int"}], "layers": [{"name": "Base Layer", "defaultState": "Idle",)"
      R"("states": [{"name": "Idle", "length": 1, "loop": true}]}]})", "stage"));
  return a;
}

// The defaults describe an ordinary weapon that bots may use, so each caller spells out just what
// differs. No prefab is set, which is enough for the placing tests; a test that shows the weapon
// has to fill in the prefab itself.
EntryPtr Entry(const std::string& name, WeaponSlot slot, LoadoutType type = LoadoutType::Normal, bool ai = true) {
  auto e = std::make_shared<WeaponEntry>();
  e->name = name;
  e->slot = slot;
  e->type = type;
  e->usableByAi = ai;
  return e;
}

// The object goes into the template store's scene instead of the running one, and is registered so
// the library knows it as a template.
GameObject* Template(const std::string& name) {
  GameObject* t = GameObject::Create(name, SceneManager::TemplateStore());
  TemplateLibrary::Add(t);
  return t;
}

// Creation order matters to the callers: they find children by index, such as Body at 0 before
// Weapon Parent, or Solid at 0 before Blurred at 1.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* c = GameObject::Create(name);
  c->transform()->SetParent(parent->transform(), false);
  return c;
}

// Each place adds its weapon's name, or "-" when empty, and then a space. The trailing space is
// part of the result, so a lone carbine reads "carbine - - " and the expected strings must end the
// same way.
std::string Names(const PreviewTeam::WeaponPlaces& places) {
  std::string out;
  for (const EntryPtr& e : places) out += (e ? e->name : std::string("-")) + " ";
  return out;
}

// Every component type left on the hierarchy, as "object:kinds" of its non-transform components.
bool OnlyDrawnParts(GameObject* root) {
  // The casts accept derived types too, so mesh and skinned mesh renderers both pass as Renderer.
  // A light, a collider or a script fails at once.
  for (const auto& c : root->components())
    if (!dynamic_cast<Transform*>(c.get()) && !dynamic_cast<Renderer*>(c.get()) && !dynamic_cast<MeshFilter*>(c.get()))
      return false;
  for (int i = 0; i < root->transform()->childCount(); ++i) {
    GameObject* child = root->transform()->GetChild(i)->gameObject();
    // An inactive child is skipped along with everything below it, in line with Strip, which
    // leaves inactive objects as they are. A true result therefore says nothing about hidden
    // objects.
    if (child->activeSelf() && !OnlyDrawnParts(child)) return false;
  }
  return true;
}

// Unlike the component check above, this one also walks into inactive children, so a hidden part
// left on another layer makes it fail.
bool AllOnLayer(GameObject* root, int layer) {
  if (root->layer() != layer) return false;
  for (int i = 0; i < root->transform()->childCount(); ++i)
    if (!AllOnLayer(root->transform()->GetChild(i)->gameObject(), layer)) return false;
  return true;
}

class TeamPreviewTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The copies' references are re-pointed through the registered component types.
    GameContent::RegisterComponents();
  }
  void TearDown() override {
    // The weapon list is static and outlives a test, so it is put back before the engine is torn
    // down; otherwise one test's list could reach the next.
    WeaponManager::allWeapons = saved_;
    EngineTest::TearDown();
  }
  // Filled when the fixture object is constructed, which googletest does anew for each test and
  // before SetUp, so it holds the list as it was before the test touched anything.
  WeaponManager::EntryList saved_ = WeaponManager::allWeapons;
};

TEST_F(TeamPreviewTest, WeaponsFillTheirKindsPlaceInCatalogueOrderAndEmptyPlacesTakeTheFirstFilled) {
  EntryPtr rifle = Entry("rifle", WeaponSlot::Primary), carbine = Entry("carbine", WeaponSlot::Primary);
  EntryPtr pistol = Entry("pistol", WeaponSlot::Secondary), grenade = Entry("grenade", WeaponSlot::Gear);
  EntryPtr launcher = Entry("launcher", WeaponSlot::LargeGear, LoadoutType::AntiArmor);
  EntryPtr handRocket = Entry("hand rocket", WeaponSlot::Secondary, LoadoutType::AntiArmor);
  EntryPtr primaryAt = Entry("at rifle", WeaponSlot::Primary, LoadoutType::AntiArmor);
  EntryPtr botless = Entry("botless", WeaponSlot::Primary, LoadoutType::Normal, false);
  // The string places is what PlaceWeapons returns, with its gaps. The string soldiers is what the
  // three soldiers end up holding once WeaponOfSoldier has filled those gaps.
  struct Case {
    const char* what;
    std::vector<EntryPtr> catalogue;
    std::vector<EntryPtr> teamHas;
    std::string places;
    std::string soldiers;
  };
  // Place 0 takes primaries, place 1 sidearms and gear, place 2 large gear and anti-armour weapons
  // that are not primaries. In the second case the carbine precedes the rifle, the grenade
  // precedes the pistol, and the hand rocket, a secondary by slot but anti-armour by type, reaches
  // place 2 before the launcher. With places "- - launcher " the first filled place is 2, so all
  // three soldiers carry the launcher.
  const Case cases[] = {
      {"one of each kind", {rifle, pistol, launcher}, {rifle, pistol, launcher}, "rifle pistol launcher ", "rifle pistol launcher "},
      {"the first of a kind wins", {carbine, rifle, grenade, pistol, handRocket, launcher},
       {carbine, rifle, grenade, pistol, handRocket, launcher}, "carbine grenade hand rocket ", "carbine grenade hand rocket "},
      {"only weapons the team has", {rifle, carbine, pistol}, {carbine}, "carbine - - ", "carbine carbine carbine "},
      {"only weapons bots may use", {botless, rifle}, {botless, rifle}, "rifle - - ", "rifle rifle rifle "},
      {"a primary anti-armour weapon is a primary", {primaryAt, launcher}, {primaryAt, launcher}, "at rifle - launcher ",
       "at rifle at rifle launcher "},
      {"a lone launcher arms everyone", {rifle, launcher}, {launcher}, "- - launcher ", "launcher launcher launcher "},
      {"the middle place falls back to place 0", {rifle, launcher}, {rifle, launcher}, "rifle - launcher ",
       "rifle rifle launcher "},
      {"nothing at all", {rifle}, {}, "- - - ", "- - - "},
  };
  for (const Case& c : cases) {
    // A fresh TeamInfo for each case keeps the weapons of earlier rows out of this team.
    TeamInfo info;
    for (const EntryPtr& e : c.teamHas) info.AddWeaponEntry(e);
    PreviewTeam::WeaponPlaces places = PreviewTeam::PlaceWeapons(c.catalogue, info);
    EXPECT_EQ(Names(places), c.places) << c.what;
    std::string soldiers;
    for (int k = 0; k < 3; ++k) {
      // The result is null when no place is filled at all, as in the last case, so the name is
      // read only after a check.
      EntryPtr e = PreviewTeam::WeaponOfSoldier(places, k);
      soldiers += (e ? e->name : std::string("-")) + " ";
    }
    EXPECT_EQ(soldiers, c.soldiers) << c.what;
  }
}

TEST_F(TeamPreviewTest, AShownWeaponIsAStrippedCopyInTheHolderWithItsThirdPersonPlaceAndPose) {
  GameObject* gun = Template("Stage Gun");
  // The template mixes parts a copy must keep, the mesh filter and renderer, with parts it must
  // lose: animator, script, rigidbody and collider.
  gun->AddComponent<MeshFilter>();
  gun->AddComponent<MeshRenderer>();
  gun->AddComponent<Animator>();
  gun->AddComponent<MarkerBehaviour>();
  gun->AddComponent<Rigidbody>();
  gun->AddComponent<BoxCollider>();
  GameObject* model = Child(gun, "Third Person");
  model->AddComponent<MeshRenderer>();
  model->AddComponent<MeshFilter>();
  model->AddComponent<MarkerBehaviour>();
  GameObject* sight = Child(gun, "Sight Canvas");
  // A canvas is neither a transform, a renderer nor a mesh filter. The copy passes OnlyDrawnParts
  // only if this canvas has gone or its object is inactive.
  sight->AddComponent<Canvas>();
  Weapon* weapon = gun->AddComponent<Weapon>();
  // This reference points at the template's own child. In the copy it has to lead to the copied
  // child, or the offset, turn and scale below would be written to the template instead of the
  // shown weapon.
  weapon->thirdPersonTransform = model->transform();
  weapon->thirdPersonOffset = Vector3(0.1f, 0.2f, 0.3f);
  weapon->thirdPersonRotation = Vector3(0, 90, 0);
  weapon->thirdPersonScale = 1.5f;
  weapon->configuration.pose = 3;
  auto entry = Entry("stage gun", WeaponSlot::Primary);
  entry->prefab = gun;

  GameObject* soldier = GameObject::Create("Soldier");
  Animator* animator = StageAnimator(soldier);
  GameObject* holder = Child(soldier, "Weapon Parent");
  // A weapon left from an earlier call. No frame is stepped before the child count is checked, so
  // ShowWeapon must have taken it out of the holder by the time it returns.
  GameObject* old = Child(holder, "Old Weapon");
  (void)old;

  GameObject* copy = PreviewTeam::ShowWeapon(holder->transform(), *entry, animator);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(holder->transform()->childCount(), 1);
  EXPECT_EQ(holder->transform()->GetChild(0)->gameObject(), copy);
  // The copy's root sits exactly on the holder with a scale of one. The third-person offset,
  // rotation and scale belong to the child model, checked further down.
  EXPECT_EQ(copy->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(copy->transform()->localScale(), Vector3::one());
  EXPECT_TRUE(AllOnLayer(copy, GamePreview::PREVIEW_LAYER));
  EXPECT_TRUE(OnlyDrawnParts(copy));
  // The pose comes from the weapon's configuration and is set on the soldier's animator, not on
  // the copy, whose own animator has been stripped.
  EXPECT_EQ(animator->GetInteger("pose"), 3);
  Transform* tp = nullptr;
  for (int i = 0; i < copy->transform()->childCount(); ++i)
    if (copy->transform()->GetChild(i)->gameObject()->name() == "Third Person") tp = copy->transform()->GetChild(i);
  ASSERT_NE(tp, nullptr);
  EXPECT_EQ(tp->localPosition(), Vector3(0.1f, 0.2f, 0.3f));
  EXPECT_NEAR(tp->localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(tp->localScale().x, 1.5f, 1e-6f);
  EXPECT_NE(tp->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_NE(copy->GetComponent<MeshFilter>(), nullptr);
  // The template itself is untouched.
  EXPECT_NE(gun->GetComponent<Weapon>(), nullptr);
  EXPECT_NE(gun->GetComponent<Rigidbody>(), nullptr);
}

TEST_F(TeamPreviewTest, StrippingKeepsTransformsRenderersAndMeshFiltersOnActiveObjectsOnly) {
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<MeshFilter>();
  root->AddComponent<MeshRenderer>();
  root->AddComponent<Rigidbody>();
  root->AddComponent<BoxCollider>();
  root->AddComponent<MarkerBehaviour>();
  root->AddComponent<Light>();
  GameObject* child = Child(root, "Child");
  child->AddComponent<SkinnedMeshRenderer>();
  child->AddComponent<AudioSource>();
  GameObject* hidden = Child(root, "Hidden");
  hidden->AddComponent<MarkerBehaviour>();
  // Deactivated only after its script is attached; the last check expects that script to survive
  // the stripping.
  hidden->SetActive(false);

  // The checks follow without a step, so removed components must already be missing from
  // GetComponent when Strip returns.
  PreviewTeam::Strip(root);
  EXPECT_EQ(root->GetComponent<Rigidbody>(), nullptr);
  // Asking for the base type finds the box collider as well, so this covers a collider of whatever
  // shape.
  EXPECT_EQ(root->GetComponent<Collider>(), nullptr);
  EXPECT_EQ(root->GetComponent<MarkerBehaviour>(), nullptr);
  EXPECT_EQ(root->GetComponent<Light>(), nullptr);
  EXPECT_NE(root->GetComponent<MeshFilter>(), nullptr);
  EXPECT_NE(root->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_NE(child->GetComponent<SkinnedMeshRenderer>(), nullptr);
  EXPECT_EQ(child->GetComponent<AudioSource>(), nullptr);
  EXPECT_NE(hidden->GetComponent<MarkerBehaviour>(), nullptr) << "inactive objects are left as they are";
}

TEST_F(TeamPreviewTest, VehiclesGoOnTheirTypesHolderAndAHolderWithoutATemplateIsEmptied) {
  GameObject* jeepTemplate = Template("Stage Jeep");
  jeepTemplate->AddComponent<MeshFilter>();
  jeepTemplate->AddComponent<MeshRenderer>();
  jeepTemplate->AddComponent<Rigidbody>();
  GameObject* seatObject = Child(jeepTemplate, "Seat");
  Seat* seat = seatObject->AddComponent<Seat>();
  GameObject* hud = Child(seatObject, "Seat Hud");
  hud->AddComponent<MeshRenderer>();
  // The HUD carries a mesh renderer, which stripping would keep. Its absence from the copy later
  // on therefore shows that it was removed through the seat's hud reference, not as a side effect
  // of stripping.
  seat->hud = hud;
  GameObject* heliTemplate = Template("Stage Helicopter");
  GameObject* rotorObject = Child(heliTemplate, "Rotor");
  GameObject* solid = Child(rotorObject, "Solid");
  GameObject* blurred = Child(rotorObject, "Blurred");
  Rotor* rotor = rotorObject->AddComponent<Rotor>();
  rotor->solidRotorRenderer = solid->AddComponent<MeshRenderer>();
  MeshRenderer* blur = blurred->AddComponent<MeshRenderer>();
  // The template starts with the solid rotor drawn and the blurred one switched off. The shown
  // copy must be the reverse: solid renderer removed, blurred one enabled. The Rotor component
  // holds both references and must itself be gone at the end, so it has to be read before the copy
  // is stripped.
  blur->SetEnabled(false);
  rotor->blurredRotorRenderer = blur;

  TeamInfo info;
  info.SetVehicle(TeamInfo::VehicleSpawnType::Jeep, jeepTemplate);
  info.SetVehicle(TeamInfo::VehicleSpawnType::AttackHelicopter, heliTemplate);
  // The machine-gun jeep has a template as well, yet the jeep holder must end up with one child:
  // this entry adds no second vehicle to it. Tank and plane get no template, which is the case
  // where the holder is emptied.
  info.SetVehicle(TeamInfo::VehicleSpawnType::JeepMachineGun, jeepTemplate);

  PreviewTeam team;
  GameObject* stage = GameObject::Create("Stage");
  // Every holder starts with an old child. A count of 0 then proves that the holder was cleared,
  // and a count of 1 that the old vehicle was replaced and not joined by the new one.
  auto holder = [&](const char* name) {
    GameObject* h = Child(stage, name);
    Child(h, "Previous");
    return h->transform();
  };
  team.jeep = holder("Jeep");
  team.tank = holder("Tank");
  team.plane = holder("Plane");
  team.helicopter = holder("Helicopter");
  team.UpdateVehicles(info, 1);

  ASSERT_EQ(team.jeep->childCount(), 1);
  GameObject* jeep = team.jeep->GetChild(0)->gameObject();
  // With a start position of 0, rfind can match only at the beginning, so this is a prefix test
  // that allows the copy's name to have a suffix.
  EXPECT_EQ(jeep->name().rfind("Stage Jeep", 0), 0u) << jeep->name();
  EXPECT_TRUE(AllOnLayer(jeep, GamePreview::PREVIEW_LAYER));
  EXPECT_TRUE(OnlyDrawnParts(jeep));
  EXPECT_EQ(jeep->transform()->GetChild(0)->childCount(), 0) << "the seat's HUD is gone";
  EXPECT_EQ(team.tank->childCount(), 0);
  EXPECT_EQ(team.plane->childCount(), 0);
  ASSERT_EQ(team.helicopter->childCount(), 1);
  GameObject* heli = team.helicopter->GetChild(0)->gameObject();
  Transform* rotorCopy = heli->transform()->GetChild(0);
  Transform* solidCopy = rotorCopy->GetChild(0);
  Transform* blurredCopy = rotorCopy->GetChild(1);
  EXPECT_EQ(solidCopy->GetComponent<Renderer>(), nullptr);
  ASSERT_NE(blurredCopy->GetComponent<Renderer>(), nullptr);
  EXPECT_TRUE(blurredCopy->GetComponent<Renderer>()->enabled());
  EXPECT_TRUE(OnlyDrawnParts(heli));
}

// A stage of two teams of three soldiers, each a renderer with a weapon holder, under one camera.
struct Stage {
  GameObject* root = nullptr;
  GamePreview* preview = nullptr;
  Camera* camera = nullptr;
  Camera* icon = nullptr;
};

Stage MakeStage() {
  Stage s;
  s.root = GameObject::Create("Game Preview");
  // The root stays inactive until cameras, soldiers and holders are wired up. Activating it at the
  // end lets GamePreview start with its fields filled; the tests expect the instance and the
  // stances to be set as soon as this function returns, without a step.
  s.root->SetActive(false);
  s.preview = s.root->AddComponent<GamePreview>();
  GameObject* cam = Child(s.root, "Camera");
  s.camera = cam->AddComponent<Camera>();
  // With its own rendering off, the camera draws only when the preview asks for it, which is what
  // makes the render counts below exact.
  s.camera->SetEnabled(false);
  GameObject* iconObject = Child(s.root, "Icon Camera");
  s.icon = iconObject->AddComponent<Camera>();
  s.preview->camera = s.camera;
  s.preview->iconCamera = s.icon;
  for (int t = 0; t < 2; ++t) {
    PreviewTeam& team = s.preview->team[static_cast<size_t>(t)];
    for (int k = 0; k < 3; ++k) {
      GameObject* soldier = Child(s.root, "Soldier " + std::to_string(t) + std::to_string(k));
      StageAnimator(soldier);
      // The body must be made before the weapon holder: Shown takes child 0 of the soldier and
      // reads its renderer.
      GameObject* body = Child(soldier, "Body");
      body->AddComponent<MeshFilter>();
      body->AddComponent<MeshRenderer>();
      GameObject* holder = Child(soldier, "Weapon Parent");
      team.actors.emplace_back(soldier->transform());
      team.weaponParents.emplace_back(holder->transform());
    }
  }
  s.root->SetActive(true);
  return s;
}

// Reports whether soldier k is visible, and records a test failure if the body's renderer and the
// weapon holder disagree. That failure does not stop the test, and the body's state is the one
// returned.
bool Shown(const PreviewTeam& team, int k) {
  Transform* soldier = team.actors[static_cast<size_t>(k)].get();
  bool body = soldier->GetChild(0)->GetComponent<Renderer>()->enabled();
  bool holder = team.weaponParents[static_cast<size_t>(k)]->gameObject()->activeSelf();
  EXPECT_EQ(body, holder) << "body and weapon go together";
  return body;
}

TEST_F(TeamPreviewTest, SetupGivesEachSoldierItsStanceAndTeamSizesShowTheFirstSoldiersThenRender) {
  Stage s = MakeStage();
  EXPECT_EQ(GamePreview::instance.get(), s.preview);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(s.preview->team[1].actorAnimators[static_cast<size_t>(k)]->GetInteger("stance"), k);

  struct Case { int blue, red; const char* blueShown; const char* redShown; };
  // The first three soldiers stand for the whole team, so size n shows min(n, 3) of them from the
  // left: 2 gives "110", while 5 and 6 both give "111". The rows also go from few back to many, so
  // hidden soldiers must come back.
  const Case cases[] = {{6, 6, "111", "111"}, {2, 0, "110", "000"}, {0, 1, "000", "100"}, {3, 5, "111", "111"}, {1, 3, "100", "111"}};
  // Counting starts from whatever the camera has rendered so far, so a render caused by setting up
  // the stage would not upset the comparison. Each pass then demands exactly one more.
  int renders = s.camera->renderCount();
  for (const Case& c : cases) {
    GamePreview::UpdateTeamVisibility(c.blue, c.red);
    std::string blue, red;
    for (int k = 0; k < 3; ++k) {
      blue += Shown(s.preview->team[0], k) ? "1" : "0";
      red += Shown(s.preview->team[1], k) ? "1" : "0";
    }
    EXPECT_EQ(blue, c.blueShown) << c.blue;
    EXPECT_EQ(red, c.redShown) << c.red;
    Step();
    EXPECT_EQ(s.camera->renderCount(), ++renders) << "one render at the end of the frame";
  }
}

TEST_F(TeamPreviewTest, TheIconCameraTurns25DegreesPerSliderUnitAndZoomsFrom45Point2To5) {
  Stage s = MakeStage();
  struct Case { float h, v, zoom; Vector3 rotation; float fov; };
  // Pitch is -2 - 25 * v, yaw is 25 * h, and the field of view is 45.2 - 40.2 * zoom. For the
  // third row that gives -2 + 25 = 23, 25 and 45.2 - 20.1 = 25.1; for the last, -2 - 5 = -7, -10
  // and 45.2 - 10.05 = 35.15.
  const Case cases[] = {{0, 0, 1, {-2, 0, 0}, 5.0f},
                        {0, 0, 0, {-2, 0, 0}, 45.2f},
                        {1, -1, 0.5f, {23, 25, 0}, 25.1f},
                        {-0.4f, 0.2f, 0.25f, {-7, -10, 0}, 35.15f}};
  for (const Case& c : cases) {
    Vector3 r = GamePreview::IconCameraRotation(c.h, c.v);
    EXPECT_NEAR(r.x, c.rotation.x, 1e-4f);
    EXPECT_NEAR(r.y, c.rotation.y, 1e-4f);
    EXPECT_NEAR(r.z, c.rotation.z, 1e-4f);
    GamePreview::UpdateIconCamera(c.h, c.v, c.zoom);
    EXPECT_NEAR(s.icon->fieldOfView, c.fov, 1e-4f);
    Quaternion expected = Quaternion::Euler(c.rotation);
    // A quaternion and its negative describe the same rotation, so their dot product may be 1 or
    // -1. Squaring it accepts both.
    EXPECT_NEAR(Quaternion::Dot(s.icon->transform()->localRotation(), expected) *
                    Quaternion::Dot(s.icon->transform()->localRotation(), expected), 1.0f, 1e-4f);
  }
  GamePreview::SetIconCameraEnabled(false);
  EXPECT_FALSE(s.icon->enabled());
  GamePreview::SetIconCameraEnabled(true);
  EXPECT_TRUE(s.icon->enabled());
}

TEST_F(TeamPreviewTest, UpdatePreviewWithoutAGameManagerStillRendersAndNoStageDoesNothing) {
  GamePreview::UpdatePreview();  // no stage: nothing happens
  Stage s = MakeStage();
  GamePreview::UpdatePreview();
  Step();
  // The camera is new and disabled, so the total of 1 is the requested render alone: neither
  // building the stage nor the earlier call without a stage added to it.
  EXPECT_EQ(s.camera->renderCount(), 1);
}

// ---- The portrait rig ----

struct Rig {
  GameObject* object = nullptr;
  RuntimePortraitGenerator* generator = nullptr;
  GameObject* root = nullptr;
  Camera* camera = nullptr;
  Transform* parent = nullptr;
  Light* accent = nullptr;
  Light* fill = nullptr;
  std::shared_ptr<SpriteActorDatabase> database;
};

Rig MakeRig() {
  Rig r;
  r.object = GameObject::Create("Portrait Generator");
  // Inactive until all references are set, because the generator does its set-up on activation:
  // the tests find its instance, render texture and pose sprites ready right after this function.
  r.object->SetActive(false);
  r.generator = r.object->AddComponent<RuntimePortraitGenerator>();
  r.root = Child(r.object, "Rig");
  // The rig's root is switched off separately and stays off when the generator is activated. It is
  // meant to be active just while a portrait is rendered.
  r.root->SetActive(false);
  GameObject* parent = Child(r.root, "Camera Parent");
  // The parent's turn and the camera's position are deliberately not zero, so a test can tell an
  // offset that is added to them from one that replaces them, and a reset to home from a reset to
  // zero.
  parent->transform()->SetLocalRotation(Quaternion::Euler(0, 10, 0));
  GameObject* cam = Child(parent, "Camera");
  cam->transform()->SetLocalPosition(Vector3(0, 1.6f, 2.0f));
  r.camera = cam->AddComponent<Camera>();
  r.camera->clearFlags = CameraClearFlags::SolidColor;
  // The rig contains no mesh, so a render is nothing but this green background. The picture test
  // looks for it in the copied pixels.
  r.camera->backgroundColor = Color(0, 1, 0, 1);
  r.parent = parent->transform();
  r.accent = Child(r.root, "Accent")->AddComponent<Light>();
  // An odd colour that differs from the team accents, so the test can see that it was put back
  // after a render.
  r.accent->color = Color(0.1f, 0.2f, 0.3f, 1);
  r.fill = Child(r.root, "Fill")->AddComponent<Light>();
  r.database = std::make_shared<SpriteActorDatabase>();
  r.database->poses.resize(3);
  // An ordinary pose beside the two runtime ones; the generator must leave its sprite alone.
  r.database->poses[0].name = "p someone";
  r.database->poses[1].name = "p runtime blue";
  r.database->poses[2].name = "p runtime red";
  r.generator->camera = r.camera;
  r.generator->rootObject = r.root;
  r.generator->cameraParent = r.parent;
  r.generator->teamColorLight = r.accent;
  r.generator->runtimeDatabase = r.database;
  r.object->SetActive(true);
  return r;
}

// The state of scene and rig in the middle of a render. It has to be recorded then, since the
// generator restores most of it before its call returns.
struct Seen {
  Color ambient;
  AmbientMode mode;
  Color accent;
  bool rigActive;
  int fillMask;
  Vector3 cameraPosition;
  Quaternion parentRotation;
};

class PortraitTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rig = MakeRig();
    // Runs just before a camera culls, when the temporary light and any offset are in place. The
    // rig must exist by now because the callback reads it, and since the rig was activated
    // earlier, renders during its set-up are not recorded.
    listener = Camera::onPreCull().AddListener([this](Camera* c) {
      // The event is shared by all cameras, so others are ignored to keep the number of records
      // equal to the number of portraits.
      if (c != rig.camera) return;
      seen.push_back({RenderSettings::ambientLight(), RenderSettings::ambientMode, rig.accent->color,
                      rig.root->activeSelf(), rig.fill->cullingMask, c->transform()->localPosition(),
                      rig.parent->localRotation()});
    });
  }
  void TearDown() override {
    // The event is static and the callback captures this fixture, so it must be removed here; a
    // later render would otherwise call into a destroyed object.
    Camera::onPreCull().RemoveListener(listener);
    EngineTest::TearDown();
  }
  Rig rig;
  std::vector<Seen> seen;
  int listener = 0;
};

TEST_F(PortraitTest, TheRigPaintsTheDialogsRuntimePosesAndClearsThemWhenDisabled) {
  EXPECT_EQ(RuntimePortraitGenerator::instance.get(), rig.generator);
  EXPECT_FALSE(rig.camera->enabled());
  EXPECT_FALSE(rig.camera->useOcclusionCulling);
  ASSERT_NE(rig.generator->renderTexture, nullptr);
  EXPECT_EQ(rig.generator->renderTexture->width(), 512);
  EXPECT_EQ(rig.generator->renderTexture->depth(), 24);
  auto* blue = rig.database->GetPose("p runtime blue");
  auto* red = rig.database->GetPose("p runtime red");
  ASSERT_NE(blue->baseSprite, nullptr);
  // The pose and the generator share one sprite object, so a new render shows up in the dialogs
  // without assigning the pose again. Index 0 is blue and 1 is red.
  EXPECT_EQ(blue->baseSprite, rig.generator->teamSprites[0]);
  EXPECT_EQ(red->baseSprite, rig.generator->teamSprites[1]);
  EXPECT_EQ(blue->baseSprite->pivot, Vector2(0, 0));
  EXPECT_EQ(blue->baseSprite->texture->width(), 512);
  EXPECT_EQ(rig.database->GetPose("p someone")->baseSprite, nullptr);

  RuntimePortraitGenerator::RenderDatabaseTeamPortrait(1);
  ASSERT_EQ(seen.size(), 1u);
  // The centre of the 512-pixel picture, and as the rig is empty it must show the green
  // background.
  Color px = red->baseSprite->texture->GetPixel(256, 256);
  EXPECT_NEAR(px.g, 1.0f, 0.01f) << "the rendered picture is copied into the pose's texture";
  EXPECT_NEAR(px.r, 0.0f, 0.01f);

  // The database is shared and can outlive the rig, so disabling the rig must take its sprites out
  // of the poses.
  rig.object->SetActive(false);
  EXPECT_EQ(blue->baseSprite, nullptr);
  EXPECT_EQ(red->baseSprite, nullptr);
}

TEST_F(PortraitTest, ARenderLightsTheRigAloneWithFlatGreyAndTheTeamsAccentThenPutsTheSceneBack) {
  // Both values differ from what a portrait uses, so the test can see the change during the render
  // as well as the return afterwards.
  RenderSettings::ambientMode = AmbientMode::Trilight;
  RenderSettings::SetAmbientLight(Color(0.2f, 0.1f, 0.05f, 1));
  for (int team = 0; team < 2; ++team) {
    seen.clear();
    auto picture = RuntimePortraitGenerator::RenderTeamPortrait(team);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 512);
    ASSERT_EQ(seen.size(), 1u);
    const Seen& s = seen[0];
    EXPECT_EQ(s.mode, AmbientMode::Flat);
    EXPECT_EQ(s.ambient, Color(0.6f, 0.6f, 0.6f, 1.0f));
    EXPECT_EQ(s.accent, ColorScheme::TeamColorBrighter(team)) << "the portrait's own team";
    EXPECT_TRUE(s.rigActive);
    // Just bit 31 is set, which limits the fill light to layer 31. MakeRig does not set this mask,
    // so the value comes from the generator.
    EXPECT_EQ(s.fillMask, 1 << 31);
    EXPECT_EQ(rig.camera->targetTexture(), rig.generator->renderTexture);
    // Afterwards the scene's light is back and the rig is put away.
    EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Trilight);
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.2f, 0.1f, 0.05f, 1));
    EXPECT_EQ(rig.accent->color, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FALSE(rig.root->activeSelf());
  }
  // A default skin with nothing filled in must still give a picture, lit with the accent of the
  // team passed in.
  ActorSkin::MeshSkin skin;
  seen.clear();
  EXPECT_NE(RuntimePortraitGenerator::RenderSkinPortrait(skin, 1), nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].accent, ColorScheme::TeamColorBrighter(1));
}

TEST_F(PortraitTest, AnOffsetHoldsForTheNextRenderOnly) {
  const Vector3 home(0, 1.6f, 2.0f);
  const Quaternion homeTurn = Quaternion::Euler(0, 10, 0);
  RuntimePortraitGenerator::ApplyOffset(Vector3(0.5f, 0, -1), Quaternion::Euler(0, 20, 0));
  // The offset moves the camera at once, before a render: (0, 1.6, 2) + (0.5, 0, -1) = (0.5, 1.6,
  // 1).
  EXPECT_EQ(rig.camera->transform()->localPosition(), home + Vector3(0.5f, 0, -1));
  RuntimePortraitGenerator::RenderTeamPortrait(0);
  RuntimePortraitGenerator::RenderTeamPortrait(0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].cameraPosition, home + Vector3(0.5f, 0, -1));
  // The turn goes to the camera's parent and adds to its own: 10 + 20 = 30 degrees about y. The
  // second render, with no new offset, is back at 10.
  EXPECT_NEAR(Quaternion::Angle(seen[0].parentRotation, Quaternion::Euler(0, 30, 0)), 0.0f, 0.01f);
  EXPECT_EQ(seen[1].cameraPosition, home);
  EXPECT_NEAR(Quaternion::Angle(seen[1].parentRotation, homeTurn), 0.0f, 0.01f);
  RuntimePortraitGenerator::ApplyOffset(Vector3(1, 1, 1), Quaternion::Euler(5, 0, 0));
  // An offset can also be dropped without a render; position and turn must both return home.
  RuntimePortraitGenerator::ResetOffset();
  EXPECT_EQ(rig.camera->transform()->localPosition(), home);
  EXPECT_NEAR(Quaternion::Angle(rig.parent->localRotation(), homeTurn), 0.0f, 0.01f);
}

}  // namespace
}  // namespace fp::test
