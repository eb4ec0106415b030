// Soldiers, bots, squads, orders and points as scripts reach them: indices from 1, the health and
// balance writes, teleports that keep only the heading, seat changes that are refused, bots whose
// movement a script has taken over, the registry's sight and distance answers, squads reshaped and
// orders made by scripts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "modes/capture_point.h"
#include "modes/spawn_point.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting_fixture.h"
#include "support/registry_fixture.h"
#include "support/vehicle_fixture.h"

namespace fp::test {
namespace {

// Soldiers are created on the C++ side and published to Lua as globals; script snippets then read
// or change them, and the checks compare what the script gets back with the fields of the same C++
// objects. SetUp makes a new registry for each test, and the tests that need a player actor assign
// it there themselves. Set publishes an actor, Get evaluates one expression, and Error runs source
// that has to fail and hands back its message. Many steps build on the state left by the steps
// before them, so the order inside a test matters.
class ActorScripts : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    registry = MakeRegistry();
  }
  void Set(const char* name, Actor* a) { Engine().lua().SetGlobal(name, a); }
  // "return " is put in front of the text, so it has to be an expression; statements such as
  // assignments go through Run instead.
  template <class T>
  T Get(const std::string& expression) {
    return Run("return " + expression).As<T>();
  }
  // TryRun hands a failure back as a result, so the test can examine the message. The check is
  // EXPECT_FALSE because gtest's ASSERT macros can't be used in a function that returns a value;
  // after an unexpected success the test therefore carries on.
  std::string Error(const std::string& source) {
    LuaCallResult r = Engine().lua().TryRun(source, "case");
    EXPECT_FALSE(r.ok) << source;
    return r.error;
  }
  ActorManager* registry = nullptr;
};

TEST_F(ActorScripts, IndicesCountFromOneAndTheControllerOfThePlayerIsNil) {
  Actor* player = LightSoldier(0, Vector3(0, 0, 0), false);
  registry->player = player;
  Actor* bot = LightSoldier(1, Vector3(5, 0, 0));
  Set("player", player);
  Set("bot", bot);
  ASSERT_EQ(player->actorIndex, 0);
  EXPECT_EQ(Get<int>("player.actorIndex"), 1);
  // The player holds index 0 and the bot the next one, 1; the script adds one more, so 0 + 2 = 2
  // is expected.
  EXPECT_EQ(Get<int>("bot.actorIndex"), player->actorIndex + 2);
  EXPECT_EQ(Get<int>("bot.actorTeamIndex"), bot->teamActorIndex + 1);
  EXPECT_TRUE(Get<bool>("player.isPlayer"));
  EXPECT_FALSE(Get<bool>("bot.isPlayer"));
  // Nil here doesn't mean that the player lacks a controller in C++: the squad test below calls
  // player->controller directly.
  EXPECT_TRUE(Get<bool>("player.aiController == nil"));
  EXPECT_TRUE(Get<bool>("bot.aiController ~= nil and bot.isBot"));
  EXPECT_EQ(Get<int>("bot.team"), 1);
}

TEST_F(ActorScripts, HealthIsStoredAsGivenAndANegativeBalanceKnocksOver) {
  Actor* bot = LightSoldier(0, Vector3());
  Set("bot", bot);
  // A script's health write is a plain store: reaching zero this way doesn't mark the actor dead.
  Run("bot.health = 0");
  EXPECT_FALSE(bot->dead);
  EXPECT_FLOAT_EQ(bot->health, 0.0f);
  // maxHealth is no upper limit for the write either: 250 is kept although the maximum is 100.
  Run("bot.maxHealth = 100; bot.health = 250");
  EXPECT_FLOAT_EQ(Get<float>("bot.health"), 250.0f);
  EXPECT_FLOAT_EQ(bot->maxHealth, 100.0f);
  // Zero has to be tried before the negative value, because fallenOver must still be false here.
  // Zero is stored without a fall, while -5 is stored as 0 and knocks the bot over.
  Run("bot.balance = 0");
  EXPECT_FALSE(bot->fallenOver);
  EXPECT_FLOAT_EQ(bot->balance, 0.0f);
  Run("bot.balance = -5");
  EXPECT_FLOAT_EQ(bot->balance, 0.0f);
  EXPECT_TRUE(bot->fallenOver);
}

