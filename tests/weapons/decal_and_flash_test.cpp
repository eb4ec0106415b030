// Decal rings (initial layout, overwriting the oldest, the fit test and its 30 % retry, the
// per-frame upload), blood colours and drops, and the light flash's replacement, hold, timer,
// vertical-sync and intensity rules.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/template_library.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/find_objects.h"
#include "engine/serial/template_loader.h"
#include "player/fps_actor_controller.h"
#include "support/physics_helpers.h"
#include "vehicles/vehicle_fixture.h"
#include "weapons/decal_manager.h"
#include "weapons/muzzle_flash_manager.h"
#include "world/blood_particle.h"

namespace fp::test {
namespace {

// A drop with the BloodParticle on its root and the visible sphere on a child, which is why the
// colour test looks for the renderer with GetComponentInChildren.
constexpr const char* BLOOD_DROP = R"({ "name": "Test Blood Drop", "components": [ { "type": "BloodParticle" } ],
  "children": [ { "name": "Body", "components": [ { "type": "PrimitiveModel", "fields": { "primitive": "Sphere" } } ] } ] })";

// Sets up a decal manager with one drawer for each decal type, so rings, meshes and materials can
// be checked directly.
class DecalTest : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    // The template has to be loaded before the manager's prefab is looked up by name further down.
    TemplateLoadResult r = TemplateLoader::LoadText(BLOOD_DROP, "blood_drop.json");
    ASSERT_TRUE(r.ok()) << r.message();
    GameObject* go = GameObject::Create("Decals");
    go->SetActive(false);
    decals = go->AddComponent<DecalManager>();
    // The position in decalDrawers is the decal type's number, so the drawers must be added in
    // that order. Each gets a material of its own, so that colouring one leaves the others as they
    // are.
    for (int i = 0; i < DecalManager::DECAL_TYPE_COUNT; ++i) {
      GameObject* drawer = GameObject::Create("Drawer " + std::to_string(i));
      drawer->AddComponent<MeshFilter>();
      drawer->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit(Color::white()));
      decals->decalDrawers.emplace_back(drawer);
    }
    decals->bloodDropPrefab = TemplateLibrary::Find("Test Blood Drop");
    // Activating wakes the manager, which by now has its drawers and prefab.
    go->SetActive(true);
    DecalManager::ResetDecals();
  }
  // Returns a reference into the manager, so a ring fetched once shows later changes too.
  const DecalManager::DecalRing& Ring(DecalManager::DecalType type) { return decals->rings[static_cast<size_t>(type)]; }
  // The centre of quad q of the ring.
  Vector3 QuadCentre(const DecalManager::DecalRing& ring, int q) {
    Vector3 sum;
    for (int k = 0; k < 4; ++k) sum += ring.verts[static_cast<size_t>(4 * q + k)];
    return sum / 4.0f;
  }

  DecalManager* decals = nullptr;
};

// A ring holds 100 marks: 4 vertices each make 400, and 6 indices each make 600. Looking at the
// first and the last quad shows that the layout runs through to the end.
TEST_F(DecalTest, RingsStartAsSpecksWithFixedUvsAndADrawerMesh) {
  const auto& ring = Ring(DecalManager::DecalType::BloodRed);
  ASSERT_EQ(ring.verts.size(), 400u);
  const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i : {0, 1, 2, 3, 396, 397, 398, 399}) {
    EXPECT_EQ(ring.uvs[static_cast<size_t>(i)], corners[i % 4]) << i;
    // An unused quad is a square with sides of 0.0001 m at the origin, too small to be seen, so
    // the mesh can be drawn whole from the start.
    EXPECT_EQ(ring.verts[static_cast<size_t>(i)], Vector3(corners[i % 4].x, corners[i % 4].y, 0) * 0.0001f);
    EXPECT_EQ(ring.normals[static_cast<size_t>(i)], Vector3::up());
  }
  EXPECT_EQ(ring.mesh->name(), "BloodRed mesh");
  EXPECT_EQ(ring.mesh->triangles().size(), 600u);
  // The second triangle of a quad starts at corner 0 again and ends at corner 3, so the two
  // triangles share a diagonal.
  EXPECT_EQ(ring.mesh->triangles()[3], 0);
  EXPECT_EQ(ring.mesh->triangles()[5], 3);
  EXPECT_EQ(decals->decalDrawers[2]->GetComponent<MeshFilter>()->sharedMesh(), ring.mesh);
  // The bounds are fixed at a huge size. Marks can land anywhere, and bounds fitted to the first
  // specks would let the renderer cull them.
  EXPECT_FLOAT_EQ(ring.mesh->bounds().size().x, 9999.0f);
}

