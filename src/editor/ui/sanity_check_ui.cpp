/*
 * Collects the rules at initialisation and turns them into a fresh report at each showing, with
 * one instantiated entry per problem. The entries are remembered so that the next showing can
 * destroy them first.
 */
#include "editor/ui/sanity_check_ui.h"

#include "engine/object/game_object.h"

namespace fp {

void SanityCheckUI::OnInitialize() {
  rules.clear();
  for (auto& rule : ValidationRule::FindAll()) rules.push_back(std::move(rule));
}

void SanityCheckUI::Clear() {
  for (auto& item : items_)
    if (item) Object::DestroyImmediate(item.get());
  items_.clear();
}

void SanityCheckUI::OnShow() {
  // Switched on again here because an empty report switches it off below.
  if (listViewProblems) listViewProblems->gameObject()->SetActive(true);
  Clear();
  const LevelSettings::SanityReport report = LevelSettings::RunSanityCheck(rules);
  for (const ValidationResult& problem : report.problems) {
    if (!listViewProblems || !problemItemPrefab) break;
    GameObject* go = Instantiate(problemItemPrefab->gameObject(), listViewProblems.get(), false);
    go->SetActive(true);
    if (Text* t = go->GetComponentInChildren<Text>(true)) t->SetText(problem.message);
    // A prefab without a button still shows its message, just without a click.
    if (Button* b = go->GetComponent<Button>()) b->onClick.AddListener(problem.openDetails);
    items_.emplace_back(go);
  }
  if (textProblemCounter) textProblemCounter->SetText(report.Header());
  if (report.problems.empty() && listViewProblems) listViewProblems->gameObject()->SetActive(false);
}

}  // namespace fp
