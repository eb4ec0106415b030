#pragma once
// The strategy screen: a map view over the minimap camera. A left tap sends the player's squad to
// the tapped point; another button opens a small menu (move, regroup, attack, defend, enter) for
// the point, whose attack and defend entries depend on who owns the spawn point around it. The
// squad's current order shows as a marker on the map.
#include <array>
#include <memory>
#include <vector>

#include "core/singleton_component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace fp {

class SpawnPoint;
class Texture;
class Vehicle;

class StrategyUi : public SingletonComponent<StrategyUi, SingletonRule::LastWins> {
 public:
  enum class MarkerType { Attack = 0, Defend = 1, Goto = 2, EnterVehicle = 3 };
  // The menu's buttons in their places.
  static constexpr int MOVE_BUTTON = 0, REGROUP_BUTTON = 1, ATTACK_BUTTON = 2, DEFEND_BUTTON = 3, ENTER_BUTTON = 4;
  static constexpr float RAY_LENGTH = 9999999.0f;

  template <class V>
  void Reflect(V& v) {
    v("strategyPanel", strategyPanel);
    v("pointGraphic", pointGraphic);
    v("pointDropdown", pointDropdown);
    v("squadOrderMarker", squadOrderMarker);
    v("dropdownButtons", dropdownButtons);
    v("closeButton", closeButton);
    v("canvas", canvas);
  }
  StrategyUi() = default;
  StrategyUi(const StrategyUi& o)
      : SingletonComponent(o),
        strategyPanel(o.strategyPanel),
        pointGraphic(o.pointGraphic),
        pointDropdown(o.pointDropdown),
        squadOrderMarker(o.squadOrderMarker),
        dropdownButtons(o.dropdownButtons),
        closeButton(o.closeButton),
        canvas(o.canvas) {}

  void Awake() override;
  void Start() override;
  // The squad leader kit's key opens and closes the screen; the point graphic and the menu show
  // exactly while a point is selected.
  void Update() override;

  static bool IsOpen();
  static void Show();
  static void Hide();
  static void SetSquadOrderMarker(const Vector3& world, MarkerType type);
  static void HideSquadOrderMarker();

  void OpenContextMenuAtWorldPoint(const Vector3& world);
  void ClickedPoint(Vector2 screen);
  void OpenContextMenu(Vector2 screen);
  bool FindWorldPoint(Vector2 screen);
  void MoveClicked();
  void AttackClicked();
  void DefendClicked();
  void EnterClicked();
  void RegroupClicked();
  void CloseClicked();
  void ClearPoint();
  void ShowPointDropdown();
  void HidePointDropdown();
  // A screen pixel relative to the strategy panel (0..1 across it).
  Vector2 LocalPositionWorldPixel(Vector2 screen) const;
  static Vector2 LocalPositionFromWorldPosition(const Vector3& world);
  Button* DropdownButton(int place) const;

  Ref<RectTransform> strategyPanel;
  Ref<Graphic> pointGraphic;
  Ref<RectTransform> pointDropdown;
  Ref<RawImage> squadOrderMarker;
  std::vector<Ref<Button>> dropdownButtons;
  Ref<Button> closeButton;
  std::shared_ptr<Texture> gotoOrderMarkerTexture, attackOrderMarkerTexture, defendOrderMarkerTexture,
      enterVehicleOrderMarkerTexture;
  Ref<Canvas> canvas;

  Vector2 selectedViewportPoint;
  Vector3 selectedWorldPoint;
  Ref<SpawnPoint> selectedSpawnPoint;
  Ref<Vehicle> selectedVehicle;
  bool hasSelection = false;

 private:
  // Among the spawn points whose protect range holds the selected point, the nearest on the ground.
  void PickSpawnPoint();
  void PlacePointGraphic();
  static bool PlayerAlive();
  static inline std::array<Vector3, 4> corners{};
};

}  // namespace fp
