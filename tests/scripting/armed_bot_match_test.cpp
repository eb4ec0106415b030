// A script arms a bot and seats it in a real headless match: the weapon it takes from the
// catalogue is the one the bot then fires (every shot heard by the script and counted on the
// weapon), and the vehicle it puts the bot in moves under the bot at the wheel.
#include <gtest/gtest.h>

#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "frontend/instant_action_maps.h"
#include "mods/mod_manager.h"
#include "scripting/script_engine.h"
#include "scripting/scripted_behaviour.h"
#include "support/frame_thread_paths.h"
#include "support/menu_boot_fixture.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/projectile.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp::test {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int BUNDLE = 13;

// Arms the team-0 bot nearest to the enemy with the catalogue's entry named `weaponName`, draws
// it and counts its shots; `Seat` later puts that bot at the wheel of the nearest empty car.
constexpr const char* ARMOURER = R"(
  behaviour("Armourer")
  shots = 0
  projectiles = 0
  foreign = 0
  function Armourer:start()
    for _, e in ipairs(WeaponManager.allWeapons) do
      if e.name == weaponName then entry = e end
    end
    local best = math.huge
    for _, a in ipairs(ActorManager.GetAliveActorsOnTeam(0)) do
      for _, e in ipairs(ActorManager.GetAliveActorsOnTeam(1)) do
        local d = Vector3.Distance(a.position, e.position)
        if a.isBot and d < best then best = d bot = a end
      end
    end
    weapon = bot:EquipNewWeaponEntry(entry, 0, true)
    behaviourSelf = self
    weapon.onSpawnProjectiles:AddListener(self, "onShot")
    weapon.onFire:AddListener(self, "onFired")
    fired = 0
  end
  function Armourer:shield() CurrentEvent.Consume() end
  function Armourer:onFired() fired = fired + 1 end
  function Armourer:onShot(spawned)
    shots = shots + 1
    for _, p in ipairs(spawned) do
      projectiles = projectiles + 1
      if p.sourceWeapon ~= weapon or p.source ~= bot then foreign = foreign + 1 end
    end
  end
  -- Puts the bot at the wheel of the empty car farthest from the enemy and sends it to the
  -- capture point farthest from there.
  function Seat()
    local best = -1
    for _, v in ipairs(ActorManager.vehicles) do
      if v.isCar and not v.isDead and v.isEmpty then
        local near = math.huge
        for _, e in ipairs(ActorManager.GetAliveActorsOnTeam(1)) do
          near = math.min(near, Vector3.Distance(v.transform.position, e.position))
        end
        if near > best then best = near car = v end
      end
    end
    -- Bots may have taken every car by now (path searches run on workers, so how far the match
    -- has come differs from run to run): then the farthest live car is emptied for the bot.
    if car == nil then
      for _, v in ipairs(ActorManager.vehicles) do
        if v.isCar and not v.isDead then
          local near = math.huge
          for _, e in ipairs(ActorManager.GetAliveActorsOnTeam(1)) do
            near = math.min(near, Vector3.Distance(v.transform.position, e.position))
          end
          if near > best then best = near car = v end
        end
      end
      if car == nil then return false end
      for _, s in ipairs(car.seats) do
        if s.isOccupied and s.occupant ~= bot then s.occupant:ExitVehicle() end
      end
    end
    if bot.activeVehicle ~= nil then bot:ExitVehicle() end
    seated = bot:EnterSeat(car.seats[1])
    -- The driver takes no hits on the way (a consumed damage event is refused), the car is tough.
    -- The jeep's driver's seat is open: enemy fire takes balance off its occupant like off a
    -- soldier on foot (a rifle shot can take 120), the seat caps the occupant's balance at its
    -- maxOccupantBalance, and a balance below 0 knocks the driver over and out of the seat.
    -- Raising health or balance cannot keep it at the wheel under fire; refusing the hits can.
    bot.onTakeDamage:AddListener(behaviourSelf, "shield")
    car.maxHealth = 100000
    car.health = 100000
    local far = 0
    for _, p in ipairs(ActorManager.capturePoints) do
      local d = Vector3.Distance(p.transform.position, car.transform.position)
      if d > far then far = d goal = p.transform.position end
    end
    bot.aiController:OverrideDefaultMovement()
    bot.aiController:Goto(goal)
    return seated
  end
  -- Sends the driver on to the next capture point (a car held up on the way gets another road).
  route = 0
  function Reroute()
    local points = ActorManager.capturePoints
    route = route % #points + 1
    bot.aiController:Goto(points[route].transform.position)
  end
)";

