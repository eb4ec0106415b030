// The material and texture browsers: the level's materials listed, renamed, re-textured, added
// and removed (never one the terrain uses; one shapes use only on Yes; undo puts it back last);
// the texture list with "(none)", its fuzzy filter, and the one-shot close callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_content.h"
#include "editor/asset_table.h"
#include "editor/biome_container.h"
#include "editor/controller/editor_fixture.h"
#include "editor/map_editor_terrain.h"
#include "editor/material_list.h"
#include "editor/me_primitive_object.h"
#include "editor/terrain_heightmap.h"
#include "editor/ui/list_item_picture.h"
#include "editor_browsers/list_fixture.h"
#include "editor/ui/material_browser_ui.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/message_ui_assistant.h"
#include "editor/ui/window_frame.h"
#include "editor/ui/texture_browser_ui.h"
#include "editor/ui/texture_slot.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace fp {
namespace {

using Names = std::vector<std::string>;
using Mode = MaterialBrowserUI::Mode;
using Result = MaterialBrowserUI::DialogResult;

// Drives both browsers by pressing buttons and setting values, then compares the places that must
// agree: the level's material list, the labels of the items and the undo history. SetUp lists
// Grass, Sand and Rock in that order, and the tests index items by it. A texture choice runs from
// an item of the texture browser through a slot to the selected material. Textures are looked up
// by path, and an unknown path yields the empty texture, so a mistyped path shows up as a wrong
// asset later on and not as a failure at the lookup.
TextureAsset TextureAt(const std::string& path) {
  for (const TextureAsset& t : AssetTable::GetAllTextures())
    if (t.path == path) return t;
  return TextureAsset::empty;
}

// The caller names T, as in Child<Button>(root, "OK"), because no argument could tell the compiler
// which component is wanted. The new object is parented before the component is added.
template <class T>
T* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  go->transform()->SetParent(parent->transform(), false);
  return go->AddComponent<T>();
}

