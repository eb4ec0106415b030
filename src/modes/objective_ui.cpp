#include "modes/objective_ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/actor.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "core/multi_lang_const.h"
#include "frontend/minimap_camera.h"
#include "frontend/minimap_ui.h"
#include "modes/capture_point.h"
#include "modes/scoreboard_ui.h"
#include "player/fps_actor_controller.h"
#include "player/keel_input.h"

namespace fp {

namespace {
void Show(Component* c, bool on) {
  if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
}  // namespace

// ---- rows

void ObjectiveEntry::Awake() {
  Show(worldIndicator.get(), false);
  SetUncleared();
}

void ObjectiveEntry::SetText(const std::string& s) {
  if (Text* t = text.get()) t->SetText(s);
}

void ObjectiveEntry::Look(const Color& c, bool closed) {
  if (Text* t = text.get()) t->CrossFadeColor(c, FADE_TIME, false, false);
  Show(strikethrough.get(), closed);
  Show(indicatorLine.get(), !closed);
}

void ObjectiveEntry::SetUncleared() {
  isCompleted = false;
  isFailed = false;
  Look(Color(1, 1, 1, 1), false);
}

void ObjectiveEntry::SetCompleted() {
  isCompleted = true;
  Look(Color(0.5f, 0.5f, 0.5f, 1), true);
}

void ObjectiveEntry::SetFailed() {
  isFailed = true;
  Look(Color(1, 0, 0, 1), true);
}

void ObjectiveEntry::SetWorldTarget(Transform* target) {
  targetTransform = target;
  hasWorldTarget = true;
  Show(worldIndicator.get(), true);
}

void ObjectiveEntry::SetWorldTarget(const Vector3& target) {
  targetTransform.reset();
  targetPosition = target;
  hasWorldTarget = true;
  Show(worldIndicator.get(), true);
}

void ObjectiveEntry::DropWorldTarget() {
  hasWorldTarget = false;
  Show(worldIndicator.get(), false);
}

void ObjectiveEntry::SetSortIndex(int i) { transform()->SetSiblingIndex(std::max(1, i + 1)); }

Vector3 ObjectiveEntry::GetTargetWorldPosition() const {
  if (const Transform* t = targetTransform.get()) return t->position();
  return targetPosition;
}

std::string ObjectiveEntry::DistanceLabel(float metres) {
  std::string s = DISTANCE_FORMAT;
  s.replace(s.find("{0}"), 3, std::to_string(static_cast<long long>(std::trunc(metres))));
  return s;
}

void ObjectiveEntry::LateUpdate() {
  if (!hasWorldTarget) return;
  RectTransform* bar = worldIndicator.get();
  FpsActorController* player = FpsActorController::instance.get();
  Actor* actor = player ? player->actor.get() : nullptr;
  if (!bar || !actor) return;
  // 1, 2
  const bool onMinimap = MinimapUi::DrawObjectiveMarkersOnMinimap();
  const Vector3 target = GetTargetWorldPosition();
  const float distance = Vector3::Distance(actor->Position(), target);
  // 3
  Vector2 p;
  if (onMinimap) {
    const Vector3 m = MinimapCamera::WorldToMinimapScreenPosition(target);
    p = Vector2(m.x, m.y);
  } else {
    Camera* cam = player->GetActiveCamera();
    if (!cam) return;
    const Vector3 s = cam->WorldToScreenPoint(target);
    if (s.y < 0.0f || s.z < 0.0f || s.x < 0.0f || s.x > static_cast<float>(Screen::width()) ||
        s.y > static_cast<float>(Screen::height())) {
      bar->gameObject()->SetActive(false);
      return;
    }
    p = Vector2(s.x, s.y);
  }
  // 4, 5
  if (Text* d = distanceText.get()) {
    d->SetText(DistanceLabel(distance));
    d->SetEnabled(!actor->dead);
  }
  bar->gameObject()->SetActive(true);
  // 6
  const Vector3 at = bar->position();
  const Vector2 offset(p.x - at.x, p.y - at.y);
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float angle =
      std::abs(offset.x) > tiny || std::abs(offset.y) > tiny ? Mathf::Atan2(offset.y, offset.x) * 57.29578f : 0.0f;
  bar->SetLocalEulerAngles(Vector3(0.0f, 0.0f, angle));
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, offset.magnitude());
  if (Text* d = distanceText.get()) d->transform()->SetRotation(Quaternion::identity());
}

// ---- the list

void ObjectiveUi::Awake() {
  SingletonComponent::Awake();
  entries.clear();
  entries.reserve(8);
  if (!canvas) canvas = GetComponent<Canvas>();
}

void ObjectiveUi::Update() {
  if (Canvas* c = canvas.get())
    c->SetEnabled(KeelInput::GetButton(KeelInput::KeyBinds::Scoreboard) &&
                  ScoreboardUi::activeScoreboardType == ScoreboardUi::ScoreboardType::Objective);
}

ObjectiveEntry* ObjectiveUi::CreateObjective(const std::string& wording) {
  ObjectiveUi* ui = instance.get();
  if (!ui || !ui->entryPrefab) return nullptr;
  Transform* parent = ui->container ? static_cast<Transform*>(ui->container.get()) : ui->transform();
  GameObject* go = Instantiate(ui->entryPrefab.get(), parent, false);
  go->SetActive(true);
  ObjectiveEntry* entry = go->GetComponent<ObjectiveEntry>();
  if (!entry) return nullptr;
  entry->SetText(wording);
  ui->entries.emplace_back(entry);
  return entry;
}

ObjectiveEntry* ObjectiveUi::CreateObjective(const std::string& wording, Transform* target) {
  ObjectiveEntry* e = CreateObjective(wording);
  if (e) e->SetWorldTarget(target);
  return e;
}

ObjectiveEntry* ObjectiveUi::CreateObjective(const std::string& wording, const Vector3& target) {
  ObjectiveEntry* e = CreateObjective(wording);
  if (e) e->SetWorldTarget(target);
  return e;
}

float ObjectiveUi::SortKey(const ObjectiveEntry* entry) {
  if (!entry || !entry->hasWorldTarget) return NO_TARGET_KEY;
  const Vector3 n = MinimapCamera::WorldToNormalizedPosition(entry->GetTargetWorldPosition());
  return n.y + 0.5f * n.x;
}

void ObjectiveUi::SortEntries() {
  ObjectiveUi* ui = instance.get();
  if (!ui) return;
  // NaN sorts below every number; equal keys keep their order.
  auto greater = [](float a, float b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a > b;
  };
  std::erase_if(ui->entries, [](const Ref<ObjectiveEntry>& e) { return !e; });
  std::stable_sort(ui->entries.begin(), ui->entries.end(), [&](const Ref<ObjectiveEntry>& a, const Ref<ObjectiveEntry>& b) {
    return greater(SortKey(a.get()), SortKey(b.get()));
  });
  for (size_t i = 0; i < ui->entries.size(); ++i) ui->entries[i]->SetSortIndex(static_cast<int>(i));
}

// ---- the flag marker

Color FlagArrow::OwnerColor(int owner) { return owner == 1 ? RED : owner == 0 ? BLUE : NEUTRAL; }

bool FlagArrow::IsInView(const Vector3& p) {
  FpsActorController* player = FpsActorController::instance.get();
  Camera* cam = player ? player->fpCamera.get() : nullptr;
  if (!cam) return false;
  const Vector3 v = cam->WorldToViewportPoint(p);
  const Vector3 d = (p - cam->transform()->position()).normalized();
  return Vector3::Dot(d, cam->transform()->forward()) > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

void FlagArrow::Start() {
  if (!flagArrow) return;
  GameObject* go = Instantiate(flagArrow.get(), arrowParent.get(), false);
  go->SetActive(true);
  arrowImage = go->GetComponent<Image>();
  if (Text* label = go->GetComponentInChildren<Text>(true))
    if (const CapturePoint* cp = GetComponent<CapturePoint>()) label->SetText(multiLangConst::GetValue(cp->pointName));
}

void FlagArrow::Update() {
  FpsActorController* player = FpsActorController::instance.get();
  Image* image = arrowImage.get();
  if (!player || !image) return;
  Camera* cam = player->fpCamera.get();
  const Vector3 flag = transform()->position();
  if (const CapturePoint* cp = GetComponent<CapturePoint>()) image->SetColor(OwnerColor(cp->owner));
  const bool show = cam && IsInView(flag);
  image->gameObject()->SetActive(show);
  if (!show) return;
  const Vector3 s = cam->WorldToScreenPoint(flag);
  if (auto* rt = dynamic_cast<RectTransform*>(image->transform()))
    rt->SetAnchoredPosition(Vector2(s.x - static_cast<float>(Screen::width() / 2), s.y - static_cast<float>(Screen::height() / 2)));
}

}  // namespace fp
