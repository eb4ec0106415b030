#pragma once
// The sprite portrait: shows a pose of a portrait database on its UI image, with child images for
// the mouth and the eyes placed so that their pivots meet the portrait's.
#include <memory>
#include <string>

#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "frontend/dialog/base_dialog_actor.h"
#include "frontend/dialog/sprite_actor_database.h"

namespace fp {

class SpriteDialogActor : public BaseDialogActor {
 public:
  static constexpr float BLINK_FRAME_TIME = 0.05f;

  SpriteDialogActor() = default;
  SpriteDialogActor(const SpriteDialogActor& o) : BaseDialogActor(o), activeDatabases(o.activeDatabases) {}

  template <class V>
  void Reflect(V&) {}

  // Takes the own image and makes the three overlay images.
  void Awake() override;

  void SetActiveDatabases(SpriteActorDatabase::List databases);
  void TriggerPose(const std::string& poseName) override;
  void NextTalkFrame() override;
  void SetMouthIdleFrame() override;
  void Blink() override;

  void Show();
  void Hide();
  void SetSprite(const std::shared_ptr<Sprite>& sprite, int maxHeight);
  void SetDefaultEyes();
  void SetOverlayImage(Image* image, const std::shared_ptr<Sprite>& sprite);
  static Vector2 GetNormalizedPivot(const Sprite& sprite) { return sprite.pivot; }
  // Applies a pose: picture, blip, open eyes and resting mouth.
  void ApplyPose(SpriteActorDatabase::Pose* pose);

  SpriteActorDatabase::Pose* pose = nullptr;
  Ref<Image> portraitImage;
  Ref<Image> mouthOverlay, eyesOverlay, extraOverlay;
  SpriteActorDatabase::List activeDatabases;

 private:
  Routine BlinkRoutine();
  // Keeps the database of the shown pose alive.
  std::shared_ptr<SpriteActorDatabase> poseDatabase_;
};

}  // namespace fp