// SetUp order matters: game content is loaded before textures and biomes are looked up, the
// material list exists before Material adds to it, and the texture browser exists before Slot
// points to it. The windows are activated after their fields are set.
class MaterialBrowserTest : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    AssetTable::SetInstance(nullptr);
    GameObject* terrainObject = GameObject::Create("Editor Terrain");
    BiomeContainer* biome = terrainObject->AddComponent<BiomeContainer>();
    biome->Populate(AssetTable::GetAllBiomes().front(), BiomeTerrainSettings{512, 513, 512, false});
    terrain = terrainObject->AddComponent<MapEditorTerrain>();
    terrain->biomeContainer = biome;
    list = terrainObject->AddComponent<MaterialList>();
    list->defaultAlbedoTexture = "textures/map_editor/grass.png";
    list->missingAlbedoTexture = "textures/map_editor/missing.png";
    // The browser's own fields are given neither the terrain nor the list here; the editor holds
    // both, so they are set before a test opens a window.
    editor->editorTerrain = terrain.get();
    editor->materialList = list.get();
    grass = Material("Grass", "Textures/Ground/Grass");
    sand = Material("Sand", "Textures/Ground/Sand");
    rock = Material("Rock", "Textures/Ground/Rock");
    // Grass alone becomes a terrain layer. That makes it the material whose removal must be
    // refused, while Sand and Rock stay removable.
    terrain->GetAlphamap().CreateEmptyLayer(grass);

    GameObject* canvas = GameObject::Find("Editor UI");
    GameObject* textureRoot = GameObject::CreateWith<RectTransform>("Texture Browser");
    textureRoot->SetActive(false);
    textureRoot->transform()->SetParent(canvas->transform(), false);
    textures = textureRoot->AddComponent<TextureBrowserUI>();
    textures->listView = test::MakeList<ListView>(
        textureRoot, "List", test::ItemTemplate<Button>("Texture Item", Vector2(80, 100), true), Vector2(80, 100));
    textures->buttonOK = Child<Button>(textureRoot, "OK");
    textures->buttonCancel = Child<Button>(textureRoot, "Cancel");
    textures->inputSearch = Child<InputField>(textureRoot, "Search");
    textures->scrollBar = Child<Scrollbar>(textureRoot, "Scroll Bar");

    GameObject* root = GameObject::CreateWith<RectTransform>("Material Browser");
    root->SetActive(false);
    root->transform()->SetParent(canvas->transform(), false);
    browser = root->AddComponent<MaterialBrowserUI>();
    ListViewToggle* materialList = test::MakeList<ListViewToggle>(
        root, "List", test::ItemTemplate<Toggle>("Material Item", Vector2(300, 30), true), Vector2(300, 30));
    // The group makes the toggles exclusive: switching Rock on has to switch Grass off, and so
    // there is one selected material at a time.
    materialList->group = materialList->gameObject()->AddComponent<ToggleGroup>();
    browser->listView = materialList;
    browser->inputName = Child<InputField>(root, "Name");
    browser->albedoPicker = Slot(root, "Albedo");
    browser->normalPicker = Slot(root, "Normal");
    browser->buttonClose = Child<Button>(root, "Close");
    browser->buttonAdd = Child<Button>(root, "Add");
    browser->buttonSelect = Child<Button>(root, "Select");
    browser->buttonCancel = Child<Button>(root, "Cancel");
    browser->buttonRemove = Child<Button>(root, "Remove");
    // Both windows wake at the end, when the slots of one already point to the other and their
    // buttons and inputs are assigned.
    root->SetActive(true);
    textureRoot->SetActive(true);

    GameObject* assistantObject = GameObject::CreateWith<RectTransform>("Message UI Assistant");
    assistantObject->SetActive(false);
    assistantObject->transform()->SetParent(canvas->transform(), false);
    GameObject* messageObject = GameObject::CreateWith<RectTransform>("Message Window");
    messageObject->transform()->SetParent(assistantObject->transform(), false);
    message = messageObject->AddComponent<MessageUI>();
    // A frame template with a title, so the title shown can be read.
    GameObject* frameTemplate = GameObject::CreateWith<RectTransform>("Message Frame", SceneManager::TemplateStore());
    WindowFrame* frame = frameTemplate->AddComponent<WindowFrame>();
    GameObject* title = GameObject::CreateWith<RectTransform>("Title", SceneManager::TemplateStore());
    title->transform()->SetParent(frameTemplate->transform(), false);
    frame->titleText = title->AddComponent<Text>();
    GameObject* content = GameObject::CreateWith<RectTransform>("Content", SceneManager::TemplateStore());
    content->transform()->SetParent(frameTemplate->transform(), false);
    frame->containerRect = static_cast<RectTransform*>(content->transform());
    // The frame is built in the template store with its title and container assigned, so the
    // message window has a complete template before its parent is activated.
    message->windowPrefab = frame;
    message->messageLabel = Child<Text>(messageObject, "Message");
    message->buttonOk = Child<Button>(messageObject, "OK Button");
    message->buttonYes = Child<Button>(messageObject, "Yes Button");
    message->buttonNo = Child<Button>(messageObject, "No Button");
    assistantObject->AddComponent<MessageUIAssistant>()->messageUI = message.get();
    assistantObject->SetActive(true);
  }
  std::string MessageTitle() { return message->GetFrame()->titleText->text(); }
  void TearDown() override {
    AssetTable::SetInstance(nullptr);
    EditorTest::TearDown();
  }
  // The albedo is set before the material joins the list. The returned shared pointer lets a test
  // go on reading a material after it was removed from the list.
  std::shared_ptr<MapEditorMaterial> Material(const std::string& name, const std::string& albedo) {
    auto m = std::make_shared<MapEditorMaterial>(list.get(), name);
    m->SetAlbedoAsset(TextureAt(albedo));
    list->Add(m);
    return m;
  }
  // The button sits on the slot's own object, while the picture and the label are children. The
  // texture browser must exist already, because its pointer is copied into the slot here.
  TextureSlot* Slot(GameObject* root, const std::string& name) {
    TextureSlot* slot = Child<TextureSlot>(root, name);
    slot->button = slot->gameObject()->AddComponent<Button>();
    slot->picture = Child<RawImage>(slot->gameObject(), "Picture");
    slot->label = Child<Text>(slot->gameObject(), "Label");
    slot->browser = textures.get();
    return slot;
  }
  // Reads what the window shows. Toggles leaves out items waiting to be destroyed, so the labels
  // are right directly after a rebuild, without running a frame.
  Names Labels() const {
    Names out;
    for (Toggle* t : test::Toggles(*browser->listView)) out.push_back(UIExtensions::GetText(t));
    return out;
  }
  // Reads the level's list and not the window, so that comparing it with Labels reveals a window
  // that has not followed a change.
  Names ListNames() const {
    Names out;
    for (const auto& m : list->materials) out.push_back(m->name);
    return out;
  }
  // Filtering hides items by deactivating them. With shownOnly false the hidden ones are included
  // too; either way the order is that of the list view, which a search changes.
  Names TextureLabels(bool shownOnly) const {
    Names out;
    for (Button* b : textures->listView->Items())
      if (!shownOnly || b->gameObject()->activeSelf()) out.push_back(UIExtensions::GetText(b));
    return out;
  }
  // A shape of the level painted with the material.
  void Shape(const std::shared_ptr<MapEditorMaterial>& m) {
    GameObject* go = GameObject::Create("Block");
    go->SetActive(false);
    go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    go->AddComponent<MeshRenderer>();
    MePrimitiveObject* primitive = go->AddComponent<MePrimitiveObject>();
    // The namespace is needed because the fixture's own Material function hides the engine class
    // of that name.
    primitive->baseMaterial = fp::Material::Lit(Color(0.5f, 0.5f, 0.5f, 1));
    primitive->material = m;
    // The object was kept inactive so that the shape wakes with its mesh and both materials in
    // place.
    go->SetActive(true);
    // The material was assigned directly to the field, so the shape is told by hand that it
    // changed.
    primitive->OnPropertyChanged();
  }

  Ref<MapEditorTerrain> terrain;
  Ref<MaterialList> list;
  Ref<MaterialBrowserUI> browser;
  Ref<TextureBrowserUI> textures;
  // These references keep the materials alive after the browser drops them from the list, which is
  // why a test can still read the name of a removed one.
  std::shared_ptr<MapEditorMaterial> grass, sand, rock;
  Ref<MessageUI> message;
};

