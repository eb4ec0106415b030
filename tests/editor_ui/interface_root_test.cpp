// The interface root in the editor scene as the program loads it: its windows, the controller's
// interface calls, the show-only operations, tool changes, the play question and the night-vision
// label.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/map_editor.h"
#include "editor/me_tools.h"
#include "editor/ui/hierarchy_sidebar_ui.h"
#include "editor/ui/load_map_ui.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/material_picker.h"
#include "editor/material_list.h"
#include "editor/ui/material_browser_ui.h"
#include "editor/ui/pile_texturer.h"
#include "editor/ui/terrain_sidebar_ui.h"
#include "editor/map_editor_terrain.h"
#include "editor/biome_container.h"
#include "editor/ui/save_map_ui.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/progress_ui.h"
#include "editor/ui/system_messages_ui.h"
#include "editor/ui/tabbed_window.h"
#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "support/engine_fixture.h"
#include "weapons/night_vision.h"

namespace fp::test {
namespace {

// Stand-ins for the windows other parts of the interface build.
class StandInWindow : public WindowBase {};
class StandInSidebar : public SidebarBase {};
// A component type that no test adds to an object, so a search for a tab holding it finds nothing.
class NoTabHoldsThis : public MonoBehaviour {};

class InterfaceRootTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1280, 720, false);
    Canvas::SetScreenSize({1280, 720});
    // The order matters: component types, then content, then the scene catalogue, because
    // LoadScene looks the scene up by its name and builds it from what was registered before.
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
    // The root is looked up only after two frames, so the interface has had the chance to start.
    Step(2);
    root = MapEditorUI::Instance();
    ASSERT_NE(root, nullptr) << "the editor scene's interface root is the controller's interface";
    ui = GameObject::Find("Editor UI/Interface")->transform();
  }
  // A stand-in window under the root, framed like the real ones.
  template <class T>
  T* Window(const std::string& name) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->transform()->SetParent(ui, false);
    T* w = go->AddComponent<T>();
    // The frame template is borrowed from the scene's progress window, and it has to be in place
    // before the first Show. For a type that is not a window the branch is discarded at compile
    // time, so T needs no windowPrefab member.
    if constexpr (std::is_base_of_v<WindowBase, T>) w->windowPrefab = Ref<WindowFrame>(root->progressWindow->windowPrefab.get());
    return w;
  }
  // Like Window, but without a frame template, since a sidebar is shown and hidden as an object of
  // its own.
  template <class T>
  T* Sidebar(const std::string& name) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->transform()->SetParent(ui, false);
    return go->AddComponent<T>();
  }
  static bool Up(WindowBase* w) { return w->IsVisible(); }
  // A sidebar counts as up by its own active flag, whatever the state of its parents, while a
  // window is asked through IsVisible.
  static bool Up(SidebarBase* s) { return s->gameObject()->activeSelf(); }

  MapEditorUI* root = nullptr;
  Transform* ui = nullptr;
};

// Nothing has been shown yet when these checks run, so they describe the scene as loaded: the
// references are already wired, and the windows and the selection band start hidden.
TEST_F(InterfaceRootTest, TheSceneWiresTheRootItsWindowsAndTheMessageWindow) {
  EXPECT_EQ(root->gameObject()->name(), "Interface");
  ASSERT_TRUE(root->progressWindow);
  ASSERT_TRUE(root->systemMessages);
  ASSERT_TRUE(root->levelDetailsWindow);
  ASSERT_TRUE(root->selectionRectangle);
  EXPECT_FALSE(root->selectionRectangle->gameObject()->activeSelf()) << "the band is not the root's child";
  EXPECT_FALSE(root->progressWindow->IsVisible());
  EXPECT_FALSE(root->levelDetailsWindow->IsVisible());
  ASSERT_NE(MessageUI::GetInstance(), nullptr);
  EXPECT_FALSE(MessageUI::GetInstance()->IsVisible());
  // Windows made from the frame templates sit in their frames.
  EXPECT_EQ(root->progressWindow->GetFrame()->gameObject()->name(), "Progress Window");
  EXPECT_EQ(root->levelDetailsWindow->GetFrame()->title(), "LEVEL DETAILS");
}

