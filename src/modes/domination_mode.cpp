/*
 * Runs the match as a loop of rounds. StartGame builds the possible flag sets and picks the first,
 * and accepting the loadout starts a countdown whose delayed call sets `dominationRunning`.
 * LateUpdate then feeds Advance until a bar reaches 1, when RoundWon takes a battalion and either
 * ends the match or picks the next set and restarts the countdown. FlagSet's scoring decides which
 * set comes next.
 */
#include "modes/domination_mode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "actors/actor_manager.h"
#include "ai/order.h"
#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "core/multi_lang_const.h"
#include "frontend/minimap_camera.h"
#include "frontend/minimap_ui.h"
#include "modes/capture_point.h"
#include "modes/domination_flag_entry.h"
#include "modes/mode_rules.h"

namespace fp {

namespace {

// Marks a set that cannot be used; GetScore compares against it exactly, so it must be returned
// unchanged.
constexpr float LOWEST = std::numeric_limits<float>::lowest();

std::vector<CapturePoint*> RoundCandidates() {
  std::vector<CapturePoint*> out;
  if (ActorManager* registry = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
      if (auto* cp = dynamic_cast<CapturePoint*>(sp.get()); cp && !cp->isGhostSpawn) out.push_back(cp);
  return out;
}

}  // namespace

// Null is rejected first, as an order without a target would otherwise match an empty Ref in
// `flags`.
bool FlagSet::Contains(const SpawnPoint* point) const {
  if (!point) return false;
  for (const Ref<CapturePoint>& f : flags)
    if (f.get() == point) return true;
  return false;
}

// Both directions are needed: {A, A, B} lies wholly within {A, B, C}, but C is missing the other
// way round. A set with an empty Ref equals nothing, not even itself.
bool FlagSet::operator==(const FlagSet& other) const {
  for (const Ref<CapturePoint>& f : flags)
    if (!other.Contains(f.get())) return false;
  for (const Ref<CapturePoint>& f : other.flags)
    if (!Contains(f.get())) return false;
  return true;
}

float FlagSet::GetScoreWithoutChance(int losingTeam) const {
  float score = isTriangle;
  // The loser's head start makes sets where it leads look balanced. If team 0 lost and holds two
  // flags to one, tilt is -1.5 + 2 - 1 = -0.5, costing 0.5; had team 1 lost, the same set would
  // cost 2.5 (neighbours left aside).
  float tilt = losingTeam < 0 ? 0.0f : (losingTeam == 0 ? -1.5f : 1.5f);
  bool anyOwned = false;
  for (const Ref<CapturePoint>& ref : flags) {
    const CapturePoint* flag = ref.get();
    if (!flag || !flag->gameObject()->activeInHierarchy()) return LOWEST;
    if (flag->owner == 0) tilt += 1.0f;
    else if (flag->owner == 1) tilt -= 1.0f;
    if (flag->owner >= 0) anyOwned = true;
    // Neighbours count a fifth of a flag each, and one that borders two flags of the set counts
    // twice.
    for (const Ref<SpawnPoint>& n : flag->allNeighbors) {
      if (!n) continue;
      if (n->owner == 0) tilt += 0.2f;
      else if (n->owner == 1) tilt -= 0.2f;
    }
    if (!flag->IsSafe()) score += 1.0f;
  }
  // Outweighs the other bonuses, which reach 4.5 at most: 1 for a triangle, 3 for unsafe flags and
  // 0.5 by chance.
  if (!anyOwned) score += 10.0f;
  return score - std::fabs(tilt);
}

// Chance can only reorder sets whose plain scores lie within 0.5 of each other.
float FlagSet::GetScore(int losingTeam) const {
  const float score = GetScoreWithoutChance(losingTeam);
  if (score == LOWEST) return score;
  return score + Random::Range(0.0f, RANDOM_PART);
}

std::vector<FlagSet> DominationMode::BuildFlagSets(const std::vector<CapturePoint*>& candidates) {
  std::vector<FlagSet> sets;
  for (CapturePoint* a : candidates)
    for (CapturePoint* b : candidates) {
      // Only `a` has to border the other two, so a chain A-B-C qualifies with B in front, though
      // it is no triangle.
      if (b == a || !a->IsNeighborTo(b)) continue;
      for (CapturePoint* c : candidates) {
        if (c == a || c == b || !a->IsNeighborTo(c)) continue;
        FlagSet set;
        set.flags = {Ref<CapturePoint>(a), Ref<CapturePoint>(b), Ref<CapturePoint>(c)};
        set.isTriangle = a->IsNeighborTo(b) && b->IsNeighborTo(c) && c->IsNeighborTo(a) ? 1.0f : 0.0f;
        // The loops meet the same three flags in several orders; equality ignores order, so one
        // copy is kept.
        if (std::find(sets.begin(), sets.end(), set) == sets.end()) sets.push_back(set);
      }
    }
  return sets;
}

// Halfway, at 180 s, the clamped fraction is 120 / 240 = 0.5 and the result 2. Clamping holds it
// at 1 before the ramp and at 3 after it.
float DominationMode::Ramp(float seconds) {
  return Mathf::Lerp(1.0f, RAMP_MAX, Mathf::Clamp01((seconds - RAMP_START) / (RAMP_END - RAMP_START)));
}

void DominationMode::Awake() {
  GameModeBase::Awake();
  if (Text* t = infoText.get()) t->gameObject()->SetActive(false);
  if (GameModeParameters* p = GameManager::GameParameters(); p && p->useConquestRules)
    for (size_t t = 0; t < 2; ++t) battalions[t] = std::clamp(p->conquestBattalions[t], 0, 3);
}

void DominationMode::StartGame() {
  GameModeBase::StartGame();
  if (ActorManager* registry = ActorManager::instance.get()) registry->CreateDefaultAiActors(false);
  // Blips have to exist before GenerateNewRound, because ShowRound moves them to the chosen flags.
  // A failed one is left out, so the list may be shorter than three.
  blips.clear();
  for (int i = 0; i < 3; ++i)
    if (RawImage* blip = MinimapUi::AddGenericBlip(minimapIndicatorBlipTexture, Vector2(0.5f, 0.5f), Vector2(32.0f, 32.0f))) {
      blip->SetColor(blipColor);
      blips.emplace_back(blip);
    }
  RefreshIndicators();
  // Built once per match; owners and active flags are judged anew when each round is scored.
  flagSets = BuildFlagSets(RoundCandidates());
  if (flagSets.empty())
    Log::Error("Domination: the level has no three neighbouring capture points, so no round can be played");
  GenerateNewRound(-1);
}

void DominationMode::GenerateNewRound(int losingTeam) {
  domination = {0.0f, 0.0f};
  barsMet = false;
  // With no sets `hasRound` stays false, which keeps Advance idle.
  if (flagSets.empty()) return;
  size_t best = 0;
  float bestScore = LOWEST;
  for (size_t i = 0; i < flagSets.size(); ++i) {
    // The set just played ranks with the unusable ones. If nothing scores above LOWEST, `best`
    // stays 0, so a level with a single set plays it again.
    const float score = hasRound && flagSets[i] == currentRound ? LOWEST : flagSets[i].GetScore(losingTeam);
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  currentRound = flagSets[best];
  hasRound = true;
  ShowRound();
  flagPanelSlide.Start();
}

void DominationMode::ShowRound() {
  if (RectTransform* container = flagUIContainer.get()) {
    // Iterates over a copy of the child list, so destroying children cannot disturb the loop.
    for (Transform* child : std::vector<Transform*>(container->children())) Object::Destroy(child->gameObject());
    if (GameObject* entryTemplate = flagUIEntry.get())
      for (const Ref<CapturePoint>& flag : currentRound.flags)
        if (GameObject* go = Instantiate(entryTemplate, container, false))
          if (auto* entry = go->GetComponent<DominationFlagEntry>()) entry->Initialize(flag.get());
  }
  for (size_t i = 0; i < blips.size() && i < currentRound.flags.size(); ++i)
    if (RawImage* blip = blips[i].get(); blip && currentRound.flags[i]) {
      const Vector3 n = MinimapCamera::WorldToNormalizedPosition(currentRound.flags[i]->transform()->position());
      blip->rectTransform()->SetAnchors(Vector2(n.x, n.y), Vector2(n.x, n.y));
    }
}

void DominationMode::RefreshIndicators() {
  for (int team = 0; team < 2; ++team) {
    GameObject* parent = (team == 0 ? battalionIndicatorsBlue : battalionIndicatorsRed).get();
    if (!parent) continue;
    Transform* t = parent->transform();
    // With two battalions left, children 0 and 1 show and the rest are hidden.
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(i < battalions[static_cast<size_t>(team)]);
  }
}

void DominationMode::PlayerAcceptedLoadoutFirstTime() {
  GameModeBase::PlayerAcceptedLoadoutFirstTime();
  StartRoundCountdown();
}

void DominationMode::StartRoundCountdown() {
  roundCountdown.Start();
  if (Text* t = infoText.get()) t->gameObject()->SetActive(true);
  if (!HasInvokable("StartDomination")) RegisterInvokable("StartDomination", [this] { StartDomination(); });
  // Drops a start still pending from an earlier countdown, which would otherwise begin the round
  // early. `roundCountdown` only feeds the text; the Invoke starts the round.
  CancelInvoke("StartDomination");
  Invoke("StartDomination", ROUND_COUNTDOWN);
}

void DominationMode::StartDomination() {
  if (Text* t = infoText.get()) t->gameObject()->SetActive(false);
  dominationRunning = true;
  // Restarts the ramp, so each round begins at growth rate 1.
  dominationStartTime = Time::time();
}

void DominationMode::ShowArrow(int team, bool show) {
  // A negative team turns into a huge index and fails this test too.
  if (static_cast<size_t>(team) < arrow.size())
    if (GameObject* a = arrow[static_cast<size_t>(team)].get()) a->SetActive(show);
}

void DominationMode::Advance(float deltaTime) {
  if (!hasRound) return;
  std::array<int, 2> held{0, 0};
  for (const Ref<CapturePoint>& flag : currentRound.flags)
    if (flag && (flag->owner == 0 || flag->owner == 1)) ++held[static_cast<size_t>(flag->owner)];
  const float ramp = Ramp(Time::time() - dominationStartTime);
  // Once the bars have met, equal holdings freeze them; before that, both sides grow even when
  // level.
  if (held[0] == held[1] && barsMet) return;
  for (int team = 0; team < 2; ++team) {
    const size_t t = static_cast<size_t>(team);
    if (held[t] > 0) {
      // Two flags at 180 s add 2 * 1/180, or 1/90 of the bar per second. The index is the count
      // minus one, hence the check for zero above.
      domination[t] += ramp * roundRates[static_cast<size_t>(held[t] - 1)] * deltaTime;
      if (domination[t] >= 1.0f) {
        RoundWon(team);
        // RoundWon has already reset or ended the round, so nothing below may touch the bars.
        return;
      }
    }
    ShowArrow(team, held[t] > 0);
  }
  // Overlap is taken from the side holding fewer flags: at 0.6 and 0.41 with the first leading,
  // the second drops to 0.4. `barsMet` lasts until the next round is generated.
  if (domination[0] + domination[1] > 1.0f) {
    barsMet = true;
    if (held[0] != held[1]) {
      const size_t pusher = held[0] > held[1] ? 0 : 1, other = 1 - pusher;
      domination[other] = 1.0f - domination[pusher];
      ShowArrow(static_cast<int>(other), false);
    }
  }
}

void DominationMode::RoundWon(int team) {
  const int loser = 1 - team;
  --battalions[static_cast<size_t>(loser)];
  // A side that started with no battalion (conquest) loses at its first lost round too.
  if (battalions[static_cast<size_t>(loser)] <= 0) {
    Win(team);
    return;
  }
  RefreshIndicators();
  // Stops growth during the countdown; StartDomination turns it on again.
  dominationRunning = false;
  GenerateNewRound(loser);
  StartRoundCountdown();
  ShowArrow(0, false);
  ShowArrow(1, false);
  mode_rules::Overlay(mode_rules::TeamName(loser) + " LOST A BATTALION", 3.5f);
}

void DominationMode::LateUpdate() {
  if (dominationRunning && !MatchIsOver()) Advance(Time::deltaTime());
  // Bar 0 grows from the left edge and bar 1 from the right, so values of 0.6 and 0.4 touch at
  // 0.6.
  if (dominationBar.size() > 0)
    if (RectTransform* bar = dominationBar[0].get()) {
      bar->SetAnchorMin(Vector2(0.0f, bar->anchorMin().y));
      bar->SetAnchorMax(Vector2(domination[0], bar->anchorMax().y));
    }
  if (dominationBar.size() > 1)
    if (RectTransform* bar = dominationBar[1].get()) {
      bar->SetAnchorMin(Vector2(1.0f - domination[1], bar->anchorMin().y));
      bar->SetAnchorMax(Vector2(1.0f, bar->anchorMax().y));
    }
  const float bob = 2.0f * std::sin(5.0f * Time::time());
  for (const Ref<GameObject>& a : arrow)
    if (a)
      if (auto* rt = dynamic_cast<RectTransform*>(a->transform())) rt->SetAnchoredPosition(Vector2(bob, rt->anchoredPosition().y));
  for (const Ref<RawImage>& blip : blips)
    if (blip) blip->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 10.0f * Time::time()));
  // Rounded up, so 89.2 seconds left reads 90 and the last second reads 1.
  if (!roundCountdown.TrueDone())
    if (Text* t = infoText.get()) t->SetText(multiLangConst::GetValue("统治开始于 ") + std::to_string(static_cast<int>(std::ceil(roundCountdown.Remaining()))));
  if (!flagPanelSlide.TrueDone())
    if (RectTransform* container = flagUIContainer.get()) {
      // The panel widens from 0.2..0.8 of its parent to the full width as the ratio goes from 0 to
      // 1.
      const float a = Mathf::SmoothStep(0.2f, 0.0f, flagPanelSlide.Ratio());
      container->SetAnchorMin(Vector2(a, container->anchorMin().y));
      container->SetAnchorMax(Vector2(1.0f - a, container->anchorMax().y));
    }
}

int DominationMode::ModifyOrderPriority(const Order* order, int priority) {
  if (!order) return priority;
  const bool objective = order->type == Order::OrderType::Attack || order->type == Order::OrderType::Defend ||
                         order->type == Order::OrderType::Move;
  // Orders of these three types without a target, or given before a round exists, count as outside
  // too: priority 10 becomes 4. Other types pass unchanged.
  if (objective && !(hasRound && currentRound.Contains(order->target.get()))) return priority - PRIORITY_OUTSIDE_ROUND;
  return priority;
}

bool DominationMode::MatchIsOver() const { return matchEnded || mode_rules::MatchIsOver(); }

void DominationMode::Win(int team) { mode_rules::WinOnce(*this, matchEnded, team, battalions[0], battalions[1]); }

void DominationMode::OnSurrender() { Win(1 - GameManager::PlayerTeam()); }

}  // namespace fp
