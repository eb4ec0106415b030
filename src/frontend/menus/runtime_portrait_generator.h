#pragma once
// The portrait rig: a soldier under its own camera and lights on layer 31, rendered on request in
// a team's skin into 512 x 512 pictures, for the dialogs' two runtime poses ("p runtime blue",
// "p runtime red") and for scripts and actors that ask for a portrait. Between renders the rig
// is inactive. Each render lights the soldier with a flat 0.6 grey ambient light and the accent
// light in the portrait team's brighter colour, then puts the scene's light back.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "actors/actor_skin.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace fp {

class GameObject;
class SpriteActorDatabase;
class Transform;
struct Sprite;

class RuntimePortraitGenerator : public SingletonComponent<RuntimePortraitGenerator, SingletonRule::LastWins> {
 public:
  static constexpr int PORTRAIT_LAYER = 31;
  static constexpr int RIG_LIGHT_MASK = 1 << PORTRAIT_LAYER;
  static constexpr int SIZE = 512;
  static constexpr int SCENE_CULL_MASK = ~(1 << PORTRAIT_LAYER);
  static constexpr float AMBIENT_LEVEL = 0.6f;
  static inline const char* const POSE_NAMES[2] = {"p runtime blue", "p runtime red"};


  Ref<Camera> camera;
  Ref<SkinnedMeshRenderer> actorRenderer;
  // The portrait database whose runtime poses this rig paints.
  std::string runtimeDatabaseName = "default";
  std::shared_ptr<SpriteActorDatabase> runtimeDatabase;
  Ref<GameObject> rootObject;
  std::shared_ptr<RenderTexture> renderTexture;
  Ref<Light> teamColorLight;
  Ref<Transform> cameraParent;
  std::array<std::shared_ptr<Sprite>, 2> teamSprites;
  std::vector<Ref<Light>> rigLights;
  Vector3 defaultCameraPosition;
  Quaternion defaultParentRotation;

  template <class V>
  void Reflect(V& v) {
    v("camera", camera);
    v("actorRenderer", actorRenderer);
    v("runtimeDatabase", runtimeDatabaseName);
    v("rootObject", rootObject);
    v("teamColorLight", teamColorLight);
    v("cameraParent", cameraParent);
  }

  void Awake() override;
  // Paints both runtime poses once, so that the dialogs show the rig's soldiers from the start.
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Paints the team's runtime pose in the team's global skin.
  static void RenderDatabaseTeamPortrait(int team);
  // A new picture of the team's global skin, or of the given skin; none without a rig.
  static std::shared_ptr<Texture2D> RenderTeamPortrait(int team);
  static std::shared_ptr<Texture2D> RenderSkinPortrait(const ActorSkin::MeshSkin& skin, int team);
  // Moves the camera by `position` and turns its parent by `rotation` for the next render only.
  static void ApplyOffset(const Vector3& position, const Quaternion& rotation);
  static void ResetOffset();

  // The team whose brighter colour the accent light takes for a portrait of `team`.
  static int AccentTeam(int team) { return team; }

  // Renders the rig for `team` into `target`: with `skin`, else the team's global skin.
  void RenderPortrait(int team, const ActorSkin::MeshSkin* skin, Texture2D& target);
};

}  // namespace fp
