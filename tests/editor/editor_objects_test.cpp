// The editor objects: each kind's category, disabled actions and editable fields (order, range,
// default); capture point links and the spawn point distribution; the spawners' previews; the
// scenery camera; clones, deletion and the placed templates.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/controller/editor_fixture.h"
#include "editor/map_editor_assistant.h"
#include "editor/meo_avoidance_box.h"
#include "editor/meo_capture_point.h"
#include "editor/meo_capture_point_assistant.h"
#include "editor/meo_prefab.h"
#include "editor/meo_scenery_camera.h"
#include "editor/meo_spawn_point.h"
#include "editor/meo_turret_spawner.h"
#include "editor/meo_turret_spawner_assistant.h"
#include "editor/meo_vehicle_spawner.h"
#include "editor/meo_vehicle_spawner_assistant.h"
#include "editor/editor_object_components.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

using A = MapEditorAction;

class EditorObjectsTest : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterEditorObjectComponents();
    GameObject* go = GameObject::Create("Map Editor Assistant");
    // The object is inactive while the assistant is added and its templates are filled in, so they
    // are all in place when it is activated below. Activating it earlier would show the assistant
    // empty fields.
    go->SetActive(false);
    assistant = go->AddComponent<MapEditorAssistant>();
    assistant->lateAwake = GameObject::Create("Late Awake");
    assistant->missingPrefab = Cube("Missing Prefab", 2.0f);
    assistant->capturePointRenderingPrefab = Cube("Capture Point Rendering", 1.0f);
    assistant->spawnPointRenderingPrefab = Cube("Spawn Point Rendering", 1.0f);
    assistant->vehicleSpawnRenderingPrefab = Cube("Vehicle Spawn Rendering", 1.0f);
    assistant->turretSpawnRenderingPrefab = Cube("Turret Spawn Rendering", 1.0f);
    assistant->avoidanceBoxRenderingPrefab = Cube("Avoidance Box Rendering", 1.0f);
    assistant->sceneryCameraRenderingPrefab = Cube("Scenery Camera Rendering", 1.0f);
    go->SetActive(true);
    // The sink captures this fixture and comes last, so the messages of the setup above are not
    // collected.
    logId = Log::AddSink([this](const LogEntry& e) { logs.push_back(e); });
  }
  void TearDown() override {
    // The sink goes before the base teardown, since it writes into a member of this fixture and
    // must not outlive it.
    Log::RemoveSink(logId);
    EditorTest::TearDown();
  }
  // An inactive template: a cube `height` tall standing on its origin's level (centre at 0).
  GameObject* Cube(const std::string& name, float height) {
    // The root keeps its unit scale and the height sits on the "Body" child. With the centre at 0,
    // a cube 2 tall reaches from -1 to 1, which is where the spawn heights tested below come from.
    GameObject* t = GameObject::Create(name);
    t->SetActive(false);
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(t->transform(), false);
    body->transform()->SetLocalScale(Vector3(1, height, 1));
    body->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    body->AddComponent<MeshRenderer>();
    return t;
  }
  // The parent under which the tests create their editor objects.
  Transform* late() { return assistant->lateAwake->transform(); }
  // The level must match exactly, but the text may stand anywhere in the message. The search
  // covers everything since SetUp or the last logs.clear(), so an old message can satisfy a later
  // check.
  bool Logged(LogLevel level, const std::string& text) const {
    for (const LogEntry& e : logs)
      if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
  }
  // Searches by member name, not display name, and returns a copy of the binding that still reads
  // and writes the object's member. An unknown member gives nullopt.
  static std::optional<PropertyBinding> Binding(MapEditorObject* o, const std::string& member) {
    for (const PropertyBinding& b : o->gameObject()->GetComponent<PropertyProvider>()->GetBindings())
      if (b.memberName == member) return b;
    return std::nullopt;
  }

  Ref<MapEditorAssistant> assistant;
  std::vector<LogEntry> logs;
  // The handle from AddSink, needed to remove the same sink again in TearDown.
  int logId = 0;
};

