#pragma once
// The minimap on screen: one image of the minimap camera's picture that moves between the in-game,
// loadout and strategy screens, a lettered button per spawn point ("A", "B", ...) with which the
// player picks where to spawn, a marker per point in a top bar, and the moving blips of soldiers
// and vehicles and the blips that game modes and scripts place.
#include <memory>
#include <utility>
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

class Actor;
class SpawnPoint;
class Texture;
class Vehicle;

class MinimapUi : public SingletonComponent<MinimapUi, SingletonRule::LastWins> {
 public:
  // The in-game minimap's two sizes: collapsed (out of sight above the screen) and open.
  static constexpr Vector2 COLLAPSED_POSITION{0.0f, 201.8f};
  static constexpr Vector2 COLLAPSED_SIZE{10.0f, 10.0f};
  static constexpr Vector2 OPEN_POSITION{0.0f, -578.1f};
  static constexpr Vector2 OPEN_SIZE{578.1f, 578.1f};

  template <class V>
  void Reflect(V& v) {
    v("ingameMinimapRect", ingameMinimapRect);
    v("ingameMinimapCollapsed", ingameMinimapCollapsed);
    v("strategyParent", strategyParent);
    v("loadoutParent", loadoutParent);
    v("ingameParent", ingameParent);
    v("minimap", minimap);
    v("minimapSpawnPointPrefab", minimapSpawnPointPrefab);
    v("spawnPointTopPrefab", spawnPointTopPrefab);
    v("spawnPointTopContainer", spawnPointTopContainer);
    v("actorBlipPrefab", actorBlipPrefab);
    v("vehicleBlipPrefab", vehicleBlipPrefab);
    v("playerCanSelectSpawnPoint", playerCanSelectSpawnPoint);
    v("pinnedToIngame", pinnedToIngame);
    v("m_miniminimap", m_miniminimap);
    v("changeMiniMapButton", changeMiniMapButton);
  }

  // A soldier's blip, made when the registry takes the soldier.
  static void AddActorBlip(Actor* actor);
  // A vehicle's blip, made when the registry takes the vehicle.
  static void AddVehicleBlip(Vehicle* vehicle);
  // A "Scripted Blip" image of the texture at a normalised map point, `size` pixels.
  static RawImage* AddGenericBlip(std::shared_ptr<Texture> texture, Vector2 point, Vector2 size);
  static RawImage* AddGenericBlipWorld(std::shared_ptr<Texture> texture, const Vector3& world, Vector2 size);
  static void UpdateSpawnPointButtons();
  // Colours, sprite and interactability of one point's button and its top marker.
  static void UpdateSpawnPointButton(SpawnPoint* point);
  void OnNewSpawnPointSelected() { UpdateSpawnPointButtons(); }
  static void SetPlayerCanSelectSpawnPoint(bool canSelect);
  // Where the player spawns: none while the loadout screen is open; the chosen point (reopening
  // the loadout screen when it was lost while the player is dead); else the first front-line
  // point of the player's team.
  static SpawnPoint* SelectedSpawnPoint();
  static void PinToStrategyScreen();
  static void PinToLoadoutScreen();
  static void PinToIngameScreen();
  static bool DrawObjectiveMarkersOnMinimap();
  // Opens or collapses the in-game minimap (the HUD's map button and the Map key).
  void ChangeMiniMap();

  // The button of a spawn point, or null.
  Button* SpawnPointButton(const SpawnPoint* point) const;
  Image* SpawnPointTopImage(const SpawnPoint* point) const;

  void Awake() override;
  void Start() override;
  void Update() override;

  Ref<RectTransform> ingameMinimapRect;
  bool ingameMinimapCollapsed = true;
  Ref<RectTransform> strategyParent, loadoutParent, ingameParent;
  Ref<RawImage> minimap;
  Ref<GameObject> minimapSpawnPointPrefab, spawnPointTopPrefab;
  Ref<Transform> spawnPointTopContainer;
  Ref<GameObject> actorBlipPrefab, vehicleBlipPrefab;
  // Sprites handed over by code; none draws the button as plain colour.
  std::shared_ptr<Sprite> spawnPointSprite, spawnPointSelectedSprite, spawnPointSelectedGhostSprite,
      spawnPointGhostSprite;
  std::vector<std::pair<Ref<SpawnPoint>, Ref<Button>>> minimapSpawnPointButton;
  std::vector<std::pair<Ref<SpawnPoint>, Ref<Image>>> spawnTopPointImage;
  Ref<SpawnPoint> chosenSpawnPoint;
  float ingameVisibility = 0.0f;
  bool playerCanSelectSpawnPoint = true;
  bool pinnedToIngame = false;
  Ref<Canvas> canvas;
  Ref<GameObject> m_miniminimap;
  Ref<Button> changeMiniMapButton;

 private:
  void Pin(RectTransform* parent, bool ingame);
  template <class Blip>
  static Blip* NewBlip(Ref<GameObject> MinimapUi::*prefab);
  void AddSpawnPoint(SpawnPoint* point, int index);
};

}  // namespace fp
