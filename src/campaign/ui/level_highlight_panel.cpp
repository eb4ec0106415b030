/*
 * Drives a panel that floats over a territory on screen and shows either its full details or just
 * the recruit part. Setup binds the territory, its texts, its colour and the point to follow, and
 * the show methods then switch between two containers. LateUpdate projects the followed point
 * through the main camera each frame and refreshes whether recruiting is possible.
 */
#include "campaign/ui/level_highlight_panel.h"

#include "campaign/conquest_campaign.h"
#include "campaign/level_clickable.h"
#include "campaign/ui/command_room_main_camera.h"
#include "core/color_scheme.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

std::string LevelHighlightPanel::RecruitLine(int recruits, int cost, int costType) {
  // 12 recruits at cost 5 read "12<sprite index=0> at 5", followed by the sprite tag of the cost's
  // resource.
  return std::to_string(recruits) + "<sprite index=0> at " + std::to_string(cost) +
         ConquestCampaign::GetResourceSpriteTag(static_cast<ResourceType>(costType));
}

void LevelHighlightPanel::Setup(LevelClickable* territory) {
  // Stored even when null, which makes UpdateRecruitCount do nothing; the texts, colour and follow
  // target keep their earlier values.
  level = territory;
  if (!territory) return;
  SetColor(Color::Lerp(ColorScheme::TeamColor(static_cast<int>(territory->defaultOwner)), Color::black(), DARKEN));
  if (Text* t = nameText.get()) t->SetText(territory->displayName);
  if (Text* t = descriptionText.get()) t->SetText(territory->description);
  // Falls back to the territory's own transform when no hover root is set.
  followTarget = territory->highlightHoverRoot ? territory->highlightHoverRoot.get() : territory->transform();
  if (Button* b = recruitButton.get()) {
    Ref<LevelClickable> target(territory);
    // Each call adds another listener, so call Setup with a territory once per panel or a click
    // will recruit repeatedly. The listener holds a Ref and checks it when clicked, so a territory
    // that is gone by then is skipped.
    b->onClick.AddListener([target] {
      if (LevelClickable* l = target.get()) l->OnPlayerWantsToRecruit();
    });
  }
}

void LevelHighlightPanel::Hide() { gameObject()->SetActive(false); }

void LevelHighlightPanel::ShowRecruit() {
  gameObject()->SetActive(true);
  // The two containers exclude each other; ShowFull does the reverse.
  if (RectTransform* c = highlightContainer.get()) c->gameObject()->SetActive(false);
  if (RectTransform* c = recruitContainer.get()) c->gameObject()->SetActive(true);
}

void LevelHighlightPanel::ShowFull() {
  gameObject()->SetActive(true);
  if (RectTransform* c = recruitContainer.get()) c->gameObject()->SetActive(false);
  if (RectTransform* c = highlightContainer.get()) {
    c->gameObject()->SetActive(true);
    // Done after the container is active, so its layout is current at once and not only after a
    // later layout pass.
    LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  }
}

void LevelHighlightPanel::UpdateRecruitCount() {
  const LevelClickable* l = level.get();
  if (Text* t = recruitText.get(); t && l)
    t->SetText(RecruitLine(l->remainingRecruits, l->recruitCost, static_cast<int>(l->recruitCostType)));
}

void LevelHighlightPanel::SetColor(const Color& c) {
  for (const Ref<Graphic>& g : backgroundGraphics)
    if (Graphic* graphic = g.get()) graphic->SetColor(c);
}

Button* LevelHighlightPanel::AddButton(const std::string& text, std::function<void()> action) {
  if (!buttonPrefab) return nullptr;
  // Parented to the details container when there is one, so the button shows and hides with the
  // full view.
  GameObject* go = Instantiate(buttonPrefab.get(), highlightContainer ? static_cast<Transform*>(highlightContainer.get()) : transform());
  // The copy keeps the template's placement within its new parent.
  const auto* from = dynamic_cast<const RectTransform*>(buttonPrefab->transform());
  // Placement is copied only when both template and copy have a RectTransform.
  if (auto* to = dynamic_cast<RectTransform*>(go->transform()); from && to) {
    to->SetAnchoredPosition(from->anchoredPosition());
    to->SetSizeDelta(from->sizeDelta());
    to->SetPivot(from->pivot());
    to->SetAnchors(from->anchorMin(), from->anchorMax());
  }
  Button* button = go->GetComponentInChildren<Button>(true);
  if (!button) return nullptr;
  if (Text* t = button->gameObject()->GetComponentInChildren<Text>(true)) t->SetText(text);
  // An empty action still gives a button, which the caller can wire up through the returned
  // pointer.
  if (action) button->onClick.AddListener(std::move(action));
  return button;
}

void LevelHighlightPanel::LateUpdate() {
  if (Transform* follow = followTarget.get()) {
    const CommandRoomMainCamera* main = CommandRoomMainCamera::instance.get();
    const Camera* cam = main ? main->camera.get() : nullptr;
    if (auto* rect = dynamic_cast<RectTransform*>(transform()); rect && cam) {
      const Vector3 p = cam->WorldToScreenPoint(follow->position());
      // A negative depth means the point is behind the camera, where its x and y are no use. The
      // panel is moved far off screen, to x -192000 at a width of 1920, and not deactivated, so
      // this method keeps running and can bring it back.
      if (p.z < 0.0f)
        rect->SetAnchoredPosition(Vector2(static_cast<float>(Screen::width()) * -100.0f, static_cast<float>(Screen::height()) * -100.0f));
      else
        rect->SetAnchoredPosition(Vector2(p.x, p.y));
    }
  }
  // Asked every frame while the button is visible, because whether recruiting is possible can
  // change while the panel is open.
  if (Button* b = recruitButton.get(); b && b->gameObject()->activeInHierarchy())
    if (const LevelClickable* l = level.get()) b->SetInteractable(l->CanRecruit());
}

}  // namespace fp