TEST_F(MaterialBrowserTest, OpeningListsTheMaterialsAndSelectsTheFirst) {
  browser->Show();
  EXPECT_EQ(Labels(), (Names{"Grass", "Sand", "Rock"}));
  EXPECT_EQ(browser->GetSelectedMaterial(), grass);
  EXPECT_TRUE(test::Toggles(*browser->listView)[0]->isOn());
  EXPECT_EQ(browser->inputName->text(), "Grass");
  EXPECT_EQ(browser->albedoPicker->value(), TextureAt("Textures/Ground/Grass"));
  // The fixture sets no normal map, so the picker must show the empty texture and not something
  // left from the albedo.
  EXPECT_EQ(browser->normalPicker->value(), TextureAsset::empty);
  EXPECT_EQ(ListItemPicture::Of(test::Toggles(*browser->listView)[1])->texture, sand->GetAlbedoTexture());
  // Browse mode shows Close; Select mode shows Select and Cancel.
  EXPECT_TRUE(browser->buttonClose->gameObject()->activeSelf());
  EXPECT_FALSE(browser->buttonSelect->gameObject()->activeSelf());
  EXPECT_FALSE(browser->buttonCancel->gameObject()->activeSelf());
  browser->Hide();
  // The mode is changed while the window is hidden, and the next Show has to bring up the matching
  // set of buttons.
  browser->SetMode(Mode::Select);
  browser->Show();
  EXPECT_FALSE(browser->buttonClose->gameObject()->activeSelf());
  EXPECT_TRUE(browser->buttonSelect->gameObject()->activeSelf());
  EXPECT_TRUE(browser->buttonCancel->gameObject()->activeSelf());
  // Switching an item on selects its material; SelectMaterial does the same by material.
  test::Toggles(*browser->listView)[2]->SetIsOn(true);
  EXPECT_EQ(browser->GetSelectedMaterial(), rock);
  EXPECT_FALSE(test::Toggles(*browser->listView)[0]->isOn());
  EXPECT_EQ(browser->inputName->text(), "Rock");
  // Selecting in code must also move the toggle, or the list would highlight Rock while the fields
  // edit Sand.
  browser->SelectMaterial(sand.get());
  EXPECT_EQ(browser->GetSelectedMaterial(), sand);
  EXPECT_TRUE(test::Toggles(*browser->listView)[1]->isOn());
}

