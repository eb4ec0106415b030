#include "core/options_page.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/options.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "core/slider_label.h"
#include "core/visible_on_dropdown_value.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_build.h"
#include "frontend/localisation/change_lang_buttons.h"
#include "player/keel_input_binder.h"
#include "engine/runtime/run_reset.h"

namespace fp {
namespace {

constexpr float ROW_HEIGHT = 46.0f;
constexpr float LABEL_WIDTH = 420.0f;
constexpr float CONTROL_WIDTH = 360.0f;
const Color PANEL(0.06f, 0.08f, 0.11f, 0.92f);
const Color CONTROL(0.18f, 0.22f, 0.28f, 1.0f);
const Color ACCENT(0.15f, 0.45f, 0.95f, 1.0f);

// "MouseSensitivity" reads "Mouse sensitivity".
std::string Label(std::string_view id) {
  std::string out;
  for (size_t i = 0; i < id.size(); ++i) {
    char c = id[i];
    if (i > 0 && c >= 'A' && c <= 'Z' && !(id[i - 1] >= 'A' && id[i - 1] <= 'Z')) {
      out += ' ';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

// The control of every option row of the page being built, by the option's id name.
std::map<std::string, RectTransform*, std::less<>> rowControls;

// One row: the label on the left, the control's rect on the right.
RectTransform* Row(Transform* tab, int index, const std::string& label, std::string_view id = {}) {
  RectTransform* row = MakeTopLeftRect("Row " + label, tab, {40, 90 + index * ROW_HEIGHT}, {LABEL_WIDTH + CONTROL_WIDTH, ROW_HEIGHT - 6});
  AddLabel(MakeTopLeftRect("Label", row, {0, 0}, {LABEL_WIDTH, ROW_HEIGHT - 6}), label, 22, TextAnchor::MiddleLeft);
  RectTransform* control = MakeTopLeftRect("Control", row, {LABEL_WIDTH, 0}, {CONTROL_WIDTH, ROW_HEIGHT - 6});
  if (!id.empty()) rowControls[std::string(id)] = control;
  return control;
}

// The helpers of the manager template's "Options Helpers" object go into the rows they name: a
// helper object named after an option id joins that row's control (a dropdown's helpers join the
// dropdown itself, so an explanation finds it above). A value label without its slider, or a
// dropdown follower without its dropdown, gets the row's own. A helper naming no row is reported
// and left where it is.
void PlaceHelpers(Transform* holder, Options* options) {
  if (!holder) return;
  std::vector<Transform*> helpers = holder->children();
  for (Transform* helper : helpers) {
    auto row = rowControls.find(helper->gameObject()->name());
    if (row == rowControls.end()) {
      Log::Warning("The options helper " + helper->gameObject()->name() + " names no option row; it is left out");
      continue;
    }
    RectTransform* control = row->second;
    Dropdown* dropdown = control->GetComponentInChildren<Dropdown>(true);
    helper->SetParent(dropdown ? dropdown->transform() : control, false);
    for (SliderLabel* label : helper->GetComponentsInChildren<SliderLabel>(true))
      if (!label->slider) label->slider = control->GetComponentInChildren<Slider>(true);
    for (VisibleOnDropdownValue* follower : helper->GetComponentsInChildren<VisibleOnDropdownValue>(true)) {
      if (!follower->dropdown) follower->dropdown = dropdown;
      // The bot-names hint is the options' own text, which it completes with the file's place.
      if (row->first == OptionDropdown::IdName(OptionDropdown::Id::BotNames) && !options->botnamesText)
        options->botnamesText = follower->GetComponent<Text>();
    }
  }
}

void AddToggleRow(Transform* tab, int index, OptionToggle::Id id) {
  RectTransform* control = Row(tab, index, Label(OptionToggle::IdName(id)), OptionToggle::IdName(id));
  control->gameObject()->AddComponent<OptionToggle>(id);
  AddCheckToggle(MakeTopLeftRect("Box", control, {0, 2}, {36, 36}), CONTROL, ACCENT);
}

void AddSliderRow(Transform* tab, int index, OptionSlider::Id id, float min, float max, bool whole) {
  RectTransform* control = Row(tab, index, Label(OptionSlider::IdName(id)), OptionSlider::IdName(id));
  control->gameObject()->AddComponent<OptionSlider>(id);
  AddTrackSlider(MakeTopLeftRect("Slider", control, {0, 12}, {CONTROL_WIDTH - 20, 16}), CONTROL, ACCENT, min, max, whole);
}

// A dropdown control: the caption and an inactive list template with one toggle item.
Dropdown* MakeDropdown(RectTransform* control, const std::vector<std::string>& entries) {
  RectTransform* box = MakeTopLeftRect("Dropdown", control, {0, 0}, {CONTROL_WIDTH - 20, ROW_HEIGHT - 6});
  Image* boxImage = AddImage(box, CONTROL);
  Text* caption = AddLabel(MakeTopLeftRect("Label", box, {12, 0}, {CONTROL_WIDTH - 44, ROW_HEIGHT - 6}), "", 20, TextAnchor::MiddleLeft);
  RectTransform* templ = MakeTopLeftRect("Template", box, {0, ROW_HEIGHT - 6}, {CONTROL_WIDTH - 20, 160});
  AddImage(templ, PANEL);
  RectTransform* item = MakeTopLeftRect("Item", templ, {0, 0}, {CONTROL_WIDTH - 20, 36});
  Image* itemBg = AddImage(item, CONTROL);
  auto* itemToggle = item->gameObject()->AddComponent<Toggle>();
  itemToggle->targetGraphic = itemBg;
  Text* itemText = AddLabel(MakeTopLeftRect("Item Label", item, {12, 0}, {CONTROL_WIDTH - 44, 36}), "", 20, TextAnchor::MiddleLeft);
  templ->gameObject()->SetActive(false);
  auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
  dropdown->targetGraphic = boxImage;
  dropdown->captionText = caption;
  dropdown->itemText = itemText;
  dropdown->templateRect = templ;
  dropdown->AddOptions(entries);
  return dropdown;
}

void AddDropdownRow(Transform* tab, int index, OptionDropdown::Id id, const std::vector<std::string>& entries) {
  RectTransform* control = Row(tab, index, Label(OptionDropdown::IdName(id)), OptionDropdown::IdName(id));
  control->gameObject()->AddComponent<OptionDropdown>(id);
  MakeDropdown(control, entries);
}

// The rebinding grid under the input tab's rows: one row per action of the key-binding library
// (its name and two buttons, positive and negative), in columns of BINDER_ROWS.
constexpr int BINDER_ROWS = 16;
constexpr float BINDER_ROW_HEIGHT = 34.0f;
constexpr float BINDER_COLUMN_WIDTH = 580.0f;
constexpr float BINDER_LABEL_WIDTH = 200.0f;
constexpr float BINDER_BUTTON_WIDTH = 175.0f;

void AddBinderRows(Transform* tab, float top) {
  for (int i = 0; i < KeelInput::KEY_BINDS_COUNT; ++i) {
    const auto action = static_cast<KeelInput::KeyBinds>(i);
    const std::string name = KeelInputBinder::ActionName(action);
    const Vector2 pos(40 + static_cast<float>(i / BINDER_ROWS) * BINDER_COLUMN_WIDTH,
                      top + static_cast<float>(i % BINDER_ROWS) * BINDER_ROW_HEIGHT);
    RectTransform* row = MakeTopLeftRect("Bind " + name, tab, pos, {BINDER_COLUMN_WIDTH - 10, BINDER_ROW_HEIGHT - 4});
    AddLabel(MakeTopLeftRect("Label", row, {0, 0}, {BINDER_LABEL_WIDTH, BINDER_ROW_HEIGHT - 4}), Label(name), 18,
             TextAnchor::MiddleLeft);
    for (int slot = 0; slot < 2; ++slot) {
      RectTransform* rt = MakeTopLeftRect(slot == 0 ? "Positive" : "Negative", row,
                                          {BINDER_LABEL_WIDTH + 10 + static_cast<float>(slot) * (BINDER_BUTTON_WIDTH + 10), 0},
                                          {BINDER_BUTTON_WIDTH, BINDER_ROW_HEIGHT - 4});
      AddTextButton(rt, CONTROL, "", 18);
    }
    row->gameObject()->AddComponent<KeelInputBinder>()->input = action;
  }
}

Canvas* AddTab(Transform* root, const std::string& name) {
  RectTransform* rt = MakeFillRect(name, root);
  auto* canvas = rt->gameObject()->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 101;
  rt->gameObject()->AddComponent<GraphicRaycaster>();
  return canvas;
}

Button* AddButton(Transform* parent, const std::string& name, const std::string& label, Vector2 pos, Vector2 size) {
  return AddTextButton(MakeTopLeftRect(name, parent, pos, size), CONTROL, label, 22);
}

// The language row: a Chinese and an English button, each label in its own language. The
// component applies the stored choice on its first frame, so the language is set as soon as the
// options exist.
void AddLanguageRow(Transform* tab, int index) {
  RectTransform* control = Row(tab, index, "Language");
  auto* buttons = control->gameObject()->AddComponent<ChangeLangButtons>();
  Button* cn = AddButton(control, "Chinese", "中文", {0, 0}, {170, ROW_HEIGHT - 6});
  Button* en = AddButton(control, "English", "English", {190, 0}, {170, ROW_HEIGHT - 6});
  buttons->cnText = cn->GetComponentInChildren<Text>(true);
  buttons->enText = en->GetComponentInChildren<Text>(true);
  Ref<ChangeLangButtons> self(buttons);
  cn->onClick.AddListener([self] {
    if (ChangeLangButtons* b = self.get()) b->ChangeLag("cn");
  });
  en->onClick.AddListener([self] {
    if (ChangeLangButtons* b = self.get()) b->ChangeLag("en");
  });
}

}  // namespace

Options* OptionsPage::Build(Transform* parent) {
  rowControls.clear();
  GameObject* root = GameObject::CreateWith<RectTransform>("Options");
  if (parent) root->transform()->SetParent(parent, false);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 100;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = Vector2(1920, 1080);
  scaler->matchWidthOrHeight = 1.0f;
  root->AddComponent<GraphicRaycaster>();
  Transform* r = root->transform();

  RectTransform* panel = MakeTopLeftRect("Panel", r, {60, 40}, {1800, 1000});
  AddImage(panel, PANEL);

  Canvas* game = AddTab(panel, "Game");
  Canvas* input = AddTab(panel, "Input");
  Canvas* video = AddTab(panel, "Video");

  using T = OptionToggle::Id;
  using S = OptionSlider::Id;
  using D = OptionDropdown::Id;
  const std::vector<std::string> offOn = {"Off", "On"};
  Transform* g = game->transform();
  int row = 0;
  for (T id : {T::Hitmarkers, T::AutoReload, T::ToggleAim, T::ToggleCrouch, T::KillIndicator, T::NeverendingBattles,
               T::AutoLoadLastVehicleMod})
    AddToggleRow(g, row++, id);
  AddSliderRow(g, row++, S::SfxVolume, 0.0f, 1.0f, false);
  AddSliderRow(g, row++, S::MusicVolume, 0.0f, 1.0f, false);
  AddSliderRow(g, row++, S::MusicStingVolume, 0.0f, 1.0f, false);
  AddSliderRow(g, row++, S::Fov, 40.0f, 90.0f, true);
  AddSliderRow(g, row++, S::VehicleFov, 40.0f, 90.0f, true);
  AddDropdownRow(g, row++, D::Difficulty, {"Hard", "Easy"});
  AddDropdownRow(g, row++, D::BotNames, {"Built-in names", "Workshop friends", "Names file"});
  AddLanguageRow(g, row++);

  Transform* in = input->transform();
  row = 0;
  for (S id : {S::MouseSensitivity, S::SniperSensitivity, S::HelicopterSensitivity, S::PlaneSensitivity})
    AddSliderRow(in, row++, id, 0.1f, 3.0f, false);
  AddSliderRow(in, row++, S::JoystickDeadzone, 0.0f, 0.99f, false);
  AddToggleRow(in, row++, T::AllowJoystickBinds);
  AddBinderRows(in, 90 + static_cast<float>(row) * ROW_HEIGHT + 14);

  Transform* v = video->transform();
  row = 0;
  AddDropdownRow(v, row++, D::Quality, {"Low", "Medium", "High", "Ultra"});
  AddDropdownRow(v, row++, D::TerrainQuality, {"Low", "High"});
  AddDropdownRow(v, row++, D::VegetationDensity, {"Off", "Low", "Medium", "High"});
  AddDropdownRow(v, row++, D::VegetationDrawDistance, {"Near", "Medium", "Far"});
  AddDropdownRow(v, row++, D::DrawDistance, {"Reduced", "Full"});
  for (D id : {D::Bloom, D::AmbientOcclusion, D::AntiAliasing, D::MuzzleFlashLight}) AddDropdownRow(v, row++, id, offOn);
  for (T id : {T::FullScreen, T::WeatherEffects, T::HDR, T::ColorCorrection, T::ClothPhysics, T::BoxMen, T::LimitFramerate})
    AddToggleRow(v, row++, id);
  RectTransform* resolution = Row(v, row++, "Resolution");
  resolution->gameObject()->AddComponent<OptionResolution>();
  MakeDropdown(resolution, {});

  // Tabs and the save button sit on the panel, above the tab canvases' rows.
  std::array<Button*, Options::TAB_COUNT> tabs = {AddButton(panel, "Game Tab", "Game", {40, 20}, {200, 50}),
                                                  AddButton(panel, "Input Tab", "Input", {260, 20}, {200, 50}),
                                                  AddButton(panel, "Video Tab", "Video", {480, 20}, {200, 50})};
  Button* save = AddButton(panel, "Save", "Save", {1560, 930}, {200, 50});

  // The options component gathers the widgets below it when it is added, so it comes last.
  root->SetActive(false);
  auto* options = root->AddComponent<Options>();
  options->gameOptions = game;
  options->inputOptions = input;
  options->videoOptions = video;
  options->background = panel->gameObject()->GetComponent<Image>();
  for (int i = 0; i < Options::TAB_COUNT; ++i) {
    options->Cavensebuttons[static_cast<size_t>(i)] = tabs[static_cast<size_t>(i)];
    Ref<Options> self(options);
    tabs[static_cast<size_t>(i)]->onClick.AddListener([self, i] {
      if (Options* o = self.get()) o->OpenTab(i);
    });
  }
  save->onClick.AddListener([] { Options::SaveAndClose(); });
  if (parent) PlaceHelpers(parent->Find(HELPERS), options);
  rowControls.clear();
  root->SetActive(true);
  return options;
}

namespace {
// The run's reset forgets the rows of the page last built.
const bool kOptionsPageRowsReset = RunReset::Add("OptionsPageRows", [] {
  rowControls.clear();
});
}  // namespace

}  // namespace fp