// The marks run from x = -50 to x = 50 in steps of 1 m, so a quad's centre tells which mark it
// holds. Each lies 0.03 m above the surface it was put on.
TEST_F(DecalTest, TheHundredAndFirstMarkReplacesTheFirst) {
  FlatGround();
  for (int i = 0; i < 101; ++i)
    DecalManager::AddDecal(Vector3(static_cast<float>(i) - 50.0f, 0, 10), Vector3::up(), 0.5f, DecalManager::DecalType::Impact);
  const auto& ring = Ring(DecalManager::DecalType::Impact);
  // The cursor counts vertices, not marks: 101 * 4 = 404, which wraps at 400 to 4.
  EXPECT_EQ(ring.cursor, 4u);
  EXPECT_TRUE(ring.meshNeedsUpdating);
  EXPECT_LT(Vector3::Distance(QuadCentre(ring, 0), Vector3(50, 0.03f, 10)), 1e-3f);  // the 101st
  EXPECT_LT(Vector3::Distance(QuadCentre(ring, 1), Vector3(-49, 0.03f, 10)), 1e-3f);  // the 2nd stays
  EXPECT_LT(Vector3::Distance(QuadCentre(ring, 99), Vector3(49, 0.03f, 10)), 1e-3f);
  // The other kinds are untouched, and a reset empties every ring.
  EXPECT_EQ(Ring(DecalManager::DecalType::BloodBlue).cursor, 0u);
  DecalManager::ResetDecals();
  EXPECT_EQ(Ring(DecalManager::DecalType::Impact).cursor, 0u);
}

// A 1 m mark has a half diagonal of 0.7071 and fits the 2 m top. The 0.2 m top reaches 0.1 m from
// its centre, short of 0.21 but beyond 0.064, so the mark shrinks to 0.3 * 0.7071 = 0.2121. The
// 0.05 m top reaches only 0.025 m, so even the retry fails and no mark is made.
TEST_F(DecalTest, FitTestRetriesAtThirtyPercentAndGivesUpOnAPole) {
  struct Case {
    float surface;  // side of the square top the mark is put on
    float expectedHalfDiagonal;  // of the mark made (0: none)
  };
  // A 1 m mark has fit points 0.21 m from its centre, its 30 % retry 0.064 m.
  const Case cases[] = {{2.0f, 0.7071f}, {0.2f, 0.2121f}, {0.05f, 0.0f}};
  float x = 0.0f;
  for (const Case& c : cases) {
    // The tops stand 10 m apart, so no fit point can land on a neighbour.
    x += 10.0f;
    StaticBoxCollider(Vector3(x, -0.5f, 0), Vector3(c.surface, 1, c.surface), 0, "top");
    // The cursor before the call is the index of the new mark's first vertex, and a quarter of it
    // is the quad's number. An unchanged cursor means that nothing was added.
    const uint32_t before = Ring(DecalManager::DecalType::Impact).cursor;
    DecalManager::AddDecal(Vector3(x, 0, 0), Vector3::up(), 1.0f, DecalManager::DecalType::Impact);
    const auto& ring = Ring(DecalManager::DecalType::Impact);
    if (c.expectedHalfDiagonal == 0.0f) {
      EXPECT_EQ(ring.cursor, before) << c.surface;
      continue;
    }
    ASSERT_EQ(ring.cursor, before + 4) << c.surface;
    const Vector3 centre = QuadCentre(ring, static_cast<int>(before / 4));
    EXPECT_NEAR(Vector3::Distance(ring.verts[before], centre), c.expectedHalfDiagonal, 1e-3f) << c.surface;
  }
}

