/*
 * Draws a dialog portrait as one base image with mouth, eye and extra overlays on top. ApplyPose
 * is the centre: TriggerPose and SetActiveDatabases look a pose up and hand it over, and it sets
 * the picture, the blip, the eyes and the mouth. NextTalkFrame and Blink then only swap overlay
 * frames of the current pose. Awake has to run first, since until then the image references are
 * empty and the drawing methods do nothing.
 */
#include "frontend/dialog/sprite_dialog_actor.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace fp {
namespace {

// Makes a child image that starts disabled, so nothing shows before SetOverlayImage gives it a
// sprite. It is no raycast target, so it takes no pointer hits from what lies beneath.
Image* MakeOverlay(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetParent(parent, false);
  rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
  rt->SetAnchoredPosition(Vector2::zero());
  Image* image = go->AddComponent<Image>();
  image->raycastTarget = false;
  image->SetEnabled(false);
  return image;
}

}  // namespace

void SpriteDialogActor::Awake() {
  portraitImage = Ref<Image>(GetComponent<Image>());
  mouthOverlay = Ref<Image>(MakeOverlay("Mouth Overlay", transform()));
  eyesOverlay = Ref<Image>(MakeOverlay("Eyes Overlay", transform()));
  extraOverlay = Ref<Image>(MakeOverlay("Overlay", transform()));
}

void SpriteDialogActor::SetActiveDatabases(SpriteActorDatabase::List databases) {
  activeDatabases = std::move(databases);
  // Must come before the lookup below: it gives the poses their source database, which ApplyPose
  // needs for the picture height and for keeping the database alive. Null entries are allowed and
  // skipped.
  for (const auto& db : activeDatabases)
    if (db) db->InitializeRuntimeData();
  ApplyPose(SpriteActorDatabase::GetDefaultSpriteFromDatabase(activeDatabases));
}

void SpriteDialogActor::ApplyPose(SpriteActorDatabase::Pose* p) {
  // A failed lookup keeps the pose already shown.
  if (!p) return;
  pose = p;
  // The pose is a raw pointer into its database's vector, so the database is held here for as long
  // as the pose is shown. The pose has already moved on when the old database is released.
  // shared_from_this requires that the database is owned by a shared_ptr.
  poseDatabase_ = p->sourceDatabase ? p->sourceDatabase->shared_from_this() : nullptr;
  // The picture goes in before the eyes and mouth, because SetOverlayImage places them by the
  // portrait's current sprite and height.
  SetSprite(p->baseSprite, p->sourceDatabase ? p->sourceDatabase->sourceTextureMaxHeight : 2048);
  blipSound = p->blipSound;
  SetDefaultEyes();
  SetMouthIdleFrame();
}

void SpriteDialogActor::TriggerPose(const std::string& poseName) {
  Show();
  ApplyPose(SpriteActorDatabase::GetSpritePoseFromDatabase(activeDatabases, poseName));
  BaseDialogActor::TriggerPose(poseName);
}

void SpriteDialogActor::SetSprite(const std::shared_ptr<Sprite>& sprite, int maxHeight) {
  Image* image = portraitImage.get();
  if (!image) return;
  image->sprite = sprite;
  // The top anchor follows the picture's share of the full height, so poses of different heights
  // keep their relative size: 1536 of 2048 gives 0.75 of the parent's height.
  if (sprite && maxHeight > 0)
    if (RectTransform* rt = image->rectTransform())
      rt->SetAnchorMax(Vector2(1.0f, sprite->rect.height / static_cast<float>(maxHeight)));
}

void SpriteDialogActor::SetOverlayImage(Image* image, const std::shared_ptr<Sprite>& sprite) {
  if (!image) return;
  if (!sprite) {
    image->SetEnabled(false);
    return;
  }
  image->SetEnabled(true);
  image->sprite = sprite;
  Image* portrait = portraitImage.get();
  RectTransform* rt = image->rectTransform();
  // Without a portrait picture there is nothing to align to, so the overlay keeps its earlier
  // placement.
  if (!rt || !portrait || !portrait->sprite) return;
  const Sprite& base = *portrait->sprite;
  // Both anchors sit on the portrait's pivot and the overlay turns on its own pivot, so with a
  // zero offset the two pivots coincide.
  const Vector2 anchor = GetNormalizedPivot(base);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(GetNormalizedPivot(*sprite));
  rt->SetAnchoredPosition(Vector2::zero());
  const float imageHeight = portrait->rectTransform() ? portrait->rectTransform()->rect().height : 0.0f;
  // Overlays shrink or grow with the portrait: a picture 1024 high drawn 512 high gives 0.5, so a
  // mouth of 200 by 100 is drawn 100 by 50. A base of height 0 gives scale 0 instead of a division
  // by zero.
  const float scale = base.rect.height > 0.0f ? imageHeight / base.rect.height : 0.0f;
  // With both anchors on one point the size delta is the size itself.
  rt->SetSizeDelta(Vector2(sprite->rect.width * scale, sprite->rect.height * scale));
}

void SpriteDialogActor::SetDefaultEyes() {
  if (pose && pose->HasBlinkFrames())
    SetOverlayImage(eyesOverlay.get(), pose->blinkOverlaySprites[0]);
  else if (Image* eyes = eyesOverlay.get())
    eyes->SetEnabled(false);
}

// The mouth gets a resting frame only if the pose marks talk frame 0 as idle; otherwise the
// overlay is hidden and the mouth painted into the base picture shows.
void SpriteDialogActor::SetMouthIdleFrame() {
  if (pose && pose->firstTalkFrameIsIdle && pose->HasTalkFrames())
    SetOverlayImage(mouthOverlay.get(), pose->talkOverlaySprites[0]);
  else if (Image* mouth = mouthOverlay.get())
    mouth->SetEnabled(false);
}

void SpriteDialogActor::NextTalkFrame() {
  if (!pose || !pose->HasTalkFrames()) return;
  // A frame that cannot be drawn hides the mouth for this step.
  SetOverlayImage(mouthOverlay.get(), pose->GetRandomTalkFrame());
}

void SpriteDialogActor::Blink() {
  if (!pose || !pose->HasBlinkFrames()) return;
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  StartRoutine(BlinkRoutine());
}

Routine SpriteDialogActor::BlinkRoutine() {
  // Starts at 1 because frame 0 is the open eyes. With three frames, 1 and 2 show for 0.05 s each
  // and the eyes reopen after 0.1 s. The pose is read again after every wait, since it may have
  // changed meanwhile to one with fewer frames.
  for (size_t i = 1; pose && i < pose->blinkOverlaySprites.size(); ++i) {
    SetOverlayImage(eyesOverlay.get(), pose->blinkOverlaySprites[i]);
    co_await Wait::Seconds(BLINK_FRAME_TIME);
  }
  SetDefaultEyes();
}

// Turns on the portrait only; the overlays depend on the pose and come back through ApplyPose or
// the next frame.
void SpriteDialogActor::Show() {
  if (Image* image = portraitImage.get()) image->SetEnabled(true);
}

void SpriteDialogActor::Hide() {
  for (Image* image : {portraitImage.get(), mouthOverlay.get(), eyesOverlay.get(), extraOverlay.get()})
    if (image) image->SetEnabled(false);
}

}  // namespace fp