TEST_F(ActorScripts, ScriptedDamageInItsFourForms) {
  Actor* bot = LightSoldier(0, Vector3());
  Actor* other = LightSoldier(1, Vector3(3, 0, 0));
  Set("bot", bot);
  Set("other", other);
  // The hits below add up on one bot: 500 - 50 = 450, - 25 = 425, - 25 = 400, - 100 = 300.
  // Changing one amount shifts every later expectation.
  bot->health = 500.0f;
  EXPECT_TRUE(Get<bool>("bot.onTakeDamage ~= nil"));
  EXPECT_TRUE(Get<bool>("bot:Damage(50)"));
  EXPECT_FLOAT_EQ(bot->health, 450.0f);
  EXPECT_TRUE(Get<bool>("bot:Damage(other, 25, 0, false, false)"));
  EXPECT_FLOAT_EQ(bot->health, 425.0f);
  EXPECT_TRUE(Get<bool>("bot:Damage(other, 25, 0, false, false, Vector3.zero, Vector3.forward, Vector3.zero)"));
  EXPECT_FLOAT_EQ(bot->health, 400.0f);
  // Only healthDamage is set; the other fields keep what the DamageInfo constructor gave them.
  Run("info = DamageInfo(); info.healthDamage = 100");
  EXPECT_TRUE(Get<bool>("bot:Damage(other, info)"));
  EXPECT_FLOAT_EQ(bot->health, 300.0f);
}

TEST_F(ActorScripts, TeleportKeepsOnlyTheHeading) {
  Actor* bot = LightSoldier(0, Vector3());
  Set("bot", bot);
  // With a dot instead of a colon the bot has to be passed explicitly as the first argument. Of
  // the rotation, only the 90 degrees of yaw survive, turning forward from +z to +x. Had the 45
  // degrees of pitch been kept, forward.x would be about 0.707 and up().y would fall below 1.
  Run("bot.TeleportTo(bot, Vector3(10, 2, -4), Quaternion.Euler(45, 90, 0))");
  EXPECT_NEAR(Vector3::Distance(bot->transform()->position(), Vector3(10, 2, -4)), 0.0f, 1e-4f);
  const Vector3 forward = bot->transform()->forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  EXPECT_NEAR(bot->transform()->up().y, 1.0f, 1e-4f);
  EXPECT_NE(Error("bot:TeleportTo(nil, Quaternion.identity)").find("argument 'position' is nil"), std::string::npos);
  EXPECT_NE(Error("bot:TeleportTo(Vector3.zero, nil)").find("argument 'rotation' is nil"), std::string::npos);
  EXPECT_NE(Error("bot:KnockOver(nil)").find("argument 'force' is nil"), std::string::npos);
  // The first argument is nil as well, yet the message expected is the one about the direction.
  EXPECT_NE(Error("bot:Damage(nil, 1, 0, false, false, Vector3.zero, nil, Vector3.zero)").find("argument 'direction' is nil"),
            std::string::npos);
  // Two arguments select the form that takes a DamageInfo, so the message names 'info'.
  EXPECT_NE(Error("bot:Damage(nil, nil)").find("argument 'info' is nil"), std::string::npos);
}

TEST_F(ActorScripts, SeatChangesThatAreRefused) {
  Actor* bot = LightSoldier(0, Vector3());
  Vehicle* jeep = MakeVehicle("Jeep", 3);
  Vehicle* other = MakeVehicle("Other", 3);
  // Changing is allowed and swapping forbidden, so the two refusals for seat1 further down have
  // different causes: the rider sitting there for SwitchToSeat, this flag for SwapWithSeat.
  jeep->allowPlayerSeatChange = true;
  jeep->allowPlayerSeatSwap = false;
  Set("bot", bot);
  // The names follow the C++ indices, which start at 0: seat1 is the jeep's second seat and seat2
  // its third.
  Engine().lua().SetGlobal("seat1", jeep->seats[1].get());
  Engine().lua().SetGlobal("seat2", jeep->seats[2].get());
  Engine().lua().SetGlobal("foreign", other->seats[2].get());
  EXPECT_FALSE(Get<bool>("bot:SwitchToSeat(seat1)")) << "not seated";
  // This is an ASSERT because the refusals that follow say something new only once the bot is
  // seated; an unseated bot was already refused above.
  ASSERT_TRUE(bot->EnterSeat(jeep->seats[0].get(), false));
  Actor* rider = LightSoldier(0, Vector3(2, 0, 0));
  ASSERT_TRUE(rider->EnterSeat(jeep->seats[1].get(), false));
  EXPECT_FALSE(Get<bool>("bot:SwitchToSeat(seat1)")) << "occupied";
  EXPECT_FALSE(Get<bool>("bot:SwapWithSeat(seat1)")) << "the vehicle forbids swapping";
  // Nobody sits in the foreign seat, so occupancy can't be the reason for this refusal.
  EXPECT_FALSE(Get<bool>("bot:SwitchToSeat(foreign)")) << "a seat of another vehicle";
  // The refused calls must leave the bot where it was, in seat 0, before the one change that is
  // granted.
  EXPECT_EQ(bot->seat.get(), jeep->seats[0].get());
  EXPECT_TRUE(Get<bool>("bot:SwitchToSeat(seat2)"));
  EXPECT_EQ(bot->seat.get(), jeep->seats[2].get());
  EXPECT_FALSE(Get<bool>("bot:CanEnterSeat(seat1)"));
}

