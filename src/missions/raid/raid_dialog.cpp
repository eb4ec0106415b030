/*
 * Turns the mode's events into timed radio lines in the in-game dialog box. An event method
 * records its name, chooses portrait and text, and hands a coroutine to StartSequence, which
 * refuses it or lets it replace the running one. The coroutine shows its lines through Say, waits
 * after each and finally hides the box. The attacking team read in the constructor settles the
 * portraits and, through reconSupport, the line pools and whether the recon operator reports.
 * Update differs from the event methods in that it polls the squad's bots for something to say.
 */
#include "missions/raid/raid_dialog.h"

#include <algorithm>

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "ai/order.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "frontend/dialog/ingame_dialog.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "missions/raid/assassinate_scenario.h"
#include "missions/raid/clear_scenario.h"
#include "missions/raid/destroy_scenario.h"
#include "missions/raid/sabotage_scenario.h"
#include "missions/raid/raid_mode.h"
#include "missions/raid/raid_patrol.h"
#include "vehicles/vehicle.h"
#include "engine/runtime/run_reset.h"

namespace fp {

// Each record holds portrait, text, speaker name and seconds on screen. The durations add up to 29
// s, so with the 1 s lead-in the whole intro takes 30 s unless another sequence cuts it off. The
// recon record must carry one of the two portraits the constructor looks for, or it would not
// follow the night setting.
std::vector<RadioLine> SpecOpsDialog::INTRO_LINES = {
    {"p advisor", "TALON, the mission is go. Today's operation is supported by a recon operator.", "", 6.0f},
    {"p advisor tense", "EYES, do you read?", "", 3.0f},
    {"p gal", "I'm in position with eyes on TALON.", "EYES", 6.0f},
    {"p advisor", "Great!\nEYES will be relaying enemy movement.", "", 6.0f},
    {"p advisor", "That should give you an edge today.", "", 4.0f},
    {"p advisor", "Good luck team!", "", 4.0f},
};
namespace {
// The intro as built in: creating a radio rewrites the recon operator's records, the run's reset
// puts them back.
const std::vector<RadioLine> kIntroLinesAtStart = SpecOpsDialog::INTRO_LINES;
}  // namespace
const std::vector<RadioLine> SpecOpsDialog::RED_INTRO_LINES = {{"p unknown", "Move swiftly and quietly.", "", 6.0f}};
const std::vector<RadioLine> SpecOpsDialog::EXFIL_LINES = {
    {"p grunt", "HQ, TALON is on board. Leaving the danger zone now!", "", 6.0f},
    {"p advisor", "Excellent work TALON!", "", 4.0f},
};
const std::vector<RadioLine> SpecOpsDialog::RED_EXFIL_LINES = {
    {"p gruntred", "Team is on board, returning to base!", "", 6.0f},
    {"p unknown", "Splendid.", "", 4.0f},
};
// HqAcknowledge draws from this pool when there is recon support and from ACK_LINES when there is
// not.
const std::vector<std::string> SpecOpsDialog::PRAISE_LINES = {"Great job, keep it up!", "Nice one team!",
                                                              "Keep it up, TALON!"};
const std::vector<std::string> SpecOpsDialog::ENCOURAGE_LINES = {"You can do it, TALON!", "Keep your heads down!"};
const std::vector<std::string> SpecOpsDialog::ACK_LINES = {"HQ copies all.", "Affirmative.", "Roger.", "Splendid."};
// Entries without a "{0}" are allowed in the pools that go through Format; they are spoken
// unchanged.
const std::vector<std::string> SpecOpsDialog::AREA_CLEAR_LINES = {
    "{0} is clear!", "The area is clear!", "Area secured.", "Clear!", "All targets neutralized at {0}."};
const std::vector<std::string> SpecOpsDialog::PATROL_DOWN_LINES = {
    "Enemy patrol has been neutralized!", "Enemy patrol is no more.", "We neutralized an enemy patrol."};
const std::vector<std::string> SpecOpsDialog::TARGETS_SPOTTED_LINES = {
    "I see targets at {0}.", "I've got movement over at {0}.", "Targets spotted at {0}.",
    "Looking at {0}, got multiple targets.", "Eyes on targets, {0}.", "Enemy Man, 200 meters, front!"};
const std::vector<std::string> SpecOpsDialog::REGROUP_LINES = {"No... Damnit!\nFall back TALON, we need to regroup!"};
const std::vector<std::string> SpecOpsDialog::RED_REGROUP_LINES = {
    "Stand your ground soldiers, we need to finish this fight."};
const std::vector<std::string> SpecOpsDialog::LOST_LINES = {"TALON? Come in TALON...\nTAAAALOOOOOOOOOON!"};
const std::vector<std::string> SpecOpsDialog::RED_LOST_LINES = {"...\nI should never have sent them in."};
// The countdown line is built from the mode's timer constant, so it follows a change there. The
// cast drops any fraction: 30.5 would be spoken as 30.
const std::vector<std::string> SpecOpsDialog::C4_LINES = {
    "Explosive planted, get clear!", "Get ready for some fireworks!",
    std::to_string(static_cast<int>(SpecOpsMode::SABOTAGE_VEHICLE_C4_TIMER)) + " seconds to detonation...",
    "Get out of there it's gonna blow!"};
const std::vector<std::string> SpecOpsDialog::INCOMING_PATROL_LINES = {
    "Eyes on enemy patrol heading your way.", "Lay low, you've got an incoming patrol.",
    "Get to cover, you've got an incoming enemy patrol."};
// The placeholder takes the vehicle's name here, not a place. Patrols without a vehicle use
// INCOMING_PATROL_LINES, which has no placeholder.
const std::vector<std::string> SpecOpsDialog::INCOMING_VEHICLE_LINES = {
    "You have an inbound {0}.", "Eyes open, a nearby {0} is patrolling the area.", "Stay low, eyes on incoming {0}.",
    "Heads up, you have an incoming {0}."};
const std::vector<std::string> SpecOpsDialog::ROAMING_LINES = {
    "The enemy squad at {0} are leaving their posts.", "I see enemy soldier leaving {0}, they are looking for you."};

namespace {

// Pick returns a reference, so its answer for an empty pool must be an object that outlives the
// call.
const std::string EMPTY;

// Without a game manager the HUD counts as shown, so lines that need it are not held back.
bool HudEnabled() {
  GameManager* gm = GameManager::instance.get();
  return !gm || gm->hudEnabled;
}

// Null when the patrol, its squad or the squad's vehicle is missing; callers take that as a patrol
// on foot.
Vehicle* PatrolVehicle(SpecOpsPatrol* patrol) {
  Squad* s = patrol ? patrol->squad.get() : nullptr;
  return s ? s->squadVehicle.get() : nullptr;
}

}  // namespace

// Team 0 gets one squad face for all moods, changed only by night; any other team gets separate
// faces for fire and success but ignores night. The recon portrait is filled in for both sides,
// though reconSupport decides whether its lines are used.
SpecOpsDialog::Portraits SpecOpsDialog::ChoosePortraits(int attackingTeam, bool night) {
  Portraits p;
  if (attackingTeam == 0) {
    p.squad = p.squadFire = p.squadSuccess = night ? P_TALON_NVG : P_TALON;
    p.hq = P_ADVISOR;
    p.hqTense = P_ADVISOR_TENSE;
    p.pilot = P_GRUNT;
  } else {
    p.squad = P_GRUNTRED;
    p.squadFire = P_GRUNTRED_FROWN;
    p.squadSuccess = P_GRUNTRED_GRIN;
    p.hq = p.hqTense = P_UNKNOWN;
    p.pilot = P_GRUNTRED;
  }
  p.recon = night ? P_GAL_NVG : P_GAL;
  return p;
}

std::string SpecOpsDialog::Format(const std::string& text, const std::string& value) {
  std::string out = text;
  // The search resumes behind the inserted value, so a value that itself contains "{0}" cannot
  // cause an endless loop. With "{0} is clear!" and "Farm", the match at 0 is replaced and the
  // next search starts at 4.
  for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
    out.replace(at, 3, value);
  return out;
}

// Portraits are settled once, here; a later change of team or night setting does not reach an
// existing radio. Without a mode the radio is set up for team 0.
SpecOpsDialog::SpecOpsDialog(SpecOpsMode* owner) : mode(owner) {
  const GameModeParameters* parameters = GameManager::GameParameters();
  const bool night = parameters && parameters->nightMode;
  const int team = mode ? mode->attackingTeam : 0;
  const Portraits p = ChoosePortraits(team, night);
  squadPortrait = p.squad;
  squadFirePortrait = p.squadFire;
  squadSuccessPortrait = p.squadSuccess;
  hqPortrait = p.hq;
  hqTensePortrait = p.hqTense;
  reconPortrait = p.recon;
  pilotPortrait = p.pilot;
  reconSupport = team == 0;
  for (RadioLine& line : INTRO_LINES)
    if (line.actor == P_GAL || line.actor == P_GAL_NVG) line.actor = reconPortrait;
}

void SpecOpsDialog::UseCustomSkinPortraits() {
  Record("UseCustomSkinPortraits");
  // One portrait replaces all three squad moods, so fire and success no longer look different. HQ,
  // recon and pilot keep theirs.
  const std::string pose = (mode && mode->attackingTeam == 1) ? "p runtime red" : "p runtime blue";
  squadPortrait = squadFirePortrait = squadSuccessPortrait = pose;
}

// The name is looked up afresh for each sequence, so the role passes to the next living attacker
// when a speaker dies. Index 0 is passed over even if it is the only one alive.
std::string SpecOpsDialog::SquadSpeakerName() const {
  if (mode)
    for (size_t i = 1; i < mode->attackerActors.size(); ++i) {
      const Actor* a = mode->attackerActors[i].get();
      if (a && !a->dead) return a->name();
    }
  return "TALON";
}

bool SpecOpsDialog::Heard(const std::string& event) const {
  return std::find(events.begin(), events.end(), event) != events.end();
}

const std::string& SpecOpsDialog::Pick(const std::vector<std::string>& pool) {
  if (pool.empty()) return EMPTY;
  // The index stays inside the pool only as long as the integer Range leaves out its upper bound.
  return pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}

// The gate all sequences pass through. A refusal leaves the running sequence alone, while the
// caller's event has already been recorded, so Heard can be true for an event that was never
// spoken.
bool SpecOpsDialog::StartSequence(Routine sequence, bool needsHud) {
  if (locked || !mode) return false;
  if (needsHud && !HudEnabled()) return false;
  // The old sequence has to stop first: both write to the same box, and its closing Hide would
  // wipe out the new one's line.
  if (runningSequence) mode->StopRoutine(runningSequence);
  runningSequence = mode->StartRoutine(std::move(sequence));
  return true;
}

void SpecOpsDialog::Say(const std::string& portrait, const std::string& text, const std::string& name) {
  // The duration is stored as 0 because the wait belongs to the calling sequence and is not known
  // here.
  said.push_back({portrait, text, name, 0.0f});
  IngameDialog::PrintActorText(portrait, text, name);
}

void SpecOpsDialog::HqAcknowledge() { Say(hqPortrait, Pick(reconSupport ? PRAISE_LINES : ACK_LINES), ""); }

// The lines are taken by value because the coroutine outlives the call that created it; a
// reference could dangle after the first wait. The copy also shields a running intro from a
// rewrite of INTRO_LINES. The routine still uses this object after each wait, so the radio must
// outlive it. An empty list with no lead-in goes straight to hiding the box.
Routine SpecOpsDialog::LinesSequence(float leadIn, std::vector<RadioLine> lines) {
  if (leadIn > 0.0f) co_await Wait::Seconds(leadIn);
  for (const RadioLine& line : lines) {
    Say(line.actor, line.text, line.overrideName);
    co_await Wait::Seconds(line.duration);
  }
  IngameDialog::Hide();
}

Routine SpecOpsDialog::LineSequence(float leadIn, std::string portrait, std::string text, std::string name, float wait,
                                    bool acknowledge) {
  if (leadIn > 0.0f) co_await Wait::Seconds(leadIn);
  Say(portrait, text, name);
  co_await Wait::Seconds(wait);
  // HQ's answer replaces the line in the box and stays for 4 s, so a 4 s report with an answer
  // takes 8 s in all.
  if (acknowledge) {
    HqAcknowledge();
    co_await Wait::Seconds(4.0f);
  }
  IngameDialog::Hide();
}

Routine SpecOpsDialog::TwoLineSequence(std::string portrait1, std::string text1, std::string name1, float wait1,
                                       std::string portrait2, std::string text2, std::string name2, float wait2) {
  Say(portrait1, text1, name1);
  co_await Wait::Seconds(wait1);
  Say(portrait2, text2, name2);
  co_await Wait::Seconds(wait2);
  IngameDialog::Hide();
}

Routine SpecOpsDialog::TakingFireSequence() {
  Say(squadFirePortrait, "We are taking fire!", SquadSpeakerName());
  co_await Wait::Seconds(4.0f);
  // Only the side with recon support gets an answer from HQ; for the other the box closes after 4
  // s.
  if (reconSupport) {
    Say(hqTensePortrait, Pick(ENCOURAGE_LINES), "");
    co_await Wait::Seconds(4.0f);
  }
  IngameDialog::Hide();
}

void SpecOpsDialog::OnPlayerAssumesControl() {
  Record("OnPlayerAssumesControl");
  StartSequence(LinesSequence(1.0f, reconSupport ? INTRO_LINES : RED_INTRO_LINES), false);
}

void SpecOpsDialog::OnC4Planted() {
  Record("OnC4Planted");
  // The line and the speaker are chosen now, not after the lead-in, so a speaker who dies within
  // that second is still named.
  StartSequence(LineSequence(1.0f, squadPortrait, Pick(C4_LINES), SquadSpeakerName(), 4.0f, false), false);
}

void SpecOpsDialog::OnC4OrderCannotComply() {
  Record("OnC4OrderCannotComply");
  StartSequence(LineSequence(1.0f, squadPortrait, "Negative, explosives are already planted!", SquadSpeakerName(), 4.0f,
                             false),
                false);
}

void SpecOpsDialog::PlayAreaClearDialog(SpawnPoint* point) {
  Record("PlayAreaClearDialog");
  const std::string place = point ? point->shortName : "";
  StartSequence(LineSequence(0.0f, squadSuccessPortrait, Format(Pick(AREA_CLEAR_LINES), place), SquadSpeakerName(),
                             4.0f, false),
                true);
}

// The scenario's concrete type selects the sentence. A type outside the four is recorded but not
// spoken, and the running sequence goes on. Only the clear and sabotage lines name the place.
void SpecOpsDialog::OnScenarioCompleted(SpecOpsScenario* scenario) {
  Record("OnScenarioCompleted");
  if (!scenario) return;
  const std::string place = scenario->spawn ? scenario->spawn->shortName : "";
  std::string line;
  if (dynamic_cast<ClearScenario*>(scenario)) line = "We have secured " + place + "!";
  else if (dynamic_cast<DestroyScenario*>(scenario)) line = "We took out the target vehicle!";
  else if (dynamic_cast<AssassinateScenario*>(scenario)) line = "We neutralized the target officer!";
  else if (dynamic_cast<SabotageScenario*>(scenario)) line = "We destroyed the targets at " + place + "!";
  else return;
  StartSequence(LineSequence(0.0f, squadSuccessPortrait, line, SquadSpeakerName(), 4.0f, true), true);
}

void SpecOpsDialog::OnPatrolNeutralized() {
  Record("OnPatrolNeutralized");
  // Spoken even with the HUD hidden, unlike the reports on places and single patrols.
  StartSequence(LineSequence(0.0f, squadSuccessPortrait, Pick(PATROL_DOWN_LINES), SquadSpeakerName(), 4.0f, true),
                false);
}

void SpecOpsDialog::OnPatrolInvestigating(SpecOpsPatrol* patrol) {
  Record("OnPatrolInvestigating");
  if (!reconSupport) {
    // Tested when the sequence begins: the running one is still stopped.
    StartSequence(LinesSequence(0.0f, {}), true);
    return;
  }
  // The vehicle, if there is one, is named in the line; its name is copied into the text, so the
  // sequence does not depend on the patrol afterwards.
  Vehicle* v = PatrolVehicle(patrol);
  const std::string line =
      v ? "That flare attracted a nearby " + v->name + "." : std::string("That flare attracted a nearby patrol.");
  StartSequence(LineSequence(0.0f, reconPortrait, line, "EYES", 6.0f, false), true);
}

void SpecOpsDialog::OnMultiplePatrolsInvestigating() {
  Record("OnMultiplePatrolsInvestigating");
  if (!reconSupport) {
    // The empty sequence says nothing, but it stops the running one and hides the box.
    StartSequence(LinesSequence(0.0f, {}), false);
    return;
  }
  StartSequence(LineSequence(0.0f, reconPortrait, "Heads up, that flare attracted multiple patrols!", "EYES", 6.0f, false),
                false);
}

void SpecOpsDialog::OnAssassinationTargetIdentified() {
  Record("OnAssassinationTargetIdentified");
  // Returns without touching the running sequence, unlike the two flare events, which cut it off
  // even without recon support.
  if (!reconSupport) return;
  StartSequence(LineSequence(0.0f, P_GAL_INTEL, "That's the target officer.", "EYES", 4.0f, false), false);
}

void SpecOpsDialog::OnIncomingPatrol(SpecOpsPatrol* patrol) {
  Record("OnIncomingPatrol");
  if (!reconSupport) return;
  Vehicle* v = PatrolVehicle(patrol);
  // Only the vehicle pool needs Format; the pool for patrols on foot is used as it is.
  const std::string line = v ? Format(Pick(INCOMING_VEHICLE_LINES), v->name) : Pick(INCOMING_PATROL_LINES);
  StartSequence(LineSequence(0.0f, reconPortrait, line, "EYES", 6.0f, false), true);
}

void SpecOpsDialog::OnEnemiesStartRoaming(SpawnPoint* point) {
  Record("OnEnemiesStartRoaming");
  if (!reconSupport) return;
  const std::string place = point ? point->shortName : "";
  StartSequence(LineSequence(0.0f, reconPortrait, Format(Pick(ROAMING_LINES), place), "EYES", 6.0f, false), true);
}

// The squad's request stays for 4 s, then HQ names the landing zone for 6 s. The place name is
// copied into the text when the event arrives.
void SpecOpsDialog::OnExfiltrationStart(SpawnPoint* landingZone) {
  Record("OnExfiltrationStart");
  const std::string place = landingZone ? landingZone->shortName : "";
  StartSequence(TwoLineSequence(squadPortrait, "All objectives completed, requesting Exfil!", SquadSpeakerName(), 4.0f,
                                hqTensePortrait,
                                "Get to the landing zone at " + place + ".\nWe have a helicopter inbound.", "", 6.0f),
                true);
}

// ExfilHelicopter::Update calls this right after ordering the landing, so the line comes while the
// helicopter is still on its way down.
void SpecOpsDialog::OnExfiltrationTouchdown() {
  Record("OnExfiltrationTouchdown");
  StartSequence(LineSequence(0.0f, pilotPortrait, "Airlift is touching down now!", "PILOT", 6.0f, false), false);
}

// Does not lock the radio, whereas OnVictory does.
void SpecOpsDialog::OnExfiltrationVictory() {
  Record("OnExfiltrationVictory");
  StartSequence(LinesSequence(0.0f, reconSupport ? EXFIL_LINES : RED_EXFIL_LINES), false);
}

void SpecOpsDialog::OnVictory() {
  Record("OnVictory");
  StartSequence(TwoLineSequence(squadSuccessPortrait, "All objectives completed! We are exfiltrating on foot.", "", 6.0f,
                                hqPortrait,
                                reconSupport ? "HQ copies all. Flawless work TALON!"
                                             : "Splendid. Maybe I should give you a promotion...",
                                "", 6.0f),
                false);
  // Must come after StartSequence, which would otherwise refuse the farewell itself. The lock
  // stops new sequences only; the one just started plays to its end.
  locked = true;
}

void SpecOpsDialog::OnPlayerDied() {
  Record("OnPlayerDied");
  // With nobody left, HQ calls into silence after a 3 s pause. Otherwise a surviving squad member
  // reports the loss and HQ replies with the regroup line.
  if (mode && mode->AllAttackersDead()) {
    StartSequence(LineSequence(3.0f, hqTensePortrait, Pick(reconSupport ? LOST_LINES : RED_LOST_LINES), "", 7.0f, false),
                  false);
  } else {
    FpsActorController* p = FpsActorController::instance.get();
    const std::string name = p && p->actor ? p->actor->name() : "";
    StartSequence(TwoLineSequence(squadFirePortrait, "Man down, man down! We lost " + name + "!", SquadSpeakerName(),
                                  4.0f, hqTensePortrait, Pick(reconSupport ? REGROUP_LINES : RED_REGROUP_LINES), "",
                                  6.0f),
                  false);
  }
  // Set last for the same reason as in OnVictory: the closing lines have to get through first.
  locked = true;
}

// Goes through the bots in squad order. A bot with a spotted target is checked for a sighting
// worth reporting; the others are checked for incoming fire.
void SpecOpsDialog::Update() {
  if (!mode) return;
  Squad* squad = mode->attackerSquad.get();
  if (!squad) return;
  for (const Ref<AiActorController>& ref : squad->aiMembers) {
    AiActorController* member = ref.get();
    if (!member) continue;
    if (member->HasSpottedTarget()) {
      Actor* target = member->target.get();
      // The target's order is reached through its AI controller and squad, so a target not led by
      // an AI controller has no order to look at.
      auto* targetAi = target ? dynamic_cast<AiActorController*>(target->controller.get()) : nullptr;
      Squad* targetSquad = targetAi ? targetAi->squad.get() : nullptr;
      const Order* order = targetSquad ? targetSquad->order.get() : nullptr;
      if (!order) return;
      // Only defenders on a base patrol count, since the source of their order is the spawn point
      // that leads to the scenario.
      if (order->type == Order::OrderType::PatrolBase) {
        SpawnPoint* point = order->source.get();
        auto it = point ? mode->scenarioAtSpawn.find(point) : mode->scenarioAtSpawn.end();
        if (it != mode->scenarioAtSpawn.end() && !it->second->defenderSpottedByAttackers) {
          StartSequence(LineSequence(0.0f, squadPortrait, Format(Pick(TARGETS_SPOTTED_LINES), point->shortName),
                                     SquadSpeakerName(), 4.0f, false),
                        true);
          // Set whether or not the sequence started, so each scenario is announced at most once,
          // and a sighting made while the HUD is hidden is not repeated later.
          it->second->defenderSpottedByAttackers = true;
          // One report per frame is enough: a second would cut off the one just started.
          return;
        }
      }
      continue;
    }
    if (!takingFireSaid && member->IsTakingFire()) {
      // Nothing in this class clears the flag, so the squad reports incoming fire once per radio.
      takingFireSaid = true;
      StartSequence(TakingFireSequence(), false);
    }
  }
}

namespace {
// The run's reset puts the built-in intro back.
const bool kRaidIntroReset = RunReset::Add("Raid intro lines", [] {
  // The list is static and outlives any single radio, so without this the portrait written for one
  // run would still be there in the next. A radio created after the reset writes its own portrait
  // again.
  SpecOpsDialog::INTRO_LINES = kIntroLinesAtStart;
});
}  // namespace

}  // namespace fp
