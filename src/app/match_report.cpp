/*
 * Turns the state of the running match into text lines on standard output, one report for each new
 * elapsed minute. Attach hooks a death counter to the script event, and Frame does the rest: it
 * notices a new game mode, restarts the counts, samples the vehicles bots drive and decides when a
 * report is due. MinuteLine and ModContentLine only read, partly from the live managers and partly
 * from what was gathered between reports. So Frame must build the line before it clears the
 * minute's deaths.
 */
#include "app/match_report.h"

#include <map>
#include <utility>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/order.h"
#include "ai/squad.h"
#include "modes/capture_point.h"
#include "modes/domination_mode.h"
#include "modes/game_mode_base.h"
#include "modes/point_match.h"
#include "modes/spawn_point.h"
#include "scripting/vornscript_manager.h"
#include "vehicles/vehicle.h"

#include "mods/mod_information.h"
#include "mods/mod_manager.h"
#include "mods/vehicle_content_mod.h"
#include "weapons/weapon.h"
#include <algorithm>

namespace fp::app {

namespace {

const char* TeamWord(int team) { return team == 0 ? "blue" : team == 1 ? "red" : "none"; }

std::string PointName(const SpawnPoint* p) { return p && p->gameObject() ? p->gameObject()->name() : "?"; }

}  // namespace

// The listener keeps a plain pointer to this object and is not removed here, so the object must
// outlive the event's use of it. A second call would count each death twice.
void MatchReport::Attach() {
  VornscriptManager::events().onActorDied.AddListener([this](Actor*, Actor*, bool silent) {
    if (silent) return;
    ++deathsThisMinute;
    ++deathsInMatch;
  });
}

void MatchReport::Frame() {
  GameModeBase* mode = GameModeBase::instance.get();
  if (!mode) return;
  // A different mode object marks a new match. While there is no mode, the early return above
  // leaves the old counts standing, and deaths counted before the new mode's first frame are
  // dropped here.
  if (mode != mode_.get()) {
    mode_ = mode;
    minutesReported_ = 0;
    deathsThisMinute = deathsInMatch = 0;
    drivenModVehicles_.clear();
  }
  // Sampled each frame, ahead of the minute check, because a vehicle driven for a few seconds
  // between two reports would otherwise be missed.
  if (!ModManager::loadedMods.empty()) NoteModVehiclesDriven();
  // The cast rounds down: 119 seconds is minute 1, 120 is minute 2. If time jumps from 59 to 185
  // seconds, a single line for minute 3 is printed and its deaths cover the whole gap.
  const int minute = static_cast<int>(mode->ElapsedTime() / 60.0f);
  if (minute <= minutesReported_) return;
  minutesReported_ = minute;
  std::printf("%s\n", MinuteLine(minute).c_str());
  if (!ModManager::loadedMods.empty()) std::printf("%s\n", ModContentLine().c_str());
  std::fflush(stdout);
  deathsThisMinute = 0;
}

void MatchReport::NoteModVehiclesDriven() {
  if (!ActorManager::instance) return;
  for (const auto& mod : ModManager::loadedMods) {
    if (!mod || !mod->vehicleContentMod) continue;
    for (const Ref<Vehicle>& v : ActorManager::instance->vehicles) {
      if (!v || v->dead || !v->HasDriver() || !v->Driver() || !v->Driver()->aiControlled) continue;
      // A live vehicle belongs to a mod when its name equals that of the Vehicle on one of the
      // mod's prefabs. The set keeps each name once, however often it is seen.
      for (const auto& [type, prefab] : mod->vehicleContentMod->vehicles)
        if (prefab)
          if (Vehicle* t = prefab->GetComponent<Vehicle>(); t && t->name == v->name) drivenModVehicles_[mod.get()].insert(v->name);
    }
  }
}

std::string MatchReport::ModContentLine() const {
  // Per loaded mod: its weapons that bots carry and its vehicles that bots drive, with counts.
  std::string line = "mod content in use:";
  bool any = false;
  for (const auto& mod : ModManager::loadedMods) {
    if (!mod) continue;
    std::map<std::string, int> carried;
    for (int team = 0; team < 2; ++team)
      for (const Ref<Actor>& a : ActorManager::AliveActorsOnTeam(team)) {
        if (!a || !a->aiControlled) continue;
        // Counts weapons, not bots: a bot holding two of the same entry adds 2.
        for (const Ref<Weapon>& w : a->weapons)
          if (w && w->weaponEntry && ModManager::GetWeaponEntrySourceMod(w->weaponEntry.get()) == mod.get())
            ++carried[w->weaponEntry->name];
      }
    // Uses find because this method is const and a mod without driven vehicles has no entry.
    const auto driven = drivenModVehicles_.find(mod.get());
    std::vector<std::string> drawable;
    for (const auto& e : WeaponManager::allWeapons)
      if (e && ModManager::GetWeaponEntrySourceMod(e.get()) == mod.get() &&
          (WeaponManager::CanBeUsedByAi(e.get(), 0) || WeaponManager::CanBeUsedByAi(e.get(), 1)))
        drawable.push_back(e->name);
    line += std::string(any ? "; " : " ") + mod->ToString() + ":";
    any = true;
    for (const std::string& name : drawable) line += " bots may draw " + name + ",";
    for (const auto& [name, n] : carried) line += " bots carry " + name + " " + std::to_string(n) + ",";
    if (driven != drivenModVehicles_.end())
      for (const std::string& name : driven->second) line += " bots drove " + name + ",";
    // Each item ends in a comma, so the last one is cut. With no items the line still ends in the
    // colon after the mod's name.
    if (line.back() == ',') line.pop_back();
    else line += " nothing";
  }
  return line;
}

std::string MatchReport::MinuteLine(int minute) const {
  std::string line = "minute " + std::to_string(minute) + ":";
  GameModeBase* mode = GameModeBase::instance.get();
  if (auto* pm = dynamic_cast<PointMatch*>(mode))
    line += " score " + std::to_string(pm->blueScore) + "-" + std::to_string(pm->redScore) + ";";
  if (auto* dm = dynamic_cast<DominationMode*>(mode)) {
    // The round's bars in percent and the battalions each side has left.
    char bars[96];
    // Percentages are cut, not rounded: 0.756 shows as 75%.
    std::snprintf(bars, sizeof bars, " score battalions %d-%d, round bars %d%%-%d%%;", dm->battalions[0], dm->battalions[1],
                  static_cast<int>(dm->domination[0] * 100.0f), static_cast<int>(dm->domination[1] * 100.0f));
    line += bars;
  }
  // Flags: the points each side owns (bases included), by short name.
  std::string held[3];
  int count[3] = {0, 0, 0};
  // Used when there is no actor manager, so each side reports 0 flags.
  static const std::vector<Ref<SpawnPoint>> none;
  for (const Ref<SpawnPoint>& p : ActorManager::instance ? ActorManager::instance->spawnPoints : none) {
    if (!p) continue;
    // An owner other than 0 or 1 counts as neutral.
    const int k = p->owner == 0 ? 0 : p->owner == 1 ? 1 : 2;
    ++count[k];
    held[k] += (held[k].empty() ? "" : " ") + p->shortName;
  }
  line += " flags blue " + std::to_string(count[0]) + " (" + held[0] + "), red " + std::to_string(count[1]) + " (" +
          held[1] + "), neutral " + std::to_string(count[2]) + ";";
  line += " deaths " + std::to_string(deathsThisMinute) + ";";
  int members = 0, onCapturable = 0;
  for (int team = 0; team < 2; ++team) {
    // Squads with the same order text share an entry: two squads of 4 and 5 members print as 2/9.
    std::map<std::string, std::pair<int, int>> orders;  // order -> squads, members
    for (const Ref<Squad>& s : ActorManager::GetSquadsOnTeam(team)) {
      if (!s || s->IsDisbanded()) continue;
      std::string what = "no order";
      if (s->order) {
        what = Order::TypeName(s->order->type);
        if (s->order->target) what += " " + PointName(s->order->target.get());
        const auto* cp = dynamic_cast<const CapturePoint*>(s->order->target.get());
        // Goes by the order's target, so members still on their way count too.
        if (cp && cp->canCapture) onCapturable += s->MemberCount();
      }
      members += s->MemberCount();
      auto& e = orders[what];
      ++e.first;
      e.second += s->MemberCount();
    }
    line += std::string(" ") + TeamWord(team) + " squads:";
    bool first = true;
    for (const auto& [what, n] : orders) {
      line += (first ? " " : ", ") + what + " " + std::to_string(n.first) + "/" + std::to_string(n.second);
      first = false;
    }
    if (first) line += " none";
    line += ";";
  }
  line += " members on capture points " + std::to_string(onCapturable) + "/" + std::to_string(members) + ";";
  line += " vehicles in use:";
  int used = 0;
  if (ActorManager::instance)
    for (const Ref<Vehicle>& v : ActorManager::instance->vehicles) {
      // Unlike the mod sampling, this accepts a driver who is not a bot.
      if (!v || v->dead || !v->HasDriver()) continue;
      line += std::string(used ? ", " : " ") + TeamWord(v->ownerTeam) + " " + v->name;
      ++used;
    }
  if (!used) line += " none";
  return line;
}

}  // namespace fp::app
