/*
 * Runs the minimap image, the spawn point buttons on it and the matching markers in the top bar.
 * Start needs the minimap camera, for its texture and for placing the buttons; later updates
 * recolour the buttons by owner and choice. There is one map image, moved between the strategy,
 * loadout and in-game screens, and the buttons and blips are its children, so they move with it.
 * The static functions work through `instance` and do nothing, or return an empty result, without
 * it.
 */
#include "frontend/minimap_ui.h"

#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/ui/text.h"
#include "frontend/actor_blip.h"
#include "frontend/loadout_ui.h"
#include "frontend/minimap_camera.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "player/keel_input.h"
#include "frontend/vehicle_blip.h"

namespace fp {

namespace {
// The top bar's marker colours of the two teams.
constexpr Color TOP_MARKER_TEAM_0{0.43359375f, 0.4375f, 1.0f, 1.0f};
constexpr Color TOP_MARKER_TEAM_1{1.0f, 0.26953125f, 0.26953125f, 1.0f};

template <class T>
T* Lookup(const std::vector<std::pair<Ref<SpawnPoint>, Ref<T>>>& list, const SpawnPoint* point) {
  // A destroyed spawn point's reference reads as null, so a null argument would otherwise match
  // its entry.
  if (!point) return nullptr;
  for (const auto& [p, value] : list)
    if (p.get() == point) return value.get();
  return nullptr;
}

void SetLetter(GameObject* go, const std::string& letter) {
  if (Text* t = go ? go->GetComponentInChildren<Text>(true) : nullptr) t->SetText(letter);
}

Actor* PlayerActor() {
  FpsActorController* player = FpsActorController::instance.get();
  return player ? player->actor.get() : nullptr;
}
}  // namespace

Button* MinimapUi::SpawnPointButton(const SpawnPoint* point) const { return Lookup(minimapSpawnPointButton, point); }
Image* MinimapUi::SpawnPointTopImage(const SpawnPoint* point) const { return Lookup(spawnTopPointImage, point); }

void MinimapUi::Awake() {
  SingletonComponent::Awake();
  canvas = GetComponentInParent<Canvas>();
  if (Button* b = changeMiniMapButton.get()) {
    Ref<MinimapUi> self(this);
    b->onClick.AddListener([self] {
      if (MinimapUi* ui = self.get()) ui->ChangeMiniMap();
    });
  }
}

void MinimapUi::Start() {
  // 1
  MinimapCamera* mc = MinimapCamera::instance.get();
  // Returning here also skips the buttons and the collapsed layout set at the end.
  if (!mc) {
    Log::Warning("No minimap camera found!");
    return;
  }
  // 2
  if (RawImage* image = minimap.get()) image->texture = mc->GetTexture();
  if (ActorManager* am = ActorManager::instance.get()) {
    int index = 0;
    for (const Ref<SpawnPoint>& sp : am->spawnPoints) {
      if (SpawnPoint* point = sp.get()) AddSpawnPoint(point, index);
      // Counts empty entries too, so a point's letter depends only on its place in the list.
      ++index;
    }
  }
  // 3
  UpdateSpawnPointButtons();
  if (RectTransform* rt = ingameMinimapRect.get()) {
    rt->SetAnchoredPosition(COLLAPSED_POSITION);
    rt->SetSizeDelta(COLLAPSED_SIZE);
  }
}

void MinimapUi::AddSpawnPoint(SpawnPoint* point, int index) {
  // 65 is the character code of A, so index 0 gives A, 2 gives C and 25 gives Z.
  const std::string letter(1, static_cast<char>(65 + index));
  RawImage* image = minimap.get();
  if (minimapSpawnPointPrefab && image) {
    GameObject* go = Instantiate(minimapSpawnPointPrefab.get(), image->transform(), false);
    go->SetActive(true);
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
      const Vector3 n = MinimapCamera::WorldToNormalizedPosition(point->transform()->position());
      // Both anchors sit on the normalised map point, so the button keeps its place on the picture
      // when the image changes size.
      rt->SetAnchors(Vector2(n.x, n.y), Vector2(n.x, n.y));
      rt->SetAnchoredPosition(Vector2());
      rt->SetLocalScale(Vector3::one());
    }
    SetLetter(go, letter);
    if (Button* button = go->GetComponent<Button>()) {
      Ref<SpawnPoint> chosen(point);
      Ref<MinimapUi> self(this);
      // Both references are looked up again at the click, as the interface or the point may be
      // gone by then. Ownership is not checked here; UpdateSpawnPointButton makes only the player
      // team's points clickable.
      button->onClick.AddListener([self, chosen] {
        MinimapUi* ui = self.get();
        if (!ui) return;
        ui->chosenSpawnPoint = chosen;
        UpdateSpawnPointButtons();
      });
      minimapSpawnPointButton.emplace_back(point, button);
    }
  }
  if (spawnPointTopPrefab && spawnPointTopContainer) {
    GameObject* top = Instantiate(spawnPointTopPrefab.get(), spawnPointTopContainer.get(), false);
    top->SetActive(true);
    SetLetter(top, letter);
    if (Image* topImage = top->GetComponent<Image>()) spawnTopPointImage.emplace_back(point, topImage);
  }
}

