/*
 * Shows the state of one mod and passes clicks on its switch to the mods page, which does the
 * actual toggling. The methods that change the look are called from outside and keep no state flag
 * here; what they set lives in the widgets. Colour overrides on the two hover transitions come in
 * pairs: ShowDisabled is undone by ShowEnabled, and ShowLoading by EndLoading. Each widget
 * reference is checked before use, so a template may lack some of them.
 */
#include "mods/mod_panel.h"

#include "engine/scene/find_objects.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/button_hover_transition.h"
#include "mods/mod_page.h"

namespace fp {

// A button with fewer than two transitions leaves the matching reference empty, and the methods
// below then skip that part.
void ModPanel::Awake() {
  if (Button* b = disableButton.get()) {
    const auto transitions = b->gameObject()->GetComponents<ButtonHoverTransition>();
    if (!transitions.empty()) primaryHover = transitions[0];
    if (transitions.size() > 1) overlayHover = transitions[1];
    Ref<ModPanel> self(this);
    b->onClick.AddListener([self] {
      if (ModPanel* p = self.get()) p->OnClickToggleEnabled();
    });
  }
  modPage = FindObjectOfType<ModPage>(true);
}

void ModPanel::OnClickToggleEnabled() {
  // The page finds the mod by this panel's address, so the panel needs no pointer to its mod.
  if (ModPage* page = modPage.get()) page->UserWantsToToggle(this);
}

void ModPanel::ShowEnabled() {
  if (Text* t = disableText.get()) t->SetText("DISABLE");
  if (ButtonHoverTransition* h = primaryHover.get()) h->ReleaseOverride();
  if (ButtonHoverTransition* h = overlayHover.get()) h->ReleaseOverride();
}

// Sets one override on each transition, which is what the single release for each in ShowEnabled
// takes back.
void ModPanel::ShowDisabled() {
  if (Text* t = disableText.get()) t->SetText("DISABLED");
  if (ButtonHoverTransition* h = overlayHover.get()) h->OverrideColor(Color(0.2f, 0.2f, 0.2f, 1.0f));
  if (ButtonHoverTransition* h = primaryHover.get()) h->OverrideColor(Color::white());
}

void ModPanel::SetupWorkshopMod(uint64_t) {
  if (Button* b = workshopLinkButton.get()) b->gameObject()->SetActive(true);
}

void ModPanel::SetupStagedMod() {
  if (Button* b = workshopLinkButton.get()) b->gameObject()->SetActive(false);
}

void ModPanel::ShowError(const std::string& text) {
  if (Button* b = disableButton.get()) b->SetEnabled(false);
  if (ButtonHoverTransition* h = primaryHover.get()) h->SetEnabled(false);
  if (ButtonHoverTransition* h = overlayHover.get()) {
    // The transition is switched off before its graphic is coloured directly, so that hovering
    // does not replace the red.
    h->SetEnabled(false);
    if (Graphic* g = h->overlayGraphic.get()) g->SetColor(Color::red());
  }
  if (Text* t = disableText.get()) t->SetText("ERROR");
  if (Text* d = description.get()) d->SetText(text);
}

// Two overrides are set here and two released in EndLoading; keep the counts equal when changing
// either.
void ModPanel::ShowLoading() {
  if (ButtonHoverTransition* h = overlayHover.get()) {
    h->OverrideColor(Color::clear());
    h->OverrideColor(Color::grey());
  }
  if (Button* b = disableButton.get()) b->SetEnabled(false);
  if (GameObject* s = spinner.get()) s->SetActive(true);
}

void ModPanel::EndLoading() {
  if (ButtonHoverTransition* h = overlayHover.get()) {
    h->ReleaseOverride();
    h->ReleaseOverride();
  }
  if (Button* b = disableButton.get()) b->SetEnabled(true);
  if (GameObject* s = spinner.get()) s->SetActive(false);
}

void ModPanel::SetIconTexture(const std::shared_ptr<Texture2D>& texture) {
  if (RawImage* i = image.get()) i->texture = texture;
}

void ModPanel::SetText(const std::string& newTitle, const std::string& newDescription) {
  if (Text* t = title.get()) t->SetText(newTitle);
  if (Text* d = description.get()) d->SetText(newDescription);
}

}  // namespace fp
