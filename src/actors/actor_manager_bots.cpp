// The registry's bots: the team split of a match, the bots made from their team's template (with
// the zombie and insect variants), their names, the soldier model set and the team skins.
#include <cmath>
#include <exception>
#include <fstream>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/ladder.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "core/multi_lang_const.h"
#include "modes/scoreboard_ui.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp {
namespace {

// Fills a match with AI actors and lets the player take the place of one. CreateDefaultAiActors
// turns the session's actor count and balance into two team sizes, and InitializeAiActors calls
// CreateAIActor that many times; it picks a template by team and mode, adjusts health and speed,
// then names and registers the bot. SelectAiPrefab sets the templates and LoadNameSet the pool of
// names, both held by the manager, so a change there reaches only bots made afterwards.
// SetGlobalTeamSkin must run for a team before ApplyGlobalTeamSkin has a chosen skin to put on a
// renderer.
constexpr const char* AI_INDEX_KEY = "aiIndex";
constexpr const char* BOT_NAMES_FILE = "botnames.txt";
constexpr const char* NO_CUSTOM_NAMES = "NO CUSTOM NAMES :(";

// Returns a reference to the manager's own set, so callers clone it before taking names out. Any
// language code other than exactly "en" gets the default set.
const ActorNameSet& BuiltInNames(const ActorManager& m) {
  return GameManager::gameLanguage == "en" ? m.defaultEnglishActorNameSet : m.defaultActorNameSet;
}

// Places the new object 10000 units up, far from the map, until something spawns the actor
// properly. Returns null for a missing prefab, a failed instantiation or a prefab without an
// Actor; in the last case the new object is destroyed so that it does not linger in the scene.
Actor* MakeBot(GameObject* prefab) {
  if (!prefab) return nullptr;
  GameObject* go = Instantiate(prefab, Vector3(0.0f, 10000.0f, 0.0f), Quaternion::identity());
  if (!go) return nullptr;
  Actor* actor = go->GetComponentInChildren<Actor>(true);
  if (!actor) Object::Destroy(go);
  return actor;
}

// Scales both values by the same factor so that a bot at full health stays at full health: 100 of
// 100 times 1.5 gives 150 of 150.
void ScaleHealth(Actor* a, float factor) {
  a->health *= factor;
  a->maxHealth *= factor;
}

void SetHealth(Actor* a, float value) { a->health = a->maxHealth = value; }

}  // namespace

ActorMaterials::ActorMaterials(ActorSkin::MeshSkin& meshSkin, const std::shared_ptr<Material>& teamMaterial) {
  // Writes the team material into the caller's skin itself, not into a copy, so whoever shares
  // that skin sees the change.
  if (meshSkin.HasTeamMaterial())
    meshSkin.materials[static_cast<size_t>(meshSkin.teamMaterial)] = teamMaterial;
  const size_t n = meshSkin.materials.size();
  // The four lists run in parallel, one element per material slot of the skin. Each slot of
  // instancedMaterials points to the same team material, which is null if the caller found none.
  instancedMaterials.assign(n, teamMaterial);
  defaultEmission.assign(n, Color());
  hasEmissionProperty.assign(n, 0);
  hasEmissionMap.assign(n, 0);
}

std::map<int, std::vector<Actor*>> ActorManager::CreateDefaultAiActors(bool evenSplit) {
  GameManager* gm = GameManager::instance.get();
  const GameModeParameters params = gm ? gm->session.gameModeParameters : GameModeParameters();
  const int count = params.actorCount;
  // Halves go to the even number, as the rounding of the balance asks.
  const int team1 = evenSplit ? count / 2 : static_cast<int>(std::nearbyint(params.balance * static_cast<float>(count)));
  // Team 0 takes the remainder, so the two sizes add up to the count. With 5 actors and a balance
  // of 0.5, 2.5 rounds to 2 for team 1 and leaves 3 for team 0; with 7 actors, 3.5 rounds to 4 and
  // leaves 3.
  int team0 = count - team1;
  int t1 = team1;
  // The player fills one of the places, so the player's team gets one bot fewer. A playerTeam
  // other than 0 or 1 takes no place from either.
  if (params.playerTeam == 0) --team0;
  else if (params.playerTeam == 1) --t1;
  // Clamped because a team of size 0 that holds the player would otherwise ask for -1 bots.
  return InitializeAiActors(std::max(0, team0), std::max(0, t1));
}