// The calls go in through the controller's IEditorInterface pointer and the results are read from
// the root's windows, which proves that the one forwards to the other.
TEST_F(InterfaceRootTest, TheControllersProgressAndNoticesGoThroughTheRoot) {
  IEditorInterface* i = MapEditor::instance->editorUI;
  i->ShowProgress("GENERATING NAV-MESH");
  ProgressUI* p = root->progressWindow.get();
  EXPECT_TRUE(p->IsVisible());
  EXPECT_EQ(p->GetFrame()->title(), "GENERATING NAV-MESH");
  EXPECT_FALSE(p->GetFrame()->closeButton->gameObject()->activeSelf());
  i->SetProgress("Scanning", 0.4f);
  EXPECT_EQ(p->statusLabel->text(), "Scanning");
  // The bar is two layout elements that share the width, so 0.4 done leaves 0.6 for the rest.
  EXPECT_FLOAT_EQ(p->progressElement->flexibleWidth, 0.4f);
  EXPECT_FLOAT_EQ(p->unprogressElement->flexibleWidth, 0.6f);
  i->HideProgress();
  EXPECT_FALSE(p->IsVisible());
  // Hiding also clears the status, so the next progress does not open with the old text.
  EXPECT_EQ(p->statusLabel->text(), "");

  // One notice comes from the static call and one through the interface. Both land in the same
  // list in the order they were sent, which puts "Saved" at index 1.
  SystemMessagesUI::ShowMessage("Autosaved as 'Autosave #1'");
  i->ShowSystemMessage("Saved");
  RectTransform* list = root->systemMessages->messageContainer.get();
  ASSERT_EQ(list->childCount(), 2);
  EXPECT_EQ(list->GetChild(1)->GetComponentInChildren<Text>()->text(), "Saved");
  // Four seconds outlast a notice, which stays for three and fades for half a second.
  Step(200, 0.02f);  // 4 s
  EXPECT_EQ(list->childCount(), 0);

  // A message with a title (a tool's error) opens the message window.
  MessageUI* message = MessageUI::GetInstance();
  ASSERT_NE(message, nullptr);
  i->ShowMessage("Could not save the level icon", "Error");
  EXPECT_TRUE(message->IsVisible());
  EXPECT_EQ(message->GetFrame()->title(), "ERROR");
  EXPECT_EQ(message->messageLabel->text(), "Could not save the level icon");
}

// The assembled interface gives the terrain sidebar its hooks: the material browser opens in
// Browse mode on the layer's material (an edit refreshes on close, an added layer keeps the
// browser's callback), and the auto-paint hook and the removable-layer count follow the biome's
// texturer.
TEST_F(InterfaceRootTest, TheTerrainSidebarsHooksReachTheMaterialBrowserAndTheTexturer) {
  TerrainSidebarUI* sidebar = root->terrainSidebar;
  ASSERT_NE(sidebar, nullptr);
  ASSERT_TRUE(sidebar->openMaterialBrowser);
  ASSERT_TRUE(sidebar->applyPileTexturer);
  MaterialBrowserUI* browser = root->materialBrowser;
  ASSERT_NE(browser, nullptr);
  ASSERT_NE(MapEditor::instance->materialList, nullptr);
  MaterialList* list = MapEditor::instance->materialList.get();
  const std::shared_ptr<MapEditorMaterial> first = list->CreateDefaultMaterial();
  first->name = "Gravel";
  const std::shared_ptr<MapEditorMaterial> second = list->CreateDefaultMaterial();
  second->name = "Moss";

  int closes = 0;
  // The browser is put in the other mode first, so finding Browse afterwards shows that the hook
  // switched it.
  browser->SetMode(MaterialBrowserUI::Mode::Select);
  // The second argument tells an added layer (true) from an edited one (false). With false the
  // given function becomes the browser's close callback, so closing the browser counts one close.
  sidebar->openMaterialBrowser(second, false, [&closes] { ++closes; });
  EXPECT_TRUE(browser->IsVisible());
  EXPECT_EQ(browser->mode, MaterialBrowserUI::Mode::Browse);
  EXPECT_EQ(browser->GetSelectedMaterial(), second);
  browser->buttonClose->Press();
  EXPECT_FALSE(browser->IsVisible());
  EXPECT_EQ(closes, 1);

  int earlier = 0;
  // This callback stands in for one set earlier by somebody else. Opening for an added layer must
  // not replace it, so the close raises earlier to 1 and leaves closes at 1.
  browser->SetCallback([&earlier](MaterialBrowserUI::DialogResult) { ++earlier; });
  sidebar->openMaterialBrowser(first, true, [&closes] { ++closes; });
  EXPECT_TRUE(browser->IsVisible());
  EXPECT_EQ(browser->GetSelectedMaterial(), first);
  browser->buttonClose->Press();
  EXPECT_EQ(closes, 1) << "an added layer leaves the browser's callback as it was";
  EXPECT_EQ(earlier, 1);

  // The removable-layer count follows the biome's texturer rules: -1 without a texturer or rules.
  GameObject* biome = GameObject::Create("Biome");
  biome->SetActive(false);
  BiomeContainer* container = biome->AddComponent<BiomeContainer>();
  GameObject* texturerObject = GameObject::Create("Texturer");
  texturerObject->SetActive(false);
  PileTexturer* texturer = texturerObject->AddComponent<PileTexturer>();
  GameObject* terrainObject = GameObject::Create("Terrain Holder");
  terrainObject->SetActive(false);
  MapEditorTerrain* terrain = terrainObject->AddComponent<MapEditorTerrain>();
  // A leftover value that no case below expects, so reading -1 afterwards proves that the refresh
  // wrote it.
  terrain->texturerRuleCount = 5;
  MapEditorUI::RefreshTexturerRuleCount(terrain);
  EXPECT_EQ(terrain->texturerRuleCount, -1) << "no biome";
  terrain->biomeContainer = Ref<BiomeContainer>(container);
  // The biome now has a texturer with an empty layer list. That still counts as having no rules
  // and gives -1, not 0.
  container->texturer = Ref<GameObject>(texturerObject);
  MapEditorUI::RefreshTexturerRuleCount(terrain);
  EXPECT_EQ(terrain->texturerRuleCount, -1) << "a texturer without rules";
  // The count is the number of the texturer's layers, so two layers give 2.
  texturer->layers.resize(2);
  MapEditorUI::RefreshTexturerRuleCount(terrain);
  EXPECT_EQ(terrain->texturerRuleCount, 2);
  EXPECT_EQ(MapEditorUI::TexturerOf(terrain), texturer);
  // Auto-paint with a terrain that has no land leaves the texturer untouched.
  sidebar->terrain = Ref<MapEditorTerrain>(terrain);
  // With no land to paint, the -3 must not reach the texturer, whose height offset stays at 0.
  sidebar->applyPileTexturer(-3.0f);
  EXPECT_FLOAT_EQ(texturer->heightOffset, 0.0f);
}