TEST_F(EditorObjectsTest, EveryKindHasItsCategoryDisabledActionsAndEditableFields) {
  struct Field {
    const char* member;
    const char* display;
    int order;
    std::optional<std::pair<float, float>> range;
    // Compared as a whole PropertyValue, so the held type must match as well as the value:
    // enumerations are int64_t and float members are double, such as int64_t{-1} for the owner and
    // 15.0 for the protect range.
    PropertyValue defaultValue;
  };
  struct Kind {
    MapEditorObject* object;
    const char* category;
    // The full set of disabled actions, checked for equality, so an additional disabled action
    // fails as surely as a lacking one. A::None means that nothing is disabled.
    A disabled;
    std::vector<Field> fields;  // after the name, in display order
  };
  using R = std::pair<float, float>;
  // The checks after the loop pick kinds by index: 0 capture point, 1 spawn point, 2 vehicle
  // spawner, 3 turret spawner, 4 avoidance box. A new kind belongs at the end, or those indices
  // must change with it.
  const std::vector<Kind> kinds = {
      {MeoCapturePoint::Create(late()), "Capture Point", A::Rotate | A::Scale,
       {{"shortName", "Short Name", 2, std::nullopt, std::string()},
        {"owner", "Owner", 3, std::nullopt, int64_t{-1}},
        {"protectRange", "Protect Range", 4, R{0, 150}, 15.0},
        {"captureRange", "Capture Range", 5, R{0, 64}, 10.0},
        {"captureFloor", "Capture Floor", 6, R{0, 64}, 5.0},
        {"captureCeiling", "Capture Ceiling", 7, R{0, 64}, 20.0},
        {"captureRate", "Capture Rate", 8, R{0, 64}, 1.0}}},
      {MeoSpawnPoint::Create(late()), "Spawn Point", A::Rotate | A::Scale, {{"spawnType", "Spawn Type", 1, std::nullopt, int64_t{0}}}},
      {MeoVehicleSpawner::Create(late()), "Vehicle Spawner", A::Scale,
       {{"vehicle", "Vehicle", 1, std::nullopt, int64_t{0}},
        {"respawn", "Respawn", 2, std::nullopt, int64_t{0}},
        {"spawnTime", "Spawn Time", 3, R{0, 60}, 16.0}}},
      {MeoTurretSpawner::Create(late()), "Turret Spawner", A::Scale, {{"turret", "Turret", 1, std::nullopt, int64_t{0}}}},
      {MeoAvoidanceBox::Create(late()), "Avoidance Box", A::None,
       {{"applyToAllTypes", "Apply To All Types", 2, std::nullopt, true},
        {"type", "Type", 3, std::nullopt, int64_t{0}},
        {"penalty", "Penalty", 4, R{0, 100}, 100.0},
        {"unwalkable", "Unwalkable", 5, std::nullopt, false}}},
      {MeoSceneryCamera::Create(late()), "Scenery Camera", A::Scale | A::Delete | A::Clone | A::Place, {}},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.category);
    EXPECT_EQ(k.object->GetCategoryName(), k.category);
    EXPECT_EQ(k.object->gameObject()->name(), k.category);  // created without a name
    EXPECT_EQ(k.object->GetSelectableObject()->disabledActions, k.disabled);
    // The rendering child has the same name for every kind, whatever template it shows.
    EXPECT_EQ(k.object->GetPrefabRenderer()->rendering()->name(), "Prefab Rendering");
    const std::vector<PropertyBinding>& bindings = k.object->gameObject()->GetComponent<PropertyProvider>()->GetBindings();
    // The spawn point and the vehicle spawner show their first field at order 1 beside the name.
    std::vector<std::string> members;
    for (const PropertyBinding& b : bindings) members.push_back(b.memberName);
    // The one extra binding is the object's name, which the field lists leave out. The scenery
    // camera has no fields of its own, so it must have exactly one binding.
    ASSERT_EQ(bindings.size(), k.fields.size() + 1) << ::testing::PrintToString(members);
    std::optional<PropertyBinding> name = Binding(k.object, "name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->attribute.order, 1);
    EXPECT_EQ(std::get<std::string>(name->GetValue()), k.category);
    for (const Field& f : k.fields) {
      SCOPED_TRACE(f.member);
      std::optional<PropertyBinding> b = Binding(k.object, f.member);
      ASSERT_TRUE(b);
      EXPECT_EQ(b->name, f.display);
      EXPECT_EQ(b->attribute.order, f.order);
      // Both sides are optional, so a field listed with nullopt must really have no range.
      EXPECT_EQ(b->range, f.range);
      EXPECT_EQ(b->GetValue(), f.defaultValue);
    }
  }
  // The enumerations keep the game's names and numbers.
  EXPECT_EQ(Binding(kinds[0].object, "owner")->type, "Team");
  // NameOf goes from number to name, so both renumbering and renaming an entry break these checks.
  // The samples use numbers above the default 0, which also catches an entry inserted before them.
  EXPECT_EQ(*Binding(kinds[2].object, "vehicle")->enumInfo->NameOf(14), "Avenger2L2A");
  EXPECT_EQ(*Binding(kinds[2].object, "respawn")->enumInfo->NameOf(2), "Never");
  EXPECT_EQ(*Binding(kinds[3].object, "turret")->enumInfo->NameOf(2), "AntiAir");
  EXPECT_EQ(*Binding(kinds[4].object, "type")->enumInfo->NameOf(2), "Boat");
  EXPECT_EQ(*Binding(kinds[1].object, "spawnType")->enumInfo->NameOf(1), "Contested");
}