std::map<int, std::vector<Actor*>> ActorManager::InitializeAiActors(int team0Count, int team1Count) {
  // Both keys exist from the start, so callers can look up either team even if it got no bots. A
  // bot that could not be made is left out, and its list is then shorter than the count asked for.
  std::map<int, std::vector<Actor*>> made{{0, {}}, {1, {}}};
  for (int i = 0; i < team0Count; ++i)
    if (Actor* a = CreateAIActor(0)) made[0].push_back(a);
  for (int i = 0; i < team1Count; ++i)
    if (Actor* a = CreateAIActor(1)) made[1].push_back(a);
  return made;
}

Actor* ActorManager::CreateAIActor(int team) {
  GameManager* gm = GameManager::instance.get();
  const bool zombie = gm && gm->session.isZombieMode;
  const bool insect = zombie && gm->session.isChongziMode;
  // Team 0 always takes the blue template; the variants below are for the other teams.
  Actor* bot = team == 0 ? MakeBot(actorPrefabBlue.get()) : nullptr;
  bool counted = false;
  if (!zombie) {
    if (team != 0) bot = MakeBot(actorPrefabRed.get());
  } else if (insect) {
    if (team != 0) {
      if (Random::value() < 0.2f) {
        bot = MakeBot(actorPrefabZombieZhizhu.get());
        // Set before the size and difficulty factors, which multiply it: 1000 becomes 500 for a
        // shrunken bot and 3000 for an enlarged one, and the difficult mode then triples that to
        // 1500 or 9000.
        if (bot) SetHealth(bot, 1000.0f);
      } else {
        bot = MakeBot(actorPrefabPanxie.get());
      }
    }
    if (bot && team == 1) {
      // Assigned, not multiplied, so the template's own speed is replaced. The size change below
      // works on this value: a small bot ends at 1.0 or 0.4, a large one at 0.25 or 0.1.
      bot->speedMultiplier = Random::value() < 0.5f ? 0.5f : 0.2f;
      Transform* t = bot->transform();
      if (Random::value() > 0.0f && Random::value() <= 0.5f) {
        t->SetLocalScale(t->localScale() * 0.5f);
        bot->speedMultiplier *= 2.0f;
        bot->zombieDamageMultiplier *= 0.5f;
        ScaleHealth(bot, 0.5f);
      } else if (Random::value() > 0.5f && Random::value() <= 0.6f) {
        t->SetLocalScale(t->localScale() * 1.5f);
        bot->speedMultiplier *= 0.5f;
        bot->zombieDamageMultiplier *= 2.0f;
        ScaleHealth(bot, 3.0f);
      }
      bot->Iskulou = true;
      if (gm->session.isDifficultChongziMode) ScaleHealth(bot, 3.0f);
      // Insect bots of team 1 are counted here; the flag keeps the general count further down from
      // adding them a second time.
      ++team1BotCount;
      counted = true;
    }
  } else {
    if (GameManager::gameMap == GameMap::XiangSu) {
      if (team != 0) bot = MakeBot(actorZombeiXiangSu.get());
      // Outside the team check on purpose of effect: on this map the blue bots of team 0 get 100
      // health too, whereas elsewhere they keep their template's health.
      if (bot) SetHealth(bot, 100.0f);
    } else if (team != 0) {
      if (Random::value() < 0.2f) {
        bot = MakeBot(actorPrefabZombieBoos.get());
        if (bot) SetHealth(bot, 100.0f);
      } else {
        bot = MakeBot(actorPrefabZombie.get());
      }
    }
    if (bot && team == 1) {
      bot->speedMultiplier = Random::value() < 0.5f ? 0.5f : 0.2f;
      if (gm->session.isDifficultZombieMode) ScaleHealth(bot, 1.5f);
    }
    if (bot) bot->Iskulou = false;
  }
  // Reached with null when the template is unset or MakeBot failed. No counter has been raised by
  // then, so a failed bot leaves the team counts as they were.
  if (!bot) {
    Log::Error("No bot template for team " + std::to_string(team));
    return nullptr;
  }
  // 4.
  if (!counted) {
    if (team == 0) ++team0BotCount;
    else if (team == 1) ++team1BotCount;
  }
  // 5.
  bot->SetTeam(team);
  bot->deathTimestamp = Time::time();
  // 6.
  if (actorNameSet.names.empty()) actorNameSet = BuiltInNames(*this).Clone();
  // 7.
  std::string name;
  // Team 1 bots of the zombie modes get a made-up name with a level from 1 to 4, the upper bound
  // of Range being exclusive, and take nothing from the name pool. Such names can repeat.
  if (zombie && team == 1) {
    const char* kind = insect ? "食腐虫" : "变异者";
    name = multiLangConst::GetValue(kind) + std::to_string(Random::Range(1, 5)) + multiLangConst::GetValue("级");
  } else if (!actorNameSet.names.empty()) {
    // Removing the drawn entry keeps it from being dealt twice from the same pool. Once the pool
    // runs dry, the refill above uses the built-in names, even if the pool began as a custom list.
    const int i = Random::Range(0, static_cast<int>(actorNameSet.names.size()));
    name = actorNameSet.names[static_cast<size_t>(i)];
    actorNameSet.names.erase(actorNameSet.names.begin() + i);
  }
  bot->gameObject()->SetName(name);
  // 8.
  ScoreboardUi::AddEntryForActor(Ref<Actor>(bot));
  Register(bot);
  return bot;
}

