#pragma once
// The configure-flags screen, shown before play when the match asks for configured flags: a
// button on the minimap per spawn point cycles its owner (neutral, blue, red) or disables it, and
// Play applies the choice, refreshes the orders and opens the loadout screen.
#include <map>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace fp {

class SpawnPoint;

class ConfigFlagsUi : public MonoBehaviour {
 public:
  enum class FlagSetting { Neutral = 0, Blue = 1, Red = 2, Disabled = 3 };
  static constexpr Color DISABLED_COLOR{0.2f, 0.2f, 0.2f, 0.5f};

  template <class V>
  void Reflect(V& v) {
    v("panel", panel);
    v("minimapImage", minimapImage);
    v("buttonPrefab", buttonPrefab);
    v("playButton", playButton);
    v("resetButton", resetButton);
  }
  ConfigFlagsUi() = default;
  // A copy (from a template) starts with no buttons.
  ConfigFlagsUi(const ConfigFlagsUi& o)
      : MonoBehaviour(o),
        panel(o.panel),
        minimapImage(o.minimapImage),
        buttonPrefab(o.buttonPrefab),
        playButton(o.playButton),
        resetButton(o.resetButton) {}

  void Awake() override;
  void Start() override;
  void OnEnable() override { isOpen = true; }
  void OnDisable() override { isOpen = false; }
  void OnDestroy() override { isOpen = false; }

  // The setting a point starts with: disabled when inactive, else by its default owner.
  static FlagSetting InitialSetting(const SpawnPoint* point);
  static FlagSetting NextSetting(FlagSetting s);
  static Color SettingColor(FlagSetting s);

  // A click on a point's button: the next setting, recoloured.
  void Cycle(SpawnPoint* point);
  void Reset();
  void Play();

  FlagSetting SettingOf(const SpawnPoint* point) const;
  Button* ButtonOf(const SpawnPoint* point) const;

  static inline bool isOpen = false;

  Ref<RectTransform> panel;
  Ref<RawImage> minimapImage;
  Ref<GameObject> buttonPrefab;
  Ref<Button> playButton, resetButton;
  std::vector<Ref<SpawnPoint>> spawnPoints;
  std::map<const SpawnPoint*, FlagSetting> settings;
  std::map<const SpawnPoint*, Ref<Button>> buttons;

 private:
  void Recolor(const SpawnPoint* point);
};

}  // namespace fp
