/*
 * Holds one texture value and keeps its picture and label in step with it. A click goes through
 * Pick to the browser window, whose result comes back through SetValue, which refreshes the
 * controls before listeners hear of it.
 */
#include "editor/ui/texture_slot.h"

#include "editor/map_editor_material.h"
#include "editor/ui/fuzzy_search.h"
#include "editor/ui/texture_browser_ui.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

void TextureSlot::Awake() { Refresh(); }

void TextureSlot::OnEnable() {
  // Enabling can happen repeatedly; a second listener would make one click call Pick twice.
  if (subscribed_) return;
  if (Button* b = button.get()) {
    b->onClick.AddListener([this] { Pick(); });
    subscribed_ = true;
  }
}

void TextureSlot::SetValue(const TextureAsset& v) {
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(value_);
}

void TextureSlot::SetValueWithoutNotify(const TextureAsset& v) {
  value_ = v;
  Refresh();
}

void TextureSlot::Pick() {
  TextureBrowserUI* window = browser ? browser.get() : TextureBrowserUI::instance.get();
  if (!window) return;
  // The callback runs later, when the window closes, so it holds references and checks both
  // objects again.
  Ref<TextureSlot> self(this);
  Ref<TextureBrowserUI> from(window);
  window->SetCallback([self, from](TextureBrowserUI::DialogResult result) {
    TextureSlot* slot = self.get();
    TextureBrowserUI* b = from.get();
    if (slot && b && result == TextureBrowserUI::DialogResult::Ok) slot->SetValue(b->GetSelectedTexture());
  });
  window->Show();
}

void TextureSlot::Refresh() {
  if (RawImage* p = picture.get()) {
    p->texture = value_.texture() ? LoadContentTexture(*value_.texture()) : nullptr;
    p->SetEnabled(p->texture != nullptr);
  }
  if (Text* t = label.get())
    t->SetText(FuzzySearch::GetDisplayName(value_.HasValue() ? TextureBrowserUI::TextureName(value_) : TextureBrowserUI::NONE_LABEL));
}

}  // namespace fp
