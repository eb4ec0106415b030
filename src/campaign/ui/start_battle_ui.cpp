/*
 * Runs the panel that opens when a territory is contested, from the camera flight to the battle's
 * outcome. Show fills the diorama, records who is alive and starts the flight, which LateUpdate
 * then carries out frame by frame. The buttons lead to the board's own battle, to
 * AutoBattleRoutine or to Hide. The automatic battle knows its result from the start and only acts
 * it out: its routines share the alive flags, so a fallen miniature stops moving and drawing hits.
 * Hide undoes the layer changes made by Show, for which it needs battleLevel still set.
 */
#include "campaign/ui/start_battle_ui.h"

#include "campaign/conquest_campaign.h"
#include "campaign/level_clickable.h"
#include "campaign/soldier_miniature.h"
#include "campaign/ui/command_room_main_camera.h"
#include "core/smath.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

void StartBattleUi::Awake() {
  SingletonComponent::Awake();
  camera = GetComponent<Camera>();
  if (Camera* c = camera.get()) {
    // Remembered before any flight, because LateUpdate overwrites the camera's own value while it
    // flies.
    battleFieldOfView = c->fieldOfView;
    c->SetEnabled(false);
  }
  if (GameObject* canvas = battleCanvas.get()) canvas->SetActive(false);
  attackerAlive.fill(false);
  defenderAlive.fill(false);
}

void StartBattleUi::Start() {
  campaign = ConquestCampaign::instance();
  ConquestCampaign* board = campaign.get();
  auto populate = [board](const std::vector<Ref<Transform>>& roots, std::vector<Ref<SoldierMiniature>>& out) {
    out.clear();
    for (const Ref<Transform>& root : roots) {
      if (!root || !board || !board->soldierMiniaturePrefab) {
        // An empty reference holds the place, so index i of the miniatures still belongs to root i
        // when a root is missing.
        out.emplace_back();
        continue;
      }
      GameObject* go = Instantiate(board->soldierMiniaturePrefab.get(), root.get());
      SoldierMiniature* m = go->GetComponent<SoldierMiniature>();
      if (!m) m = go->AddComponent<SoldierMiniature>();
      m->rootTransform = root.get();
      SetRendererLayer(go, BATTLE_LAYER);
      go->SetActive(false);
      out.emplace_back(m);
    }
  };
  populate(attackerRoots, attackerMiniatures);
  populate(defenderRoots, defenderMiniatures);
  if (Button* b = playButton.get()) b->onClick.AddListener([this] { StartBattle(); });
  if (Button* b = autoResolveButton.get()) b->onClick.AddListener([this] { AutoBattle(); });
  if (Button* b = cancelButton.get()) b->onClick.AddListener([this] { CancelBattle(); });
}

void StartBattleUi::SetRendererLayer(GameObject* go, int layer) {
  if (!go) return;
  for (Renderer* r : go->GetComponentsInChildren<Renderer>(true)) r->gameObject()->SetLayer(layer);
}

// The canvas's active state is the sole mark of an open panel; Awake and Hide clear it, Show sets
// it last.
bool StartBattleUi::IsOpen() {
  const StartBattleUi* ui = instance.get();
  return ui && ui->battleCanvas && ui->battleCanvas->activeSelf();
}

void StartBattleUi::ShowBattleUi(LevelClickable* territory, int attackers, bool canCancel, bool canAutoResolve) {
  StartBattleUi* ui = instance.get();
  if (!ui) {
    Log::Error("A battle cannot be shown: the command room has no battle start panel");
    return;
  }
  // Show dereferences the territory without a check of its own, so a null one is turned away here.
  if (territory) ui->Show(territory, attackers, canCancel, canAutoResolve);
}

void StartBattleUi::HideBattleUi() {
  if (StartBattleUi* ui = instance.get()) ui->Hide();
}

// Gives null for a place outside the list or without a miniature. The loops run to PLACES however
// many roots were set up, so callers have to test the result.
SoldierMiniature* StartBattleUi::Miniature(bool attacker, int place) const {
  const std::vector<Ref<SoldierMiniature>>& list = attacker ? attackerMiniatures : defenderMiniatures;
  return place >= 0 && place < static_cast<int>(list.size()) ? list[static_cast<size_t>(place)].get() : nullptr;
}