TEST_F(EditorObjectsTest, NeighbourLinksAreHeldByTheirStartAndDestroyStripsThemFromSavedPoints) {
  MeoCapturePoint* a = MeoCapturePoint::Create(late());
  MeoCapturePoint* b = MeoCapturePoint::Create(late());
  MeoCapturePoint* c = MeoCapturePoint::Create(late());
  a->AddNeighbour(b, true, false, false);
  // The same target again is refused even though the flags differ. The link keeps the flags of the
  // first call, hence landConnection is still true below.
  a->AddNeighbour(b, false, true, true);
  EXPECT_TRUE(Logged(LogLevel::Error, "This neighbour already exists!"));
  ASSERT_EQ(a->GetNeighbours().size(), 1u);
  EXPECT_TRUE(a->GetNeighbours()[0].landConnection);
  EXPECT_EQ(a->GetNeighbours()[0].capturePointA, a);
  // The error above contains "already exists" and would satisfy the search after the next call, so
  // the log is emptied first.
  logs.clear();
  // A link from B to A is not a duplicate of the one from A to B, because each point looks at its
  // own list.
  b->AddNeighbour(a, false, true, false);  // B's own list
  EXPECT_FALSE(Logged(LogLevel::Error, "already exists"));
  ASSERT_EQ(b->GetNeighbours().size(), 1u);
  c->AddNeighbour(b, true, true, false);
  // A deleted point is no saved object: it keeps its link to B, and has it again after undelete.
  c->Delete();
  EXPECT_FALSE(c->ShouldSave());
  // Destroying B takes it out of the lists of the points that would be saved. A loses its link,
  // while C, deleted at this moment, is passed over and keeps its own.
  b->Destroy();
  EXPECT_TRUE(a->GetNeighbours().empty());
  ASSERT_EQ(c->GetNeighbours().size(), 1u);
  c->Undelete();
  EXPECT_EQ(c->GetNeighbours()[0].capturePointB, b);
  // A link is made from either side, so each of the two points holds one before a single
  // RemoveNeighbour call on A.
  a->AddNeighbour(c, true, false, false);
  c->AddNeighbour(a, true, false, false);
  a->RemoveNeighbour(c);  // both ends
  EXPECT_TRUE(a->GetNeighbours().empty());
}

