/*
 * Lets the player choose each spawn point's owner before play. Start puts a button per point on
 * the map and seeds `settings`; clicks run through Cycle and Recolor, which change only this
 * screen's own state. Nothing reaches the spawn points until Play writes the choices and destroys
 * the screen, so Reset can derive the starting values from the points again.
 */
#include "modes/config_flags_ui.h"

#include "actors/actor_manager.h"
#include "ai/order_manager.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/text.h"
#include "frontend/minimap_camera.h"
#include "frontend/minimap_ui.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "engine/runtime/run_reset.h"

namespace fp {

ConfigFlagsUi::FlagSetting ConfigFlagsUi::InitialSetting(const SpawnPoint* point) {
  if (!point->isActiveAndEnabled()) return FlagSetting::Disabled;
  if (point->defaultOwner == SpawnPoint::Team::Red) return FlagSetting::Red;
  if (point->defaultOwner == SpawnPoint::Team::Blue) return FlagSetting::Blue;
  return FlagSetting::Neutral;
}

// The settings form a ring, so four clicks lead back to the start; Disabled leaves the switch and
// takes the final Neutral return.
ConfigFlagsUi::FlagSetting ConfigFlagsUi::NextSetting(FlagSetting s) {
  switch (s) {
    case FlagSetting::Neutral: return FlagSetting::Blue;
    case FlagSetting::Blue: return FlagSetting::Red;
    case FlagSetting::Red: return FlagSetting::Disabled;
    case FlagSetting::Disabled: break;
  }
  return FlagSetting::Neutral;
}

// The team numbers -1, 0 and 1 are the ones Play passes to SetOwner for the same settings.
Color ConfigFlagsUi::SettingColor(FlagSetting s) {
  switch (s) {
    case FlagSetting::Neutral: return ColorScheme::TeamColor(-1);
    case FlagSetting::Blue: return ColorScheme::TeamColor(0);
    case FlagSetting::Red: return ColorScheme::TeamColor(1);
    case FlagSetting::Disabled: break;
  }
  return DISABLED_COLOR;
}

void ConfigFlagsUi::Awake() {
  Ref<ConfigFlagsUi> self(this);
  if (Button* b = playButton.get()) b->onClick.AddListener([self] {
      if (ConfigFlagsUi* ui = self.get()) ui->Play();
    });
  if (Button* b = resetButton.get()) b->onClick.AddListener([self] {
      if (ConfigFlagsUi* ui = self.get()) ui->Reset();
    });
}

void ConfigFlagsUi::Start() {
  if (MinimapCamera* mc = MinimapCamera::instance.get(); mc && minimapImage) minimapImage->texture = mc->GetTexture();
  spawnPoints.clear();
  if (ActorManager* registry = ActorManager::instance.get())
    spawnPoints.assign(registry->spawnPoints.begin(), registry->spawnPoints.end());
  else
    for (SpawnPoint* sp : FindObjectsOfType<SpawnPoint>()) spawnPoints.emplace_back(sp);
  // Buttons hang under the map image so that their anchors are fractions of the map.
  Transform* parent = minimapImage ? minimapImage->transform() : transform();
  Ref<ConfigFlagsUi> self(this);
  for (const Ref<SpawnPoint>& ref : spawnPoints) {
    SpawnPoint* sp = ref.get();
    if (!sp) continue;
    GameObject* go = buttonPrefab ? Instantiate(buttonPrefab.get(), parent, false)
                                  : GameObject::CreateWith<RectTransform>("Flag Button");
    if (!buttonPrefab) {
      go->transform()->SetParent(parent, false);
      go->AddComponent<Image>();
      go->AddComponent<Button>();
    }
    go->SetActive(true);
    // Both anchors get the same spot and the offset is zero, so the button sits on its point
    // however large the map is drawn: n = (0.25, 0.75) is a quarter of the way across and three
    // quarters up.
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
      const Vector3 n = MinimapCamera::WorldToNormalizedPosition(sp->transform()->position());
      rt->SetAnchors(Vector2(n.x, n.y), Vector2(n.x, n.y));
      rt->SetAnchoredPosition(Vector2());
    }
    if (Text* label = go->GetComponentInChildren<Text>(true)) label->SetText(sp->shortName);
    Button* button = go->GetComponent<Button>();
    // Without a Button the point gets no `settings` entry, and Cycle, Reset and Play then skip it.
    if (!button) continue;
    button->onClick.AddListener([self, ref] {
      if (ConfigFlagsUi* ui = self.get(); ui && ref) ui->Cycle(ref.get());
    });
    buttons[sp] = Ref<Button>(button);
    // Must be stored before Recolor, because SettingOf reports Disabled for a point that has no
    // entry.
    settings[sp] = InitialSetting(sp);
    Recolor(sp);
  }
}

ConfigFlagsUi::FlagSetting ConfigFlagsUi::SettingOf(const SpawnPoint* point) const {
  auto it = settings.find(point);
  return it == settings.end() ? FlagSetting::Disabled : it->second;
}

Button* ConfigFlagsUi::ButtonOf(const SpawnPoint* point) const {
  auto it = buttons.find(point);
  return it == buttons.end() ? nullptr : it->second.get();
}

void ConfigFlagsUi::Recolor(const SpawnPoint* point) {
  Button* b = ButtonOf(point);
  if (!b) return;
  const Color c = SettingColor(SettingOf(point));
  ColorBlock colors = b->colors;
  colors.normalColor = c;
  colors.highlightedColor = c;
  colors.selectedColor = c;
  b->SetColors(colors);
  if (Image* image = b->image()) image->SetColor(c);
}

void ConfigFlagsUi::Cycle(SpawnPoint* point) {
  // Indexing the map with an unknown point would insert a Neutral entry, so membership is tested
  // first.
  if (!settings.contains(point)) return;
  settings[point] = NextSetting(settings[point]);
  Recolor(point);
}

void ConfigFlagsUi::Reset() {
  Log::Info("Reset!");
  // The loop goes through the Refs and not the map's keys, which are raw pointers and cannot tell
  // whether their point still exists.
  for (const Ref<SpawnPoint>& ref : spawnPoints)
    if (SpawnPoint* sp = ref.get(); sp && settings.contains(sp)) {
      settings[sp] = InitialSetting(sp);
      Recolor(sp);
    }
}

void ConfigFlagsUi::Play() {
  for (const Ref<SpawnPoint>& ref : spawnPoints) {
    SpawnPoint* sp = ref.get();
    if (!sp || !settings.contains(sp)) continue;
    switch (settings[sp]) {
      case FlagSetting::Blue: sp->SetOwner(0, true); break;
      case FlagSetting::Red: sp->SetOwner(1, true); break;
      case FlagSetting::Neutral: sp->SetOwner(-1, true); break;
      case FlagSetting::Disabled: sp->gameObject()->SetActive(false); break;
    }
  }
  // Runs after the loop, so that orders and minimap buttons are refreshed against the final owners
  // and active points.
  OrderManager::RefreshAllOrders();
  MinimapUi::UpdateSpawnPointButtons();
  if (!GameManager::IsSpectating())
    if (FpsActorController* player = FpsActorController::instance.get()) player->OpenLoadout();
  Object::Destroy(gameObject());
}

namespace {
// The run's reset closes the flag settings.
const bool kConfigFlagsUiReset = RunReset::Add("ConfigFlagsUi", [] {
  ConfigFlagsUi::isOpen = false;
});
}  // namespace

}  // namespace fp
