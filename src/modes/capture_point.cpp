/*
 * Moves control between 0 and 1 according to which team has more actors inside, and turns the two
 * ends into changes of owner. UpdateOwner does this from the registry's counts, with pendingOwner
 * as the team that control is counting for. SetOwner carries a change on to the range cylinder,
 * the game mode, the script events and the minimap. UpdateOwner also closes contested spawn
 * markers lying in the attackers' direction, which GetSpawnPosition then avoids where it can.
 * Update only moves the flag to match control.
 */
#include "modes/capture_point.h"

#include <algorithm>
#include <cmath>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/color_scheme.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "frontend/minimap_ui.h"
#include "modes/game_mode_base.h"
#include "scripting/vornscript_manager.h"
#include "vehicles/seat.h"

namespace fp {

namespace {

Vector3 FlatDirection(const Vector3& from, const Vector3& to) {
  Vector3 d = to - from;
  d.y = 0.0f;
  return d.normalized();
}

// The registry's actor with this index (its position in the registry's lists), or none.
Actor* RegistryActor(const ActorManager& am, int index) {
  if (index < 0) return nullptr;
  const auto i = static_cast<size_t>(index);
  // An actor normally sits at the slot of its own index, so that slot is tried first; the scan
  // below covers a list whose order differs.
  if (i < am.actors.size() && am.actors[i] && am.actors[i]->actorIndex == index) return am.actors[i].get();
  for (const Ref<Actor>& a : am.actors)
    if (a && a->actorIndex == index) return a.get();
  return nullptr;
}

}  // namespace

void CapturePoint::Awake() {
  SpawnPoint::Awake();
  EnemiesSpawnpoints.clear();
  if (Transform* e = EnemiesSpawnpointContainer.get())
    for (int i = 0; i < e->childCount(); ++i) EnemiesSpawnpoints.push_back(e->GetChild(i)->position());
  if (Transform* c = contestedSpawnpointContainer.get()) {
    const Vector3 here = transform()->position();
    contestedSpawnDirections.clear();
    // Entry k belongs to child k, and contestedSpawnOpen follows the same order. Adding or
    // removing children after Awake would break that match.
    for (int i = 0; i < c->childCount(); ++i) contestedSpawnDirections.push_back(FlatDirection(here, c->GetChild(i)->position()));
    DropMarkersToGround(c);
    contestedSpawnOpen.assign(static_cast<size_t>(c->childCount()), true);
  }
  // Makes the first UpdateOwner measure its step from now instead of from time zero.
  lastOwnerUpdateTime = Time::time();
}

void CapturePoint::Start() {
  if (Transform* f = flagParent.get()) {
    std::vector<Renderer*> renderers = f->GetComponentsInChildren<Renderer>(true);
    if (!renderers.empty()) flagRenderer = renderers.front();
  }
}

void CapturePoint::Update() {
  Transform* f = flagParent.get();
  if (!f) return;
  Vector3 p = f->localPosition();
  // Closes a share of the remaining gap each frame, 6% at 0.02 s, so the flag's local height eases
  // towards control. The clamp keeps a frame longer than a third of a second from overshooting.
  p.y += (control - p.y) * Mathf::Clamp01(Time::deltaTime() * 3.0f);
  f->SetLocalPosition(p);
}

// ---- positions

Vector3 CapturePoint::ContestedSpawnPosition() {
  Transform* c = contestedSpawnpointContainer.get();
  const int n = c ? c->childCount() : 0;
  if (n == 0) return SpawnPoint::GetSpawnPosition();
  // The search begins at a random marker and wraps round to the first open one: with four markers
  // and a start of 2 it tries 2, 3, 0, 1. If all are closed, the random start is used anyway.
  const int start = Random::Range(0, n);
  int chosen = start;
  for (int i = 0; i < n; ++i) {
    const int k = (start + i) % n;
    if (static_cast<size_t>(k) < contestedSpawnOpen.size() && contestedSpawnOpen[static_cast<size_t>(k)]) {
      chosen = k;
      break;
    }
  }
  return c->GetChild(chosen)->position();
}

Vector3 CapturePoint::GetSpawnPosition() {
  if (isContested && contestedSpawnpointContainer) return ContestedSpawnPosition();
  return SpawnPoint::GetSpawnPosition();
}

Vector3 CapturePoint::RandomPatrolPosition() {
  // When contested markers are set, about three patrols in ten go to one of them, whether or not
  // the point is contested.
  if (contestedSpawnpointContainer && Random::value() < 0.3f) return RandomContestedSpawnPointPosition();
  return SpawnPoint::RandomPatrolPosition();
}

Vector3 CapturePoint::RandomContestedSpawnPointPosition() {
  Transform* c = contestedSpawnpointContainer.get();
  if (!c || c->childCount() == 0) return GenerateRandomSpawnPosition();
  return c->GetChild(Random::Range(0, c->childCount()))->position();
}

// A range of 25 gives 22.5, inside the capture circle; a range of 100 is held to 70.
float CapturePoint::GotoRadius() const { return std::min(captureRange * 0.9f, MAX_GOTO_RADIUS); }

bool CapturePoint::IsInsideCaptureRange(const Vector3& p) const {
  const Vector3 here = transform()->position();
  const float dy = p.y - here.y;
  // With the default values a position counts from 5 below the point to 20 above it, both limits
  // excluded, so an aircraft passing high overhead does not capture.
  return dy > -captureFloor && dy < captureCeiling && IsInsideTransportDropRange(p);
}

bool CapturePoint::IsInsideTransportDropRange(const Vector3& p) const {
  const Vector3 here = transform()->position();
  const float dx = p.x - here.x, dz = p.z - here.z;
  // Compares squared distances, which avoids a square root, and ignores height altogether.
  return dx * dx + dz * dz < captureRange * captureRange;
}

// ---- ownership

void CapturePoint::SetPendingOwner(int team) {
  // The flag takes the colour of the team gaining the point, which can differ from the owner while
  // control is still rising.
  pendingOwner = team;
  if (Renderer* r = flagRenderer.get())
    if (auto m = r->material()) m->SetColor("_Color", Color::Lerp(ColorScheme::TeamColor(team), Color::black(), 0.2f));
}

void CapturePoint::SetOwner(int team, bool initial) {
  // 1
  if (Renderer* r = rangeCylinder.get())
    if (auto m = r->material())
      m->SetColor("_TintColor", team == 1 ? Color::red() : team == 0 ? Color::blue() : Color::white());
  // 2
  if (initial) control = team == NO_TEAM ? 0.0f : 1.0f;
  // 3
  const int previous = owner;
  // The former owner is saved before this call so that the mode and the neutralised event can
  // still be told who lost the point.
  SpawnPoint::SetOwner(team, initial);
  SetPendingOwner(team);
  // 4
  if (GameModeBase* mode = GameModeBase::instance.get()) mode->CapturePointChangedOwner(this, previous, initial);
  // 5
  if (team < 0)
    VornscriptManager::events().onCapturePointNeutralized.Invoke(this, previous);
  else
    VornscriptManager::events().onCapturePointCaptured.Invoke(this, team);
  // 6
  MinimapUi::UpdateSpawnPointButtons();
}

void CapturePoint::UpdateOwner(const std::vector<int>& attackers, int team0Count, int team1Count) {
  ActorManager* am = ActorManager::instance.get();
  // 1
  const float now = Time::time();
  const float elapsed = now - lastOwnerUpdateTime;
  // Updated before the canCapture return, so time spent with capture switched off does not arrive
  // later as one large step.
  lastOwnerUpdateTime = now;
  // 2
  std::erase_if(highPriorityTargets, [](const Ref<Actor>& a) { return !a || !a->IsHighPriorityTarget(); });
  // Looks at the attackers kept from earlier calls; those added below are counted from the next
  // call on.
  isUnderAttackByVehicles = std::any_of(highPriorityTargets.begin(), highPriorityTargets.end(),
                                        [](const Ref<Actor>& a) { return static_cast<bool>(a->seat); });
  // 3
  std::fill(contestedSpawnOpen.begin(), contestedSpawnOpen.end(), true);
  // 4, 5
  isContested = false;
  if (!canCapture) return;
  // One attacker is enough, even when the owner's team outnumbers it.
  isContested = !attackers.empty();
  // 6: an attacker is listed once; staying inside refreshes its mark.
  const Vector3 here = transform()->position();
  for (int index : attackers) {
    Actor* a = am ? RegistryActor(*am, index) : nullptr;
    if (!a) continue;
    if (std::none_of(highPriorityTargets.begin(), highPriorityTargets.end(), [a](const Ref<Actor>& t) { return t.get() == a; }))
      highPriorityTargets.emplace_back(a);
    a->MarkHighPriorityTarget(HIGH_PRIORITY_MARK_TIME);
    if (contestedSpawnpointContainer) {
      // Both directions are flat, so the dot product is the cosine of the angle between them on
      // the map. A threshold of 0.8 closes the markers within about 37 degrees of the attacker,
      // until the next call opens them again.
      const Vector3 toAttacker = FlatDirection(here, a->Position());
      for (size_t k = 0; k < contestedSpawnOpen.size() && k < contestedSpawnDirections.size(); ++k)
        if (contestedSpawnOpen[k] && Vector3::Dot(contestedSpawnDirections[k], toAttacker) >= CONTESTED_SPAWN_CONE)
          contestedSpawnOpen[k] = false;
    }
  }
  // 7
  if (team0Count != team1Count) {
    const int leading = team0Count > team1Count ? 0 : 1;
    const int advantage = std::abs(team0Count - team1Count);
    // 8
    const float rate = BASE_CAPTURE_RATE + CAPTURE_RATE_PER_ACTOR * static_cast<float>(advantage);
    if (leading == pendingOwner) {
      control = Mathf::Clamp01(control + elapsed * rate * captureRate);
      // The exact comparison works because Clamp01 returns exactly 1 at the top. The owner test
      // keeps a held point from announcing its capture again on every update.
      if (control == 1.0f && owner != pendingOwner) {
        const int team = pendingOwner;
        SetOwner(team, false);
        for (const Ref<Actor>& r : ActorManager::ActorsOnTeam(team)) {
          Actor* a = r.get();
          // The index is checked before it is used on actorData, since an actor may have no valid
          // entry there.
          if (!a || !am || a->actorIndex < 0 || static_cast<size_t>(a->actorIndex) >= am->actorData.size()) continue;
          // Only team members whose current capture point is this one are notified, not the whole
          // team.
          if (am->actorData[static_cast<size_t>(a->actorIndex)].GetCurrentCapturePoint() == this) a->OnGotFlagCapture();
        }
      }
    } else {
      control -= elapsed * rate * LOSS_FACTOR * captureRate;
      if (control <= 0.0f) {
        // A point that was already neutral only changes its pending team, without another
        // neutralised event.
        if (owner != NO_TEAM) SetOwner(NO_TEAM, false);
        // A value just above zero keeps the flag renderer enabled below and gives the new team a
        // point to start from.
        control = NEUTRALISED_CONTROL;
        // Has to follow SetOwner, which has just set pendingOwner to NO_TEAM; in the other order
        // the leading team would never start gaining control.
        SetPendingOwner(leading);
      }
    }
  }
  // 9
  if (isContested) contestedAction.Start();
  // 10
  if (Renderer* r = flagRenderer.get()) r->SetEnabled(control > 0.0f);
}

}  // namespace fp