TEST_F(EditorObjectsTest, SpawnPointsGoToTheNearestCapturePointAndTheFirstOnATie) {
  MeoSpawnPoint* lone = MeoSpawnPoint::Create(late());
  // The failure shows up as a logged exception and does not reach the caller, so this call needs
  // no try block.
  MeoCapturePoint::DistributeSpawnPoints();  // no capture point yet: logged, nothing changes
  EXPECT_TRUE(Logged(LogLevel::Exception, "no capture point"));
  MeoCapturePoint* first = MeoCapturePoint::Create(late());
  MeoCapturePoint* second = MeoCapturePoint::Create(late());
  first->transform()->SetPosition(Vector3(-10, 0, 0));
  second->transform()->SetPosition(Vector3(10, 0, 0));
  // The squared distance to either point is 10 * 10 + 5 * 5 = 125. The tie goes to the capture
  // point created first.
  lone->transform()->SetPosition(Vector3(0, 0, 5));  // equally far from both
  MeoSpawnPoint* near = MeoSpawnPoint::Create(late());
  near->transform()->SetPosition(Vector3(8, 0, 0));
  // A deleted spawn point must turn up in neither list, which the exact comparisons below make
  // sure of.
  MeoSpawnPoint* gone = MeoSpawnPoint::Create(late());
  gone->Delete();
  // Distance returns the square: the points are 10 - 8 = 2 apart and the result is 4.
  // Nearest-point comparisons need no root, but the value must not be used as a length.
  EXPECT_FLOAT_EQ(MeoCapturePoint::Distance(*second, *near), 4.0f);
  MeoCapturePoint::DistributeSpawnPoints();
  EXPECT_EQ(first->GetSpawnPoints(), std::vector<MeoSpawnPoint*>{lone});
  EXPECT_EQ(second->GetSpawnPoints(), std::vector<MeoSpawnPoint*>{near});
}

TEST_F(EditorObjectsTest, VehicleAndTurretSpawnersShowTheirTypeOrThePlaceholder) {
  GameObject* jeep = Cube("Jeep Preview", 1.0f);
  GameObject* mg = Cube("Machine Gun Preview", 1.0f);
  GameObject* rendering = assistant->vehicleSpawnRenderingPrefab.get();
  // The type number is the index into this list. With one entry, type 0 finds the jeep and any
  // other number falls outside. The list has to be on the template before the spawner is created
  // from it.
  rendering->AddComponent<MeoVehicleSpawnerAssistant>()->vehiclePrefabs = {Ref<GameObject>(jeep)};
  assistant->turretSpawnRenderingPrefab->AddComponent<MeoTurretSpawnerAssistant>()->turretPrefabs = {Ref<GameObject>(mg)};
  MeoVehicleSpawner* v = MeoVehicleSpawner::Create(late());
  MeoTurretSpawner* t = MeoTurretSpawner::Create(late());
  Step(1);
  EXPECT_EQ(v->PreviewTemplate(), jeep);
  // Half of the cube lies below its origin, so it must be raised by 1 / 2 = 0.5. The same offset
  // appears as the local height of the rendering.
  EXPECT_FLOAT_EQ(v->GetSpawnHeight(), 0.5f);  // a cube 1 tall rests on the ground
  EXPECT_FLOAT_EQ(v->GetPrefabRenderer()->rendering()->transform()->localPosition().y, 0.5f);
  EXPECT_EQ(t->PreviewTemplate(), mg);
  // One number below the list and one just past its end: both bounds must lead to the placeholder.
  for (int type : {-1, 1}) {
    v->vehicle = static_cast<VehicleSpawner::VehicleSpawnType>(type);
    // The field was assigned directly, without a binding, so the notification that swaps the
    // preview has to be sent by hand.
    v->OnPropertyChanged();
    EXPECT_EQ(v->PreviewTemplate(), assistant->missingPrefab.get()) << type;
    EXPECT_FLOAT_EQ(v->GetSpawnHeight(), 1.0f) << type;  // from the 2-tall placeholder
  }
  // AntiAir is number 2, beyond the single entry of the turret list.
  t->turret = TurretSpawner::TurretSpawnType::AntiAir;
  t->OnPropertyChanged();
  EXPECT_EQ(t->PreviewTemplate(), assistant->missingPrefab.get());
}