TEST_F(MaterialBrowserTest, EditsChangeTheSelectedMaterialWithoutAnUndoStep) {
  browser->Show();
  browser->SelectMaterial(sand.get());
  int changes = 0;
  // Counts texture notifications. Renaming must not add to them, which the totals below would
  // show.
  sand->onTextureChanged->handlers.push_back([&changes] { ++changes; });
  browser->inputName->SetText("Beach");
  EXPECT_EQ(sand->name, "Beach");
  EXPECT_EQ(UIExtensions::GetText(test::Toggles(*browser->listView)[1]), "Beach");
  // The albedo picker goes through the texture browser.
  browser->albedoPicker->button->Press();
  ASSERT_TRUE(textures->IsVisible());
  textures->items[5].first->Press();  // Sand, after "(none)", Asphalt, Grass, Missing and Rock
  EXPECT_FALSE(textures->IsVisible());
  EXPECT_EQ(sand->GetAlbedoAsset(), TextureAt("Textures/Ground/Sand"));
  browser->albedoPicker->SetValue(TextureAt("Textures/Ground/Asphalt"));
  EXPECT_EQ(sand->GetAlbedoAsset(), TextureAt("Textures/Ground/Asphalt"));
  // Two albedo choices have been made: Sand through the texture browser, although it was the
  // albedo already, and Asphalt through the slot. The normal map brings the count to 3.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(ListItemPicture::Of(test::Toggles(*browser->listView)[1])->texture, sand->GetAlbedoTexture());
  browser->normalPicker->SetValue(TextureAt("Textures/Ground/Rock"));
  EXPECT_EQ(sand->GetNormalAsset(), TextureAt("Textures/Ground/Rock"));
  EXPECT_EQ(changes, 3);
  // These edits write straight to the material, so undo cannot take them back; adding and undoing
  // steps here would change what the user's next undo does.
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 0u);
}

TEST_F(MaterialBrowserTest, AddMakesADefaultMaterialAtTheEndAndSelectsIt) {
  browser->Show();
  browser->buttonAdd->Press();
  ASSERT_EQ(list->materials.size(), 4u);
  EXPECT_EQ(Labels(), (Names{"Grass", "Sand", "Rock", "New Material"}));
  EXPECT_EQ(browser->GetSelectedMaterial(), list->materials.back());
  // The default is configured as a content file, textures/map_editor/grass.png, yet the new
  // material must carry the matching table asset, so that its picker has a value to show.
  EXPECT_EQ(list->materials.back()->GetAlbedoAsset(), TextureAt("Textures/Ground/Grass"));
  EXPECT_TRUE(test::Toggles(*browser->listView)[3]->isOn());
  EXPECT_EQ(browser->inputName->text(), "New Material");
}