void StartBattleUi::Show(LevelClickable* territory, int attackers, bool canCancel, bool canAutoResolve) {
  SetRendererLayer(territory->gameObject(), FOCUS_LAYER);
  const ConquestCampaign* board = campaign.get();
  const bool defending = board && territory->owner == board->playerTeam;
  if (Text* t = battleTitle.get()) t->SetText((defending ? "DEFENDING " : "ATTACKING ") + territory->displayName);
  if (GameObject* g = buttonContainer.get()) g->SetActive(true);
  if (Button* b = cancelButton.get()) b->SetInteractable(canCancel);
  if (Button* b = autoResolveButton.get()) b->SetInteractable(canAutoResolve);
  for (const Ref<SoldierMiniature>& s : territory->soldiers)
    if (s) SetRendererLayer(s->gameObject(), FOCUS_LAYER);
  // The true numbers are kept even above PLACES, since the losses are reckoned from them later;
  // only the first PLACES soldiers of a side are shown. With 2 attackers, places 0 and 1 drop in
  // with arguments 0.4 and 0.45, and place 2 stays hidden and not alive.
  attackerCount = attackers;
  defenderCount = static_cast<int>(territory->soldiers.size());
  for (int i = 0; i < PLACES; ++i) {
    const bool shown = i < attackers;
    if (SoldierMiniature* m = Miniature(true, i)) {
      // The attacker is derived as the other of teams 0 and 1: owner 0 is attacked by 1.
      m->SetTeam(1 - territory->owner);
      m->gameObject()->SetActive(shown);
      m->ResetTransform();
      if (shown) m->PlayDropAnimation(0.4f + 0.05f * static_cast<float>(i));
    }
    attackerAlive[static_cast<size_t>(i)] = shown;
  }
  for (int i = 0; i < PLACES; ++i) {
    if (SoldierMiniature* m = Miniature(false, i)) {
      m->SetTeam(territory->owner);
      // The defenders' miniatures stay hidden for now, as the territory's own soldiers are on view
      // through FOCUS_LAYER. They are marked alive all the same, ready for AutoBattleRoutine to
      // bring them out.
      m->gameObject()->SetActive(false);
      m->transform()->SetLocalScale(Vector3::one());
      m->ResetTransform();
    }
    defenderAlive[static_cast<size_t>(i)] = i < defenderCount;
  }
  battleLevel = territory;
  if (Camera* c = camera.get()) c->SetEnabled(true);
  const CommandRoomMainCamera* main = CommandRoomMainCamera::instance.get();
  StartTransitionFrom(main ? main->camera.get() : nullptr);
  if (GameObject* canvas = battleCanvas.get()) canvas->SetActive(true);
}

// Records the pose and field of view the flight sets out from. Given the main camera, this one
// starts exactly where that one stands, so the view doesn't jump; without it, the flight starts
// from the panel's present pose with the battle's field of view.
void StartBattleUi::StartTransitionFrom(const Camera* from) {
  if (from) {
    transitionStartPosition = from->transform()->position();
    transitionStartRotation = from->transform()->rotation();
    transitionStartFieldOfView = from->fieldOfView;
    transform()->SetPositionAndRotation(transitionStartPosition, transitionStartRotation);
  } else {
    transitionStartPosition = transform()->position();
    transitionStartRotation = transform()->rotation();
    transitionStartFieldOfView = battleFieldOfView;
  }
  transitionTimer.Start();
}

void StartBattleUi::Hide() {
  if (GameObject* canvas = battleCanvas.get()) canvas->SetActive(false);
  if (Camera* c = camera.get()) c->SetEnabled(false);
  // Layers are restored while battleLevel still names the territory. With no battle open this
  // block is skipped, so hiding an already hidden panel does no harm.
  if (LevelClickable* level = battleLevel.get()) {
    SetRendererLayer(level->gameObject(), CommandRoomClickable::LAYER);
    for (const Ref<SoldierMiniature>& s : level->soldiers)
      if (s) SetRendererLayer(s->gameObject(), SoldierMiniature::LAYER);
    battleLevel.reset();
  }
  for (int i = 0; i < PLACES; ++i) {
    if (SoldierMiniature* m = Miniature(true, i)) m->gameObject()->SetActive(false);
    if (SoldierMiniature* m = Miniature(false, i)) m->gameObject()->SetActive(false);
  }
}