// AddDecal changes only the ring's arrays and sets meshNeedsUpdating. The next frame copies them
// to the mesh and clears the flag, so several marks in one frame can share an upload.
TEST_F(DecalTest, MarksReachTheMeshOnTheNextFrame) {
  FlatGround();
  DecalManager::AddDecal(Vector3(0, 0, 5), Vector3::up(), 0.5f, DecalManager::DecalType::BloodBlue);
  const auto& ring = Ring(DecalManager::DecalType::BloodBlue);
  EXPECT_NE(ring.mesh->vertices()[0], ring.verts[0]);
  Step();
  EXPECT_EQ(ring.mesh->vertices()[0], ring.verts[0]);
  EXPECT_FALSE(ring.meshNeedsUpdating);
}

// Team 1's colour goes to drawer 2, the BloodRed one, and leaves drawer 1 white. The falling drops
// do not use it: team 0's are blue and team 1's yellow, whatever colour was set for the marks.
TEST_F(DecalTest, BloodColoursGoToTheirDrawerAndDropsTakeTheTeamColour) {
  const Color c(0.2f, 0.8f, 0.1f, 1.0f);
  DecalManager::SetBloodDecalColor(1, c);
  auto colourOf = [this](int drawer) {
    return decals->decalDrawers[static_cast<size_t>(drawer)]->GetComponent<Renderer>()->sharedMaterial()->GetColor("_Color");
  };
  EXPECT_EQ(colourOf(2), c);
  EXPECT_EQ(colourOf(1), Color::white());
  EXPECT_EQ(DecalManager::bloodColors[1], c);

  FlatGround();
  DecalManager::CreateBloodDrop(Vector3(0, 1, 0), Vector3(1, 0, 0), 1);
  DecalManager::CreateBloodDrop(Vector3(5, 1, 0), Vector3(1, 0, 0), 0);
  std::vector<BloodParticle*> drops = FindObjectsOfType<BloodParticle>();
  ASSERT_EQ(drops.size(), 2u);
  for (BloodParticle* drop : drops) {
    const Color colour = drop->GetComponentInChildren<Renderer>()->sharedMaterial()->GetColor("_Color");
    EXPECT_EQ(colour, drop->team == 0 ? Color(0, 0, 1, 1) : Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1));
  }
  // The drops land and leave a mark of their team's kind.
  Step(150);
  // One drop of each team has landed, so each ring has moved on by one quad of four vertices, and
  // the drops themselves are gone.
  EXPECT_EQ(Ring(DecalManager::DecalType::BloodRed).cursor, 4u);
  EXPECT_EQ(Ring(DecalManager::DecalType::BloodBlue).cursor, 4u);
  EXPECT_TRUE(FindObjectsOfType<BloodParticle>().empty());
}

// Puts the flash manager on the same object as the light it controls. The vehicle fixture is the
// base because the gunner test needs seats and a registry.
class LightFlashTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    GameObject* go = GameObject::Create("Flash");
    go->SetActive(false);
    light = go->AddComponent<Light>();
    flashes = go->AddComponent<MuzzleFlashManager>();
    go->SetActive(true);
  }
  void TearDown() override {
    VehicleTest::TearDown();
  }
  Light* light = nullptr;
  MuzzleFlashManager* flashes = nullptr;
};