void MinimapUi::UpdateSpawnPointButtons() {
  MinimapUi* ui = instance.get();
  if (!ui) return;
  for (const auto& [point, button] : ui->minimapSpawnPointButton)
    if (point && button) UpdateSpawnPointButton(point.get());
}

void MinimapUi::UpdateSpawnPointButton(SpawnPoint* point) {
  MinimapUi* ui = instance.get();
  Button* button = ui ? ui->SpawnPointButton(point) : nullptr;
  if (!button) return;
  const Color c = ColorScheme::TeamColor(point->owner);
  // 1
  ColorBlock colors = button->colors;
  colors.normalColor = c;
  // The highlight adds 0.2 to each colour channel, and the disabled colour keeps 60 percent of it:
  // a channel of 0.5 becomes 0.7 or 0.3.
  colors.highlightedColor = c + Color(0.2f, 0.2f, 0.2f, 1.0f);
  colors.pressedColor = Color::white();
  colors.disabledColor = c * Color(0.6f, 0.6f, 0.6f, 1.0f);
  // 2
  const bool chosen = ui->chosenSpawnPoint.get() == point;
  if (Image* image = button->image())
    image->sprite = point->isGhostSpawn ? (chosen ? ui->spawnPointSelectedGhostSprite : ui->spawnPointGhostSprite)
                                        : (chosen ? ui->spawnPointSelectedSprite : ui->spawnPointSprite);
  // 3
  button->SetInteractable(ui->playerCanSelectSpawnPoint && point->owner == GameManager::PlayerTeam());
  // `colors` is a copy of the button's block, so the new colours take effect only when it is
  // handed back.
  button->SetColors(colors);
  // A point that is switched off loses its map button but keeps its marker in the top bar.
  button->gameObject()->SetActive(point->isActiveAndEnabled());
  // 4
  if (Image* top = ui->SpawnPointTopImage(point))
    top->SetColor(point->owner == 1 ? TOP_MARKER_TEAM_1 : point->owner == 0 ? TOP_MARKER_TEAM_0 : c);
}

void MinimapUi::SetPlayerCanSelectSpawnPoint(bool canSelect) {
  MinimapUi* ui = instance.get();
  if (!ui) return;
  ui->playerCanSelectSpawnPoint = canSelect;
  // Drops the choice, since SelectedSpawnPoint would otherwise go on returning it ahead of the
  // front line.
  if (!canSelect) ui->chosenSpawnPoint.reset();
  UpdateSpawnPointButtons();
}

// Finds where the player spawns, by falling priority: none while the loadout screen is open, then
// the chosen point, then the first front-line point of the player's team, then the first point of
// all if the team holds every one.
SpawnPoint* MinimapUi::SelectedSpawnPoint() {
  // 1
  if (LoadoutUi::IsOpen()) return nullptr;
  const int team = GameManager::PlayerTeam();
  // 2
  MinimapUi* ui = instance.get();
  if (SpawnPoint* chosen = ui ? ui->chosenSpawnPoint.get() : nullptr) {
    Actor* player = PlayerActor();
    // The chosen point has passed to another owner while the player is dead, so the loadout screen
    // opens for a new choice. From then on the check at the top gives null for as long as the
    // screen stays open.
    if (chosen->owner != team && player && player->dead) LoadoutUi::Show(true);
    return chosen;
  }
  // 3
  if (ActorManager* am = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : am->spawnPoints)
      if (SpawnPoint* p = sp.get(); p && p->IsFrontLine() && p->owner == team) return p;
  // A team that holds every point has no front line (the test mode gives the player all of
  // them): its first point then, so the player still has somewhere to spawn.
  ActorManager* am = ActorManager::instance.get();
  if (!am || am->spawnPoints.empty()) return nullptr;
  // One point with another owner, neutral ones included, is enough to give no spawn point.
  for (const Ref<SpawnPoint>& sp : am->spawnPoints)
    if (SpawnPoint* p = sp.get(); p && p->owner != team) return nullptr;
  return am->spawnPoints.front().get();
}