TEST_F(InterfaceRootTest, ShowOnlyOperationsHideTheListedWindowsOnly) {
  auto* terrain = Sidebar<StandInSidebar>("Terrain Sidebar");
  SidebarBase* properties = root->propertiesSidebar.get();
  ASSERT_NE(properties, nullptr);
  auto* hierarchy = Sidebar<StandInSidebar>("Hierarchy Sidebar");
  auto* assets = Window<StandInWindow>("Asset Browser");
  auto* save = Window<StandInWindow>("Save Map");
  auto* load = Window<StandInWindow>("Load Map");
  auto* settings = Window<StandInWindow>("Editor Settings");
  auto* help = Window<StandInWindow>("Help");
  auto* materials = Window<StandInWindow>("Material Browser");
  WindowBase* colours = root->colorPickerWindow.get();
  ASSERT_NE(colours, nullptr);
  root->SetWindowPart(root->terrainSidebar, nullptr, terrain);
  root->SetWindowPart(root->hierarchySidebar, nullptr, hierarchy);
  root->SetWindowPart(root->assetBrowser, assets);
  root->SetWindowPart(root->saveMapWindow, save);
  root->SetWindowPart(root->loadMapWindow, load);
  root->SetWindowPart(root->editorSettingsWindow, settings);
  root->SetWindowPart(root->helpWindow, help);
  root->SetWindowPart(root->materialBrowser, materials);

  struct Case {
    const char* name;
    std::function<void()> op;
    WindowBase* shown;
  };
  // A lambda cannot capture a member by name, so the cases capture this local copy of the pointer.
  MapEditorUI* r = root;
  for (const Case& c : {Case{"save", [r] { r->ShowOnlySaveDialog(); }, save}, Case{"load", [r] { r->ShowOnlyLoadDialog(); }, load},
                        Case{"assets", [r] { r->ShowOnlyAssetBrowser(); }, assets},
                        Case{"settings", [r] { r->ShowOnlyEditorSettings(); }, settings},
                        Case{"help", [r] { r->ShowOnlyHelp(); }, help},
                        Case{"details", [r] { r->ShowOnlyLevelDetails(); }, root->levelDetailsWindow.get()}}) {
    SCOPED_TRACE(c.name);
    // Everything HideAll hides is up, and so are the windows it leaves alone.
    for (WindowBase* w : std::vector<WindowBase*>{assets, save, load, settings, help, colours, materials,
                                                  root->levelDetailsWindow.get(), root->progressWindow.get()})
      w->Show();
    terrain->Show();
    properties->Show();
    hierarchy->Show();
    c.op();
    // Of the listed windows only the case's own may stay up. The material browser and the progress
    // window are left out because they are expected to survive, and are checked on their own
    // below.
    for (WindowBase* w : std::vector<WindowBase*>{assets, save, load, settings, help, colours, root->levelDetailsWindow.get()})
      EXPECT_EQ(Up(w), w == c.shown) << w->gameObject()->name();
    EXPECT_FALSE(Up(terrain));
    EXPECT_FALSE(Up(properties));
    EXPECT_TRUE(Up(hierarchy)) << "the hierarchy sidebar is not hidden";
    EXPECT_TRUE(Up(materials)) << "the material browser is not hidden";
    EXPECT_TRUE(Up(root->progressWindow.get())) << "the progress window is not hidden";
  }
  // The last case opened the level details, which hid the save dialog, so the answer goes from
  // false to true around the next call.
  EXPECT_TRUE(root->IsSaveDialogVisible() == false);
  root->ShowOnlySaveDialog();
  EXPECT_TRUE(root->IsSaveDialogVisible());

  // A tool change shows the sidebar the tool wants, or none; any open window closes.
  root->OnToolChanged(MapEditorUI::ToolSidebar::Properties);
  EXPECT_TRUE(Up(properties));
  EXPECT_FALSE(Up(terrain));
  EXPECT_FALSE(Up(save));
  root->OnToolChanged(MapEditorUI::ToolSidebar::Terrain);
  EXPECT_FALSE(Up(properties));
  EXPECT_TRUE(Up(terrain));
  root->ShowOnlyHelp();
  // None hides both tool sidebars and the open help window, but the hierarchy sidebar does not
  // follow the tool and stays.
  root->OnToolChanged(MapEditorUI::ToolSidebar::None);
  EXPECT_FALSE(Up(terrain));
  EXPECT_FALSE(Up(help));
  EXPECT_TRUE(Up(hierarchy));
}