// Places the camera so that the focus point falls on the territory. The target is worked out anew
// each frame, so it follows the territory both during the flight and after it.
void StartBattleUi::LateUpdate() {
  LevelClickable* level = battleLevel.get();
  Camera* cam = camera.get();
  if (!level || !cam || !cam->enabled()) return;
  const Quaternion focusRotation = focusPoint ? focusPoint->localRotation() : Quaternion::identity();
  const Vector3 focusPosition = focusPoint ? focusPoint->localPosition() : Vector3::zero();
  const Quaternion targetRotation = SMath::DeltaRotation(focusRotation, Quaternion::identity());
  // Subtracting the turned offset puts the focus point on the territory: with no rotation, an
  // offset of (0, 0, 2) and a territory at (5, 0, 3), the camera goes to (5, 0, 1).
  const Vector3 targetPosition = level->transform()->position() - targetRotation * focusPosition;
  if (transitionTimer.TrueDone()) {
    transform()->SetPositionAndRotation(targetPosition, targetRotation);
    cam->fieldOfView = battleFieldOfView;
    return;
  }
  // Blends from the recorded start, not from the current pose, so progress depends on the timer
  // alone. Halfway, a start of 60 and a battle field of view of 40 give 50.
  const float r = transitionTimer.Ratio();
  transform()->SetPositionAndRotation(Vector3::Lerp(transitionStartPosition, targetPosition, r),
                                      Quaternion::Slerp(transitionStartRotation, targetRotation, r));
  cam->fieldOfView = Mathf::Lerp(transitionStartFieldOfView, battleFieldOfView, r);
}

void StartBattleUi::StartBattle() {
  if (ConquestCampaign* board = campaign.get()) board->StartBattle(battleLevel.get());
}

void StartBattleUi::AutoBattle() {
  if (!battleLevel || !campaign) return;
  // Hiding the buttons keeps the player from starting a second battle or cancelling while the
  // routine runs; Show brings them back.
  if (GameObject* g = buttonContainer.get()) g->SetActive(false);
  StartRoutine(AutoBattleRoutine());
}

