/*
 * Stands in for a real advert by drawing a countdown panel and telling AdvertDevice how it ended.
 * Awake registers one panel as the presenter; the device then calls Present, which builds the
 * canvas on first use and starts the Countdown routine, and Tick lowers the time each frame.
 * Close, a replacing advert or the panel's destruction ends the advert through
 * AdvertDevice::Finish. A nonzero advertId_ means an advert is on show, and the other methods rely
 * on that.
 */
#include "ads/advert_panel.h"

#include <cmath>

#include "engine/mobile/advert_device.h"
#include "engine/object/game_object.h"
#include "engine/render/render_system.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {
Ref<AdvertPanel>& Presenting() {
  static Ref<AdvertPanel> p;
  return p;
}
}  // namespace

void AdvertPanel::Awake() {
  // The first panel presents; a later one (the title scene loaded again) stays idle.
  if (Presenting()) return;
  Presenting() = Ref<AdvertPanel>(this);
  Ref<AdvertPanel> self(this);
  // Captures a Ref and not the bare pointer, so a call after the panel is gone answers false.
  AdvertDevice::SetPresenter([self](int id, AdvertKind kind, float seconds) {
    AdvertPanel* p = self.get();
    return p && p->Present(id, seconds, kind == AdvertKind::Rewarded);
  });
}

void AdvertPanel::Start() {
  // The presenting panel outlives the title scene.
  if (Presenting().get() == this && !transform()->parent()) SceneManager::DontDestroyOnLoad(gameObject());
}

// An advert still on show is finished as unwatched, so the device gets its answer. An idle panel
// returns before the presenter is cleared, as it belongs to another panel.
void AdvertPanel::OnDestroy() {
  if (advertId_) AdvertDevice::Finish(advertId_, false);
  if (Presenting().get() != this) return;
  Presenting().reset();
  AdvertDevice::SetPresenter(nullptr);
}

void AdvertPanel::Build() {
  root_ = GameObject::CreateWith<RectTransform>("AdvertPanelCanvas");
  root_->transform()->SetParent(transform(), false);
  auto* canvas = root_->AddComponent<Canvas>();
  canvas->sortingOrder = 500;
  auto* scaler = root_->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = Vector2(1920, 1080);
  scaler->matchWidthOrHeight = 1.0f;
  root_->AddComponent<GraphicRaycaster>();
  Transform* r = root_->transform();
  AddImage(MakeFillRect("Shade", r), Color(0.0f, 0.0f, 0.0f, 0.85f));
  // Centred in the 1920 by 1080 reference: (1920 - 800) / 2 = 560 and (1080 - 500) / 2 = 290.
  RectTransform* frame = MakeTopLeftRect("Frame", r, {560, 290}, {800, 500});
  AddImage(frame, Color(0.16f, 0.18f, 0.22f, 1.0f));
  AddLabel(MakeTopLeftRect("Title", frame, {0, 40}, {800, 120}), "ADVERT\n(placeholder: no advert network is contacted)", 34,
           TextAnchor::MiddleCenter);
  countdown_ = Ref<Text>(AddLabel(MakeTopLeftRect("Countdown", frame, {0, 190}, {800, 100}), "", 64, TextAnchor::MiddleCenter));
  Button* close = AddTextButton(MakeTopLeftRect("Close", frame, {300, 360}, {200, 70}), Color(0.3f, 0.32f, 0.38f, 1.0f),
                                "Close", 30);
  Ref<AdvertPanel> self(this);
  close->onClick.AddListener([self] {
    if (AdvertPanel* p = self.get()) p->Close();
  });
  close_ = Ref<Button>(close);
  root_->SetActive(false);
}

bool AdvertPanel::Present(int id, float seconds, bool rewarded) {
  if (!presentHeadless && !GraphicsDevice::isOpen()) return false;
  // A new advert replaces the one on show, which is first finished as unwatched.
  if (advertId_) AdvertDevice::Finish(advertId_, false);
  if (!root_) Build();
  advertId_ = id;
  remaining_ = seconds;
  rewarded_ = rewarded;
  root_->SetActive(true);
  if (Text* t = countdown_.get()) t->SetText(std::to_string(static_cast<int>(std::ceil(seconds))));
  StartRoutine(Countdown(id));
  return true;
}

Routine AdvertPanel::Countdown(int id) {
  // Tied to its id, the loop ends once Close zeroes advertId_ or another advert takes over.
  while (advertId_ == id) {
    co_await Wait::NextFrame();
    Tick();
  }
}

void AdvertPanel::Tick() {
  // The routine can wake once more after Close, with nothing left to count.
  if (!advertId_) return;
  remaining_ = std::max(0.0f, remaining_ - Time::unscaledDeltaTime());
  if (Text* t = countdown_.get()) {
    // Rounding up shows 1 for 0.3 seconds left, so the final text appears exactly when Close would
    // count the advert as watched.
    const int whole = static_cast<int>(std::ceil(remaining_));
    t->SetText(whole > 0 ? std::to_string(whole) : (rewarded_ ? "Reward earned" : "Done"));
  }
}

void AdvertPanel::Close() {
  if (!advertId_) return;
  const int id = advertId_;
  const bool watched = remaining_ <= 0.0f;
  // The state is cleared before Finish, so a callback that presents another advert finds the panel
  // free.
  advertId_ = 0;
  if (root_) root_->SetActive(false);
  AdvertDevice::Finish(id, watched);
}

namespace {
// The run's reset forgets the panel on show and presents with a window only again.
const bool kAdvertPanelReset = RunReset::Add("AdvertPanel", [] {
  Presenting().reset();
  AdvertPanel::presentHeadless = false;
});
}  // namespace

}  // namespace fp
