// The frame loop at the scale of a full match: for N = 100, 1,000 and 10,000 objects, the cost of
// creating and destroying them, of their behaviour updates, of running and of waiting routines, of
// delayed calls, and of physics steps of bodies falling onto a ground, each with its growth for 10x
// the objects; the physics step against plain Bullet stepping the same bodies in the same run, while
// they fall and once they all sleep; and
// updates and delayed calls beside a plain loop over the same objects, whose growth is what the
// memory alone costs once the objects outgrow the per-core cache.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"
#include "support/bare_bullet_world.h"

namespace fp {
namespace {

constexpr int SIZES[] = {100, 1000, 10000};
constexpr float FRAME = 0.02f;  // one fixed step per frame

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Median of `reps` timings of fn, in microseconds.
double MedianMicros(int reps, const std::function<void()>& fn) {
  std::vector<double> t;
  for (int i = 0; i < reps; ++i) {
    auto a = Clock::now();
    fn();
    t.push_back(Seconds(a, Clock::now()) * 1e6);
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

long long g_sink = 0;

class Counter : public MonoBehaviour {
 public:
  void Update() override { ++g_sink; }
};

class Idle : public MonoBehaviour {};

class Pinged : public MonoBehaviour {
 public:
  void Awake() override { RegisterInvokable("Ping", [] { ++g_sink; }); }
};

Routine EveryFrame() {
  for (;;) {
    ++g_sink;
    co_await Wait::NextFrame();
  }
}

Routine LongWait() {
  for (;;) co_await Wait::Seconds(1e6f);
}

void Fresh() {
  Engine::Reset();
  Time::SetFixedDeltaTime(FRAME);
}

template <class T>
std::vector<T*> Spawn(int n) {
  std::vector<T*> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("o")->AddComponent<T>());
  return out;
}

// Per-frame cost (median) of a scene that `build` set up.
double FrameMicros(int n, const std::function<void(int)>& build, int frames = 31) {
  Fresh();
  build(n);
  Engine::RunFrames(3, FRAME);  // everything started and settled
  return MedianMicros(frames, [] { Engine::Frame(FRAME); });
}

double CreateDestroy(int n) {
  Fresh();
  int reps = n >= 10000 ? 5 : 21;
  return MedianMicros(reps, [n] {
    std::vector<GameObject*> made;
    made.reserve(n);
    for (int i = 0; i < n; ++i) {
      GameObject* go = GameObject::Create("o");
      go->AddComponent<Idle>();
      made.push_back(go);
    }
    for (GameObject* go : made) Object::Destroy(go);
    Engine::Frame(FRAME);
  });
}

double Updates(int n) {
  return FrameMicros(n, [](int k) { Spawn<Counter>(k); });
}

// Routines run on a few hosts, so that the frame is mostly what the routines cost; the ratio of
// waiting to running routines is taken net of the same frame without routines.
double RoutineFrame(int n, Routine (*make)()) {
  return FrameMicros(n, [make](int k) {
    auto hosts = Spawn<Idle>(10);
    for (int i = 0; i < k; ++i) hosts[i % hosts.size()]->StartRoutine(make());
  });
}
double RoutineBase() {
  return FrameMicros(0, [](int) { Spawn<Idle>(10); });
}
double RoutinesRunning(int n) { return RoutineFrame(n, EveryFrame); }
double RoutinesWaiting(int n) { return RoutineFrame(n, LongWait); }

double Invokes(int n) {
  // Every object has one call due each frame.
  return FrameMicros(n, [](int k) {
    for (Pinged* c : Spawn<Pinged>(k)) c->InvokeRepeating("Ping", 0.0f, FRAME);
  });
}

// The baselines of the two rows above: the least memory any frame loop touches for the same
// objects, a plain loop over the same N components (made the same way, so lying the same way in
// memory) that reads what the engine's pass reads of each and calls it: for updates the
// component's destroy mark and its Update; for delayed calls also its active mark and its
// registered call. What they cost per object at 10,000 over 1,000 is the memory's own growth:
// 1,000 objects fit the per-core cache, 10,000 do not.
double PlainUpdates(int n) {
  Fresh();
  std::vector<Counter*> list = Spawn<Counter>(n);
  Engine::RunFrames(3, FRAME);
  return MedianMicros(31, [&list] {
    for (Component* c : list)
      if (!c->IsPendingDestroy()) c->Update();
  });
}

double PlainInvokes(int n) {
  Fresh();
  std::vector<std::pair<Component*, std::function<void()>*>> calls;
  for (Pinged* c : Spawn<Pinged>(n)) calls.emplace_back(c, c->FindInvokable("Ping"));
  Engine::RunFrames(3, FRAME);
  return MedianMicros(31, [&calls] {
    for (auto& [c, fn] : calls)
      if (!c->IsPendingDestroy() && c->life().objectActive) (*fn)();
  });
}

// Boxes on a grid 2 m apart, 1.5 m to 3.5 m above a ground box: they fall, land and rest.
struct Drop {
  float x, y, z;
};
std::vector<Drop> Drops(int n) {
  std::vector<Drop> out;
  int side = 1;
  while (side * side < n) ++side;
  for (int i = 0; i < n; ++i) {
    int gx = i % side, gz = i / side;
    out.push_back({(gx - side / 2) * 2.0f, 1.5f + (i % 5) * 0.5f, (gz - side / 2) * 2.0f});
  }
  return out;
}
float GroundHalf(int n) {
  int side = 1;
  while (side * side < n) ++side;
  return side + 4.0f;
}
constexpr int STEPS = 60;
// The bodies' sleep threshold (the engine's default, an energy per unit mass) and solver
// iterations (the bodies' default): raw Bullet gets the same, as the speeds our layer hands
// Bullet for them (see Rigidbody::ApplySettingsInternal): a unit box of unit mass has 1/6 m^2 of
// inertia per unit mass about each axis.
constexpr float SLEEP_THRESHOLD = 0.005f;
constexpr int SOLVER_ITERATIONS = 6;
const float LINEAR_SLEEP = std::sqrt(2.0f * SLEEP_THRESHOLD);
const float ANGULAR_SLEEP = std::sqrt(2.0f * SLEEP_THRESHOLD * 6.0f);
constexpr int MOST_SETTLING_STEPS = 1000;  // a step count by which every body rests

// The cost of a step (microseconds) in the moving phase (the first STEPS steps: the bodies fall
// and land) and in the resting phase (STEPS steps once every body sleeps), and the steps it took
// until they all slept.
struct Phases {
  double moving = 0, resting = 0;
  int settled = 0;
};

Phases OurPhysicsPhases(int n) {
  Fresh();
  GameObject* ground = GameObject::Create("ground");
  ground->transform()->SetPosition({0, -1, 0});
  float half = GroundHalf(n);
  ground->AddComponent<BoxCollider>()->SetSize({half * 2, 2, half * 2});
  std::vector<Rigidbody*> bodies;
  for (const Drop& d : Drops(n)) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition({d.x, d.y, d.z});
    go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(1.0f);
    rb->SetSleepThreshold(SLEEP_THRESHOLD);
    rb->solverIterations = SOLVER_ITERATIONS;
    bodies.push_back(rb);
  }
  Engine::Frame(0.0f);  // wakes everything without stepping
  // The physics step alone (with its contact callbacks), as the frame loop makes it.
  PhysicsWorld& world = PhysicsWorld::Instance();
  world.FixedStep(FRAME);  // builds the world
  Phases p;
  auto a = Clock::now();
  for (int i = 0; i < STEPS; ++i) world.FixedStep(FRAME);
  p.moving = Seconds(a, Clock::now()) * 1e6 / STEPS;
  p.settled = STEPS;
  auto allAsleep = [&] { return std::all_of(bodies.begin(), bodies.end(), [](Rigidbody* rb) { return rb->IsSleeping(); }); };
  while (!allAsleep() && p.settled < MOST_SETTLING_STEPS) {
    world.FixedStep(FRAME);
    ++p.settled;
  }
  a = Clock::now();
  for (int i = 0; i < STEPS; ++i) world.FixedStep(FRAME);
  p.resting = Seconds(a, Clock::now()) * 1e6 / STEPS;
  return p;
}

double OurPhysics(int n) { return OurPhysicsPhases(n).moving; }

// The same bodies in a plain, unmodified Bullet world: the same shapes, masses, gravity, solver
// iterations and sleep thresholds, on a static rigid body for the ground.
Phases RawPhysicsPhases(int n) {
  fp::test::BareBulletWorld bare;
  btDiscreteDynamicsWorld& world = bare.world;
  world.getSolverInfo().m_numIterations = SOLVER_ITERATIONS;
  float half = GroundHalf(n);
  btBoxShape groundShape(btVector3(half, 1, half));
  btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, &groundShape);
  groundInfo.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0));
  btRigidBody groundBody(groundInfo);
  world.addRigidBody(&groundBody);
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btVector3 inertia;
  box.calculateLocalInertia(1.0f, inertia);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (const Drop& d : Drops(n)) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(d.x, d.y, d.z));
    auto b = std::make_unique<btRigidBody>(info);
    b->setSleepingThresholds(LINEAR_SLEEP, ANGULAR_SLEEP);
    world.addRigidBody(b.get());
    bodies.push_back(std::move(b));
  }
  world.stepSimulation(FRAME, 0);
  Phases p;
  auto a = Clock::now();
  for (int i = 0; i < STEPS; ++i) world.stepSimulation(FRAME, 0);
  p.moving = Seconds(a, Clock::now()) * 1e6 / STEPS;
  p.settled = STEPS;
  auto allAsleep = [&] {
    return std::all_of(bodies.begin(), bodies.end(), [](const auto& b) { return b->getActivationState() == ISLAND_SLEEPING; });
  };
  while (!allAsleep() && p.settled < MOST_SETTLING_STEPS) {
    world.stepSimulation(FRAME, 0);
    ++p.settled;
  }
  a = Clock::now();
  for (int i = 0; i < STEPS; ++i) world.stepSimulation(FRAME, 0);
  p.resting = Seconds(a, Clock::now()) * 1e6 / STEPS;
  for (auto& b : bodies) world.removeRigidBody(b.get());
  world.removeRigidBody(&groundBody);
  return p;
}

