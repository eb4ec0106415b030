/*
 * Fills a list with one button per texture and reports the user's choice through a callback. Each
 * showing clears the search field and rebuilds the items from the asset table, so the search works
 * on the pairs stored by the last rebuild. An item click stores its texture and then joins the OK
 * and Cancel buttons in Close, which records the result, hides the window and runs the callback.
 */
#include "editor/ui/texture_browser_ui.h"

#include <algorithm>

#include "editor/map_editor_material.h"
#include "editor/ui/list_item_picture.h"
#include "editor/ui/ui_extensions.h"
#include "editor/ui/list_view.h"
#include "editor/ui/fuzzy_search.h"
#include "editor/ui/name_order.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace fp {


void TextureBrowserUI::OnDestroy() {
  // The id stays at -1 until OnCreate has found a search field, so a window that never subscribed
  // removes nothing.
  if (InputField* f = inputSearch.get(); f && searchListener_ >= 0) f->onValueChanged.RemoveListener(searchListener_);
  SingletonComponent::OnDestroy();
}

void TextureBrowserUI::OnCreate() {
  if (Button* ok = buttonOK.get()) ok->onClick.AddListener([this] { Close(DialogResult::Ok); });
  if (Button* cancel = buttonCancel.get()) cancel->onClick.AddListener([this] { Close(DialogResult::Cancel); });
  if (InputField* f = inputSearch.get())
    searchListener_ = f->onValueChanged.AddListener([this](const std::string& text) { OnSearchTextChanged(text); });
}

void TextureBrowserUI::OnShow() {
  // The previous search is not applied again.
  if (InputField* f = inputSearch.get()) f->SetTextWithoutNotify("");
  Rebuild();
}

// A path "walls/brick" gives "brick". Without a path, a file "tex/stone.wall.png" gives
// "stone.wall", since only the last extension goes. A leading dot is kept, so ".png" does not
// become an empty name.
std::string TextureBrowserUI::TextureName(const TextureAsset& texture) {
  if (texture.path && !texture.path->empty()) {
    const size_t slash = texture.path->rfind('/');
    return slash == std::string::npos ? *texture.path : texture.path->substr(slash + 1);
  }
  if (const std::string* file = texture.texture()) {
    std::string name = *file;
    if (const size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
  }
  return "";
}

void TextureBrowserUI::Rebuild() {
  items.clear();
  ListView* list = listView.get();
  if (list) list->Clear();
  std::vector<TextureAsset> textures;
  try {
    textures = AssetTable::GetAllTextures();
  } catch (const std::exception& e) {
    // A failing table is logged and leaves the vector empty, so the window still opens with the
    // "(none)" item.
    Log::Error(std::string("The texture browser lists no textures: ") + e.what());
  }
  std::stable_sort(textures.begin(), textures.end(),
                   [](const TextureAsset& a, const TextureAsset& b) { return NameLess(TextureName(a), TextureName(b)); });
  // Inserted after the sort, so that the empty texture stays first whatever the names are.
  textures.insert(textures.begin(), TextureAsset::empty);
  for (const TextureAsset& texture : textures) {
    const std::string label = FuzzySearch::GetDisplayName(texture.HasValue() ? TextureName(texture) : NONE_LABEL);
    if (!list) continue;
    Button* item = list->Add(label, [this, texture] {
      // Must be set before Close, because the callback run there may read the selection.
      selectedTexture = texture;
      Close(DialogResult::Ok);
    });
    if (!item) continue;
    const std::string* file = texture.texture();
    ListItemPicture::Set(item, file ? LoadContentTexture(*file) : nullptr);
    items.emplace_back(Ref<Button>(item), texture);
  }
}

void TextureBrowserUI::OnSearchTextChanged(const std::string& text) {
  if (text.empty()) {
    for (auto& [item, texture] : items)
      if (Button* b = item.get()) b->gameObject()->SetActive(true);
    return;
  }
  // Scores are taken from the label shown on each button. All items are hidden first, then those
  // scoring above 0 come back: scores of 12, 0 and 3 leave two visible.
  std::vector<std::pair<Button*, int>> scored;
  for (auto& [item, texture] : items)
    if (Button* b = item.get()) {
      scored.emplace_back(b, FuzzySearch::GetScore(text, UIExtensions::GetText(b)));
      b->gameObject()->SetActive(false);
    }
  if (ListView* list = listView.get())
    list->SortItems([&scored](Button* b) {
      for (const auto& [item, score] : scored)
        if (item == b) return static_cast<float>(score);
      return 0.0f;
    });
  for (const auto& [b, score] : scored)
    if (score > 0) b->gameObject()->SetActive(true);
  if (Scrollbar* bar = scrollBar.get()) bar->SetValue(1.0f);
}

void TextureBrowserUI::Close(DialogResult result) {
  dialogResult = result;
  Hide();
  if (onCloseCallback) {
    // The member is emptied before the call, so a callback that sets a new one for another opening
    // does not have it wiped afterwards.
    OnCloseCallback callback = std::move(onCloseCallback);
    onCloseCallback = nullptr;
    callback(result);
  }
}

}  // namespace fp
