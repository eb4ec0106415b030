/*
 * Lets the user edit the level's materials or pick one of them. Each opening rebuilds the entries
 * from the MaterialList and selects the first; the edit handlers work on the selected entry and do
 * nothing without one. The entries share their MapEditorMaterial objects with the list, so edits
 * take effect at once and Cancel does not take them back. A caller sets the mode and callback
 * before showing the window, and Close hides it and reports the result.
 */
#include "editor/ui/material_browser_ui.h"

#include <algorithm>

#include "editor/map_editor.h"
#include "editor/map_editor_terrain.h"
#include "editor/material_list.h"
#include "editor/me_primitive_object.h"
#include "editor/terrain_heightmap.h"
#include "editor/ui/list_item_picture.h"
#include "editor/ui/ui_extensions.h"
#include "editor/ui/list_view_toggle.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/remove_material_action.h"
#include "editor/ui/texture_slot.h"
#include "engine/object/game_object.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace fp {


void MaterialBrowserUI::OnDestroy() {
  SingletonComponent::OnDestroy();
}

void MaterialBrowserUI::OnCreate() {
  if (InputField* f = inputName.get()) f->onValueChanged.AddListener([this](const std::string& name) { Rename(name); });
  if (TextureSlot* p = albedoPicker.get()) p->onValueChanged.AddListener([this](const TextureAsset& t) { SetAlbedo(t); });
  if (TextureSlot* p = normalPicker.get()) p->onValueChanged.AddListener([this](const TextureAsset& t) { SetNormal(t); });
  if (Button* b = buttonAdd.get()) b->onClick.AddListener([this] { Add(); });
  if (Button* b = buttonRemove.get()) b->onClick.AddListener([this] { Remove(); });
  if (Button* b = buttonClose.get()) b->onClick.AddListener([this] { Close(DialogResult::Ok); });
  if (Button* b = buttonSelect.get()) b->onClick.AddListener([this] { Close(DialogResult::Ok); });
  if (Button* b = buttonCancel.get()) b->onClick.AddListener([this] { Close(DialogResult::Cancel); });
}

void MaterialBrowserUI::OnShow() {
  if (Button* b = buttonClose.get()) b->gameObject()->SetActive(mode == Mode::Browse);
  if (Button* b = buttonSelect.get()) b->gameObject()->SetActive(mode == Mode::Select);
  if (Button* b = buttonCancel.get()) b->gameObject()->SetActive(mode == Mode::Select);
  if (!materialList)
    if (MapEditor* editor = MapEditor::instance.get()) materialList = editor->materialList.get();
  Rebuild();
}

void MaterialBrowserUI::Rebuild() {
  selected = nullptr;
  materials.clear();
  if (ListViewToggle* list = listView.get()) list->Clear();
  MaterialList* list = materialList.get();
  if (!list) return;
  for (const auto& m : list->materials) AddEntry(m);
  if (!materials.empty()) Select(materials.front());
}

std::shared_ptr<MaterialBrowserUI::Entry> MaterialBrowserUI::AddEntry(const std::shared_ptr<MapEditorMaterial>& material) {
  auto entry = std::make_shared<Entry>();
  entry->material = material;
  entry->preview = material->GetAlbedoTexture();
  if (ListViewToggle* list = listView.get()) {
    // Weak, so that the list item's callback does not keep the entry alive after Rebuild has
    // dropped it; a late call then finds nothing and is ignored.
    std::weak_ptr<Entry> weak = entry;
    Toggle* item = list->Add(material->name, [this, weak] {
      if (auto e = weak.lock(); e && selected != e) Select(e);
    });
    ListItemPicture::Set(item, entry->preview);
    entry->item = item;
  }
  materials.push_back(entry);
  return entry;
}

void MaterialBrowserUI::Select(const std::shared_ptr<Entry>& entry) {
  // Set before SetIsOn: should that call the item's callback, the selected != e test there finds
  // the entry already selected and does not enter Select again.
  selected = entry;
  if (!entry) return;
  if (Toggle* t = entry->item.get()) t->SetIsOn(true);
  // Filled without notifying, or showing a material would run Rename, SetAlbedo and SetNormal as
  // if the user had edited it.
  if (InputField* f = inputName.get()) f->SetTextWithoutNotify(entry->material->name);
  if (TextureSlot* p = albedoPicker.get()) p->SetValueWithoutNotify(entry->material->GetAlbedoAsset());
  if (TextureSlot* p = normalPicker.get()) p->SetValueWithoutNotify(entry->material->GetNormalAsset());
}

