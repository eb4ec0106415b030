/*
 * Keeps one process-wide registry of templates: a list in order of adding, plus lookup tables by
 * name and by GUID. Add fills them, Find reads the tables, and the other queries scan the list.
 * They hold Ref handles that are checked on reading, so a destroyed template drops out of the
 * results.
 */
#include "engine/object/template_library.h"

#include <algorithm>
#include <unordered_map>

#include "engine/object/game_object.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

struct Entry {
  Ref<GameObject> root;
  std::string guid;
};

struct Library {
  std::vector<Entry> entries;
  std::unordered_map<std::string, Ref<GameObject>> byName;
  std::unordered_map<std::string, Ref<GameObject>> byGuid;
};

Library& L() {
  static Library l;
  return l;
}

}  // namespace

void TemplateLibrary::Add(GameObject* root, std::string guid) {
  if (!root) return;
  auto& l = L();
  auto named = l.byName.find(root->name());
  if (named != l.byName.end() && named->second && named->second.get() != root)
    Log::Warning("Template '" + root->name() + "' replaces an earlier template of the same name");
  // The name is read once, here: renaming the root later leaves it listed under the old name.
  l.byName[root->name()] = Ref<GameObject>(root);
  if (!guid.empty()) l.byGuid[guid] = Ref<GameObject>(root);
  auto it = std::find_if(l.entries.begin(), l.entries.end(), [&](const Entry& e) { return e.root.get() == root; });
  // Adding a root again keeps its place in the list. The guid is moved from only now, after byGuid
  // has used it as a key.
  if (it == l.entries.end()) l.entries.push_back({Ref<GameObject>(root), std::move(guid)});
  else if (!guid.empty()) it->guid = std::move(guid);
}

GameObject* TemplateLibrary::Find(std::string_view nameOrGuid) {
  auto& l = L();
  std::string key(nameOrGuid);
  // A GUID whose template is gone does not end the search; the same key is then tried as a name.
  if (auto it = l.byGuid.find(key); it != l.byGuid.end() && it->second) return it->second.get();
  if (auto it = l.byName.find(key); it != l.byName.end() && it->second) return it->second.get();
  return nullptr;
}

std::string TemplateLibrary::GuidOf(const GameObject* root) {
  // A destroyed template's entry reads as null, so without the root test a null argument would
  // match it.
  for (auto& e : L().entries)
    if (root && e.root.get() == root) return e.guid;
  return {};
}

bool TemplateLibrary::IsTemplate(const GameObject* root) {
  if (!root) return false;
  for (auto& e : L().entries)
    if (e.root.get() == root) return true;
  return false;
}

std::vector<GameObject*> TemplateLibrary::All() {
  std::vector<GameObject*> out;
  for (auto& e : L().entries)
    if (e.root) out.push_back(e.root.get());
  return out;
}

void TemplateLibrary::Clear() {
  L() = Library{};
}

}  // namespace fp
