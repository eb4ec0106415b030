/*
 * Runs the strategy map screen, where a press on the map becomes a squad order. A screen pixel is
 * turned into a fraction of the map panel, then into a ray from the minimap camera, and the hit
 * becomes the selected world point with the spawn point it belongs to. A tap sends the move order
 * at once, while the context menu keeps the selection until one of its buttons acts on it. Both
 * paths start and end with ClearPoint, and hasSelection decides in Update whether the point
 * graphic and the menu are visible.
 */
#include "ai/strategy_ui.h"

#include <limits>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/squad_point_ui.h"
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "frontend/minimap_camera.h"
#include "frontend/minimap_ui.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "player/keel_input.h"
#include "vehicles/vehicle.h"

namespace fp {

namespace {
// Touches the object only when its state differs, since Update calls this every frame.
void SetActive(Component* c, bool on) {
  if (c && c->gameObject() && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}
FpsActorController* Player() { return FpsActorController::instance.get(); }
Camera* MinimapView() {
  MinimapCamera* mc = MinimapCamera::instance.get();
  return mc ? mc->camera.get() : nullptr;
}
}  // namespace

// Also serves as the null check for Player(): once this is true, the controller and its actor can
// be dereferenced.
bool StrategyUi::PlayerAlive() {
  FpsActorController* p = Player();
  return p && p->actor && !p->actor->dead;
}

void StrategyUi::Awake() {
  SingletonComponent::Awake();
  if (!canvas) canvas = GetComponent<Canvas>();
  Ref<StrategyUi> self(this);
  auto bind = [&self](Button* b, void (StrategyUi::*handler)()) {
    // The listener holds a reference and resolves it on each click, so the handler is skipped if
    // the screen no longer exists. A missing button is left unbound.
    if (b) b->onClick.AddListener([self, handler] {
        if (StrategyUi* ui = self.get()) (ui->*handler)();
      });
  };
  bind(DropdownButton(MOVE_BUTTON), &StrategyUi::MoveClicked);
  bind(DropdownButton(REGROUP_BUTTON), &StrategyUi::RegroupClicked);
  bind(DropdownButton(ATTACK_BUTTON), &StrategyUi::AttackClicked);
  bind(DropdownButton(DEFEND_BUTTON), &StrategyUi::DefendClicked);
  bind(DropdownButton(ENTER_BUTTON), &StrategyUi::EnterClicked);
  bind(closeButton.get(), &StrategyUi::CloseClicked);
}

void StrategyUi::Start() {
  HideSquadOrderMarker();
  ClearPoint();
}

// Places outside the list give null, which both the binding and SetActive accept, so a shorter
// button list does no harm.
Button* StrategyUi::DropdownButton(int place) const {
  return place >= 0 && place < static_cast<int>(dropdownButtons.size()) ? dropdownButtons[static_cast<size_t>(place)].get()
                                                                        : nullptr;
}

bool StrategyUi::IsOpen() {
  StrategyUi* ui = instance.get();
  Canvas* c = ui ? ui->canvas.get() : nullptr;
  return c && c->enabled();
}

void StrategyUi::Show() {
  StrategyUi* ui = instance.get();
  if (!ui) return;
  if (Canvas* c = ui->canvas.get()) c->SetEnabled(true);
  ui->ClearPoint();
  MinimapUi::PinToStrategyScreen();
}

void StrategyUi::Hide() {
  StrategyUi* ui = instance.get();
  if (!ui) return;
  if (Canvas* c = ui->canvas.get()) c->SetEnabled(false);
  MinimapUi::PinToIngameScreen();
}

void StrategyUi::Update() {
  // Once the game is over the key neither opens nor closes the screen; CloseClicked has no such
  // check.
  if (KeelInput::GetButtonDown(KeelInput::KeyBinds::SquadLeaderKit) && !GameManager::gameOver) {
    if (IsOpen()) Hide();
    else Show();
  }
  // The menu follows hasSelection as well, so a selection left set after a tap would bring the
  // menu up on the next update.
  SetActive(pointGraphic.get(), hasSelection);
  SetActive(pointDropdown.get(), hasSelection);
}

// ---- selection

bool StrategyUi::FindWorldPoint(Vector2 screen) {
  // Writes the selection only when the ray hits. On failure an earlier selection would survive,
  // which is why callers run ClearPoint first.
  Camera* cam = MinimapView();
  const Vector2 viewport = LocalPositionWorldPixel(screen);
  if (!cam) return false;
  RaycastHit hit;
  if (!Physics::Raycast(cam->ViewportPointToRay(Vector3(viewport.x, viewport.y, 0.0f)), hit, RAY_LENGTH, 1)) return false;
  selectedViewportPoint = viewport;
  selectedWorldPoint = hit.point;
  hasSelection = true;
  PlacePointGraphic();
  // Reads selectedWorldPoint, so it has to follow the assignment above.
  PickSpawnPoint();
  return true;
}

// Among the spawn points whose protect range holds the selected point, keeps the nearest on the
// ground plane. Height is dropped: an offset of (30, 20, 40) counts as 50. With no match the
// selection stays a bare position.
void StrategyUi::PickSpawnPoint() {
  selectedSpawnPoint.reset();
  selectedVehicle.reset();
  ActorManager* registry = ActorManager::instance.get();
  if (!registry) return;
  float best = std::numeric_limits<float>::max();
  for (const Ref<SpawnPoint>& ref : registry->spawnPoints) {
    SpawnPoint* sp = ref.get();
    if (!sp || !sp->IsInsideProtectRange(selectedWorldPoint)) continue;
    Vector3 d = sp->transform()->position() - selectedWorldPoint;
    d.y = 0.0f;
    if (d.magnitude() < best) {
      best = d.magnitude();
      selectedSpawnPoint = ref;
    }
  }
}

void StrategyUi::PlacePointGraphic() {
  if (auto* rt = pointGraphic ? dynamic_cast<RectTransform*>(pointGraphic->transform()) : nullptr) {
    // Equal anchors with a zero offset pin the graphic to a fraction of its parent, so it keeps
    // its place on the map when the parent is resized.
    rt->SetAnchors(selectedViewportPoint, selectedViewportPoint);
    rt->SetAnchoredPosition(Vector2());
  }
}

void StrategyUi::ClearPoint() {
  hasSelection = false;
  selectedSpawnPoint.reset();
  selectedVehicle.reset();
  SetActive(pointGraphic.get(), false);
  HidePointDropdown();
}

void StrategyUi::ClickedPoint(Vector2 screen) {
  ClearPoint();
  if (!PlayerAlive() || !FindWorldPoint(screen)) return;
  SquadPointUi::PlayCommitOrderQuick();
  Player()->SquadOrderGoto(selectedWorldPoint);
  // The tap is the whole order: nothing stays selected for the menu.
  ClearPoint();
}

void StrategyUi::OpenContextMenu(Vector2 screen) {
  ClearPoint();
  if (!PlayerAlive()) return;
  if (FindWorldPoint(screen)) ShowPointDropdown();
}

// Takes the world point as given, without a ray, and goes the other way to find its place on the
// map.
void StrategyUi::OpenContextMenuAtWorldPoint(const Vector3& world) {
  ClearPoint();
  Camera* cam = MinimapView();
  if (!PlayerAlive() || !cam) return;
  const Vector3 v = cam->WorldToViewportPoint(world);
  // Points on or beyond the map's edge get no menu. Written as a negated test, it also rejects NaN
  // coordinates, for which each comparison is false.
  if (!(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f)) return;
  selectedViewportPoint = Vector2(v.x, v.y);
  selectedWorldPoint = world;
  hasSelection = true;
  PickSpawnPoint();
  PlacePointGraphic();
  ShowPointDropdown();
}

void StrategyUi::ShowPointDropdown() {
  SetActive(pointDropdown.get(), true);
  const SpawnPoint* sp = selectedSpawnPoint.get();
  const int team = GameManager::PlayerTeam();
  // Attack and defend exclude each other: with the player on team 0, a spawn point owned by 0
  // offers defend and one with another owner offers attack. Without a spawn point neither is
  // shown.
  SetActive(DropdownButton(ATTACK_BUTTON), sp && sp->owner != team);
  SetActive(DropdownButton(DEFEND_BUTTON), sp && sp->owner == team);
  SetActive(DropdownButton(ENTER_BUTTON), static_cast<bool>(selectedVehicle));
  if (auto* rt = pointDropdown.get()) {
    rt->SetAnchors(selectedViewportPoint, selectedViewportPoint);
    rt->SetAnchoredPosition(Vector2());
  }
}

void StrategyUi::HidePointDropdown() { SetActive(pointDropdown.get(), false); }

// ---- menu buttons

void StrategyUi::MoveClicked() {
  // The player may have died since the menu opened, so this is checked again. ClearPoint runs
  // either way and closes the menu.
  if (hasSelection && PlayerAlive()) {
    SquadPointUi::PlayCommitOrderQuick();
    Player()->SquadOrderGoto(selectedWorldPoint);
  }
  ClearPoint();
}

void StrategyUi::AttackClicked() {
  if (hasSelection && PlayerAlive() && selectedSpawnPoint) {
    SquadPointUi::PlayCommitOrderQuick();
    // The order must go out before ClearPoint, which resets selectedSpawnPoint.
    Player()->SquadOrderAttack(selectedSpawnPoint.get());
  }
  ClearPoint();
}

void StrategyUi::DefendClicked() {
  if (hasSelection && PlayerAlive() && selectedSpawnPoint) {
    SquadPointUi::PlayCommitOrderQuick();
    Player()->SquadOrderDefend(selectedSpawnPoint.get());
  }
  ClearPoint();
}

void StrategyUi::EnterClicked() {
  if (hasSelection && PlayerAlive() && selectedVehicle) {
    SquadPointUi::PlayCommitOrderQuick();
    Player()->SquadOrderEnterVehicle(selectedVehicle.get());
  }
  ClearPoint();
}

void StrategyUi::RegroupClicked() {
  // Regrouping needs no place on the map, so hasSelection is not required.
  if (PlayerAlive()) Player()->SquadOrderRegroup();
  ClearPoint();
}

void StrategyUi::CloseClicked() {
  ClearPoint();
  Hide();
}

// ---- map positions and the marker

Vector2 StrategyUi::LocalPositionWorldPixel(Vector2 screen) const {
  const RectTransform* panel = strategyPanel.get();
  if (!panel) return Vector2();
  corners = panel->GetWorldCorners();
  // Corner 0 is the lower left and corner 2 the upper right, both taken as screen pixels. With
  // corners (100, 50) and (500, 450), pixel (300, 150) becomes (0.5, 0.25). A panel with no extent
  // yields 0 instead of a division by zero.
  const Vector2 span(corners[2].x - corners[0].x, corners[2].y - corners[0].y);
  return Vector2(span.x != 0.0f ? (screen.x - corners[0].x) / span.x : 0.0f,
                 span.y != 0.0f ? (screen.y - corners[0].y) / span.y : 0.0f);
}

Vector2 StrategyUi::LocalPositionFromWorldPosition(const Vector3& world) {
  const Vector3 n = MinimapCamera::WorldToNormalizedPosition(world);
  return Vector2(n.x, n.y);
}

// The position is worked out once per call, so the marker does not follow a moving target; call
// again to move it. Marker types without a case of their own get the goto texture.
void StrategyUi::SetSquadOrderMarker(const Vector3& world, MarkerType type) {
  StrategyUi* ui = instance.get();
  RawImage* marker = ui ? ui->squadOrderMarker.get() : nullptr;
  if (!marker) return;
  switch (type) {
    case MarkerType::Attack: marker->texture = ui->attackOrderMarkerTexture; break;
    case MarkerType::Defend: marker->texture = ui->defendOrderMarkerTexture; break;
    case MarkerType::EnterVehicle: marker->texture = ui->enterVehicleOrderMarkerTexture; break;
    default: marker->texture = ui->gotoOrderMarkerTexture; break;
  }
  if (auto* rt = dynamic_cast<RectTransform*>(marker->transform())) {
    const Vector2 v = LocalPositionFromWorldPosition(world);
    rt->SetAnchors(v, v);
    rt->SetAnchoredPosition(Vector2());
  }
  marker->gameObject()->SetActive(true);
}

void StrategyUi::HideSquadOrderMarker() {
  StrategyUi* ui = instance.get();
  if (RawImage* marker = ui ? ui->squadOrderMarker.get() : nullptr) marker->gameObject()->SetActive(false);
}

}  // namespace fp