TEST_F(ActorScripts, AnOverriddenBotIgnoresLeaveVehicleButGoesForAVehicle) {
  Actor* actor = LightSoldier(0, Vector3());
  AiActorController* bot = BotOf(actor);
  Vehicle* jeep = MakeVehicle("Jeep", 2);
  Engine().lua().SetGlobal("ai", bot);
  Engine().lua().SetGlobal("jeep", jeep);
  Run("ai:OverrideDefaultMovement()");
  EXPECT_TRUE(Get<bool>("ai.isDefaultMovementOverridden"));
  // The override doesn't block this call: the target vehicle is set while the script still
  // controls movement.
  Run("ai:GotoAndEnterVehicle(jeep)");
  EXPECT_EQ(bot->targetVehicle.get(), jeep);
  EXPECT_TRUE(Get<bool>("ai.hasTargetVehicle"));
  Run("ai:LeaveVehicle()");
  EXPECT_EQ(bot->targetVehicle.get(), jeep) << "LeaveVehicle has no override permission";
  // The same LeaveVehicle call clears the target once the override is released, which shows that
  // the override alone had held it back.
  Run("ai:ReleaseDefaultMovementOverride(); ai:LeaveVehicle()");
  EXPECT_EQ(bot->targetVehicle.get(), nullptr);
}

TEST_F(ActorScripts, FieldOfViewOfActorsAndPoints) {
  Actor* actor = LightSoldier(0, Vector3());
  // Twenty units straight behind a soldier who looks along +z, and so outside its field of view.
  Actor* behind = LightSoldier(1, Vector3(0, 0, -20));
  FocusAlong(actor, Vector3::forward());
  Step(1);
  Engine().lua().SetGlobal("ai", BotOf(actor));
  Set("behind", behind);
  EXPECT_FALSE(Get<bool>("ai:IsInFOV(behind)"));
  // The flag changes the answer for an actor but not for a bare point, even when the point is that
  // actor's own position.
  Run("ai.ignoreFovCheck = true");
  EXPECT_TRUE(Get<bool>("ai:IsInFOV(behind)"));
  EXPECT_FALSE(Get<bool>("ai:IsInFOV(behind.position)")) << "the point form does not ask the modifier";
  EXPECT_TRUE(Get<bool>("ai:IsInFOV(Vector3(0, 1, 30))"));
  // A nil argument is handled by the point form, hence the name 'position' in the message.
  EXPECT_NE(Error("ai:IsInFOV(nil)").find("argument 'position' is nil"), std::string::npos);
}