struct Row {
  const char* name;
  double (*measure)(int);
};

void Report(const Row& row, double (&t)[3]) {
  for (int i = 0; i < 3; ++i) t[i] = row.measure(SIZES[i]);
  double g1 = t[1] / t[0], g2 = t[2] / t[1];
  // A baseline row (its name indented) has no goal of its own: it shows what the row above it is held to.
  const char* verdict = row.name[0] == ' '            ? "(baseline)"
                        : g1 <= 12 && g2 <= 12 ? "(goal <= 12: met)"
                                               : "(goal <= 12: MISSED)";
  std::printf("%-18s %10.1f %10.1f %10.1f us   growth %5.1fx %5.1fx %s\n", row.name, t[0], t[1], t[2], g1, g2, verdict);
}

}  // namespace
}  // namespace fp

// An argument runs only the rows whose name starts with it.
int main(int argc, char** argv) {
  using namespace fp;
  const std::string only = argc > 1 ? argv[1] : "";
  Log::SetEchoLevel(LogLevel::Warning);
  std::printf("%-18s %10s %10s %10s\n", "N =", "100", "1,000", "10,000");
  const Row rows[] = {{"create+destroy", CreateDestroy},  {"behaviour update", Updates},
                      {"  plain loop", PlainUpdates},       {"routines running", RoutinesRunning},
                      {"routines waiting", RoutinesWaiting}, {"invoke", Invokes},
                      {"  plain loop", PlainInvokes},       {"physics step", OurPhysics}};
  constexpr int ROWS = sizeof(rows) / sizeof(rows[0]);
  enum { UPDATES = 1, PLAIN_UPDATES, RUNNING, WAITING, INVOKES, PLAIN_INVOKES, PHYSICS };
  const double base = RoutineBase();  // before the physics rows add the physics system to every frame
  double t[ROWS][3] = {};
  for (int r = 0; r < ROWS; ++r) {
    // A baseline row runs with the row above it.
    const Row& named = rows[r].name[0] == ' ' ? rows[r - 1] : rows[r];
    if (std::string(named.name).rfind(only, 0) == 0) Report(rows[r], t[r]);
  }
  // Growth at 10x against the same growth of the plain loop over the same objects.
  for (auto [row, plain] : {std::pair{UPDATES, PLAIN_UPDATES}, std::pair{INVOKES, PLAIN_INVOKES}})
    if (t[row][0] > 0)
      std::printf("%s growth against the plain loop's: %.1fx / %.1fx, %.1fx / %.1fx\n", rows[row].name,
                  t[row][1] / t[row][0], t[plain][1] / t[plain][0], t[row][2] / t[row][1], t[plain][2] / t[plain][1]);
  // Our layer against plain Bullet on the same scene, in each phase: the better of two runs each.
  if (only.empty() || std::string("physics").rfind(only, 0) == 0)
  for (int i = 1; i < 3; ++i) {
    const int n = SIZES[i];
    Phases raw = RawPhysicsPhases(n), our = OurPhysicsPhases(n);
    const Phases raw2 = RawPhysicsPhases(n), our2 = OurPhysicsPhases(n);
    raw.moving = std::min(raw.moving, raw2.moving);
    raw.resting = std::min(raw.resting, raw2.resting);
    our.moving = std::min(our.moving, our2.moving);
    our.resting = std::min(our.resting, our2.resting);
    for (const bool resting : {false, true}) {
      const double o = resting ? our.resting : our.moving, r = resting ? raw.resting : raw.moving;
      std::printf("physics step at N=%d, %s: ours %.1f us, raw Bullet %.1f us, ratio %.2f %s\n", n,
                  resting ? "resting (every body asleep)" : "moving", o, r, o / r,
                  o / r <= 1.3 ? "(goal <= 1.3: met)" : "(goal <= 1.3: MISSED)");
    }
    std::printf("  all asleep after %d steps (ours), %d steps (raw Bullet)\n", our.settled, raw.settled);
  }
  if (!only.empty()) return 0;
  for (int i = 0; i < 3; ++i) {
    double waiting = std::max(t[WAITING][i] - base, 0.0), running = t[RUNNING][i] - base;
    double ratio = waiting / running;
    std::printf("waiting/running routines at N=%d (net of %.1f us without routines): %.1f/%.1f us = %.3f %s\n",
                SIZES[i], base, waiting, running, ratio, ratio <= 0.1 ? "(goal <= 0.1: met)" : "(goal <= 0.1: MISSED)");
  }
  Engine::Reset();
  benchmark::DoNotOptimize(g_sink);
  return 0;
}