TEST_F(EditorObjectsTest, TheSceneryCameraStandsAboveTheLevelAndRefusesCloneAndDelete) {
  MeoSceneryCamera* cam = MeoSceneryCamera::Create(late());
  EXPECT_EQ(cam->transform()->position(), Vector3(-250, 150, 150));
  // The direction from the camera to the origin is its negated position. A dot product of 1
  // between unit vectors means that the camera looks straight at the origin; the tolerance covers
  // rounding.
  EXPECT_NEAR(Vector3::Dot(cam->transform()->forward(), (-Vector3(-250, 150, 150)).normalized()), 1.0f, 1e-5f);
  Camera* c = cam->camera();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->farClipPlane, 2000.0f);
  EXPECT_EQ(c->clearFlags, CameraClearFlags::Depth);
  EXPECT_FLOAT_EQ(c->depth, 50.0f);
  EXPECT_FALSE(c->allowHDR);
  // The camera component stays disabled even though its render texture is ready.
  EXPECT_FALSE(c->IsEnabled());
  // Each bit stands for one layer: layers 27 and 31 are left out of the picture, while layer 0
  // must still be drawn.
  EXPECT_EQ(c->cullingMask & (1 << 27), 0);
  EXPECT_EQ(c->cullingMask & (1 << 31), 0);
  EXPECT_NE(c->cullingMask & 1, 0);
  ASSERT_NE(cam->renderTexture(), nullptr);
  EXPECT_EQ(cam->renderTexture()->width(), 512);
  EXPECT_EQ(cam->renderTexture()->height(), 512);
  EXPECT_EQ(cam->renderTexture()->depth(), 16);
  // Callers of Clone must expect null, since this kind logs an error instead of making a copy.
  EXPECT_EQ(cam->Clone(), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error, "Clone() not supported on MeoSceneryCamera"));
  cam->Delete();
  EXPECT_TRUE(Logged(LogLevel::Error, "Delete() not supported on MeoSceneryCamera"));
  EXPECT_FALSE(cam->IsDeleted());
  cam->Destroy();
  EXPECT_TRUE(Logged(LogLevel::Error, "Destroy() not supported on MeoSceneryCamera"));
  // Undelete throws as well as logging, unlike Clone, Delete and Destroy above, which return
  // normally.
  EXPECT_THROW(cam->Undelete(), std::logic_error);
  EXPECT_TRUE(Logged(LogLevel::Error, "Undelete() not supported on MeoSceneryCamera"));
  // A frame passes first, so a removal put off by Destroy would have happened by the time the
  // object is asked whether it is saved.
  Step(1);
  EXPECT_TRUE(cam->ShouldSave());
}

TEST_F(EditorObjectsTest, ClonesCopyTransformAndValuesAndOnlyLiveObjectsAreSaved) {
  MeoCapturePoint* p = MeoCapturePoint::Create(late());
  p->gameObject()->SetName("Harbour");
  p->transform()->SetLocalPosition(Vector3(3, 4, 5));
  p->shortName = "H";
  p->owner = SpawnPoint::Team::Red;
  p->protectRange = 42.0f;
  // Clone returns a more general type. The cast gives null both for no clone and for a clone of
  // another kind, and the assertion catches either.
  auto* clone = dynamic_cast<MeoCapturePoint*>(p->Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->transform()->parent(), late());
  EXPECT_EQ(clone->transform()->localPosition(), Vector3(3, 4, 5));
  EXPECT_EQ(clone->gameObject()->name(), "Harbour");
  EXPECT_EQ(clone->shortName, "H");
  EXPECT_EQ(clone->owner, SpawnPoint::Team::Red);
  EXPECT_FLOAT_EQ(clone->protectRange, 42.0f);
  EXPECT_EQ(MapEditorObject::FindObjectsToSave<MeoCapturePoint>().size(), 2u);
  // A preview cannot be selected and is not saved. With the original deleted as well, the list
  // below is empty for two different reasons, and both are undone before the last count.
  clone->RenderAsPreview(true);
  EXPECT_TRUE(clone->IsPreview());
  EXPECT_FALSE(clone->GetSelectableObject()->IsEnabled());
  p->Delete();
  EXPECT_TRUE(p->IsDeleted());
  EXPECT_TRUE(MapEditorObject::FindObjectsToSave<MeoCapturePoint>().empty());
  clone->RenderAsPreview(false);
  p->Undelete();
  EXPECT_EQ(MapEditorObject::FindObjectsToSave<MeoCapturePoint>().size(), 2u);
}