TEST_F(MaterialBrowserTest, RemovalRefusesTerrainMaterialsAsksForUsedOnesAndUndoPutsThemLast) {
  browser->Show();
  // Grass is a terrain layer's: refused, even though no shape uses it.
  EXPECT_TRUE(MaterialBrowserUI::IsUsedOnTerrain(grass.get()));
  // Terrain use and shape use are separate questions. Grass answers yes to the first and no to the
  // second, so the refusal below can come from the terrain check alone.
  EXPECT_FALSE(MePrimitiveObject::IsMaterialInUse(grass.get()));
  browser->buttonRemove->Press();
  EXPECT_TRUE(message->IsVisible());
  EXPECT_EQ(message->messageLabel->text(), "This material cannot be removed. It is used on the terrain.");
  EXPECT_EQ(MessageTitle(), "REMOVE MATERIAL");
  EXPECT_FALSE(message->buttonYes->gameObject()->activeSelf());
  message->buttonOk->Press();
  EXPECT_FALSE(message->IsVisible());
  EXPECT_EQ(ListNames(), (Names{"Grass", "Sand", "Rock"}));
  // A refused removal must leave no undo step, otherwise the counts further down would be one too
  // high.
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 0u);

  // Sand, unused: removed at once, with an undo step; the list is rebuilt.
  browser->SelectMaterial(sand.get());
  browser->buttonRemove->Press();
  EXPECT_FALSE(message->IsVisible());
  EXPECT_EQ(ListNames(), (Names{"Grass", "Rock"}));
  EXPECT_EQ(Labels(), (Names{"Grass", "Rock"}));
  // The selected material is gone after the rebuild, so the selection falls back to the first in
  // the list.
  EXPECT_EQ(browser->GetSelectedMaterial(), grass);
  // Removal renames the material object itself, and undo has to bring the old name back as well,
  // as the list of names after it shows.
  EXPECT_EQ(sand->name, "Removed");
  ASSERT_EQ(editor->GetActionHistory().UndoCount(), 1u);
  editor->GetActionHistory().Undo();
  // Undo appends: Sand was second of three and returns as the third. Code that remembers positions
  // in this list cannot rely on them across a removal and its undo.
  EXPECT_EQ(ListNames(), (Names{"Grass", "Rock", "Sand"}));
  EXPECT_EQ(list->materials.back(), sand);
  EXPECT_EQ(sand->GetAlbedoAsset(), TextureAt("Textures/Ground/Sand"));
  editor->GetActionHistory().Redo();
  EXPECT_EQ(ListNames(), (Names{"Grass", "Rock"}));

  // Rock, used by a shape: asked first; No keeps it, Yes removes it.
  Shape(rock);
  // Undo and redo changed the list meanwhile, so the window is shown again before Rock is
  // selected.
  browser->Show();
  browser->SelectMaterial(rock.get());
  browser->buttonRemove->Press();
  ASSERT_TRUE(message->IsVisible());
  EXPECT_EQ(message->messageLabel->text(),
            "This material is used by objects in this level. Removing it will leave these object with a "
            "missing (pink) material.\r\n\r\nAre you sure you want to remove this material?");
  EXPECT_EQ(MessageTitle(), "REMOVE MATERIAL");
  EXPECT_TRUE(message->buttonYes->gameObject()->activeSelf());
  message->buttonNo->Press();
  EXPECT_EQ(ListNames(), (Names{"Grass", "Rock"}));
  browser->buttonRemove->Press();
  message->buttonYes->Press();
  EXPECT_EQ(ListNames(), (Names{"Grass"}));
  // One step is Sand's removal, undone and redone, and the other is Rock's. The refusal and the
  // answer No added none.
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 2u);
}

TEST_F(MaterialBrowserTest, RemovingTheLastMaterialLeavesNoSelectionAndEditsDoNothing) {
  // Empties the list behind the window's back before it opens. The fixture's pointers still hold
  // the old materials, and the one added next becomes the first, hence the selected one.
  list->materials.clear();
  auto only = Material("Only", "Textures/Ground/Rock");
  browser->Show();
  // The terrain and shapes do not use this material, so it goes at once, with no message to
  // answer.
  browser->buttonRemove->Press();
  EXPECT_TRUE(list->materials.empty());
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(browser->GetSelectedMaterial(), nullptr);
  // From here there is no selection. The name, the texture and a second removal must each do
  // nothing; the material keeping the name "Removed" and the undo count staying at 1 prove it.
  browser->inputName->SetText("Nothing");
  browser->albedoPicker->SetValue(TextureAt("Textures/Ground/Sand"));
  browser->buttonRemove->Press();
  EXPECT_EQ(only->name, "Removed");
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 1u);
}