// Here the tools themselves are switched, not OnToolChanged called by hand, so the root must also
// hear of the change. The height tool asks for the terrain sidebar, the translate and neutral
// tools for the properties, and the photo tool for none.
TEST_F(InterfaceRootTest, TheEditorsToolChangesPickTheSidebar) {
  MeTools* tools = MeTools::Instance();
  ASSERT_NE(tools, nullptr);
  auto* terrain = Sidebar<StandInSidebar>("Terrain Sidebar");
  root->SetWindowPart(root->terrainSidebar, nullptr, terrain);
  SidebarBase* properties = root->propertiesSidebar.get();
  tools->SwitchToTerrainHeightTool();
  EXPECT_EQ(MapEditorUI::SidebarForCurrentTool(), MapEditorUI::ToolSidebar::Terrain);
  EXPECT_TRUE(Up(terrain));
  EXPECT_FALSE(Up(properties));
  tools->SwitchToTranslateTool();
  EXPECT_TRUE(Up(properties));
  EXPECT_FALSE(Up(terrain));
  // Opens a window first, so the switch to the photo tool has something to close.
  root->ShowOnlyLevelDetails();
  tools->SwitchToPhotoTool();
  EXPECT_EQ(MapEditorUI::SidebarForCurrentTool(), MapEditorUI::ToolSidebar::None);
  EXPECT_FALSE(root->levelDetailsWindow->IsVisible()) << "a tool change closes any open window";
  EXPECT_FALSE(Up(properties));
  EXPECT_FALSE(Up(terrain));
  tools->SwitchToNoopTool();
  EXPECT_TRUE(Up(properties)) << "the neutral tool shows the properties";
}

