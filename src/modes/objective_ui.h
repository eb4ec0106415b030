#pragma once
// The match's objective list: a canvas of rows, one per objective, each with its wording, a
// completed or failed look and an optional world target to which the row draws a stretched bar
// labelled with the distance in metres. Shown while the scoreboard key is held and the objectives
// are the active list.
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "modes/objective_entry.h"

namespace fp {

class ObjectiveUi : public SingletonComponent<ObjectiveUi, SingletonRule::LastWins> {
 public:
  static constexpr float NO_TARGET_KEY = -1000.0f;

  template <class V>
  void Reflect(V& v) {
    v("entryPrefab", entryPrefab);
    v("container", container);
    v("canvas", canvas);
  }
  ObjectiveUi() = default;
  ObjectiveUi(const ObjectiveUi& o)
      : SingletonComponent(o), entryPrefab(o.entryPrefab), container(o.container), canvas(o.canvas) {}

  void Awake() override;
  void Update() override;

  // Rows are made only while the objectives canvas exists; null otherwise.
  static ObjectiveEntry* CreateObjective(const std::string& text);
  static ObjectiveEntry* CreateObjective(const std::string& text, Transform* target);
  static ObjectiveEntry* CreateObjective(const std::string& text, const Vector3& target);
  // Rows with targets higher up on the minimap first (the right-hand side winning half as much),
  // rows without a target last; places 1, 2, 3 ... under the container.
  static void SortEntries();
  static float SortKey(const ObjectiveEntry* entry);

  Ref<GameObject> entryPrefab;
  Ref<RectTransform> container;
  Ref<Canvas> canvas;
  std::vector<Ref<ObjectiveEntry>> entries;
};

}  // namespace fp
