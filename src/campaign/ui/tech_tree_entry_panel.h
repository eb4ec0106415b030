#pragma once
// One card of the tech tree window: the entry's name, icon and unlock button with its price; its
// colour tells locked, available or unlocked; a hover card with the description shows while the
// pointer is on it.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/event_system.h"

namespace fp {

class Button;
class Canvas;
class Graphic;
class RawImage;
class RectTransform;
class TechTree;
class TechTreeEntry;
class TechTreeUi;
class Text;

class TechTreeEntryPanel : public MonoBehaviour, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  Ref<Text> title;
  Ref<Text> description;
  Ref<RawImage> icon;
  Ref<Button> unlockButton;
  Ref<RectTransform> hoverPanel;
  bool automaticHoverPanelPosition = true;
  Color lockedColor{0.1f, 0.1f, 0.1f, 0.4f};
  Color availableColor{0.1f, 0.1f, 0.1f, 1.0f};
  Color unlockedColor{0, 0, 1, 1};
  Ref<TechTreeUi> treeUi;
  Ref<Text> unlockButtonText;
  Ref<Graphic> panelBackground;
  const TechTreeEntry* techEntry = nullptr;

  template <class V>
  void Reflect(V& v) {
    v("title", title);
    v("description", description);
    v("icon", icon);
    v("unlockButton", unlockButton);
    v("hoverPanel", hoverPanel);
    v("automaticHoverPanelPosition", automaticHoverPanelPosition);
    v("lockedColor", lockedColor);
    v("availableColor", availableColor);
    v("unlockedColor", unlockedColor);
  }

  // Fills the card; throws when the entry cannot be shown (a parent outside its tree).
  void SetEntry(const TechTree& tree, const TechTreeEntry& entry);
  void OnAvailable();
  void OnUnlocked();
  void OnUnlockClicked();
  // Middle of the bottom edge / of the top edge, in the chart's coordinates.
  Vector2 GetArrowOutputPosition() const;
  Vector2 GetArrowInputPosition() const;
  void OnPointerEnter(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;
  // The hover card hangs on the side of the card with more room in the chart.
  void SetupHoverPanelPosition(const Canvas* canvas);

  // "UNLOCK FOR " with the price and each additional cost, each with its resource's sprite tag.
  static std::string PriceText(const TechTree& tree, const TechTreeEntry& entry);
};

}  // namespace fp
