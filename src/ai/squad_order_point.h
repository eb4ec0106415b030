#pragma once
// A point in the world that the player's squad can be ordered to with the call button: an attack
// or defence point, a vehicle to enter, leave or commandeer, or a scripted order. While the order
// overlay exists the point is registered with it and shows its icon there.
#include <functional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/graphic.h"

namespace fp {

class SquadOrderPoint : public MonoBehaviour {
 public:
  enum class Type { Attack = 0, Defend = 1, Enter = 2, Exit = 3, Commandeer = 4, Custom = 5 };
  using ObjectiveType = Type;
  using OnIssueDel = std::function<void()>;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("targetText", targetText);
    v("maxIssueDistance", maxIssueDistance);
  }

  // The first frame with an overlay present registers the point.
  void Update() override;
  void OnDestroy() override;

  bool HasOnIssueDelegate() const { return static_cast<bool>(OnIssue); }
  // `targetText` for a custom point, else the type's name, a blank and `targetText`.
  std::string ToString() const;
  static const char* TypeName(Type t);

  Type type = Type::Attack;
  std::string targetText;
  float maxIssueDistance = 100.0f;
  // The screen icon: taken from the point's children, or made by the overlay.
  Ref<Graphic> image;
  OnIssueDel OnIssue;
  bool registered = false;
};

}  // namespace fp
