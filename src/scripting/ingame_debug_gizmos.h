#pragma once
// The debug lines scripts draw while a content mod is tested ("Debug.DrawLine", "Debug.DrawRay"):
// each line is kept for its duration of scaled game time (paused time keeps it) and shown, in the
// 3D view of every camera that renders layer 0, by a thin line renderer on layer 0 under this
// object. The game manager enables the component only in content-mod test mode; while it is
// disabled or absent, drawing requests are ignored. Found through `instance`.
#include <vector>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class LineRenderer;

class IngameDebugGizmos : public SingletonComponent<IngameDebugGizmos, SingletonRule::FirstKept> {
 public:
  static constexpr int INITIAL_CAPACITY = 1024;
  static constexpr float LINE_WIDTH = 0.03f;

  struct Gizmo {
    Vector3 from;
    Vector3 to;
    Color color;
    Matrix4x4 localToWorldMatrix = Matrix4x4::identity();
    TimedAction lifetimeAction;
    bool Expired() const { return lifetimeAction.TrueDone(); }
    // The two points in world space.
    Vector3 WorldFrom() const { return localToWorldMatrix.MultiplyPoint3x4(from); }
    Vector3 WorldTo() const { return localToWorldMatrix.MultiplyPoint3x4(to); }
  };

  static bool IsDrawingEnabled();
  // A line kept for `duration` seconds; null (nothing kept) while drawing is off.
  static Gizmo* DrawLine(const Vector3& from, const Vector3& to, const Color& color, float duration);
  static Gizmo* DrawRay(const Vector3& from, const Vector3& direction, const Color& color, float duration);

  const std::vector<Gizmo>& gizmos() const { return gizmos_; }
  // The line renderers that show the lines (one per kept line; the rest of the pool is hidden).
  const std::vector<LineRenderer*>& lineRenderers() const { return renderers_; }

  void Awake() override;
  // Drops expired lines, then shows the kept ones.
  void Update() override;
  void OnDisable() override;

 private:
  void ShowLines();
  std::vector<Gizmo> gizmos_;
  std::vector<LineRenderer*> renderers_;
};

}  // namespace fp
