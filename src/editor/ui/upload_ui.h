#pragma once
// The editor window that publishes the open level as a workshop item, in four steps: the level
// passes every sanity rule, the workshop client connects, an item staged on this machine is chosen
// or a new one created, and its details are entered. Publish regenerates the navigation, writes
// the level and its preview picture into the item's own staging folder, checks the folder and
// submits it while the progress window follows the upload. This edition's workshop client is the
// desktop one (a local folder, driven by its settings): nothing is sent to any network.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/map_editor.h"
#include "editor/ui/window_base.h"
#include "editor/validation_rule.h"
#include "engine/object/game_object.h"
#include "engine/render/texture.h"
#include "engine/runtime/routine.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "mods/steamworks_wrapper.h"

namespace fp {

class UploadUI : public WindowBase {
 public:
  enum class Step { Validate = 0, Connect = 1, SelectItem = 2, EnterDetails = 3 };

  static constexpr const char* STAGING_FOLDER_NAME = "Workshop Staging";
  static constexpr uintmax_t MAX_IMAGE_BYTES = 1000000;
  static constexpr const char* DEFAULT_LEVEL_FILE_NAME = "level.dmld";
  static constexpr const char* TAG_LEVEL_DESCRIPTOR = "Level Descriptor";
  static constexpr const char* TAG_MAPS = "Maps";

  static constexpr const char* NO_PROBLEMS = "No problems found!";
  static constexpr const char* FIX_PROBLEMS = "Please fix the following problems:";
  static constexpr const char* NOT_INITIALIZED = "Steamworks is not initialized.";
  static constexpr const char* NO_CURRENT_ITEM = "Steamworks has no current item.";
  static constexpr const char* NO_LOCAL_ITEMS = "Has no local items.";
  static constexpr const char* LOADING = "Loading...";
  static constexpr const char* CREATE_FAILED = "Unable to create a new Steam Workshop item.";
  static constexpr const char* QUERY_FAILED = "Unable to get details about local Steam Workshop items.";
  static constexpr const char* SUBMIT_FAILED = "Unable to publish the Steam Workshop item.";
  static constexpr const char* TIMEOUT_SUFFIX = "\r\n\r\nSince a timeout occured it could be necessary to wait a few minutes before trying again.";
  static constexpr const char* PREPARE_FAILED =
      "An error occured while preparing to publish your level. Please fix the following issue and then try again.\r\n\r\n";
  static constexpr const char* IMAGE_FAILED = "Unable to load image file.\r\n\r\n";
  static constexpr const char* PUBLISHED =
      "Your level was successfully published on the Steam Workshop!\r\n\r\nPlease visit the workshop page and verify the "
      "submited values. A browser window should open automatically.";
  static constexpr const char* IMAGE_PATH_EMPTY = "File path is empty. Please capture a photo and try again.";
  static constexpr const char* IMAGE_NOT_PNG = "Only PNG files are supported. Please make sure the file name ends with \".PNG\".";
  static constexpr const char* IMAGE_TOO_LARGE = "File is too large. File size must be less than 1 MB.";
  static constexpr const char* IMAGE_NOT_VALID = "File is not a valid PNG image. Please try with another file.";
  static constexpr const char* IMAGE_TOO_SMALL = "Image resolution too low. Please use an image larger than 32x32 pixels.";
  static constexpr const char* NO_PREVIEW_STAGED = "Preview image not found in staging folder.";
  static constexpr const char* NO_LEVEL_STAGED = "Level descriptor not found in staging folder.";
  static constexpr const char* DISALLOWED_STAGED =
      "Disallowed content found in staging folder. Please make sure the staging folder is empty and then try again.";

