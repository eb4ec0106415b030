#pragma once
// The special-operations radio: short sequences of English lines spoken by portrait characters in
// the in-game dialog box when the mode reports its events. One sequence runs at a time on the
// mode's component; a new one cuts the running one off. After victory or the player's death the
// radio is locked and says nothing more.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/runtime/routine.h"

namespace fp {

class Actor;
class SpawnPoint;
class SpecOpsMode;
class SpecOpsScenario;
class SpecOpsPatrol;

struct RadioLine {
  std::string actor;
  std::string text;
  std::string overrideName;
  float duration = 0.0f;
};

class SpecOpsDialog {
 public:
  static inline const std::string P_TALON = "p talon", P_TALON_NVG = "p talon nvg", P_GRUNTRED = "p gruntred",
                                  P_GRUNTRED_FROWN = "p gruntred frown", P_GRUNTRED_GRIN = "p gruntred grin",
                                  P_ADVISOR = "p advisor", P_ADVISOR_TENSE = "p advisor tense",
                                  P_UNKNOWN = "p unknown", P_GRUNT = "p grunt", P_GAL = "p gal",
                                  P_GAL_NVG = "p gal nvg", P_GAL_INTEL = "p gal intel";

  // Shared by every radio; creating one rewrites the recon operator's records to its portrait.
  static std::vector<RadioLine> INTRO_LINES;
  static const std::vector<RadioLine> RED_INTRO_LINES, EXFIL_LINES, RED_EXFIL_LINES;
  static const std::vector<std::string> PRAISE_LINES, ENCOURAGE_LINES, ACK_LINES, AREA_CLEAR_LINES, PATROL_DOWN_LINES,
      TARGETS_SPOTTED_LINES, REGROUP_LINES, RED_REGROUP_LINES, LOST_LINES, RED_LOST_LINES, C4_LINES,
      INCOMING_PATROL_LINES, INCOMING_VEHICLE_LINES, ROAMING_LINES;

  // The portraits of one side: by the attacking team and the night flag.
  struct Portraits {
    std::string squad, squadFire, squadSuccess, hq, hqTense, recon, pilot;
  };
  static Portraits ChoosePortraits(int attackingTeam, bool night);
  // Replaces every "{0}" in the text.
  static std::string Format(const std::string& text, const std::string& value);

  explicit SpecOpsDialog(SpecOpsMode* mode);
  virtual ~SpecOpsDialog() = default;

  // Per frame from the mode: the squad's bots announce spotted defenders and incoming fire.
  virtual void Update();
  virtual void UseCustomSkinPortraits();
  virtual void OnPlayerAssumesControl();
  virtual void OnC4Planted();
  virtual void OnC4OrderCannotComply();
  virtual void OnPatrolInvestigating(SpecOpsPatrol* patrol);
  virtual void OnMultiplePatrolsInvestigating();
  virtual void OnIncomingPatrol(SpecOpsPatrol* patrol);
  virtual void OnEnemiesStartRoaming(SpawnPoint* point);
  virtual void OnAssassinationTargetIdentified();
  virtual void OnScenarioCompleted(SpecOpsScenario* scenario);
  virtual void OnPatrolNeutralized();
  virtual void OnExfiltrationStart(SpawnPoint* landingZone);
  virtual void OnExfiltrationTouchdown();
  virtual void OnExfiltrationVictory();
  virtual void OnVictory();
  virtual void OnPlayerDied();
  virtual void PlayAreaClearDialog(SpawnPoint* point);

  // The first living attacker after the first; "TALON" without one.
  std::string SquadSpeakerName() const;
  // The event names heard so far, in order (every call, spoken or not).
  bool Heard(const std::string& event) const;

  SpecOpsMode* mode = nullptr;
  RoutineHandle runningSequence;
  bool locked = false;
  bool takingFireSaid = false;
  bool reconSupport = false;
  std::string squadPortrait, squadFirePortrait, squadSuccessPortrait, hqPortrait, hqTensePortrait, reconPortrait,
      pilotPortrait;
  std::vector<std::string> events;
  // Every line put in the box, in order.
  std::vector<RadioLine> said;

 protected:
  void Record(const std::string& event) { events.push_back(event); }

 private:
  // Starts the sequence unless locked (or, for place and patrol lines, unless the HUD is hidden),
  // stopping the running one; returns whether it started.
  bool StartSequence(Routine sequence, bool needsHud);
  void Say(const std::string& portrait, const std::string& text, const std::string& name);
  static const std::string& Pick(const std::vector<std::string>& pool);
  void HqAcknowledge();

  Routine LinesSequence(float leadIn, std::vector<RadioLine> lines);
  // One line, a wait, then the box is hidden; with `acknowledge` the HQ answers after the wait.
  Routine LineSequence(float leadIn, std::string portrait, std::string text, std::string name, float wait,
                       bool acknowledge);
  // Two lines, each followed by its wait.
  Routine TwoLineSequence(std::string portrait1, std::string text1, std::string name1, float wait1,
                          std::string portrait2, std::string text2, std::string name2, float wait2);
  Routine TakingFireSequence();
};

}  // namespace fp
