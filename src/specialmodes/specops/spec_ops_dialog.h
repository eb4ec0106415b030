#pragma once
// The special-operations radio: the mode and its objectives report their events here. Until the
// radio's own lines exist, each event is kept in `events` (in order) and nothing is spoken; the
// later radio speaks through the in-game dialog box.
#include <string>
#include <vector>

namespace fp {

class Actor;
class SpawnPoint;
class SpecOpsMode;
class SpecOpsScenario;
class SpecOpsPatrol;

class SpecOpsDialog {
 public:
  explicit SpecOpsDialog(SpecOpsMode* mode) : mode(mode) {}
  virtual ~SpecOpsDialog() = default;

  virtual void Update() {}
  virtual void UseCustomSkinPortraits() { Record("UseCustomSkinPortraits"); }
  virtual void OnC4Planted() { Record("OnC4Planted"); }
  virtual void OnC4OrderCannotComply() { Record("OnC4OrderCannotComply"); }
  virtual void OnPatrolInvestigating(SpecOpsPatrol*) { Record("OnPatrolInvestigating"); }
  virtual void OnMultiplePatrolsInvestigating() { Record("OnMultiplePatrolsInvestigating"); }
  virtual void OnIncomingPatrol(SpecOpsPatrol*) { Record("OnIncomingPatrol"); }
  virtual void OnEnemiesStartRoaming(SpawnPoint*) { Record("OnEnemiesStartRoaming"); }
  virtual void OnAssassinationTargetIdentified() { Record("OnAssassinationTargetIdentified"); }
  virtual void OnScenarioCompleted(SpecOpsScenario*) { Record("OnScenarioCompleted"); }
  virtual void OnPatrolNeutralized() { Record("OnPatrolNeutralized"); }
  virtual void OnExfiltrationStart(SpawnPoint*) { Record("OnExfiltrationStart"); }
  virtual void OnExfiltrationVictory() { Record("OnExfiltrationVictory"); }
  virtual void OnVictory() { Record("OnVictory"); }
  virtual void OnPlayerDied() { Record("OnPlayerDied"); }
  virtual void PlayAreaClearDialog(SpawnPoint*) { Record("PlayAreaClearDialog"); }

  bool Heard(const std::string& event) const;

  SpecOpsMode* mode = nullptr;
  std::vector<std::string> events;

 protected:
  void Record(const std::string& event) { events.push_back(event); }
};

}  // namespace fp