// Replaces the whole pool, including what earlier bots have left of it. Option 2 reads the
// player's file; the other values end with a clone of the built-in names, which CreateAIActor can
// use up without emptying the original.
void ActorManager::LoadNameSet() {
  switch (Options::GetDropdown(OptionDropdown::Id::BotNames)) {
    case 2:
      actorNameSet = LoadCustomBotNames(Application::dataPath() + "/" + BOT_NAMES_FILE);
      break;
    case 1:
      // No workshop client runs in this edition: the friends' names are never available.
      Log::Warning("Could not load steam friend bot names: ");
      Log::Warning("Steamworks is not initialized");
      actorNameSet = BuiltInNames(*this).Clone();
      break;
    default: actorNameSet = BuiltInNames(*this).Clone(); break;
  }
}

// Reads one name per line and never returns an empty set: an unreadable file or one without names
// gives the single placeholder. The first bot to draw a name then takes that placeholder, and
// later ones get built-in names.
ActorNameSet ActorManager::LoadCustomBotNames(const std::string& path) {
  ActorNameSet set;
  std::ifstream in(path);
  if (!in) {
    Log::Error("Could not load custom bot names: cannot read " + path);
    set.names = {NO_CUSTOM_NAMES};
    return set;
  }
  std::string line;
  while (std::getline(in, line)) {
    // getline leaves the carriage return of a Windows line ending in place where the platform does
    // not translate it; it would otherwise become part of the name and make blank lines look
    // filled.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line == " ") continue;
    set.names.push_back(line);
  }
  if (set.names.empty()) {
    Log::Error("Could not load custom bot names: " + path + " holds no name");
    set.names = {NO_CUSTOM_NAMES};
  }
  return set;
}

