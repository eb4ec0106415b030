#pragma once
// The battle start panel: when soldiers move into a territory held by the other team, a second
// camera flies onto the territory, a diorama shows the attackers dropping in opposite the
// defenders, and the panel offers to play the battle as a match, to resolve it automatically (a
// short skirmish of the miniatures, then the result on the board) or, in the player's own turn, to
// cancel. One panel per command room, reached through the static operations.
#include <array>
#include <vector>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

class Button;
class Camera;
class ConquestCampaign;
class GameObject;
class LevelClickable;
class ParticleSystem;
class SoldierMiniature;
class Text;
class Transform;

class StartBattleUi : public SingletonComponent<StartBattleUi, SingletonRule::LastWins> {
 public:
  static constexpr int FOCUS_LAYER = 30;
  static constexpr int BATTLE_LAYER = 31;
  static constexpr int PLACES = 3;
  static constexpr float TRANSITION_SECONDS = 0.3f;
  // The last casualty of the losing side dies at this time of the automatic battle.
  static constexpr float LAST_DEATH_DELAY = 1.7f;
  static constexpr int HIT_EFFECTS = 15;
  static constexpr int JITTERS = 5;


  Ref<Transform> focusPoint;
  std::vector<Ref<Transform>> attackerRoots;
  std::vector<Ref<Transform>> defenderRoots;
  int attackerCount = 0;
  int defenderCount = 0;
  std::array<bool, PLACES> attackerAlive{};
  std::array<bool, PLACES> defenderAlive{};
  Ref<GameObject> battleCanvas;
  Ref<GameObject> buttonContainer;
  Ref<Button> playButton;
  Ref<Button> cancelButton;
  Ref<Button> autoResolveButton;
  Ref<Text> battleTitle;
  float autoBattlePositionWobble = 0.01f;
  float autoBattleAngleWobble = 20.0f;
  Ref<ParticleSystem> autoBattleParticles;
  Ref<Camera> camera;
  Ref<LevelClickable> battleLevel;
  std::vector<Ref<SoldierMiniature>> attackerMiniatures;
  std::vector<Ref<SoldierMiniature>> defenderMiniatures;
  TimedAction transitionTimer{TRANSITION_SECONDS};
  Vector3 transitionStartPosition;
  Quaternion transitionStartRotation = Quaternion::identity();
  float transitionStartFieldOfView = 40.0f;
  float battleFieldOfView = 40.0f;
  Ref<ConquestCampaign> campaign;
  // Hit effects emitted by the automatic battles of this panel.
  int hitEffectsEmitted = 0;

  template <class V>
  void Reflect(V& v) {
    v("focusPoint", focusPoint);
    v("attackerRoots", attackerRoots);
    v("defenderRoots", defenderRoots);
    v("battleCanvas", battleCanvas);
    v("buttonContainer", buttonContainer);
    v("playButton", playButton);
    v("cancelButton", cancelButton);
    v("autoResolveButton", autoResolveButton);
    v("battleTitle", battleTitle);
    v("autoBattlePositionWobble", autoBattlePositionWobble);
    v("autoBattleAngleWobble", autoBattleAngleWobble);
    v("autoBattleParticles", autoBattleParticles);
  }

  void Awake() override;
  // The diorama miniatures on their places and the buttons' choices.
  void Start() override;
  // The camera flight onto the territory.
  void LateUpdate() override;

  static void ShowBattleUi(LevelClickable* territory, int attackers, bool canCancel, bool canAutoResolve);
  static void HideBattleUi();
  static bool IsOpen();

  void StartBattle();
  void AutoBattle();
  void CancelBattle() { HideBattleUi(); }

  static void SetRendererLayer(GameObject* go, int layer);

 private:
  void Show(LevelClickable* territory, int attackers, bool canCancel, bool canAutoResolve);
  void Hide();
  void StartTransitionFrom(const Camera* from);
  void EmitHitEffect(Transform* at);
  Routine AutoBattleRoutine();
  Routine HitEffectsRoutine();
  Routine DieRoutine(bool attacker, int place, float delay);
  SoldierMiniature* Miniature(bool attacker, int place) const;
};

}  // namespace fp
