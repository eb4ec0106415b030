#pragma once
// A route of nodes placed in a level along which code walks an actor: each node sets the walker's
// stance, the speed of the leg that starts there, a slow-down before the next turn, a wait and a
// synchronisation point; edge modifiers fire as the walker passes a place on a leg. Nodes live in
// the local space of the path's object; the matrices are captured at start and on request, so a
// moved path carries its nodes only after UpdateTransformMatrix.
// The node record (the path's member) and the edge modifiers (thin variants of one base) stay here.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class ScriptedPath;
class ScriptedPathSeeker;

struct ScriptedPathNode {
  enum class Stance { Standing = 0, Crouched = 1, Prone = 2 };
  static constexpr float DEFAULT_SPEED = 4.0f;

  ScriptedPathNode() = default;
  // A new node at `localPosition` taking the template's speed, slow-down and stance.
  ScriptedPathNode(const Vector3& localPosition, const ScriptedPathNode& templateNode)
      : localPosition(localPosition),
        speed(templateNode.speed),
        slowDownForNextTurn(templateNode.slowDownForNextTurn),
        stance(templateNode.stance) {}

  Vector3 localPosition;
  // Metres per second on the leg that starts at this node.
  float speed = DEFAULT_SPEED;
  bool slowDownForNextTurn = false;
  // Taken on reaching this node.
  Stance stance = Stance::Standing;
  // The walker stops here until its group releases syncNumber.
  bool synchronize = false;
  uint8_t syncNumber = 0;
  // Seconds to wait after arriving (after the release at a sync node); 0 or less: no wait.
  float waitTime = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("localPosition", localPosition);
    v("speed", speed);
    v("slowDownForNextTurn", slowDownForNextTurn);
    v("stance", stance);
    v("synchronize", synchronize);
    v("syncNumber", syncNumber);
    v("waitTime", waitTime);
  }
};

FP_REFLECT_ENUM(ScriptedPathNode::Stance, Standing, Crouched, Prone)

// An event at a place along one leg (edgeIndex + edgeT), shared between paths like a data asset.
class ScriptedPathEdgeModifier {
 public:
  enum class GuiEventResult { None = 0, SetDirty = 1, Remove = 2 };
  virtual ~ScriptedPathEdgeModifier() = default;

  // Content-editor hooks; nothing at run time calls them.
  virtual GuiEventResult DrawEditorSceneUI(const Vector3& position, ScriptedPath* path) {
    (void)position;
    (void)path;
    return GuiEventResult::None;
  }
  virtual bool DrawEditorGUI() { return false; }
  // Runs once when a walker passes the modifier's place.
  virtual void OnPassed(ScriptedPathSeeker& seeker) { (void)seeker; }

  // The modifiers of a path fire in ascending order of this value.
  float SequenceValue() const { return static_cast<float>(edgeIndex) + edgeT; }

  int edgeIndex = 0;
  // Fraction along the leg.
  float edgeT = 0.5f;
};

// Whether the walker counts as alert.
class AlertModifier : public ScriptedPathEdgeModifier {
 public:
  void OnPassed(ScriptedPathSeeker& seeker) override;
  bool isAlert = false;
};

// Tells the walker's owner to play a squad gesture or a melee swing.
class AnimationModifier : public ScriptedPathEdgeModifier {
 public:
  enum class Animation { SquadHail = 0, SquadRegroup = 1, SquadHalt = 2, SquadMove = 3, MeleeSwing = 4 };
  static constexpr int MAX_ANIMATION_VALUE = 4;
  void OnPassed(ScriptedPathSeeker& seeker) override;
  Animation animation = Animation::SquadHail;
};

// Makes the body or the head look at a point given in the path's local space, or stops that.
class LookAtModifier : public ScriptedPathEdgeModifier {
 public:
  enum class Target { Body = 0, Head = 1 };
  void OnPassed(ScriptedPathSeeker& seeker) override;
  bool stop = false;
  Vector3 lookAtPoint;
  Target target = Target::Body;
};

class LeanModifier : public ScriptedPathEdgeModifier {
 public:
  void OnPassed(ScriptedPathSeeker& seeker) override;
  bool stop = false;
  float lean = 0.0f;
};

class ScriptedPath : public MonoBehaviour {
 public:
  void Start() override { UpdateTransformMatrix(); }
  // Recaptures both matrices from the object's transform.
  void UpdateTransformMatrix();
  int GetNodeCount() const { return static_cast<int>(pathNodes.size()); }
  // Throws std::out_of_range for an index outside the list.
  Vector3 GetNodeWorldPosition(int index) const;
  void SetNodeWorldPosition(int index, const Vector3& world);
  // Ascending sequence value; equal values keep no fixed order.
  void SortModifiers();

  // Stored with the content; nothing reads it.
  bool limitSpeed = true;
  // Leg k runs from node k to node k + 1.
  std::vector<ScriptedPathNode> pathNodes;
  std::vector<std::shared_ptr<ScriptedPathEdgeModifier>> modifiers;
  Matrix4x4 localToWorld = Matrix4x4::identity();
  Matrix4x4 worldToLocal = Matrix4x4::identity();

  template <class V>
  void Reflect(V& v) {
    v("limitSpeed", limitSpeed);
    v("pathNodes", pathNodes);
  }
};

}  // namespace fp