// One index chooses the bot templates, the player prefabs and the map together. A list that is too
// short or holds an empty entry at that index leaves the current prefab in place.
void ActorManager::SelectAiPrefab(int index) {
  auto pick = [index](const std::vector<Ref<GameObject>>& list) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : Ref<GameObject>();
  };
  if (Ref<GameObject> p = pick(blueAiPrefabs)) actorPrefabBlue = p;
  if (Ref<GameObject> p = pick(redAiPrefabs)) actorPrefabRed = p;
  if (GameManager* gm = GameManager::instance.get()) {
    if (Ref<GameObject> p = pick(bluePlayerPrefabs)) gm->playerPrefab = p;
    if (Ref<GameObject> p = pick(redPlayerPrefabs)) gm->playerPrefabRed = p;
  }
  // CreateAIActor reads this value to choose the zombie template, so it must be set before the
  // bots are made.
  GameManager::gameMap = static_cast<GameMap>(index);
  PlayerPrefs::SetInt(AI_INDEX_KEY, index);
  PlayerPrefs::Save();
}

// Gives back the index last saved by SelectAiPrefab, or 0 if none was ever saved.
int ActorManager::GetAiIndex() { return PlayerPrefs::GetInt(AI_INDEX_KEY, 0); }

void ActorManager::SetGlobalTeamSkin(int team, const std::shared_ptr<ActorSkin>& skin) {
  ActorManager* m = instance.get();
  if (!m || team < 0 || team > 1 || !skin) return;
  m->actorSkin[static_cast<size_t>(team)] = skin;
  GameManager* gm = GameManager::instance.get();
  // The material depends on the session's zombie flags at the moment of the call; if they change
  // later, the skin has to be set again to follow them. Without a GameManager both flags count as
  // false.
  const int index = ColorScheme::ActorMaterialIndex(team, gm && gm->session.isZombieMode, gm && gm->session.isDifficultZombieMode);
  std::shared_ptr<Material> material = index >= 0 && index < static_cast<int>(m->teamActorMaterial.size())
                                           ? m->teamActorMaterial[static_cast<size_t>(index)]
                                           : nullptr;
  m->actorMaterials[static_cast<size_t>(team)] = std::make_shared<ActorMaterials>(skin->characterSkin, material);
}

void ActorManager::ApplyGlobalTeamSkin(SkinnedMeshRenderer* renderer, int team) {
  ActorManager* m = instance.get();
  if (!m || !renderer || team < 0 || team > 1) return;
  const auto& skin = m->actorSkin[static_cast<size_t>(team)];
  // Mesh and materials are applied independently: a skin without a mesh keeps the renderer's
  // present mesh but still gets the team materials.
  if (skin && skin->characterSkin.mesh) renderer->SetSharedMesh(skin->characterSkin.mesh);
  if (const auto& materials = m->actorMaterials[static_cast<size_t>(team)])
    renderer->SetSharedMaterials(materials->instancedMaterials);
}

void ActorManager::ApplyOverrideSkinnedMesh(SkinnedMeshRenderer* renderer, const ActorSkin::MeshSkin& meshSkin, int team) {
  ActorManager* m = instance.get();
  if (!renderer) return;
  if (meshSkin.mesh) renderer->SetSharedMesh(meshSkin.mesh);
  // Works on a copy, so that swapping the team slot below leaves the override skin itself
  // unchanged.
  std::vector<std::shared_ptr<Material>> materials = meshSkin.materials;
  // Team 0 uses the default skin and any other team the red one. Without a manager or default
  // materials, the override keeps its own material in the team slot.
  const auto& def = m ? (team == 0 ? m->defaultActorSkin : m->defaultActorSkinRed) : nullptr;
  if (meshSkin.HasTeamMaterial() && def && !def->characterSkin.materials.empty())
    materials[static_cast<size_t>(meshSkin.teamMaterial)] = def->characterSkin.materials.front();
  renderer->SetSharedMaterials(std::move(materials));
}