TEST_F(EditorObjectsTest, CapturePointFlagAndCirclesFollowOwnerAndRanges) {
  EXPECT_EQ(MeoCapturePoint::FlagColor(SpawnPoint::Team::Red, Color::white()), Color(1, 0, 0, 1));
  EXPECT_EQ(MeoCapturePoint::FlagColor(SpawnPoint::Team::Blue, Color::white()), Color(0, 0, 1, 1));
  EXPECT_EQ(MeoCapturePoint::FlagColor(SpawnPoint::Team::Neutral, Color::white()), Color(0.75f, 0.75f, 0.75f, 1));
  // Team 7 is not a known team, so the colour passed as second argument comes back. For the known
  // teams above that argument has no effect.
  EXPECT_EQ(MeoCapturePoint::FlagColor(static_cast<SpawnPoint::Team>(7), Color(0.1f, 0.2f, 0.3f, 1)), Color(0.1f, 0.2f, 0.3f, 1));
  // The rendering template carries the assistant with its flag and circles.
  GameObject* t = assistant->capturePointRenderingPrefab.get();
  // The flag, the circles and the assistant are added to the template before a capture point is
  // created, because the point takes its rendering from that template.
  GameObject* flag = GameObject::Create("Flag");
  flag->transform()->SetParent(t->transform(), false);
  flag->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  flag->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit(Color::white()));
  auto* a = flag->AddComponent<MeoCapturePointAssistant>();
  // Hangs a line circle under the template and returns a reference to its transform, ready for one
  // of the assistant's four fields.
  auto circle = [&](const char* name) {
    GameObject* c = GameObject::Create(name);
    c->transform()->SetParent(t->transform(), false);
    c->AddComponent<LineRenderer>();
    return Ref<Transform>(c->transform());
  };
  a->protectionCircle = circle("Protection");
  a->captureCircle = circle("Capture");
  a->floorCircle = circle("Floor");
  a->ceilingCircle = circle("Ceiling");
  MeoCapturePoint* p = MeoCapturePoint::Create(late());
  p->transform()->SetPosition(Vector3(0, 10, 0));
  p->owner = SpawnPoint::Team::Blue;
  Step(1);
  // The capture point's own assistant, not the one added to the template above. Its flag and
  // circles are the ones that must follow the owner and the ranges.
  MeoCapturePointAssistant* own = p->assistant();
  ASSERT_NE(own, nullptr);
  ASSERT_TRUE(own->protectionCircle && own->captureCircle && own->floorCircle && own->ceilingCircle);
  ASSERT_NE(own->GetFlagRenderer(), nullptr);
  EXPECT_EQ(own->GetFlagRenderer()->material()->color(), Color(0, 0, 1, 1));
  // The circles are scaled by the default ranges, 15 for protection and 10 for capture.
  EXPECT_FLOAT_EQ(own->protectionCircle->localScale().x, 15.0f);
  EXPECT_FLOAT_EQ(own->captureCircle->localScale().z, 10.0f);
  // The heights are measured from the point at y = 10: the ceiling is 10 + 20 = 30 and the floor
  // 10 - 5 = 5.
  EXPECT_FLOAT_EQ(own->ceilingCircle->position().y, 30.0f);
  EXPECT_FLOAT_EQ(own->floorCircle->position().y, 5.0f);
  // The template's own flag is untouched.
  EXPECT_EQ(flag->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color::white());
  // Writing through the binding recolours the flag at once; no frame is run before the next check.
  // Number 1 is Red.
  Binding(p, "owner")->SetValue(int64_t{1});
  EXPECT_EQ(own->GetFlagRenderer()->material()->color(), Color(1, 0, 0, 1));
}

TEST_F(EditorObjectsTest, PlacedTemplatesKeepTheirGuidAndAMissingOneShowsThePlaceholder) {
  MeoPrefab* missing = MeoPrefab::Create("00000000-0000-0000-0000-00000000dead", late());
  EXPECT_EQ(missing->GetAssetId(), "00000000-0000-0000-0000-00000000dead");
  EXPECT_EQ(missing->gameObject()->name(), "Missing Prefab");
  EXPECT_EQ(missing->GetCategoryName(), "Missing Prefab");
  ASSERT_NE(missing->GetPrefabRenderer()->rendering(), nullptr);
  // "Body" is the child that Cube() gives its templates, so finding it shows that the
  // placeholder's shape was really taken over.
  EXPECT_NE(missing->GetPrefabRenderer()->rendering()->transform()->Find("Body"), nullptr);
  auto* clone = dynamic_cast<MeoPrefab*>(missing->Clone());
  ASSERT_NE(clone, nullptr);
  // The unknown id survives cloning too, so the copy still names the template that was asked for
  // rather than the placeholder.
  EXPECT_EQ(clone->GetAssetId(), missing->GetAssetId());
}

}  // namespace
}  // namespace fp