class ArmedBotMatch : public MenuBootTest {
 protected:
  LuaValue Env() { return ScriptEngine::current()->GetOrCreateEnvironment(BUNDLE); }
  int Int(const char* name) { return Env().RawGet(name).As<int>(); }
  // Runs a chunk in the bundle's environment.
  LuaValue Run(const std::string& source) {
    LuaCallResult r = ScriptEngine::current()->lua().TryRun(source, "check", Env());
    EXPECT_TRUE(r.ok) << r.error;
    return r.ok && !r.values.empty() ? r.values[0] : LuaValue{};
  }
};

TEST_F(ArmedBotMatch, ABotFiresTheScriptsWeaponAndDrivesTheScriptsVehicle) {
  // Path searches on the frame's thread: the match takes the same course on every run and build.
  FrameThreadPaths framePaths;
  ASSERT_TRUE(InScene("MainMenu"));
  Engine::RunFrames(2, STEP);
  GameManager* gm = GameManager::instance.get();
  InstantActionMaps::MapEntry entry;
  entry.name = entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = GameManager::GetGameModePrefab(GameModeType::PointMatch);
  parameters.actorCount = 24;
  parameters.playerTeam = GameManager::SPECTATOR_TEAM;
  Random::InitState(31);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("island"));
  // Until both teams have soldiers in the field.
  for (int i = 0; i < 60 * 60 && (ActorManager::AliveActorsOnTeam(0).size() < 4 || ActorManager::AliveActorsOnTeam(1).size() < 4); i += 30)
    Engine::RunFrames(30, STEP);

  // A rifle of the catalogue that bots of both teams can use.
  std::shared_ptr<WeaponEntry> rifle;
  for (const auto& e : WeaponManager::allWeapons) {
    if (e && e->usableByAi && e->slot == WeaponSlot::Primary && e->prefab) { rifle = e; break; }
  }
  ASSERT_NE(rifle, nullptr);
  ModManager::bundleTextAssets.push_back({"Armourer.txt", ARMOURER, BUNDLE});
  Env().RawSet("weaponName", rifle->name);
  GameObject* host = GameObject::Create("Armourer");
  host->SetActive(false);
  host->AddComponent<ScriptedBehaviour>()->source = "Armourer";
  host->SetActive(true);
  ASSERT_TRUE(host->GetComponent<ScriptedBehaviour>()->isInitialized());
  Engine::RunFrames(2, STEP);

  // The bot holds the catalogue's weapon the script gave it.
  LuaValue env = Env();
  ASSERT_FALSE(env.RawGet("weapon").IsNil()) << "the script armed a bot";
  Actor* bot = ActorManager::instance->actors.at(static_cast<std::size_t>(Run("return bot.actorIndex").As<int>() - 1)).get();
  ASSERT_NE(bot, nullptr);
  Weapon* weapon = bot->weapons[0].get();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->weaponEntry, rifle);
  EXPECT_EQ(bot->activeWeapon.get(), weapon) << "drawn";
  EXPECT_EQ(weapon->user(), bot);
  EXPECT_TRUE(bot->aiControlled);
  int counted = 0, fromOthers = 0;
  weapon->onSpawnProjectiles.AddListener([&](const std::vector<Projectile*>& spawned) {
    for (Projectile* p : spawned) (p->sourceWeapon.get() == weapon && p->source.get() == bot ? counted : fromOthers)++;
  });
  int frames = 0;
  for (; frames < 180 * 60 && counted < 5; frames += 30) Engine::RunFrames(30, STEP);
  EXPECT_GE(counted, 5) << "the bot fired the script's weapon";
  EXPECT_EQ(fromOthers, 0);
  EXPECT_GE(Int("projectiles"), counted) << "the script heard every shot";
  EXPECT_EQ(Int("foreign"), 0);
  EXPECT_EQ(Int("fired"), Int("shots")) << "one fire event per shot";

  // At the wheel of the script's car, sent off by the script: the car moves under the bot.
  ASSERT_TRUE(Run("return Seat()").As<bool>());
  ASSERT_NE(bot->seat.get(), nullptr);
  Vehicle* car = bot->seat->vehicle.get();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->seats.at(0).get(), bot->seat.get()) << "the driver's seat";
  EXPECT_TRUE(Run("return car == bot.activeVehicle and car.driver == bot").As<bool>());
  const Vector3 start = car->transform()->position();
  bool keptTheWheel = true;
  // At least 20 s at the wheel, and up to a minute for the car to cover the distance (the drive's
  // pace differs between builds' floating-point code).
  for (int second = 0; second < 60; ++second) {
    Engine::RunFrames(60, STEP);
    keptTheWheel = keptTheWheel && car->Driver() == bot;
    const bool far = Vector3::Distance(start, car->transform()->position()) > 50.0f;
    if (second >= 19 && far) break;
    if (!far && second % 20 == 19) Run("Reroute()");
  }
  EXPECT_TRUE(keptTheWheel);
  EXPECT_GT(Vector3::Distance(start, car->transform()->position()), 50.0f);
}

}  // namespace
}  // namespace fp::test