// Respawns the player in the bot's place and carries its state over step by step. The bot is
// killed last because its weapons, seat, squad, ladder and parachute are read until then. Nothing
// happens if there is no player or bot, or if both are the same actor.
void ActorManager::PlayerTakeOverBot(Actor* bot) {
  try {
    FpsActorController* pc = FpsActorController::instance.get();
    Actor* player = pc ? pc->actor.get() : nullptr;
    if (!player || !bot || player == bot) return;
    // 1.
    if (!player->dead) player->KillSilently();
    // 2.
    ActorController* botController = bot->controller.get();
    Vector3 facing = botController ? botController->FacingDirection() : bot->transform()->forward();
    // Flattened so that the player stands upright. A bot looking straight up or down leaves a zero
    // vector, which gives no heading, so its transform's rotation is used instead.
    facing.y = 0.0f;
    const Quaternion rotation =
        facing.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(facing) : bot->transform()->rotation();
    const LoadoutSetRef loadout = CopyLoadoutOfActor(bot);
    player->SpawnAt(bot->Position(), rotation, &loadout);
    // 3.
    int heldSlot = -1;
    for (size_t s = 0; s < bot->weapons.size(); ++s) {
      Weapon* mine = player->weapons[s].get();
      Weapon* theirs = bot->weapons[s].get();
      if (!mine || !theirs) continue;
      // Spawning with the loadout gives the same weapons but not the bot's remaining rounds, so
      // these are copied slot by slot. Slots empty on either side are skipped.
      mine->ammo = theirs->ammo;
      mine->spareAmmo = theirs->spareAmmo;
      if (theirs == bot->activeWeapon.get()) heldSlot = static_cast<int>(s);
    }
    // 4.
    if (Seat* seat = bot->seat.get()) {
      // The bot has to get out first so that the seat is free for the player; the pointer was
      // fetched beforehand because the bot no longer holds it afterwards.
      bot->LeaveSeat(false);
      player->EnterSeat(seat, false);
    } else if (ActorController* c = player->controller.get()) {
      c->ForceChangeStance(bot->fallenOver ? Actor::Stance::Prone : bot->stance);
    }
    // 5.
    if (heldSlot >= 0) player->SwitchWeapon(heldSlot);
    // 6.
    auto* botAi = dynamic_cast<AiActorController*>(botController);
    Squad* playerSquad = pc->GetSquad();
    if (playerSquad && botAi && botAi->isSquadLeader)
      if (Squad* botSquad = botAi->squad.get()) {
        // Collected first because ChangeToSquad can alter the list being walked. Only AI members
        // move, and the bot itself stays behind since it is about to die.
        std::vector<ActorController*> members;
        for (const Ref<ActorController>& m : botSquad->members)
          if (ActorController* mc = m.get(); mc && mc != botController && dynamic_cast<AiActorController*>(mc))
            members.push_back(mc);
        for (ActorController* mc : members) mc->ChangeToSquad(playerSquad);
        if (Vehicle* v = botSquad->squadVehicle.get()) playerSquad->squadVehicle = v;
      }
    // 7.
    if (Ladder* l = bot->ladder.get()) player->GetOnLadderAtHeight(l, bot->ladderHeight);
    if (bot->parachuteDeployed) player->DeployParachute();
    // 8.
    player->AmmoChanged();
    bot->KillSilently();
  } catch (const std::exception& e) {
    Log::Exception(e, "taking over a bot");
  }
}

// Slots 0 to 4 map to primary, secondary and the three gear entries. An empty slot gives a null
// entry, and a null actor a default set.
LoadoutSetRef ActorManager::CopyLoadoutOfActor(const Actor* actor) {
  LoadoutSetRef set;
  if (!actor) return set;
  auto entry = [actor](size_t s) {
    const Weapon* w = actor->weapons[s].get();
    return w ? w->weaponEntry : nullptr;
  };
  set.primary = entry(0);
  set.secondary = entry(1);
  set.gear1 = entry(2);
  set.gear2 = entry(3);
  set.gear3 = entry(4);
  return set;
}

}  // namespace fp