  UploadUI() = default;
  // A copy has the same controls and none of the state (no client, no rules, nothing shown).
  UploadUI(const UploadUI& o);

  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("panelValidate", panelValidate);
    v("textProblemCounter", textProblemCounter);
    v("listViewProblems", listViewProblems);
    v("problemItemPrefab", problemItemPrefab);
    v("panelConnect", panelConnect);
    v("buttonConnect", buttonConnect);
    v("textConnectionStatus", textConnectionStatus);
    v("panelSelectItem", panelSelectItem);
    v("dropdownItems", dropdownItems);
    v("buttonRefreshItems", buttonRefreshItems);
    v("buttonCreateItem", buttonCreateItem);
    v("buttonOpenItemPage", buttonOpenItemPage);
    v("panelEnterDetails", panelEnterDetails);
    v("inputName", inputName);
    v("inputDescription", inputDescription);
    v("inputChangelog", inputChangelog);
    v("imagePreview", imagePreview);
    v("buttonLoadImage", buttonLoadImage);
    v("panelPublish", panelPublish);
    v("togglePublic", togglePublic);
    v("buttonPublish", buttonPublish);
    v("buttonLicense", buttonLicense);
  }

  Ref<GameObject> panelValidate;
  Ref<Text> textProblemCounter;
  Ref<RectTransform> listViewProblems;
  Ref<GameObject> problemItemPrefab;  // a button with a text: one row of the problem list
  Ref<GameObject> panelConnect;
  Ref<Button> buttonConnect;
  Ref<Text> textConnectionStatus;
  Ref<GameObject> panelSelectItem;
  Ref<Dropdown> dropdownItems;
  Ref<Button> buttonRefreshItems, buttonCreateItem, buttonOpenItemPage;
  Ref<GameObject> panelEnterDetails;
  Ref<InputField> inputName, inputDescription, inputChangelog;
  Ref<RawImage> imagePreview;
  Ref<Button> buttonLoadImage;
  Ref<GameObject> panelPublish;
  Ref<Toggle> togglePublic;
  Ref<Button> buttonPublish, buttonLicense;

  std::vector<std::unique_ptr<ValidationRule>> rules;
  std::unique_ptr<SteamworksWrapper> workshop;
  std::optional<SteamworksWrapper::WorkshopItem> shownItem;
  bool queryRunning = false;
  std::optional<std::vector<uint64_t>> localItemIds;
  std::optional<std::vector<SteamworksWrapper::UGCQueryResult>> queryResults;
  std::shared_ptr<Texture2D> previewTexture;
  Step step = Step::Validate;
  // The problem rows of the last validation, in rule order.
  std::vector<ValidationResult> problems;

  // The staging root: the map-file folder joined with "Workshop Staging".
  static std::string StagingFolderPath();
  // The staging folder of the wrapper's current item (raises without a client or an item).
  std::string CurrentItemStagingPath() const;
  static std::string GetItemTitle(uint64_t id, const SteamworksWrapper::ItemDetails& details);
  // The checks of a preview picture, each raising its message: a ".png" path, under 1,000,000
  // bytes, a PNG, more than 32 pixels each way.
  static std::shared_ptr<Texture2D> LoadPreviewImage(const std::string& path);
  // Sub-folder names that are unsigned 64-bit numbers.
  static std::optional<uint64_t> ParseItemId(const std::string& folderName);

  void Update() override;
  void SetStep(Step s);
  void Validate();
  void Connect();
  void RefreshLocalItems();
  void SelectItem(int index);
  void CreateItem();
  void OpenItemPage();
  void OpenLicense();
  void LoadImage();
  void Publish();
  bool isPublishing() const { return publishing_; }

 protected:
  void OnInitialize() override;
  void OnShow() override;
  void OnHide() override;

 private:
  void OnWorkshopStateChanged();
  void OnItemCreated(bool success, uint64_t id);
  void OnItemSubmitted(bool success);
  void OnQueryAnswered(bool success, const std::vector<SteamworksWrapper::UGCQueryResult>* results);
  void ShowItemDetails(const std::optional<SteamworksWrapper::WorkshopItem>& item);
  void ShowSelectItemStep();
  void ReportWorkshopFailure(const std::string& text);
  void ShowProblems();
  // One step of the publish preparation; false when it is done.
  bool PrepareStep();
  Routine PublishRoutine();
  Routine UploadProgressRoutine();
  void RequireWorkshop() const;

  bool publishing_ = false;
  int prepareState_ = 0;
  std::unique_ptr<MapEditor::NavMeshGeneration> navGeneration_;
  RoutineHandle progressRoutine_{};
};

}  // namespace fp