TEST_F(ActorScripts, SightAndDistanceAnswers) {
  Actor* a = LightSoldier(0, Vector3(0, 0, 0));
  // The offsets 3 and 4 give a distance of exactly 5, used for ActorsDistance and again as the
  // edge of the range query below.
  Actor* b = LightSoldier(0, Vector3(3, 0, 4));
  Actor* c = LightSoldier(0, Vector3(0, 0, 10));
  Actor* neutral = LightSoldier(0, Vector3(1, 0, 0));
  // The team is changed after creation. With team -1 the distance answer becomes -1 and sight is
  // denied, although this soldier stands one unit from a.
  neutral->team = -1;
  Set("a", a);
  Set("b", b);
  Set("c", c);
  Set("neutral", neutral);
  EXPECT_FLOAT_EQ(Get<float>("ActorManager.ActorsDistance(a, b)"), 5.0f);
  EXPECT_FLOAT_EQ(Get<float>("ActorManager.ActorsDistance(a, neutral)"), -1.0f);
  EXPECT_FALSE(Get<bool>("ActorManager.ActorsCanSeeEachOther(a, neutral)"));
  EXPECT_TRUE(Get<bool>("ActorManager.ActorsCanSeeEachOther(a, c)"));
  // A wall on layer 0 between two bots of one team blocks their sight; one on a vehicle layer does not.
  GameObject* wall = GameObject::Create("Wall");
  // Halfway between a at z = 0 and c at z = 10, and 10 wide and high, so it covers the line
  // between them.
  wall->transform()->SetPosition(Vector3(0, 1, 5));
  auto* box = wall->AddComponent<BoxCollider>();
  box->SetSize(Vector3(10, 10, 1));
  Step(1);
  EXPECT_FALSE(Get<bool>("ActorManager.ActorsCanSeeEachOther(a, c)"));
  // Only the layer changes; the wall keeps its place and size, so the layer alone decides the new
  // answer.
  wall->SetLayer(12);
  Step(1);
  EXPECT_TRUE(Get<bool>("ActorManager.ActorsCanSeeEachOther(a, c)"));
  // The counters are written by hand and match no real head count, since four soldiers were made
  // for team 0. The answers must therefore come from these fields. Team -1 gets the count of team
  // 1.
  registry->team1BotCount = 7;
  registry->team0BotCount = 3;
  EXPECT_EQ(Get<int>("ActorManager.GetNumberOfBotsInTeam(-1)"), 7);
  EXPECT_EQ(Get<int>("ActorManager.GetNumberOfBotsInTeam(0)"), 3);
  // Distances from the origin are a 0, neutral 1, b 5 and c 10. Since b lies exactly on the limit,
  // only a and neutral count; having no team doesn't exclude an actor here.
  EXPECT_EQ(Get<int>("#ActorManager.ActorsInRange(Vector3.zero, 5)"), 2) << "strictly closer than the range";
  EXPECT_NE(Error("ActorManager.ActorsInRange(nil, 5)").find("argument 'point' is nil"), std::string::npos);
}

TEST_F(ActorScripts, SquadsReshapedByScripts) {
  Actor* player = LightSoldier(0, Vector3(), false);
  registry->player = player;
  Actor* b1 = LightSoldier(0, Vector3(1, 0, 0));
  Actor* b2 = LightSoldier(0, Vector3(2, 0, 0));
  Actor* b3 = LightSoldier(0, Vector3(3, 0, 0));
  Actor* stranger = LightSoldier(0, Vector3(4, 0, 0));
  // The stranger gets a squad of its own, so that removing it through the wrong squad can be shown
  // to leave both squads alone.
  Squad* other = Squad::CreateFromActors({stranger});
  Set("player", player);
  Set("b1", b1);
  Set("b2", b2);
  Set("b3", b3);
  Set("stranger", stranger);
  Run("squad = Squad.Create({ player, b1, b2 })");
  // The squad is fetched through b1's controller, which also proves that the script's Create
  // assigned the bot to it.
  Squad* squad = b1->controller->GetSquad();
  ASSERT_NE(squad, nullptr);
  EXPECT_EQ(squad->MemberCount(), 2) << "the player is left out";
  // The player comes first in the list but is skipped, so the first bot leads.
  EXPECT_TRUE(Get<bool>("squad.leader == b1"));
  // Adding the player is ignored without an error, and the count stays at 2.
  Run("squad:AddMember(player)");
  EXPECT_NE(player->controller->GetSquad(), squad);
  EXPECT_EQ(squad->MemberCount(), 2);
  Run("squad:AddMember(b3)");
  EXPECT_EQ(Get<int>("#squad.members"), 3);
  Run("squad:RemoveMember(stranger)");
  EXPECT_EQ(squad->MemberCount(), 3);
  EXPECT_EQ(other->MemberCount(), 1);
  // Splitting off zero members yields nil and changes nothing, whereas asking for too many, as
  // below, raises an error.
  EXPECT_TRUE(Get<bool>("squad:SplitSquad(0) == nil"));
  EXPECT_EQ(squad->MemberCount(), 3);
  Run("squad:RemoveMember(b1)");
  EXPECT_TRUE(Get<bool>("squad.leader == b2")) << "the next member leads";
  // Two members, b2 and b3, are left at this point, fewer than the 5 asked for.
  EXPECT_NE(Error("squad:SplitSquad(5)").find("cannot split"), std::string::npos);
  // Once the player is left out the list is empty, and Create raises an error instead of returning
  // an empty squad.
  EXPECT_NE(Error("Squad.Create({ player })").find("a squad needs at least one bot"), std::string::npos);
}

