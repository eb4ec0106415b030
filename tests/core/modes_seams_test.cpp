/*
 * Tests the rules around a match: its parameters, trigger volumes, vehicle respawns, the
 * scoreboard, front lines and the current game mode. The first tests work on plain values, with
 * trigger volume data built by hand and queried directly. The ones based on ModesTest create game
 * objects and advance frames with Step(), because row layout, key handling and deferred
 * destruction take effect as frames run. The scoreboard tests change scores through the rows' own
 * methods and then read the order or the positions that result.
 */
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "core/smath.h"
#include "engine/serial/json_serializer.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "modes/capture_point.h"
#include "modes/battle_mode.h"
#include "modes/game_mode_base.h"
#include "modes/point_match.h"
#include "core/game_mode_parameters.h"
#include "modes/scoreboard_ui.h"
#include "modes/scoreboard_actor_entry.h"
#include "modes/spawn_point.h"
#include "modes/trigger_volume.h"
#include "player/keel_input.h"
#include "vehicles/vehicle.h"
#include "support/engine_fixture.h"
#include "support/recording_vehicle_spawner.h"

namespace fp {
namespace {

TEST(GameModeParametersTest, ConstructorDefaults) {
  GameModeParameters p;
  EXPECT_EQ(p.conquestBattalions[0], 0);
  EXPECT_EQ(p.conquestBattalions[1], 0);
  EXPECT_TRUE(p.playerHasAllWeapons);
  EXPECT_EQ(p.respawnTime, 5);
  EXPECT_EQ(p.gameLength, 1);
  EXPECT_EQ(p.playerTeam, 0);
  EXPECT_FALSE(p.gameModePrefab);
  for (bool flag : {p.useConquestRules, p.reverseMode, p.nightMode, p.halloweenMode, p.noVehicles, p.noTurrets,
                    p.configFlags, p.bloodExplosions})
    EXPECT_FALSE(flag);
  // Pins the enumerator's number, so a value inserted before it in the enum is noticed.
  EXPECT_EQ(static_cast<int>(GameModeType::Test), 6);
}

// Every field survives a JSON round trip, the two-team battalion array included.
TEST(GameModeParametersTest, JsonRoundTripKeepsEveryField) {
  // The values are chosen to differ from the defaults where those are known, since a field lost on
  // the way would come back as its default in the new object.
  GameModeParameters p;
  p.balance = 0.25f;
  p.useConquestRules = true;
  p.conquestBattalions = {3, 4};
  p.playerHasAllWeapons = false;
  p.reverseMode = p.nightMode = p.halloweenMode = p.noVehicles = p.noTurrets = p.configFlags = p.bloodExplosions = true;
  p.playerTeam = -1;
  p.respawnTime = 9;
  p.actorCount = 12;
  p.gameLength = 3;
  p.loadedLevelEntry = 7;
  const std::string json = ToJson(p);
  GameModeParameters q;
  ASSERT_TRUE(FromJson(json, q)) << json;
  // Comparing the two texts covers the fields not checked by name. It can't notice a field that
  // never reaches the JSON, which is why several are also read back directly.
  EXPECT_EQ(ToJson(q), json);
  EXPECT_EQ(q.conquestBattalions[0], 3);
  EXPECT_EQ(q.conquestBattalions[1], 4);
  EXPECT_EQ(q.loadedLevelEntry, 7);
  EXPECT_TRUE(q.bloodExplosions);
  EXPECT_FALSE(q.playerHasAllWeapons);
}

// A square of side 2 centred on its own origin, from height 0 to 2. The world bounds are far
// larger than the shape, so the height and the polygon decide the answer unless a test narrows
// them.
TriggerVolume::RuntimeData SquareVolume(const Matrix4x4& localToWorld) {
  TriggerVolume::RuntimeData d;
  d.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  d.floor = 0.0f;
  d.ceiling = 2.0f;
  d.localBounds.SetMinMax({-1, 0, -1}, {1, 2, 1});
  d.worldToLocal = localToWorld.inverse();
  d.worldBounds.SetMinMax({-100, -100, -100}, {100, 100, 100});
  return d;
}

TEST(TriggerVolumeTest, PointIsInVolume) {
  // Turned by 45 degrees, the square reaches about 1.41 along world x at its corners. A point 1.3
  // out has local x and z of about 0.92 in size and is inside, although the unturned square would
  // end at 1.
  const Matrix4x4 moved = Matrix4x4::TRS({10, 5, 0}, Quaternion::AngleAxis(45, Vector3::up()), Vector3::one());
  struct Case {
    const char* name;
    Matrix4x4 placement;
    Vector3 point;
    bool inside;
  };
  const Case cases[] = {
      {"centre", Matrix4x4::identity(), {0, 1, 0}, true},
      {"below floor", Matrix4x4::identity(), {0, -0.1f, 0}, false},
      {"above ceiling", Matrix4x4::identity(), {0, 2.1f, 0}, false},
      {"outside polygon", Matrix4x4::identity(), {1.5f, 1, 0}, false},
      {"moved and turned: centre", moved, {10, 6, 0}, true},
      // (10.9, 6, 0.9) is inside the unturned square but outside the turned one (local x ~1.27).
      {"moved and turned: corner", moved, {10.9f, 6, 0.9f}, false},
      {"moved and turned: along the turned corner", moved, {10 + 1.3f, 6, 0}, true},
      {"outside the world bounds", Matrix4x4::identity(), {0, 1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriggerVolume::RuntimeData d = SquareVolume(c.placement);
    // The point lies inside the shape itself, so only the world bounds can turn it away.
    if (std::string(c.name) == "outside the world bounds") d.worldBounds.SetMinMax({5, 5, 5}, {6, 6, 6});
    EXPECT_EQ(d.PointIsInVolume(c.point), c.inside);
  }
  TriggerVolume::RuntimeData line = SquareVolume(Matrix4x4::identity());
  // Two corners enclose no area, so no point is inside.
  line.vertices.resize(2);
  EXPECT_FALSE(line.PointIsInVolume({0, 1, 0}));
}

// A volume standing at (8, 5, -4) turned a quarter round the vertical (local +x points to world
// -z, local +z to world +x), with floor 1 and ceiling 2. The matrices are written out so every
// case lands exactly where it says; the bounds are built from the corners as the volume does.
struct TurnedVolume {
  // The two matrices must stay exact inverses of each other; a change to one needs the matching
  // change to the other.
  Matrix4x4 localToWorld, worldToLocal;
  TurnedVolume() {
    localToWorld = Matrix4x4::identity();
    localToWorld.SetColumn(0, {0, 0, -1, 0});
    localToWorld.SetColumn(2, {1, 0, 0, 0});
    localToWorld.SetColumn(3, {8, 5, -4, 1});
    worldToLocal = Matrix4x4::identity();
    // Undoes the placement one local axis at a time: local x is -z - 4, so world z = -4 gives 0,
    // and local z is x - 8.
    worldToLocal.SetRow(0, {0, 0, -1, -4});
    worldToLocal.SetRow(2, {1, 0, 0, -8});
    worldToLocal.SetRow(1, {0, 1, 0, -5});
  }
  // Needs at least one corner, because the first one seeds the running minimum and maximum.
  TriggerVolume::RuntimeData Make(std::vector<Vector3> corners) const {
    TriggerVolume::RuntimeData d;
    d.vertices = std::move(corners);
    d.floor = 1.0f;
    d.ceiling = 2.0f;
    Vector3 lo = d.vertices[0], hi = d.vertices[0];
    for (const Vector3& v : d.vertices) {
      lo = Vector3::Min(lo, v);
      hi = Vector3::Max(hi, v);
    }
    // The floor is a depth below the origin, so a floor of 1 puts the lower face at local y = -1,
    // while the ceiling is a plain height.
    d.localBounds.SetMinMax({lo.x, -d.floor, lo.z}, {hi.x, d.ceiling, hi.z});
    d.worldToLocal = worldToLocal;
    // Uses the box around the turned local bounds, so the quick world test can't cut off part of
    // the shape.
    d.worldBounds = SMath::TransformBounds(d.localBounds, localToWorld);
    return d;
  }
};

TEST(TriggerVolumeTest, HeightFacesSidesCornersAndTheCrossingRule) {
  const TurnedVolume turned;
  // The quarter turn written out is the one the engine builds.
  const Matrix4x4 trs = Matrix4x4::TRS({8, 5, -4}, Quaternion::AngleAxis(90, Vector3::up()), Vector3::one());
  // The engine's matrix comes from sines and cosines and may be off by a rounding error, hence the
  // tolerance here and the written-out matrices for the cases.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(trs.m[i], turned.localToWorld.m[i], 1e-6f) << i;

  // x from -2 to 3, z from -1 to 4.
  const auto rect = turned.Make({{-2, 0, -1}, {3, 0, -1}, {3, 0, 4}, {-2, 0, 4}});
  // An L: a foot along x (0..4, 0..1) and an upright along z (0..1, 0..3).
  const auto ell = turned.Make({{0, 0, 0}, {4, 0, 0}, {4, 0, 1}, {1, 0, 1}, {1, 0, 3}, {0, 0, 3}});
  // The top edge rises by 2e-6 over its length: nearly level, so it never counts.
  const auto almostLevel = turned.Make({{-2, 0, -1}, {3, 0, -1}, {3, 0, 4.000002f}, {-2, 0, 4}});
  // A repeated corner makes a zero-length edge.
  const auto repeated = turned.Make({{-2, 0, -1}, {3, 0, -1}, {3, 0, -1}, {3, 0, 4}, {-2, 0, 4}});
  struct Case {
    const char* name;
    const TriggerVolume::RuntimeData* volume;
    Vector3 local;
    bool inside;
  };
  // The side rows fit one rule: count the edges met at a strictly lower x, where an edge covers
  // its lowest z but not its highest, and call an odd count inside. At (3, 1.5) only the side at x
  // = -2 counts, so the point is inside; at (-2, 1.5) none does. At the L's inner corner (1, 1)
  // only the side at x = 0 counts, but at (2, 1) the one at x = 1 counts too, and two means
  // outside.
  const Case cases[] = {
      {"centre", &rect, {0.5f, 0, 1.5f}, true},
      {"below the origin", &rect, {0.5f, -0.5f, 1.5f}, true},
      {"floor face", &rect, {0.5f, -1, 1.5f}, true},
      {"just below the floor", &rect, {0.5f, -1.25f, 1.5f}, false},
      {"ceiling face", &rect, {0.5f, 2, 1.5f}, true},
      {"just above the ceiling", &rect, {0.5f, 2.25f, 1.5f}, false},
      {"lowest-x side", &rect, {-2, 0, 1.5f}, false},
      {"just past the lowest-x side", &rect, {-2.25f, 0, 1.5f}, false},
      {"highest-x side", &rect, {3, 0, 1.5f}, true},
      {"just past the highest-x side", &rect, {3.25f, 0, 1.5f}, false},
      {"lowest-z side", &rect, {0.5f, 0, -1}, true},
      {"just past the lowest-z side", &rect, {0.5f, 0, -1.25f}, false},
      {"highest-z side", &rect, {0.5f, 0, 4}, false},
      {"just past the highest-z side", &rect, {0.5f, 0, 4.25f}, false},
      {"corner lowest x, lowest z", &rect, {-2, 0, -1}, false},
      {"corner highest x, lowest z", &rect, {3, 0, -1}, true},
      {"corner highest x, highest z", &rect, {3, 0, 4}, false},
      {"corner lowest x, highest z", &rect, {-2, 0, 4}, false},
      {"L: in the foot", &ell, {3, 0, 0.5f}, true},
      {"L: in the upright", &ell, {0.5f, 0, 2}, true},
      {"L: in the notch", &ell, {2.5f, 0, 2}, false},
      {"L: the inner corner", &ell, {1, 0, 1}, true},
      {"L: level with the inner corner, in the notch", &ell, {2, 0, 1}, false},
      {"L: on the foot's top edge", &ell, {2.5f, 0, 1}, false},
      {"L: in the notch below the ceiling", &ell, {3, 1.5f, 2.5f}, false},
      {"nearly level edge: level with its low end", &almostLevel, {0.5f, 0, 4}, false},
      {"nearly level edge: inside", &almostLevel, {0.5f, 0, 1.5f}, true},
      {"zero-length edge: inside", &repeated, {0.5f, 0, 1.5f}, true},
      {"zero-length edge: level with it", &repeated, {0.5f, 0, -1}, true},
  };
  // The row level with the nearly level edge's low end depends on that edge being skipped. At z =
  // 4 the left side has ended and the right side lies at a higher x, so nothing counts; the top
  // edge would be met at x = -2 and turn the answer to inside.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 world = turned.localToWorld.MultiplyPoint3x4(c.local);
    // Points on a face or side are decided by exact comparison, so the smallest rounding in the
    // trip to world space and back could flip the answer.
    ASSERT_EQ(turned.worldToLocal.MultiplyPoint3x4(world), c.local) << "the matrices must carry the case exactly";
    EXPECT_EQ(c.volume->PointIsInVolume(world), c.inside);
  }
}

// The flag per actor and the team counters follow different rules. The return value says whether
// the flag changed, while the counter rises on each update that finds the actor inside. Actor 3
// inside twice gives true then false, yet team 0 goes to 1 and then 2. Leaving clears the flag but
// lowers no counter, and index -1 changes nothing.
TEST(TriggerVolumeTest, ActorStateBitsAndCounts) {
  TriggerVolumeActorState s;
  struct Step {
    int index;
    bool inside, team0;
    bool changed;
    int team0Count, team1Count;
  };
  const Step steps[] = {
      {3, true, true, true, 1, 0},   {3, true, true, false, 2, 0},  {7, true, false, true, 2, 1},
      {3, false, true, true, 2, 1},  {3, false, true, false, 2, 1}, {300, true, false, true, 2, 2},
      {300, true, false, false, 2, 3}, {-1, true, true, false, 2, 3},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.index);
    EXPECT_EQ(s.UpdateActorFlag(st.index, st.inside, st.team0), st.changed);
    EXPECT_EQ(s.team0Actors, st.team0Count);
    EXPECT_EQ(s.team1Actors, st.team1Count);
  }
  EXPECT_TRUE(s.IsInside(7));
  EXPECT_TRUE(s.IsInside(300));  // beyond 256 actors nothing is silently missed
  EXPECT_FALSE(s.IsInside(3));
  // Clearing the counters leaves the flags alone, so the next update can still tell whether an
  // actor has just come in.
  s.ClearTeamCounters();
  EXPECT_EQ(s.team0Actors + s.team1Actors, 0);
  EXPECT_TRUE(s.IsInside(7));
}

class ModesTest : public test::EngineTest {};

// Under AfterMoved the first driver schedules the replacement and marks the vehicle as used, so
// its later death must not schedule a second one. If it dies unused, the death schedules it
// instead. AfterDestroyed ignores drivers and reacts to the death of any vehicle, even one that is
// not the last spawned.
TEST_F(ModesTest, SpawnerRespawnRules) {
  using RT = VehicleSpawner::RespawnType;
  struct Case {
    const char* name;
    RT type;
    bool driverEntersLast;  // first driver of the spawner's last vehicle
    bool deadIsLast;
    int scheduledAfterEntry, scheduledAfterDeath;
  };
  const Case cases[] = {
      {"destroyed: entry does nothing, death respawns", RT::AfterDestroyed, true, true, 0, 1},
      {"destroyed: any dead vehicle respawns", RT::AfterDestroyed, false, false, 0, 1},
      {"moved: entry respawns, the used one's death does not", RT::AfterMoved, true, true, 1, 0},
      {"moved: unused last vehicle's death respawns", RT::AfterMoved, false, true, 0, 1},
      {"moved: another vehicle's death does not", RT::AfterMoved, false, false, 0, 0},
      {"never", RT::Never, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create("spawner");
    auto* spawner = go->AddComponent<test::RecordingVehicleSpawner>();
    spawner->respawnType = c.type;
    GameObject* last = GameObject::Create("jeep");
    GameObject* other = GameObject::Create("tank");
    spawner->lastSpawnedVehicle = test::HandleTo<Vehicle>(last);
    if (c.driverEntersLast) spawner->FirstDriverEntered(test::HandleTo<Vehicle>(last));
    spawner->FirstDriverEntered(test::HandleTo<Vehicle>(other));  // not this spawner's: ignored
    EXPECT_EQ(spawner->lastSpawnedVehicleHasBeenUsed, c.driverEntersLast);
    EXPECT_EQ(spawner->scheduled, c.scheduledAfterEntry);
    spawner->VehicleDied(test::HandleTo<Vehicle>(c.deadIsLast ? last : other));
    // The recorder's count is a running total, so the expected death count is added to the one
    // from entry.
    EXPECT_EQ(spawner->scheduled, c.scheduledAfterEntry + c.scheduledAfterDeath);
    // Destruction is deferred, so a frame is stepped to be rid of these objects before the next
    // row makes its own.
    for (GameObject* g : {go, last, other}) Object::Destroy(g);
    Step();
  }
}

TEST_F(ModesTest, ScoreboardScoreAndOrder) {
  EXPECT_EQ(ScoreboardUi::AddEntryForActor(test::HandleTo<Actor>(GameObject::Create("a"))), nullptr);  // no board
  GameObject::Create("scoreboard")->AddComponent<ScoreboardUi>();
  GameObject* a = GameObject::Create("alpha");
  GameObject* b = GameObject::Create("bravo");
  GameObject* c = GameObject::Create("charlie");
  ScoreboardActorEntry* ea = ScoreboardUi::AddEntryForActor(test::HandleTo<Actor>(a));
  ScoreboardActorEntry* eb = ScoreboardUi::AddEntryForActor(test::HandleTo<Actor>(b));
  ASSERT_NE(ea, nullptr);
  // Adding an actor a second time returns the row it already has.
  EXPECT_EQ(ScoreboardUi::AddEntryForActor(test::HandleTo<Actor>(a)), ea);
  EXPECT_EQ(ScoreboardUi::GetEntry(test::HandleTo<Actor>(c)), nullptr);  // no row: counts nothing

  struct Op {
    ScoreboardActorEntry* entry;
    void (ScoreboardActorEntry::*fn)();
    int wantA, wantB;
    ScoreboardActorEntry* top;
  };
  // The score is kills plus flags plus vehicles, and deaths leave it alone. On a tie the row made
  // first stands higher: alpha's flag makes it 1 to 1 and puts alpha on top. Subtracting a kill
  // then takes alpha to 0 and bravo leads again.
  const Op ops[] = {
      {eb, &ScoreboardActorEntry::AddKill, 0, 1, eb},     {ea, &ScoreboardActorEntry::AddFlag, 1, 1, ea},
      {ea, &ScoreboardActorEntry::AddDeath, 1, 1, ea},    {ea, &ScoreboardActorEntry::SubtractKill, 0, 1, eb},
      {ea, &ScoreboardActorEntry::AddVehicle, 1, 1, ea},  {ea, &ScoreboardActorEntry::AddVehicle, 2, 1, ea},
  };
  for (const Op& op : ops) {
    (op.entry->*op.fn)();
    EXPECT_EQ(ea->sortScore, op.wantA);
    EXPECT_EQ(eb->sortScore, op.wantB);
    EXPECT_EQ(ScoreboardUi::instance->SortedEntries().front(), op.top);
  }
  EXPECT_EQ(ea->deaths, 1);
  // Kills may go below zero: one was subtracted and none was ever added.
  EXPECT_EQ(ea->kills, -1);
  EXPECT_EQ(ea->Score(), ea->kills + ea->flags + ea->vehicles);
}

// The distance of each row's top below its panel's top (rows 20 high), in the rows' order.
std::vector<float> RowTops(const std::vector<ScoreboardActorEntry*>& rows) {
  std::vector<float> out;
  // Layout places rows downwards with negative y, measured to the row's centre. For a row 20 high,
  // y = -30 means a centre 30 down and a top at 30 - 10 = 20.
  for (ScoreboardActorEntry* r : rows) out.push_back(-static_cast<RectTransform*>(r->transform())->anchoredPosition().y - 10);
  return out;
}

// The rows of a team's panel stand in score order once the frame's changes are laid out: at the
// end of the frame's updates while the board runs, at once while it is switched off.
TEST_F(ModesTest, ScoreboardPanelLaysOutItsRowsInScoreOrder) {
  GameObject* boardObject = GameObject::CreateWith<RectTransform>("scoreboard");
  ScoreboardUi* board = boardObject->AddComponent<ScoreboardUi>();
  GameObject* panelObject = GameObject::CreateWith<RectTransform>("team 0");
  auto* panel = static_cast<RectTransform*>(panelObject->transform());
  panel->SetParent(boardObject->transform(), false);
  panel->SetSizeDelta({300, 200});
  auto* column = panelObject->AddComponent<VerticalLayoutGroup>();
  // With forced expansion the panel's spare height would be shared out among the rows, and they
  // would no longer stand 20 apart.
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  // Handed over before any row is made, so the rows have a panel to go into.
  board->team0Panel = panel;
  std::vector<ScoreboardActorEntry*> rows;
  for (const char* name : {"alpha", "bravo", "charlie"}) {
    rows.push_back(ScoreboardUi::AddEntryForActor(test::HandleTo<Actor>(GameObject::Create(name))));
    ASSERT_NE(rows.back(), nullptr);
    // Gives the row the height of 20 that RowTops assumes.
    rows.back()->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 20;
  }
  // In the order alpha, bravo, charlie.
  auto tops = [&] { return RowTops(rows); };
  Step();
  EXPECT_EQ(tops(), (std::vector<float>{0, 20, 40})) << "in the order they were made";
  rows[2]->AddKill();
  Step();
  EXPECT_EQ(tops(), (std::vector<float>{20, 40, 0})) << "charlie's kill puts him on top";
  // Alpha reaches 2 while bravo and charlie tie at 1, so the tie falls back to the order in which
  // they were made.
  rows[1]->AddKill();
  rows[0]->AddFlag();
  rows[0]->AddFlag();
  Step();
  EXPECT_EQ(tops(), (std::vector<float>{0, 20, 40})) << "alpha's two flags, then bravo made before charlie";
  // Charlie now has 2, level with alpha and behind by age, which leaves bravo last. No frame is
  // stepped before the check, so the disabling itself must lay out the pending change.
  rows[2]->AddVehicle();
  board->SetEnabled(false);
  EXPECT_EQ(tops(), (std::vector<float>{0, 40, 20})) << "switching the board off lays out what changed";
  // Takes charlie from 2 to 0, behind bravo's 1, again without stepping a frame.
  rows[2]->SubtractKill();
  rows[2]->SubtractKill();
  EXPECT_EQ(tops(), (std::vector<float>{0, 20, 40})) << "a board switched off lays out at once";
}

// The key bindings' refresh, first in the frame as the game manager runs it.
class ScoreboardKeys : public MonoBehaviour {
 public:
  // Runs with the other components in each stepped frame, which is how a simulated key press
  // reaches the bindings.
  void Update() override { KeelInput::Update(); }
};

// While the board's canvas is hidden its panels wait to be laid out; the frame the scoreboard key
// opens it, every row stands where a layout of the current scores puts it, and while it stays open
// each change is laid out in its frame.
TEST_F(ModesTest, AHiddenScoreboardShowsTheCurrentOrderTheFrameItOpens) {
  // Simulated keys outlast a test, so they are cleared here and again at the end to keep a held
  // Tab from leaking.
  InputSimulator::Clear();
  KeelInput::Initialize();
  KeelInput::LoadPreset(*KeelInputPreset::AddDefault(GameObject::Create("Defaults")));
  GameObject::Create("Keys")->AddComponent<ScoreboardKeys>();
  GameObject* boardObject = GameObject::CreateWith<RectTransform>("scoreboard");
  // The canvas goes on before the board, which is expected to hold it as soon as it has been
  // added. It is disabled so that the board begins hidden.
  Canvas* canvas = boardObject->AddComponent<Canvas>();
  canvas->SetEnabled(false);
  ScoreboardUi* board = boardObject->AddComponent<ScoreboardUi>();
  ASSERT_EQ(board->canvas.get(), canvas);
  RectTransform* panels[2] = {};
  for (int team = 0; team < 2; ++team) {
    GameObject* panelObject = GameObject::CreateWith<RectTransform>(team == 0 ? "team 0" : "team 1");
    panels[team] = static_cast<RectTransform*>(panelObject->transform());
    panels[team]->SetParent(boardObject->transform(), false);
    panels[team]->SetSizeDelta({300, 200});
    auto* column = panelObject->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandWidth = column->childForceExpandHeight = false;
  }
  board->team0Panel = panels[0];
  board->team1Panel = panels[1];
  std::vector<ScoreboardActorEntry*> rows;
  for (const char* name : {"alpha", "bravo", "charlie", "delta", "echo"}) {
    GameObject* go = GameObject::Create(name);
    Actor* a = go->AddComponent<Actor>();
    // The team is set before the row is made, which sends the first three actors to one panel and
    // the last two to the other.
    a->team = rows.size() < 3 ? 0 : 1;
    rows.push_back(ScoreboardUi::AddEntryForActor(test::HandleTo<Actor>(go)));
    ASSERT_NE(rows.back(), nullptr);
    rows.back()->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 20;
  }
  // Alpha to echo.
  auto tops = [&] { return RowTops(rows); };
  // What a layout of both panels as they stand now gives; laying out changes nothing then.
  auto expectLaidOut = [&](const std::vector<float>& want, const char* when) {
    // Checks the positions before forcing a layout, because the forced one would hide a stale
    // panel. Rows that then stay put show that the board had already laid out everything.
    EXPECT_EQ(tops(), want) << when;
    const std::vector<float> shown = tops();
    for (RectTransform* p : panels) LayoutRebuilder::ForceRebuildLayoutImmediate(p);
    EXPECT_EQ(tops(), shown) << when << ": a fresh layout moves nothing";
  };
  // Holds or releases Tab and lets two frames run. A failed assert leaves only this lambda, not
  // the test, and requires that it return nothing.
  auto open = [&](bool held) {
    if (held) InputSimulator::PressKey(KeyCode::Tab);
    else InputSimulator::ReleaseKey(KeyCode::Tab);
    Step(2);
    ASSERT_EQ(ScoreboardUi::IsOpen(), held);
  };
  Step();
  open(true);
  expectLaidOut({0, 20, 40, 0, 20}, "opened at the start");
  open(false);
  // Changes over several hidden frames, in both teams.
  rows[2]->AddKill();
  Step();
  rows[1]->AddKill();
  rows[4]->AddFlag();
  Step();
  rows[2]->AddVehicle();
  rows[1]->AddDeath();
  Step();
  open(true);
  expectLaidOut({40, 20, 0, 20, 0}, "charlie 2, bravo 1, echo 1: the order of the scores when it opens");
  // Three flags take alpha past charlie's 2, so the first panel reads alpha, charlie, bravo. One
  // frame is enough while the board is open.
  rows[0]->AddFlag();
  rows[0]->AddFlag();
  rows[0]->AddFlag();
  Step();
  expectLaidOut({0, 40, 20, 20, 0}, "alpha's flags while it is open");
  open(false);
  // These kills come after the last hidden frame, so the frames that open the board must pick them
  // up. Delta's 2 beats echo's 1.
  rows[3]->AddKill();
  rows[3]->AddKill();
  open(true);
  expectLaidOut({0, 40, 20, 0, 20}, "delta's kills while it was hidden");
  InputSimulator::Clear();
}

// A point is on the front line while a neighbour has a different owner. That alone does not make
// it unsafe: IsSafe() still holds with an enemy next door.
TEST_F(ModesTest, FrontLineAndGameModeInstance) {
  SpawnPoint* a = GameObject::Create("a")->AddComponent<SpawnPoint>();
  CapturePoint* b = GameObject::Create("b")->AddComponent<CapturePoint>();
  a->owner = 0;
  b->owner = 0;
  a->allNeighbors = {b};
  EXPECT_FALSE(a->IsFrontLine());
  b->owner = 1;
  EXPECT_TRUE(a->IsFrontLine());
  EXPECT_TRUE(a->IsSafe());
  // Takes effect at once, so no frame is needed, and the neighbour list still has its entry for
  // the destroyed point.
  Object::DestroyImmediate(b->gameObject());
  EXPECT_FALSE(a->IsFrontLine());  // a destroyed neighbour reads as none

  // Adding the component makes it the current mode. Destroy() only marks the object, so the
  // instance is checked after a frame has carried it out.
  PointMatch* mode = GameObject::Create("mode")->AddComponent<PointMatch>();
  EXPECT_EQ(GameModeBase::instance.get(), mode);
  Object::Destroy(mode->gameObject());
  Step();
  EXPECT_FALSE(GameModeBase::instance);
}

}  // namespace
}  // namespace fp
