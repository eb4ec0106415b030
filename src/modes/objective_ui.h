#pragma once
// The match's objective list: a canvas of rows, one per objective, each with its wording, a
// completed or failed look and an optional world target to which the row draws a stretched bar
// labelled with the distance in metres. Shown while the scoreboard key is held and the objectives
// are the active list. `FlagArrow` marks a capture point on screen, coloured by its owner.
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fp {

class ObjectiveEntry : public MonoBehaviour {
 public:
  static constexpr float FADE_TIME = 0.5f;
  static constexpr const char* DISTANCE_FORMAT = "{0} m";

  template <class V>
  void Reflect(V& v) {
    v("text", text);
    v("distanceText", distanceText);
    v("indicatorLine", indicatorLine);
    v("worldIndicator", worldIndicator);
    v("strikethrough", strikethrough);
  }
  void Awake() override;
  void LateUpdate() override;

  void SetText(const std::string& s);
  void SetUncleared();
  void SetCompleted();
  void SetFailed();
  void SetWorldTarget(Transform* target);
  void SetWorldTarget(const Vector3& target);
  void DropWorldTarget();
  void SetSortIndex(int i);
  Vector3 GetTargetWorldPosition() const;
  // "{0} m" with the distance cut toward zero to a whole number.
  static std::string DistanceLabel(float metres);

  Ref<Text> text, distanceText;
  Ref<RectTransform> indicatorLine, worldIndicator;
  Ref<RawImage> strikethrough;
  bool hasWorldTarget = false;
  Ref<Transform> targetTransform;
  Vector3 targetPosition;
  bool isCompleted = false;
  bool isFailed = false;

 private:
  void Look(const Color& c, bool closed);
};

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

// A capture point's marker that floats over its flag on screen.
class FlagArrow : public MonoBehaviour {
 public:
  static constexpr Color RED{1, 0, 0, 1};
  static constexpr Color BLUE{0, 0, 1, 1};
  static constexpr Color NEUTRAL{0.42f, 0.42f, 0.42f, 1};

  template <class V>
  void Reflect(V& v) {
    v("flagArrow", flagArrow);
    v("arrowParent", arrowParent);
  }
  void Start() override;
  void Update() override;
  static Color OwnerColor(int owner);
  // In front of the first-person camera and inside its viewport.
  static bool IsInView(const Vector3& p);

  Ref<GameObject> flagArrow;
  Ref<Transform> arrowParent;
  Ref<Image> arrowImage;
};

}  // namespace fp