TEST_F(InterfaceRootTest, EveryOperationToleratesMissingWindows) {
  // The scene's own windows taken out, so that none is there.
  root->SetWindow(root->saveMapWindow, static_cast<SaveMapUI*>(nullptr));
  root->SetWindow(root->loadMapWindow, static_cast<LoadMapUI*>(nullptr));
  root->SetWindow(root->hierarchySidebar, static_cast<HierarchySidebarUI*>(nullptr));
  // No expectation stands between these calls: getting through all of them with empty slots is the
  // check.
  root->HideAll();
  root->ShowOnlySaveDialog();
  root->ShowOnlyLoadDialog();
  root->ShowOnlyAssetBrowser();
  root->ShowOnlyMaterialBrowser();
  root->ShowOnlyEditorSettings();
  root->ShowOnlyHelp();
  root->OnToolChanged(MapEditorUI::ToolSidebar::Properties);
  root->OnToolChanged(MapEditorUI::ToolSidebar::Terrain);
  root->ShowSaveDialogAndQuickSave();
  // An absent save window is reported as not visible, even after the calls that would have opened
  // it.
  EXPECT_FALSE(root->IsSaveDialogVisible());
  root->ShowOnlyLevelDetails<NoTabHoldsThis>();
  EXPECT_TRUE(root->levelDetailsWindow->IsVisible()) << "no tab holds the type: the window stays on its first tab";
}

// What happens depends on MapEditor::descriptorFilePath. While it is unset the save dialog opens
// at once; once it is set, the player is asked whether to save first, and the two buttons lead to
// the save dialog or to the start of the level.
TEST_F(InterfaceRootTest, PlayingASavedLevelAsksFirstAndANewLevelGoesToTheSaveDialog) {
  auto* save = Window<StandInWindow>("Save Map");
  root->SetWindowPart(root->saveMapWindow, save);
  MessageUI* m = MessageUI::GetInstance();

  root->ShowOnlyPlayDialog();
  EXPECT_FALSE(m->IsVisible()) << "a level without a file is saved first, without a question";
  EXPECT_TRUE(save->IsVisible());

  // Setting the path is enough to make the level count as saved; the test writes no file there.
  MapEditor::descriptorFilePath = dataDir() + "/MapDescriptors/Harbour.dmld";
  root->ShowOnlyPlayDialog();
  EXPECT_FALSE(save->IsVisible());
  ASSERT_TRUE(m->IsVisible());
  EXPECT_EQ(m->GetFrame()->title(), "SAVE BEFORE PLAY");
  EXPECT_EQ(m->messageLabel->text(), "Save map? Changes are lost otherwise.");
  EXPECT_TRUE(m->buttonYes->gameObject()->activeSelf());
  EXPECT_TRUE(m->buttonNo->gameObject()->activeSelf());

  // Closing the question starts nothing; Yes goes to the save dialog.
  m->GetFrame()->closeButton->Press();
  EXPECT_FALSE(save->IsVisible());
  // Closing ended the question, so it is raised again before Yes can be pressed.
  root->ShowOnlyPlayDialog();
  m->buttonYes->Press();
  EXPECT_TRUE(save->IsVisible());

  // No plays the file the level was saved to: without a game manager the start is refused with a
  // logged error and the editor stays.
  std::vector<std::string> errors;
  // The sink writes to a local vector by reference, so it is removed right after the press, before
  // that vector can go out of scope.
  int sink = Log::AddSink([&](const LogEntry& e) {
    if (e.level == LogLevel::Error) errors.emplace_back(e.message);
  });
  root->ShowOnlyPlayDialog();
  m->buttonNo->Press();
  Log::RemoveSink(sink);
  EXPECT_FALSE(save->IsVisible());
  // This has to hold before errors[0] is read, and it also rules out a second error from the same
  // refusal.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "StartLevel: there is no game manager");
  EXPECT_NE(MapEditorUI::Instance(), nullptr);
}

TEST_F(InterfaceRootTest, TheMaterialBrowserOpensToBrowse) {
  ASSERT_NE(root->materialBrowser, nullptr);
  // Starting from Select makes the switch to Browse visible.
  root->materialBrowser->SetMode(MaterialBrowserUI::Mode::Select);
  root->ShowOnlyMaterialBrowser();
  EXPECT_EQ(root->materialBrowser->mode, MaterialBrowserUI::Mode::Browse);
  EXPECT_TRUE(root->materialBrowser->IsVisible());
}

