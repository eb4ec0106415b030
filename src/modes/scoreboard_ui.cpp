#include "modes/scoreboard_ui.h"

#include <algorithm>

#include "actors/actor.h"
#include "engine/runtime/run_reset.h"
#include "engine/ui/layout_group.h"
#include "player/keel_input.h"

namespace fp {

namespace {
int TeamIndex(int team) { return team == 1 ? 1 : 0; }
}  // namespace

void ScoreboardUi::Awake() {
  SingletonComponent::Awake();
  if (!canvas) canvas = GetComponent<Canvas>();
}

void ScoreboardUi::Update() {
  if (Canvas* c = canvas.get())
    c->SetEnabled(KeelInput::GetButton(KeelInput::KeyBinds::Scoreboard) &&
                  activeScoreboardType == ScoreboardType::Scoreboard);
}

bool ScoreboardUi::IsOpen() {
  ScoreboardUi* board = instance.get();
  Canvas* c = board ? board->canvas.get() : nullptr;
  return c && c->enabled();
}

ScoreboardActorEntry* ScoreboardUi::GetEntry(const Ref<Actor>& actor) {
  ScoreboardUi* board = instance.get();
  if (!board || !actor.rawSlot()) return nullptr;
  for (const auto& list : board->entriesByTeam)
    for (const Ref<ScoreboardActorEntry>& e : list)
      if (e && e->actor.rawSlot() == actor.rawSlot()) return e.get();
  return nullptr;
}

ScoreboardActorEntry* ScoreboardUi::AddEntryForActor(const Ref<Actor>& actor) {
  ScoreboardUi* board = instance.get();
  if (!board || !actor.rawSlot()) return nullptr;
  if (ScoreboardActorEntry* existing = GetEntry(actor)) return existing;
  Actor* a = actor.get();
  const int team = a ? a->team : 0;
  RectTransform* panel = team == 1 ? board->team1Panel.get() : board->team0Panel.get();
  Transform* parent = panel ? static_cast<Transform*>(panel) : board->transform();
  GameObject* go = board->scoreboardEntryPrefab ? Instantiate(board->scoreboardEntryPrefab.get(), parent, false)
                                                : GameObject::CreateWith<RectTransform>("Scoreboard Row");
  if (!board->scoreboardEntryPrefab) go->transform()->SetParent(parent, false);
  go->SetActive(true);
  ScoreboardActorEntry* row = go->GetOrAddComponent<ScoreboardActorEntry>();
  row->Bind(actor, a && !a->aiControlled);
  row->team = team;
  board->entriesByTeam[static_cast<size_t>(TeamIndex(team))].push_back(Ref<ScoreboardActorEntry>(row));
  Sort(row);
  return row;
}

void ScoreboardUi::Sort(ScoreboardActorEntry* row) {
  ScoreboardUi* board = instance.get();
  if (!board || !row) return;
  const size_t team = static_cast<size_t>(TeamIndex(row->team));
  auto& made = board->entriesByTeam[team];
  std::erase_if(made, [](const Ref<ScoreboardActorEntry>& e) { return !e; });
  // Sorted from the order the rows were made in, so equal scores keep that order.
  auto& shown = board->shownByTeam[team];
  shown = made;
  std::stable_sort(shown.begin(), shown.end(), [](const Ref<ScoreboardActorEntry>& a, const Ref<ScoreboardActorEntry>& b) {
    return a->sortScore > b->sortScore;
  });
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i].get() == row) row->transform()->SetSiblingIndex(static_cast<int>(i));
  // The panel's rows and their cells placed again for the new order: once at the end of the
  // frame's updates for all the changes of the frame while the board runs its frame (or the end of
  // the frame it opens in, while its canvas is hidden), else now.
  auto* panel = dynamic_cast<RectTransform*>(row->transform()->parent());
  if (!panel) return;
  if (!board->isActiveAndEnabled()) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    return;
  }
  Ref<RectTransform> ref(panel);
  if (std::find(board->panelsToLayout_.begin(), board->panelsToLayout_.end(), ref) == board->panelsToLayout_.end())
    board->panelsToLayout_.push_back(ref);
}

void ScoreboardUi::LateUpdate() {
  // While the canvas is hidden nothing shows the rows: what changed is laid out once when it
  // shows again (the frame it opens, before it is drawn).
  if (Canvas* c = canvas.get(); c && !c->enabled()) return;
  LayoutChangedPanels();
}

void ScoreboardUi::OnDisable() { LayoutChangedPanels(); }

void ScoreboardUi::LayoutChangedPanels() {
  auto panels = std::move(panelsToLayout_);
  panelsToLayout_.clear();
  for (const Ref<RectTransform>& p : panels)
    if (RectTransform* panel = p.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
}

std::vector<ScoreboardActorEntry*> ScoreboardUi::TeamEntries(int team) const {
  std::vector<ScoreboardActorEntry*> out;
  for (const Ref<ScoreboardActorEntry>& e : shownByTeam[static_cast<size_t>(TeamIndex(team))])
    if (e) out.push_back(e.get());
  return out;
}

std::vector<ScoreboardActorEntry*> ScoreboardUi::SortedEntries() const {
  std::vector<ScoreboardActorEntry*> out;
  for (const auto& list : entriesByTeam)
    for (const Ref<ScoreboardActorEntry>& e : list)
      if (e) out.push_back(e.get());
  std::stable_sort(out.begin(), out.end(),
                   [](const ScoreboardActorEntry* a, const ScoreboardActorEntry* b) { return a->sortScore > b->sortScore; });
  return out;
}

namespace {
// The run's reset shows the plain scoreboard again.
const bool kScoreboardUiReset = RunReset::Add("ScoreboardUi", [] {
  ScoreboardUi::activeScoreboardType = ScoreboardUi::ScoreboardType::Scoreboard;
});
}  // namespace

}  // namespace fp
