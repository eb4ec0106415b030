/*
 * Fills one tile from a workshop query result and animates it under the mouse. Update compares the
 * pointer with the parent's rectangle and calls Hover or Unhover when the state flips; those two
 * set targetScale, and Update moves currentScale towards it. Widget references are tested before
 * use, so a tile that lacks one just skips that step.
 */
#include "mods/featured_mod_panel.h"

#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

void FeaturedModPanel::Setup(const SteamworksWrapper::UGCQueryResult& result) {
  if (Text* t = titleText.get()) t->SetText(result.details.title);
  if (Text* d = descriptionText.get()) d->SetText(result.details.description);
  url = result.previewImageURL;
  featuredItemId = result.details.itemId;
  MarkUnsubscribed();
  // Hides the description and sets the resting scale as the goal, whatever state the prefab was
  // saved in.
  Unhover();
}

void FeaturedModPanel::Hover() {
  isHovered = true;
  if (Text* d = descriptionText.get()) d->gameObject()->SetActive(true);
  if (Image* i = image.get()) i->CrossFadeColor(Color(0.2f, 0.2f, 0.2f, 1.0f), 0.2f, false, true);
  targetScale = 1.2f;
}

void FeaturedModPanel::Unhover() {
  isHovered = false;
  if (Text* d = descriptionText.get()) d->gameObject()->SetActive(false);
  if (Image* i = image.get()) i->CrossFadeColor(Color::white(), 0.3f, false, true);
  targetScale = 1.0f;
}

void FeaturedModPanel::MarkSubscribed() { ChangeButtonSprite(isSubscribedSprite); }
void FeaturedModPanel::MarkUnsubscribed() { ChangeButtonSprite(canSubscribeSprite); }

void FeaturedModPanel::ChangeButtonSprite(const std::shared_ptr<Sprite>& sprite) {
  if (Image* i = subscribeImage.get()) i->sprite = sprite;
}

void FeaturedModPanel::OnEnable() {
  // The preview picture would come from the workshop's address; this edition fetches nothing.
  if (Button* b = subscribeButton.get()) b->gameObject()->SetActive(GameManager::IsConnectedToSteam());
}

void FeaturedModPanel::Update() {
  if (Transform* parent = transform()->parent()) {
    if (auto* rt = dynamic_cast<RectTransform*>(parent)) {
      const auto corners = rt->GetWorldCorners();
      const Vector3 p = Input::mousePosition();
      // Corners 0 and 2 serve as the lower and upper bounds; a pointer exactly on an edge counts
      // as outside.
      const bool over = p.x > corners[0].x && p.y > corners[0].y && p.x < corners[2].x && p.y < corners[2].y;
      // Acting only on a change keeps the cross-fade from being started anew on every frame.
      if (over && !isHovered) Hover();
      else if (!over && isHovered) Unhover();
    }
  }
  const float step = SCALE_SPEED * Time::deltaTime();
  // The min and max stop the scale at its target instead of letting it swing around it: with a
  // frame of 0.05 s the step is 0.08, so 1.15 goes to 1.2 and not to 1.23.
  currentScale = currentScale < targetScale ? std::min(targetScale, currentScale + step) : std::max(targetScale, currentScale - step);
  if (Image* i = image.get()) i->transform()->SetLocalScale(Vector3(currentScale, currentScale, currentScale));
}

}  // namespace fp