TEST_F(InterfaceRootTest, AMaterialFieldPicksThroughTheBrowserAndCancelChangesNothing) {
  MaterialList* list = MapEditor::instance->materialList.get();
  ASSERT_NE(list, nullptr);
  auto rock = std::make_shared<MapEditorMaterial>(list, "Rock");
  auto sand = std::make_shared<MapEditorMaterial>(list, "Sand");
  list->Add(rock);
  list->Add(sand);
  GameObject* go = GameObject::CreateWith<RectTransform>("Material Field");
  go->transform()->SetParent(ui, false);
  // The field stays off until its label and button are wired, so it does not start with unset
  // references.
  go->SetActive(false);
  auto* picker = go->AddComponent<MaterialPicker>();
  auto* name = GameObject::CreateWith<RectTransform>("Name");
  name->transform()->SetParent(go->transform(), false);
  picker->textMaterialName = Ref<Text>(name->AddComponent<Text>());
  auto* pick = GameObject::CreateWith<RectTransform>("Pick");
  pick->transform()->SetParent(go->transform(), false);
  pick->AddComponent<Image>();
  picker->buttonPick = Ref<Button>(pick->AddComponent<Button>());
  go->SetActive(true);
  Step();
  // A null material is allowed and shows as "(none)".
  picker->SetMaterial(nullptr);
  EXPECT_EQ(picker->textMaterialName->text(), "(none)");
  picker->SetMaterial(rock);
  EXPECT_EQ(picker->textMaterialName->text(), "Rock");
  std::vector<std::string> changes;
  // The listener goes on after the two SetMaterial calls above, so the list holds only changes
  // that come through the browser.
  picker->onMaterialChanged.AddListener([&](std::shared_ptr<MapEditorMaterial> m) { changes.push_back(m ? m->name : "none"); });

  MaterialBrowserUI* browser = root->materialBrowser;
  ASSERT_NE(browser, nullptr);
  picker->buttonPick->Press();
  ASSERT_TRUE(browser->IsVisible());
  EXPECT_EQ(browser->mode, MaterialBrowserUI::Mode::Select);
  ASSERT_NE(browser->GetSelectedMaterial(), nullptr);
  EXPECT_EQ(browser->GetSelectedMaterial(), rock) << "the browser opens on the field's material";
  // Choosing in the browser is provisional: the field takes the material only when Select is
  // pressed, so after Cancel it still holds rock.
  browser->SelectMaterial(sand.get());
  browser->buttonCancel->Press();
  EXPECT_FALSE(browser->IsVisible());
  EXPECT_EQ(picker->GetTexture(), rock);
  EXPECT_TRUE(changes.empty()) << "Cancel changes nothing";

  picker->buttonPick->Press();
  browser->SelectMaterial(rock.get());
  browser->buttonSelect->Press();
  EXPECT_TRUE(changes.empty()) << "the same material raises nothing";
  picker->buttonPick->Press();
  browser->SelectMaterial(sand.get());
  browser->buttonSelect->Press();
  EXPECT_EQ(picker->GetTexture(), sand);
  EXPECT_EQ(picker->textMaterialName->text(), "Sand");
  // Three openings leave one entry: the first was cancelled, the second picked the same material,
  // and only the third changed it.
  EXPECT_EQ(changes, (std::vector<std::string>{"Sand"}));
}

// The text is built from the exception itself: a fixed sentence, a blank line, then the type name
// without its namespace and the message. Lines end in a carriage return and a line feed.
TEST_F(InterfaceRootTest, APlayTestThatCannotStartIsReportedWithTheErrorsTypeAndText) {
  EXPECT_EQ(MapEditorUI::PlayErrorText(std::runtime_error("No header found in map descriptor.")),
            "An error occurred while trying to load the map descriptor.\r\n\r\nError:\r\nruntime_error: "
            "No header found in map descriptor.");
}

TEST_F(InterfaceRootTest, TheNightVisionLabelFollowsTheGoggles) {
  GameObject* label = root->nightVisionIndicator.get();
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->activeSelf());
  // The label is hidden here, so the search is told to include inactive objects. Finding the
  // prefix with rfind at position 0 is a starts-with test; what stands between the parentheses is
  // left open.
  EXPECT_EQ(label->GetComponentInChildren<Text>(true)->text().rfind("NIGHT VISION (", 0), 0u);
  EXPECT_EQ(label->GetComponentInChildren<Text>(true)->text().back(), ')');
  // The label follows a static flag that is looked at during a frame, so each change needs a Step
  // before it shows.
  NightVision::isEnabled = true;
  Step();
  EXPECT_TRUE(label->activeSelf());
  // This also puts the shared flag back, so it does not stay on for later tests.
  NightVision::isEnabled = false;
  Step();
  EXPECT_FALSE(label->activeSelf());
}

}  // namespace
}  // namespace fp::test