// The arguments are the position, the distance, whether the flash is the player's, and the light's
// range. A bot's flash holds the light: another bot's nearer flash may still move it, but the
// player's is refused even from 1 m away.
TEST_F(LightFlashTest, BotFlashesHoldTheLightAgainstThePlayersButNotEachOther) {
  MuzzleFlashManager::RegisterLightFlash(Vector3(40, 0, 0), 40, false, 10);
  MuzzleFlashManager::RegisterLightFlash(Vector3(20, 0, 0), 20, false, 10);
  EXPECT_EQ(light->transform()->position(), Vector3(20, 0, 0));
  MuzzleFlashManager::RegisterLightFlash(Vector3(1, 0, 0), 1, true, 10);  // held: nothing
  EXPECT_EQ(light->transform()->position(), Vector3(20, 0, 0));
  EXPECT_TRUE(light->enabled());
  Step(2);  // the flash lasts one display frame
  EXPECT_FALSE(light->enabled());
  EXPECT_FALSE(flashes->flashHeld);
  // When the flash ends its distance goes back to 300, the value a new one has to beat. That is
  // why the player's flash at 250 is taken next, and the one at 280 after it is not.
  EXPECT_FLOAT_EQ(flashes->currentFlashDistance, 300.0f);
  MuzzleFlashManager::RegisterLightFlash(Vector3(250, 0, 0), 250, true, 20);
  EXPECT_EQ(light->transform()->position(), Vector3(250, 0, 0));
  EXPECT_FLOAT_EQ(light->range, 20.0f);
  // A farther flash of the player's does not replace a nearer one.
  MuzzleFlashManager::RegisterLightFlash(Vector3(280, 0, 0), 280, true, 20);
  EXPECT_EQ(light->transform()->position(), Vector3(250, 0, 0));
}

// The flash is registered just as in the test above, but with a sync count of 1 the light is
// already off after a single frame.
TEST_F(LightFlashTest, WithVerticalSyncTheLightNeverShows) {
  QualitySettings::SetVSyncCount(1);
  MuzzleFlashManager::RegisterLightFlash(Vector3(5, 0, 0), 5, false, 10);
  Step();
  EXPECT_FALSE(light->enabled());
}

TEST_F(LightFlashTest, TheOptionSetsIntensityOrTurnsFlashesOff) {
  const struct {
    int value;
    bool enabled;
    float intensity;
  } cases[] = {{0, false, 1.05f}, {1, true, 0.5f}, {2, true, 1.05f}, {3, true, 1.05f}};
  for (const auto& c : cases) {
    flashes->ApplyIntensityOption(c.value);
    EXPECT_EQ(flashes->flashesEnabled, c.enabled) << c.value;
    EXPECT_FLOAT_EQ(light->intensity, c.intensity) << c.value;
  }
}

TEST_F(LightFlashTest, ABotGunnerInThePlayersVehicleSeenFromInsideMakesNoFlash) {
  Vehicle* v = MakeVehicle(2);
  Actor* player = LightSoldier(0, Vector3(), false);
  registry->player = player;
  Actor* gunner = Scripted(0, Vector3(), true);
  // The seating is wired by hand, from actor to seat and from seat to vehicle, with no boarding.
  // These links put the player and the gunner in the same vehicle.
  player->seat = v->seats[0].get();
  gunner->seat = v->seats[1].get();
  v->seats[0]->vehicle = v;
  v->seats[1]->vehicle = v;
  FpsActorController* view = FpsActorController::instance.get();
  ASSERT_NE(view, nullptr);
  GameObject* muzzle = GameObject::Create("Muzzle");
  muzzle->transform()->SetPosition(Vector3(0, 3, 0));

  // Only the view changes between the two calls: in first person the gunner's flash is dropped,
  // and from outside the same flash takes and holds the light.
  view->firstPerson = true;
  MuzzleFlashManager::RegisterMuzzleFlash(muzzle->transform(), gunner, true);
  EXPECT_FALSE(flashes->flashHeld);
  view->firstPerson = false;
  MuzzleFlashManager::RegisterMuzzleFlash(muzzle->transform(), gunner, true);
  EXPECT_TRUE(flashes->flashHeld);
  EXPECT_EQ(light->transform()->position(), Vector3(0, 3, 0));
  EXPECT_FLOAT_EQ(light->range, 20.0f);
}

}  // namespace
}  // namespace fp::test
