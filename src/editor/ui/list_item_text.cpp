/*
 * Finds a control's label to read or write its text, and switches the layout groups of an object
 * tree in depth order. Set and Get share one search, so both reach the same label.
 */
#include "editor/ui/list_item_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace fp {

namespace {

Text* FindLabel(const Component& control) {
  const Transform* t = control.transform();
  if (!t) return nullptr;
  for (int i = 0; i < t->childCount(); ++i) {
    const Transform* child = t->GetChild(i);
    // A child of this name with no text in it does not end the search; the next one is tried.
    if (child->gameObject()->name() == "Text")
      if (Text* text = child->gameObject()->GetComponentInChildren<Text>(true)) return text;
  }
  return control.gameObject()->GetComponentInChildren<Text>(true);
}

void CollectGroups(const Transform* t, int depth, std::vector<std::pair<int, LayoutGroup*>>& out) {
  for (LayoutGroup* g : t->gameObject()->GetComponents<LayoutGroup>()) out.emplace_back(depth, g);
  for (int i = 0; i < t->childCount(); ++i) CollectGroups(t->GetChild(i), depth + 1, out);
}

}  // namespace

void ListItemText::Set(const Component& control, const std::string& text) {
  if (Text* label = FindLabel(control)) label->SetText(text);
}

std::string ListItemText::Get(const Component& control) {
  const Text* label = FindLabel(control);
  return label ? label->text() : std::string();
}

void ListItemText::EnableLayoutGroups(const GameObject& root, bool on) {
  std::vector<std::pair<int, LayoutGroup*>> groups;
  CollectGroups(root.transform(), 0, groups);
  // Groups at one depth keep the order of the walk. With depths 0, 1 and 2, on runs 0, 1, 2 and
  // off runs 2, 1, 0.
  std::stable_sort(groups.begin(), groups.end(), [on](const auto& a, const auto& b) {
    return on ? a.first < b.first : a.first > b.first;
  });
  for (auto& [depth, group] : groups) group->SetEnabled(on);
}

}  // namespace fp