TEST_F(MaterialBrowserTest, ACloseCallbackServesOneOpening) {
  browser->SetMode(Mode::Select);
  std::vector<Result> results;
  // The callback writes to a local vector by reference, which works because both closings happen
  // within this test.
  browser->SetCallback([&](Result r) { results.push_back(r); });
  browser->Show();
  browser->SelectMaterial(rock.get());
  browser->buttonSelect->Press();
  EXPECT_FALSE(browser->IsVisible());
  EXPECT_EQ(results, (std::vector<Result>{Result::Ok}));
  EXPECT_EQ(browser->GetDialogResult(), Result::Ok);
  EXPECT_EQ(browser->GetSelectedMaterial(), rock);
  browser->Show();
  browser->buttonCancel->Press();
  EXPECT_EQ(browser->GetDialogResult(), Result::Cancel);
  // The second closing still updates the dialog result, but the callback was used up by the first,
  // so a caller must set it again for each opening it wants to hear about.
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(MaterialBrowserTest, TheTextureBrowserListsNoneThenTexturesByNameAndFiltersThem) {
  using TResult = TextureBrowserUI::DialogResult;
  std::vector<TResult> results;
  textures->SetCallback([&](TResult r) { results.push_back(r); });
  textures->Show();
  // "(none)" comes first whatever its spelling, and its label has a space before the bracket
  // because display names put one there.
  EXPECT_EQ(TextureLabels(false), (Names{"(none )", "Asphalt", "Grass", "Missing", "Rock", "Sand"}));
  EXPECT_EQ(ListItemPicture::Of(textures->items[0].first.get())->texture, nullptr);
  EXPECT_EQ(ListItemPicture::Of(textures->items[2].first.get())->texture, LoadContentTexture("textures/map_editor/grass.png"));

  // Moves the bar away from 1 first, so that finding it at 1 after the search shows the search
  // itself reset it.
  textures->scrollBar->SetValue(0.0f);
  textures->inputSearch->SetText("sa");
  // Sand leads because it begins with the whole query. Missing has an s but no a and is still
  // listed, last, while Rock and "(none )" have neither letter and are hidden.
  EXPECT_EQ(TextureLabels(true), (Names{"Sand", "Grass", "Asphalt", "Missing"}));
  EXPECT_FLOAT_EQ(textures->scrollBar->value(), 1.0f);
  textures->inputSearch->SetText("zzz");
  EXPECT_TRUE(TextureLabels(true).empty());
  textures->inputSearch->SetText("");
  // An empty search hides nothing: five textures and "(none )" make six.
  EXPECT_EQ(TextureLabels(true).size(), 6u);

  // Clicking an item chooses it and closes with Ok, once.
  textures->items[4].first->Press();  // Rock
  EXPECT_FALSE(textures->IsVisible());
  EXPECT_EQ(textures->GetSelectedTexture(), TextureAt("Textures/Ground/Rock"));
  EXPECT_EQ(results, (std::vector<TResult>{TResult::Ok}));

  // Reopened: the search is gone, the list is in name order again, the last choice is kept.
  textures->inputSearch->SetText("sa");
  textures->Show();
  EXPECT_EQ(textures->inputSearch->text(), "");
  EXPECT_EQ(TextureLabels(true), (Names{"(none )", "Asphalt", "Grass", "Missing", "Rock", "Sand"}));
  textures->buttonCancel->Press();
  EXPECT_EQ(textures->GetDialogResult(), TResult::Cancel);
  // Cancel leaves the earlier choice of Rock in place, so callers have to look at the dialog
  // result before using the selected texture.
  EXPECT_EQ(textures->GetSelectedTexture(), TextureAt("Textures/Ground/Rock"));
  EXPECT_EQ(results.size(), 1u);
  // OK returns the last choice; "(none)" is the empty texture.
  textures->Show();
  // Choosing the first item is a real choice that closes with Ok, so an empty texture together
  // with Ok means "no texture" and not "nothing chosen".
  textures->items[0].first->Press();
  EXPECT_EQ(textures->GetSelectedTexture(), TextureAsset::empty);
  EXPECT_EQ(textures->GetDialogResult(), TResult::Ok);
}

}  // namespace
}  // namespace fp