// Fetches the result first, stages a skirmish that agrees with it, and hands it to the board only
// at the end. The waits come to 1.0 + 5 * 0.4 + 0.5 = 3.5 seconds.
Routine StartBattleUi::AutoBattleRoutine() {
  ConquestCampaign* board = campaign.get();
  LevelClickable* level = battleLevel.get();
  if (!board || !level) co_return;
  const BattleResult result = board->AutoBattle();
  // Each diorama defender appears exactly where its soldier stands on the board and moves from
  // there to its own root, so the exchange looks like one figure walking. Soldiers beyond PLACES
  // have no counterpart.
  for (size_t i = 0; i < level->soldiers.size() && i < static_cast<size_t>(PLACES); ++i) {
    SoldierMiniature* onBoard = level->soldiers[i].get();
    SoldierMiniature* m = Miniature(false, static_cast<int>(i));
    if (!onBoard || !m) continue;
    m->gameObject()->SetActive(true);
    m->transform()->SetPositionAndRotation(onBoard->transform()->position(), onBoard->transform()->rotation());
    m->TransitionToRootTransform(m->rootTransform.get(), false);
  }
  for (const Ref<SoldierMiniature>& s : level->soldiers)
    if (s) SetRendererLayer(s->gameObject(), SoldierMiniature::LAYER);
  co_await Wait::Seconds(1.0f);

  // Remaining battalions are indexed by team, not by side: with owner 0 the attacker is 1, so ai
  // is 1 and di is 0. The mask keeps both indices at 0 or 1.
  const int defender = level->owner, attacker = 1 - defender;
  const size_t ai = static_cast<size_t>(attacker & 1), di = static_cast<size_t>(defender & 1);
  Log::Info("Auto battle result, Attacker: " + std::to_string(attacker) + ", Defender: " + std::to_string(defender) +
            ", Winner " + std::to_string(result.winningTeam));
  Log::Info("Attackers: " + std::to_string(attackerCount) + " attacked, " + std::to_string(result.remainingBattalions[ai]) + " remaining.");
  Log::Info("Defenders: " + std::to_string(defenderCount) + " defended, " + std::to_string(result.remainingBattalions[di]) + " remaining.");

  // Any winner other than the attacker, even a value that is neither team, counts as a defeat of
  // the attack.
  const bool attackerLost = result.winningTeam != attacker;
  const int attackerLosses = attackerCount - result.remainingBattalions[ai];
  const int defenderLosses = defenderCount - result.remainingBattalions[di];
  // Casualties fall from place 0 upwards. If 3 attackers lose with none remaining, places 0 and 1
  // die after 0.4 to 1.5 seconds and place 2 at LAST_DEATH_DELAY, after the others. These routines
  // run alongside the jitter below, whose waits total 2.5 seconds, so the deaths begin before the
  // result is applied.
  for (int i = 0; i < attackerLosses && i < PLACES; ++i)
    StartRoutine(DieRoutine(true, i, attackerLost && i == attackerLosses - 1 ? LAST_DEATH_DELAY : Random::Range(0.4f, 1.5f)));
  for (int i = 0; i < defenderLosses && i < PLACES; ++i)
    StartRoutine(DieRoutine(false, i, !attackerLost && i == defenderLosses - 1 ? LAST_DEATH_DELAY : Random::Range(0.4f, 1.5f)));
  StartRoutine(HitEffectsRoutine());

  for (int n = 0; n < JITTERS; ++n) {
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < PLACES; ++i) {
        // The flags are read again on each pass, so a miniature that DieRoutine has struck
        // meanwhile is not pulled out of its death animation by a new move.
        const bool alive = side == 0 ? attackerAlive[static_cast<size_t>(i)] : defenderAlive[static_cast<size_t>(i)];
        SoldierMiniature* m = Miniature(side == 0, i);
        if (!alive || !m) continue;
        const float x = Random::Range(-autoBattlePositionWobble, autoBattlePositionWobble);
        const float z = Random::Range(-autoBattlePositionWobble, autoBattlePositionWobble);
        const float yaw = Random::Range(-autoBattleAngleWobble, autoBattleAngleWobble);
        m->TransitionToLocalOffset(Vector3(x, 0.0f, z), Quaternion::Euler(0.0f, yaw, 0.0f));
      }
    co_await Wait::Seconds(0.4f);
  }
  co_await Wait::Seconds(0.5f);
  // The board resolves the battle before the panel hides, so battleLevel is still set when that
  // call begins.
  board->ResolveBattleResult(result);
  HideBattleUi();
}

// Waits, starts the death animation and clears the alive flag, even where the place has no
// miniature. The place indexes the flags unchecked, so callers must keep it below PLACES.
Routine StartBattleUi::DieRoutine(bool attacker, int place, float delay) {
  co_await Wait::Seconds(delay);
  if (SoldierMiniature* m = Miniature(attacker, place)) m->PlayDeathAnimation(Random::Range(0.9f, 1.2f));
  (attacker ? attackerAlive : defenderAlive)[static_cast<size_t>(place)] = false;
}

// Tries HIT_EFFECTS times on a random side and place. A try that lands on a dead or empty place is
// spent, not repeated, so effects thin out as miniatures fall. At 0.1 to 0.15 seconds a try, 15
// tries take about 1.5 to 2.25 seconds.
Routine StartBattleUi::HitEffectsRoutine() {
  for (int n = 0; n < HIT_EFFECTS; ++n) {
    co_await Wait::Seconds(Random::Range(0.1f, 0.15f));
    const bool attackers = Random::Range(0, 2) == 0;
    const int place = Random::Range(0, PLACES);
    const bool alive = attackers ? attackerAlive[static_cast<size_t>(place)] : defenderAlive[static_cast<size_t>(place)];
    SoldierMiniature* m = Miniature(attackers, place);
    if (alive && m) EmitHitEffect(m->transform());
  }
}

void StartBattleUi::EmitHitEffect(Transform* at) {
  ParticleSystem* particles = autoBattleParticles.get();
  if (!particles || !at) return;
  // One particle system serves all miniatures, so it is moved before each emission. The offset is
  // turned with the miniature, which keeps the hit 0.05 up and 0.05 forward from its own point of
  // view.
  particles->transform()->SetPositionAndRotation(at->position() + at->rotation() * Vector3(0.0f, 0.05f, 0.05f), at->rotation());
  particles->Emit(1);
  ++hitEffectsEmitted;
}

}  // namespace fp
