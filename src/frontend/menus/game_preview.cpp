/*
 * Keeps the menus' picture of both teams up to date and controls the separate icon cameras. The
 * static methods find the stage through instance; changes to the teams or to soldier visibility
 * end in Render, which gathers the requests of a frame into one draw by a routine at the end of
 * that frame. The icon methods only set camera and text state and request no render.
 */
#include "frontend/menus/game_preview.h"

#include <exception>

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/ui/text.h"

namespace fp {

void GamePreview::Awake() {
  // The base Awake comes first because SetIconCameraEnabled below reaches this stage through
  // instance.
  SingletonComponent::Awake();
  for (PreviewTeam& t : team) t.SetupDefaultValues();
  // The stage camera draws on demand only; the icon cameras while the configuration page asks.
  SetIconCameraEnabled(false);
  if (Camera* c = camera.get()) {
    c->SetEnabled(false);
    // A target texture that is already assigned is kept. Either way the picture shows the same
    // texture the camera draws into.
    if (!c->targetTexture()) c->SetTargetTexture(RenderTexture::Create(PICTURE_WIDTH, PICTURE_HEIGHT, 24));
    if (RawImage* image = picture.get()) image->texture = c->targetTexture();
  }
}

void GamePreview::Start() { UpdatePreview(); }

void GamePreview::UpdatePreview() {
  GamePreview* stage = instance.get();
  if (!stage) return;
  try {
    // Teams are paired by index up to the shorter of the two lists. Without a game manager the
    // stage is still rendered, with the teams as they are.
    if (GameManager* gm = GameManager::instance.get())
      for (size_t t = 0; t < stage->team.size() && t < gm->session.teamInfo.team.size(); ++t)
        stage->team[t].Update(gm->session.teamInfo.team[t], static_cast<int>(t));
    stage->Render();
  } catch (const std::exception& e) {
    Log::Info(e.what());
  } catch (...) {
    Log::Info("The team preview could not be updated");
  }
}

void GamePreview::UpdateTeamVisibility(int team0Count, int team1Count) {
  GamePreview* stage = instance.get();
  if (!stage) return;
  const int counts[2] = {team0Count, team1Count};
  for (size_t t = 0; t < stage->team.size() && t < 2; ++t) {
    PreviewTeam& p = stage->team[t];
    for (size_t k = 0; k < p.actors.size(); ++k) {
      // A count of 2 shows soldiers 0 and 1 and hides soldier 2; a count of 0 hides the whole
      // team.
      const bool shown = static_cast<int>(k) < counts[t];
      // The soldier's body: its renderers, whatever kind.
      if (Transform* actor = p.actors[k].get())
        for (Renderer* r : actor->gameObject()->GetComponentsInChildren<Renderer>(true))
          if (k >= p.weaponParents.size() || !p.weaponParents[k] || !r->transform()->IsChildOf(p.weaponParents[k].get()))
            r->SetEnabled(shown);
      // The weapon is switched through its holder object, which is why the loop above leaves out
      // renderers below the holder and keeps their own enabled state untouched.
      if (k < p.weaponParents.size())
        if (Transform* holder = p.weaponParents[k].get()) holder->gameObject()->SetActive(shown);
    }
  }
  stage->Render();
}

Vector3 GamePreview::IconCameraRotation(float horizontal, float vertical) {
  // Both sliders at 0 give (-2, 0, 0), and both at 1 give (-27, 25, 0). A larger vertical value
  // makes the x angle more negative.
  return Vector3(-vertical * ICON_DEGREES_VERTICAL - 2.0f, horizontal * ICON_DEGREES_HORIZONTAL, 0.0f);
}

// Linear blend without clamping: zoom 0 gives 45.2 degrees, 0.5 gives 25.1 and 1 gives 5.
float GamePreview::IconCameraFieldOfView(float zoom) { return ICON_FOV_WIDE + (ICON_FOV_NARROW - ICON_FOV_WIDE) * zoom; }

void GamePreview::UpdateIconCamera(float horizontal, float vertical, float zoom) {
  GamePreview* stage = instance.get();
  if (!stage) return;
  if (Camera* c = stage->iconCamera.get()) {
    c->transform()->SetLocalRotation(Quaternion::Euler(IconCameraRotation(horizontal, vertical)));
    c->fieldOfView = IconCameraFieldOfView(zoom);
  }
}

void GamePreview::SetupIconUi(bool headerOn, const std::string& headerTextValue, bool footerOn,
                              const std::string& footerTextValue) {
  GamePreview* stage = instance.get();
  if (!stage) return;
  if (GameObject* h = stage->header.get()) h->SetActive(headerOn);
  if (GameObject* f = stage->footer.get()) f->SetActive(footerOn);
  // The texts are written even when their header or footer is switched off.
  if (Text* t = stage->headerText.get()) t->SetText(headerTextValue);
  if (Text* t = stage->footerText.get()) t->SetText(footerTextValue);
}

void GamePreview::SetIconCameraEnabled(bool enabled) {
  GamePreview* stage = instance.get();
  if (!stage) return;
  if (Camera* c = stage->iconCamera.get()) c->SetEnabled(enabled);
  if (Camera* c = stage->iconUiCamera.get()) c->SetEnabled(enabled);
}

void GamePreview::Render() {
  if (renderPending_) return;
  // An inactive stage draws at once and starts no routine, so renderPending_ stays false on this
  // path.
  if (!gameObject()->activeInHierarchy()) {
    RenderNow();
    return;
  }
  renderPending_ = true;
  StartRoutine(RenderAtEndOfFrame());
}

Routine GamePreview::RenderAtEndOfFrame() {
  co_await Wait::EndOfFrame();
  // Cleared before drawing, so an exception from the render cannot leave the flag set and block
  // every later request.
  renderPending_ = false;
  RenderNow();
}

void GamePreview::RenderNow() {
  if (Camera* c = camera.get()) c->Render();
}

}  // namespace fp
