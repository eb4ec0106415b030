#pragma once
// The mutator configuration menu (main-menu page 14): a row per configuration field of one
// mutator, in ascending order priority, each with the widget of its kind. Every edit goes straight
// into the live mutator entry.
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class Text;
class RectTransform;
struct MutatorEntry;

class MutatorConfigurationMenu : public SingletonComponent<MutatorConfigurationMenu, SingletonRule::LastWins> {
 public:
  Ref<Text> title;
  Ref<RectTransform> container;
  Ref<GameObject> entryPrefab;
  template <class V>
  void Reflect(V& v) {
    v("title", title);
    v("container", container);
    v("entryPrefab", entryPrefab);
  }

  // "CONFIGURING " + the name, and the rows.
  void SetMutator(MutatorEntry* mutator);
  void BuildFieldRows();
  void ClearFieldRows();
  MutatorEntry* shownMutator = nullptr;

 protected:
  void OnDisable() override { ClearFieldRows(); }
};

}  // namespace fp