// A copy of a blip template under the minimap image, or null without a minimap or template.
template <class Blip>
Blip* MinimapUi::NewBlip(Ref<GameObject> MinimapUi::*prefab) {
  MinimapUi* ui = instance.get();
  RawImage* image = ui ? ui->minimap.get() : nullptr;
  // `prefab` is a pointer to a member, so the same code serves the actor and the vehicle
  // templates.
  if (!image || !(ui->*prefab)) return nullptr;
  GameObject* go = Instantiate((ui->*prefab).get(), image->transform(), false);
  go->SetActive(true);
  // Null when the template lacks the component, which is why the callers test the result.
  return go->GetComponent<Blip>();
}

void MinimapUi::AddActorBlip(Actor* actor) {
  if (!actor) return;
  // The second argument is true for an actor that the AI does not control.
  if (ActorBlip* blip = NewBlip<ActorBlip>(&MinimapUi::actorBlipPrefab)) blip->SetActor(actor, !actor->aiControlled);
}

void MinimapUi::AddVehicleBlip(Vehicle* vehicle) {
  if (!vehicle) return;
  if (VehicleBlip* blip = NewBlip<VehicleBlip>(&MinimapUi::vehicleBlipPrefab)) blip->SetVehicle(vehicle);
}

// Builds a marker from scratch instead of from a template; `point` is in normalised map
// coordinates, 0 to 1 across the image.
RawImage* MinimapUi::AddGenericBlip(std::shared_ptr<Texture> texture, Vector2 point, Vector2 size) {
  MinimapUi* ui = instance.get();
  RawImage* image = ui ? ui->minimap.get() : nullptr;
  if (!image) return nullptr;
  GameObject* go = GameObject::CreateWith<RectTransform>("Scripted Blip");
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetParent(image->transform(), false);
  rt->SetLocalScale(Vector3::one());
  rt->SetLocalPosition(Vector3::zero());
  auto* blip = go->AddComponent<RawImage>();
  blip->texture = std::move(texture);
  // With both anchors on the same point the rectangle has no stretch of its own, so the size delta
  // set below is its full size.
  rt->SetAnchors(point, point);
  rt->SetPivot(Vector2(0.5f, 0.5f));
  rt->SetSizeDelta(size);
  return blip;
}

RawImage* MinimapUi::AddGenericBlipWorld(std::shared_ptr<Texture> texture, const Vector3& world, Vector2 size) {
  // The depth in z is dropped. Without a minimap camera the point is (0, 0), a corner of the map.
  const Vector3 n = MinimapCamera::WorldToNormalizedPosition(world);
  return AddGenericBlip(std::move(texture), Vector2(n.x, n.y), size);
}

// Moves the map image under the given screen's parent. The flag is set even if there is nothing to
// move, and DrawObjectiveMarkersOnMinimap uses it to choose its test.
void MinimapUi::Pin(RectTransform* parent, bool ingame) {
  if (RawImage* image = minimap.get(); image && parent) image->transform()->SetParent(parent, false);
  pinnedToIngame = ingame;
}

void MinimapUi::PinToStrategyScreen() {
  if (MinimapUi* ui = instance.get()) ui->Pin(ui->strategyParent.get(), false);
}
void MinimapUi::PinToLoadoutScreen() {
  if (MinimapUi* ui = instance.get()) ui->Pin(ui->loadoutParent.get(), false);
}
void MinimapUi::PinToIngameScreen() {
  if (MinimapUi* ui = instance.get()) ui->Pin(ui->ingameParent.get(), true);
}

bool MinimapUi::DrawObjectiveMarkersOnMinimap() {
  MinimapUi* ui = instance.get();
  if (!ui) return false;
  // In the game the map has a visibility value, and markers wait until it is above 0.99; on the
  // other screens it is enough that the image is active.
  if (ui->pinnedToIngame) return ui->ingameVisibility > 0.99f;
  RawImage* image = ui->minimap.get();
  return image && image->gameObject()->activeInHierarchy();
}

void MinimapUi::ChangeMiniMap() {
  if (RectTransform* rt = ingameMinimapRect.get()) {
    // Position and size both read the flag from before the switch, so it must be flipped only
    // after them.
    rt->SetAnchoredPosition(ingameMinimapCollapsed ? OPEN_POSITION : COLLAPSED_POSITION);
    rt->SetSizeDelta(ingameMinimapCollapsed ? OPEN_SIZE : COLLAPSED_SIZE);
  }
  // Hidden on opening and on collapsing alike; nothing here shows it again.
  if (GameObject* mini = m_miniminimap.get()) mini->SetActive(false);
  ingameMinimapCollapsed = !ingameMinimapCollapsed;
}

// The key is ignored while the time scale is 0, as when the game is paused; the button's listener
// has no such test.
void MinimapUi::Update() {
  // On a keyboard the Map key does what the HUD's map button does.
  if (KeelInput::GetButtonDown(KeelInput::KeyBinds::Map) && Time::timeScale() > 0.0f) ChangeMiniMap();
}

}  // namespace fp