TEST_F(ActorScripts, OrdersMadeByScriptsAndPointsSeenAsTheirKind) {
  SpawnPoint* base = GameObject::Create("Base")->AddComponent<SpawnPoint>();
  CapturePoint* flag = GameObject::Create("Flag")->AddComponent<CapturePoint>();
  base->shortName = "BASE";
  flag->owner = 1;
  Engine().lua().SetGlobal("base", base);
  Engine().lua().SetGlobal("flag", flag);
  Run("attack = Order.Create(OrderType.Attack, base, flag)");
  EXPECT_EQ(Get<int>("attack.basePriority"), 4);
  EXPECT_EQ(Get<int>("attack.type"), 0);
  EXPECT_TRUE(Get<bool>("attack.targetPoint == flag and attack.sourcePoint == base"));
  EXPECT_TRUE(Get<bool>("Order.Create(OrderType.Roam, base, flag).basePriority == 0"));
  Run("move = Order.CreateMoveOrder(Vector3(1, 2, 3))");
  // A move order carries only a position: both points are nil, so scripts have to check them
  // before use.
  EXPECT_TRUE(Get<bool>("move.sourcePoint == nil and move.targetPoint == nil and move.hasOverrideTargetPosition"));
  EXPECT_TRUE(Get<bool>("move.type == OrderType.Move and move:GetOverrideTargetPosition() == Vector3(1, 2, 3)"));
  // Dropping clears only the flag. The old position can still be read afterwards, so
  // hasOverrideTargetPosition is what tells whether it applies.
  Run("move:DropOverrideTargetPosition()");
  EXPECT_TRUE(Get<bool>("not move.hasOverrideTargetPosition and move:GetOverrideTargetPosition() == Vector3(1, 2, 3)"));
  EXPECT_NE(Error("Order.CreateMoveOrder(nil)").find("argument 'targetPosition' is nil"), std::string::npos);
  // Leaving the fourth argument out is fine, as the first order shows, but passing an explicit nil
  // for it is an error.
  EXPECT_NE(Error("Order.Create(OrderType.Attack, base, flag, nil)").find("argument 'overridePosition' is nil"), std::string::npos);
  // Asking a plain spawn point for its capturePoint raises an error rather than giving nil;
  // isCapturePoint is the question to ask first.
  EXPECT_NE(Error("return base.capturePoint").find("not a CapturePoint"), std::string::npos);
  EXPECT_TRUE(Get<bool>("flag.isCapturePoint and flag.capturePoint == flag and not base.isCapturePoint"));
  EXPECT_EQ(Get<std::string>("base.name"), "BASE");
  EXPECT_EQ(Get<int>("flag.owner"), 1);
  Run("flag.captureRange = 12");
  EXPECT_FLOAT_EQ(flag->captureRange, 12.0f);
  // A capture point is accepted where a spawn point is asked for.
  EXPECT_TRUE(Get<bool>("Order.Create(OrderType.Defend, flag, base).sourcePoint == flag"));
}

TEST_F(ActorScripts, SkinsAndLoadoutChoicesMadeByScripts) {
  EXPECT_EQ(Get<std::string>("ActorSkin().name"), "New Skin");
  // part refers to the skin's own characterSkin, so the write to it is visible through skin
  // without assigning it back.
  Run("skin = ActorSkin(); skin.name = 'Desert'; part = skin.characterSkin; part.teamMaterial = 2");
  EXPECT_EQ(Get<int>("skin.characterSkin.teamMaterial"), 2) << "a mesh skin read from a skin writes into it";
  EXPECT_EQ(Get<int>("skin.armSkin.teamMaterial"), -1);
  // Until this assignment the arm skin keeps its default of -1, which shows that the two mesh
  // skins don't share their values.
  Run("skin.armSkin = part");
  EXPECT_EQ(Get<int>("skin.armSkin.teamMaterial"), 2);
  EXPECT_EQ(Get<int>("LoadoutPickStrategy().distance"), 3);
  EXPECT_EQ(Get<int>("LoadoutPickStrategy().type"), 0);
  // The second argument is the distance; without arguments it is 3.
  EXPECT_EQ(Get<int>("LoadoutPickStrategy(1, 2).distance"), 2);
  Actor* bot = LightSoldier(0, Vector3());
  Set("bot", bot);
  EXPECT_NE(Error("bot:SetSkin(nil)").find("argument 'skin' is nil"), std::string::npos);
}

}  // namespace
}  // namespace fp::test
