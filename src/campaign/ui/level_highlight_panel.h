#pragma once
// A territory's panel on the world-map canvas: it floats over its territory and shows either the
// full card (colour band, picture, name, description, action buttons such as "MOVE") or only the
// recruitment line with its recruit button.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class GameObject;
class Graphic;
class Image;
class LevelClickable;
class RectTransform;
class Text;
class Transform;

class LevelHighlightPanel : public MonoBehaviour {
 public:
  // How far towards black the territory's team colour is taken for the card.
  static constexpr float DARKEN = 0.6f;

  std::vector<Ref<Graphic>> backgroundGraphics;
  Ref<Text> nameText;
  Ref<Text> descriptionText;
  Ref<Image> image;
  Ref<RectTransform> highlightContainer;
  Ref<RectTransform> recruitContainer;
  Ref<GameObject> buttonPrefab;
  Ref<Text> recruitText;
  Ref<Button> recruitButton;
  Ref<LevelClickable> level;
  Ref<Transform> followTarget;

  template <class V>
  void Reflect(V& v) {
    v("backgroundGraphics", backgroundGraphics);
    v("nameText", nameText);
    v("descriptionText", descriptionText);
    v("image", image);
    v("highlightContainer", highlightContainer);
    v("recruitContainer", recruitContainer);
    v("buttonPrefab", buttonPrefab);
    v("recruitText", recruitText);
    v("recruitButton", recruitButton);
  }

  void Setup(LevelClickable* territory);
  void Hide();
  void ShowRecruit();
  void ShowFull();
  void UpdateRecruitCount();
  void SetColor(const Color& c);
  // A button under the full card with the text (and the action when one is given).
  Button* AddButton(const std::string& text, std::function<void()> action = {});

  // Follows the territory on screen; the recruit button is usable exactly when it can recruit.
  void LateUpdate() override;

  static std::string RecruitLine(int recruits, int cost, int costType);
};

}  // namespace fp
