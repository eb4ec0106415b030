/*
 * Opens, closes and fills the match's dialog box. The static operations forward to the current
 * instance and do nothing without one. A spoken line runs through PrintSequence, which opens the
 * box, sets the portrait, fades the grain and then hands over to the base class's typing, whose
 * OnPrintDone stops the portrait's talking. Showing and hiding only set isOpen and a timer, and
 * Update turns these into the box's scale and active state. Showing, hiding and a new spoken line
 * all cancel a pending timed hide.
 */
#include "frontend/dialog/ingame_dialog.h"

#include "engine/io/file.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "frontend/dialog/sprite_actor_database.h"

namespace fp {

void IngameDialog::PrintActorText(const std::string& poseName, const std::string& t, const std::string& overrideName) {
  if (IngameDialog* d = instance.get()) d->DoPrintActorText(poseName, t, overrideName);
}

void IngameDialog::HideAfter(float seconds) {
  IngameDialog* d = instance.get();
  if (!d) return;
  // The latest call wins: an earlier, shorter countdown would otherwise close the box too soon.
  d->CancelHide();
  if (d->gameObject()->activeInHierarchy()) d->hideRoutine = d->StartRoutine(d->HideLater(seconds));
}

void IngameDialog::Hide() {
  if (IngameDialog* d = instance.get()) d->DoHide();
}

void IngameDialog::HideInstant() {
  if (IngameDialog* d = instance.get()) d->DoHideInstant();
}

void IngameDialog::Show() {
  if (IngameDialog* d = instance.get()) d->DoShow(false);
}

void IngameDialog::ShowInstant() {
  if (IngameDialog* d = instance.get()) d->DoShow(true);
}

void IngameDialog::SetName(const std::string& name) {
  if (IngameDialog* d = instance.get())
    if (Text* t = d->title.get()) t->SetText(name);
}

void IngameDialog::SetText(const std::string& s) {
  if (IngameDialog* d = instance.get())
    if (Text* t = d->text.get()) t->SetText(s);
}

void IngameDialog::PrintText(const std::string& s) {
  if (IngameDialog* d = instance.get()) d->StartPrinting(d->text.get(), s, 0, false);
}

void IngameDialog::CrossFadeGrainAlpha(float alpha, float duration) {
  if (RawImage* g = grain.get()) g->CrossFadeAlpha(alpha, duration, false);
}

void IngameDialog::Awake() {
  SingletonComponent::Awake();
  canvas = Ref<Canvas>(GetComponent<Canvas>());
  if (GameObject* c = dialogContainer.get()) containerTransform = Ref<RectTransform>(dynamic_cast<RectTransform*>(c->transform()));
  // A name containing \"..\" is ignored without a message, while a picture that is missing or
  // unreadable is logged.
  if (RawImage* g = grain.get(); g && !grainTexture.empty() && grainTexture.find("..") == std::string::npos) {
    const std::string path = SpriteActorDatabase::FolderPath() + "/" + grainTexture;
    auto texture = Texture2D::Create(1, 1);
    if (File::Exists(path) && texture->LoadImage(File::ReadAllBytes(path)))
      g->texture = texture;
    else
      Log::Error("Dialog box: the grain picture " + path + " cannot be read");
  }
  DoHideInstant();
}

void IngameDialog::Start() { StartRoutine(SizeText()); }

Routine IngameDialog::SizeText() {
  // The text's rectangle is laid out only while the box shows: open it unseen for one frame.
  // A print started in that same frame keeps the box open.
  Canvas* c = canvas.get();
  // The order is remembered here and put back at the end, after the box has been closed again or
  // left to a print.
  const int order = c ? c->sortingOrder : 0;
  if (c) c->sortingOrder = -10000;
  DoShow(true);
  co_await Wait::EndOfFrame();
  SetFontSize(text.get(), TEXT_LINES);
  if (!printRoutine && !isPrintingText) DoHideInstant();
  if (Canvas* c2 = canvas.get()) c2->sortingOrder = order;
}

void IngameDialog::DoPrintActorText(const std::string& poseName, const std::string& t, const std::string& overrideName) {
  // A sequence still in its waits would otherwise go on to type its old text over the new one.
  if (printRoutine) StopRoutine(printRoutine);
  printRoutine = {};
  CancelHide();
  if (!gameObject()->activeInHierarchy()) return;
  printRoutine = StartRoutine(PrintSequence(poseName, t, overrideName));
}

Routine IngameDialog::PrintSequence(std::string poseName, std::string t, std::string overrideName) {
  if (Text* n = title.get()) n->SetText("");
  if (Text* x = text.get()) x->SetText("");
  SetGrainOpaque();
  if (!isOpen) {
    // The portrait stays hidden while the box grows. The 0.2 s wait outlasts the 0.1 s opening, so
    // the pose appears in a box of full size.
    if (SpriteDialogActor* a = actor.get()) a->Hide();
    DoShow(false);
    co_await Wait::Seconds(0.2f);
    if (SpriteDialogActor* a = actor.get()) a->TriggerPose(poseName);
  } else if (SpriteDialogActor* a = actor.get()) {
    a->TriggerPose(poseName);
  }
  co_await Wait::Seconds(0.2f);
  CrossFadeGrainAlpha(0.0f, 0.2f);
  co_await Wait::Seconds(0.3f);
  SpriteDialogActor* a = actor.get();
  // The blip is taken before StartPrinting because the typing plays whatever blipSound holds.
  // Without an actor the previous sound stays.
  if (a) blipSound = a->blipSound;
  std::string name = overrideName;
  if (name.empty()) name = a && a->pose ? a->pose->defaultDisplayName : std::string("???");
  if (Text* n = title.get()) n->SetText(name);
  // The sequence is over as far as others can tell; from here isPrintingText marks the box as
  // busy.
  printRoutine = {};
  StartPrinting(text.get(), t, 0, false);
  if (a) a->StartTalking();
}

Routine IngameDialog::HideLater(float seconds) {
  co_await Wait::Seconds(seconds);
  // The handle is dropped first because DoHide calls CancelHide, which would otherwise stop the
  // very routine that is running.
  hideRoutine = {};
  DoHide();
}

void IngameDialog::CancelHide() {
  if (hideRoutine) StopRoutine(hideRoutine);
  hideRoutine = {};
}

void IngameDialog::SetGrainOpaque() { CrossFadeGrainAlpha(1.0f, 0.0f); }

// The container stays active while it shrinks; Update switches it off once the timer is done.
void IngameDialog::DoHide() {
  isOpen = false;
  openCloseAction.Start();
  if (SpriteDialogActor* a = actor.get()) a->Hide();
  SetGrainOpaque();
  CancelHide();
}

void IngameDialog::DoShow(bool instant) {
  isOpen = true;
  if (GameObject* c = dialogContainer.get()) c->SetActive(true);
  if (instant) {
    if (RectTransform* rt = containerTransform.get()) rt->SetLocalScale(Vector3::one());
    openCloseAction.Stop();
  } else {
    openCloseAction.Start();
  }
  // A countdown begun for an earlier text must not close the box just opened.
  CancelHide();
}

void IngameDialog::DoHideInstant() {
  isOpen = false;
  if (GameObject* c = dialogContainer.get()) c->SetActive(false);
  openCloseAction.Stop();
  CancelHide();
}

void IngameDialog::OnPrintDone() {
  if (SpriteDialogActor* a = actor.get()) a->StopTalking();
}

void IngameDialog::Update() {
  // The mouth rests on pauses and skipped characters, though the actor is still talking.
  if (SpriteDialogActor* a = actor.get()) a->forceMouthIdle = !isPrintingNormalCharacter;
  if (!openCloseAction.TrueDone()) {
    const float r = openCloseAction.Ratio();
    // Only the height is scaled: at a ratio of 0.25 the box has 0.25 of its height when opening
    // and 0.75 when closing.
    if (RectTransform* rt = containerTransform.get()) rt->SetLocalScale(Vector3(1.0f, isOpen ? r : 1.0f - r, 1.0f));
  } else if (isOpen) {
    // The last animated frame may stop short of a ratio of 1, so the full scale is set once the
    // timer is done.
    if (RectTransform* rt = containerTransform.get()) rt->SetLocalScale(Vector3::one());
  } else if (GameObject* c = dialogContainer.get(); c && c->activeSelf()) {
    c->SetActive(false);
  }
  if (RawImage* g = grain.get()) g->uvRect = Rect(grainRandom_.value(), grainRandom_.value(), 1.0f, 1.0f);
}

}  // namespace fp