// Matches by pointer, since Rename lets two materials have the same name. Null or an unlisted
// material leaves the selection as it was. Call it after Show, whose Rebuild would replace the
// choice with the first entry.
void MaterialBrowserUI::SelectMaterial(const MapEditorMaterial* material) {
  for (const auto& e : materials)
    if (e->material.get() == material) {
      Select(e);
      return;
    }
}

void MaterialBrowserUI::Rename(const std::string& name) {
  if (!selected) return;
  selected->material->name = name;
  if (Toggle* item = selected->item.get()) UIExtensions::SetText(item, name);
}

void MaterialBrowserUI::SetAlbedo(const TextureAsset& texture) {
  if (!selected) return;
  // SetAlbedoAsset raises the material's texture-changed event.
  selected->material->SetAlbedoAsset(texture);
  // Read again after the change, because the entry still holds the previous picture.
  selected->preview = selected->material->GetAlbedoTexture();
  ListItemPicture::Set(selected->item.get(), selected->preview);
}

void MaterialBrowserUI::SetNormal(const TextureAsset& texture) {
  if (!selected) return;
  selected->material->SetNormalAsset(texture);
}

void MaterialBrowserUI::Add() {
  MaterialList* list = materialList.get();
  if (!list) return;
  Select(AddEntry(list->CreateDefaultMaterial()));
}

bool MaterialBrowserUI::IsUsedOnTerrain(const MapEditorMaterial* material) {
  MapEditor* editor = MapEditor::instance.get();
  MapEditorTerrain* terrain = editor ? editor->editorTerrain.get() : nullptr;
  // The null test matters: a null material would otherwise match a layer that has none.
  if (!material || !terrain || !terrain->GetTerrain()) return false;
  for (const auto& layer : terrain->GetAlphamap().GetLayers())
    if (layer && layer->material.get() == material) return true;
  return false;
}

void MaterialBrowserUI::Remove() {
  if (!selected) return;
  // A copy for the question's callback to carry, since another entry may be selected by the time
  // the user answers.
  const std::shared_ptr<MapEditorMaterial> material = selected->material;
  if (IsUsedOnTerrain(material.get())) {
    MessageUI::ShowMessage(USED_ON_TERRAIN, REMOVE_TITLE);
    return;
  }
  if (!MePrimitiveObject::IsMaterialInUse(material.get())) {
    RemoveNow(material);
    return;
  }
  Ref<MaterialBrowserUI> self(this);
  // Only Yes removes. Without a message window ShowQuestion just logs and drops the callback, so
  // the material stays.
  MessageUI::ShowQuestion(USED_BY_OBJECTS, REMOVE_TITLE, [self, material](MessageUI& answer) {
    MaterialBrowserUI* b = self.get();
    if (b && answer.GetDialogResult() == MessageUI::DialogResult::Yes) b->RemoveNow(material);
  });
}

void MaterialBrowserUI::RemoveNow(const std::shared_ptr<MapEditorMaterial>& material) {
  MaterialList* list = materialList.get();
  if (!list) return;
  // The action is made while the material is still in the list. Without an editor the removal goes
  // ahead with no undo step.
  if (MapEditor* editor = MapEditor::instance.get())
    editor->AddUndoableAction(std::make_shared<RemoveMaterialAction>(list, material));
  list->Remove(material);
  selected = nullptr;
  Rebuild();
}

void MaterialBrowserUI::Close(DialogResult result) {
  dialogResult = result;
  Hide();
  if (onCloseCallback) {
    // Moved out and cleared before the call, so that it runs once and may itself set a new
    // callback without that being wiped.
    OnCloseCallback callback = std::move(onCloseCallback);
    onCloseCallback = nullptr;
    callback(result);
  }
}

}  // namespace fp
