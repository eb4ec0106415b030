#pragma once
// One featured workshop item: its picture, title and description (shown while hovered), and a
// subscribe button while connected. Hovering darkens the picture and grows it to 1.2 times.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "mods/steamworks_wrapper.h"

namespace fp {

class Button;
class Image;
class Text;
struct Sprite;

class FeaturedModPanel : public MonoBehaviour {
 public:
  static constexpr float SCALE_SPEED = 1.6f;  // of scale per second of scaled time

  Ref<Image> image, subscribeImage;
  Ref<Text> titleText, descriptionText;
  Ref<Button> subscribeButton;
  template <class V>
  void Reflect(V& v) {
    v("image", image);
    v("titleText", titleText);
    v("descriptionText", descriptionText);
    v("subscribeButton", subscribeButton);
    v("subscribeImage", subscribeImage);
  }

  void Setup(const SteamworksWrapper::UGCQueryResult& result);
  void Hover();
  void Unhover();
  void MarkSubscribed();
  void MarkUnsubscribed();
  void ChangeButtonSprite(const std::shared_ptr<Sprite>& sprite);
  // No subscription is made: this edition has no workshop service.
  void Subscribe() { MarkSubscribed(); }
  void OnEnable() override;
  void Update() override;

  std::string url;
  uint64_t featuredItemId = 0;
  bool isHovered = false, imageLoaded = false;
  float currentScale = 1.0f, targetScale = 1.0f;
  std::shared_ptr<Sprite> isSubscribedSprite, canSubscribeSprite;
};

}  // namespace fp
