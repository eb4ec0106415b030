/*
 * Drives the upload window as a state machine: validation results, the client's connection and its
 * current item decide the step, and SetStep turns that into visible panels. Client callbacks lead
 * back into the window, where a state change picks the step again and a query answer fills the
 * dropdown and selects an item. The local list comes from numbered staging folders, narrowed to
 * the items the query returns. Publishing runs as a routine that prepares the folder over several
 * frames and hands it to the client, while a second routine follows the upload for the progress
 * window.
 */
#include "editor/ui/upload_ui.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "editor/map_descriptor.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/progress_ui.h"
#include "engine/io/file.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "mods/folder_mod_content.h"

namespace fp {

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

// The members are listed by hand because the client and the rules are held by unique_ptr and
// cannot be copied. A control reference added to the class must be added here too, or it will be
// unset in copies.
UploadUI::UploadUI(const UploadUI& o)
    : WindowBase(o),
      panelValidate(o.panelValidate),
      textProblemCounter(o.textProblemCounter),
      listViewProblems(o.listViewProblems),
      problemItemPrefab(o.problemItemPrefab),
      panelConnect(o.panelConnect),
      buttonConnect(o.buttonConnect),
      textConnectionStatus(o.textConnectionStatus),
      panelSelectItem(o.panelSelectItem),
      dropdownItems(o.dropdownItems),
      buttonRefreshItems(o.buttonRefreshItems),
      buttonCreateItem(o.buttonCreateItem),
      buttonOpenItemPage(o.buttonOpenItemPage),
      panelEnterDetails(o.panelEnterDetails),
      inputName(o.inputName),
      inputDescription(o.inputDescription),
      inputChangelog(o.inputChangelog),
      imagePreview(o.imagePreview),
      buttonLoadImage(o.buttonLoadImage),
      panelPublish(o.panelPublish),
      togglePublic(o.togglePublic),
      buttonPublish(o.buttonPublish),
      buttonLicense(o.buttonLicense) {}

// ---- paths, titles and pictures

std::string UploadUI::StagingFolderPath() { return (fs::path(MapDescriptor::DATA_PATH()) / STAGING_FOLDER_NAME).string(); }

// Raises unless there is an initialized client with a current item, so a caller that gets a path
// may use currentItem right after. Item 42 gives a folder named "42" under the staging root.
std::string UploadUI::CurrentItemStagingPath() const {
  RequireWorkshop();
  if (!workshop->HasCurrentItem()) throw std::runtime_error(NO_CURRENT_ITEM);
  return (fs::path(StagingFolderPath()) / std::to_string(workshop->currentItem->itemId)).string();
}

void UploadUI::RequireWorkshop() const {
  if (!workshop || !workshop->isInitialized()) throw std::runtime_error(NOT_INITIALIZED);
}

std::string UploadUI::GetItemTitle(uint64_t id, const SteamworksWrapper::ItemDetails& details) {
  // An item without a title is listed by its number alone; "Desert" with id 42 becomes "Desert
  // (42)".
  if (details.title.empty()) return std::to_string(id);
  return details.title + " (" + std::to_string(id) + ")";
}

std::optional<uint64_t> UploadUI::ParseItemId(const std::string& name) {
  // Twenty digits is the length of the largest 64-bit value. The digit test comes first because
  // stoull would accept leading spaces and signs, and would turn "-1" into a huge number. Twenty
  // nines pass this test, but stoull then throws and the name is refused.
  if (name.empty() || name.size() > 20 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  try {
    size_t used = 0;
    const unsigned long long v = std::stoull(name, &used, 10);
    if (used != name.size()) return std::nullopt;
    return static_cast<uint64_t>(v);
  } catch (...) {
    return std::nullopt;  // beyond 64 bits
  }
}

std::shared_ptr<Texture2D> UploadUI::LoadPreviewImage(const std::string& path) {
  if (path.empty()) throw std::runtime_error(IMAGE_PATH_EMPTY);
  if (Lower(fs::path(path).extension().string()) != ".png") throw std::runtime_error(IMAGE_NOT_PNG);
  // The size is checked before the file is read, so a huge file is never loaded.
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) throw std::runtime_error("Could not find file \"" + path + "\".");
  if (size >= MAX_IMAGE_BYTES) throw std::runtime_error(IMAGE_TOO_LARGE);
  const std::vector<uint8_t> bytes = File::ReadAllBytes(path);
  // The limit is tested again on the bytes actually read, since the file may have grown after its
  // size was taken. A file of exactly 1,000,000 bytes is refused.
  if (bytes.size() >= MAX_IMAGE_BYTES) throw std::runtime_error(IMAGE_TOO_LARGE);
  auto texture = std::make_shared<Texture2D>(2, 2);
  if (!texture->LoadImage(bytes)) throw std::runtime_error(IMAGE_NOT_VALID);
  texture->SetName(path);
  // Both sides must exceed 32, so 33x33 passes while 500x32 does not. The test has to follow
  // LoadImage, because until then the texture has only its 2x2 starting size.
  if (texture->width() <= 32 || texture->height() <= 32) throw std::runtime_error(IMAGE_TOO_SMALL);
  return texture;
}

// ---- steps

void UploadUI::SetStep(Step s) {
  step = s;
  auto show = [](const Ref<GameObject>& panel, bool on) {
    if (GameObject* p = panel.get()) p->SetActive(on);
  };
  show(panelValidate, true);
  // The steps compare as ordered numbers, so the panels of earlier steps stay visible: SelectItem
  // shows validation, connection and item choice, but not the details or publish panels.
  show(panelConnect, s >= Step::Connect);
  show(panelSelectItem, s >= Step::SelectItem);
  show(panelEnterDetails, s == Step::EnterDetails);
  show(panelPublish, s == Step::EnterDetails);
  if (Button* b = buttonOpenItemPage.get()) b->gameObject()->SetActive(s == Step::EnterDetails);
  // This only affects whether the button can be pressed. What keeps a second publish from starting
  // is the publishing_ flag, tested in Publish.
  if (s < Step::EnterDetails)
    if (Button* b = buttonPublish.get()) b->SetInteractable(true);
}

void UploadUI::OnInitialize() {
  rules = ValidationRule::FindAll();
  // The listeners hold a Ref instead of a bare pointer and look the window up when called, so a
  // call that comes after the window is gone does nothing.
  Ref<UploadUI> self(this);
  auto bind = [self](Button* b, void (UploadUI::*fn)()) {
    if (b)
      b->onClick.AddListener([self, fn] {
        UploadUI* w = self.get();
        if (!w) return;
        try {
          (w->*fn)();
        } catch (const std::exception& e) {
          // A raised failure of a button is shown, as every failure of this window is.
          Log::Error(e.what());
          MessageUI::ShowMessage(e.what(), "Error");
        }
      });
  };
  bind(buttonConnect.get(), &UploadUI::Connect);
  bind(buttonRefreshItems.get(), &UploadUI::RefreshLocalItems);
  bind(buttonCreateItem.get(), &UploadUI::CreateItem);
  bind(buttonOpenItemPage.get(), &UploadUI::OpenItemPage);
  bind(buttonLoadImage.get(), &UploadUI::LoadImage);
  bind(buttonPublish.get(), &UploadUI::Publish);
  bind(buttonLicense.get(), &UploadUI::OpenLicense);
  if (Dropdown* d = dropdownItems.get()) {
    d->SetOptions({});
    d->onValueChanged.AddListener([self](int index) {
      UploadUI* w = self.get();
      if (!w) return;
      try {
        w->SelectItem(index);
      } catch (const std::exception& e) {
        Log::Error(e.what());
        MessageUI::ShowMessage(e.what(), "Error");
      }
    });
  }
}

void UploadUI::Validate() {
  // The rules are looked up here as well, for a window validated before OnInitialize has filled
  // them.
  if (rules.empty()) rules = ValidationRule::FindAll();
  problems.clear();
  for (const auto& rule : rules) {
    ValidationResult result;
    if (!rule->Validate(result)) problems.push_back(result);
  }
  ShowProblems();
}

void UploadUI::ShowProblems() {
  if (RectTransform* list = listViewProblems.get()) {
    // The loop runs over its own copy of the child list, so destroying rows cannot disturb the
    // iteration.
    for (Transform* child : std::vector<Transform*>(list->children())) Object::Destroy(child->gameObject());
    list->gameObject()->SetActive(!problems.empty());
    if (GameObject* row = problemItemPrefab.get())
      for (const ValidationResult& p : problems) {
        GameObject* item = Instantiate(row, list);
        item->SetActive(true);
        if (Text* t = item->GetComponentInChildren<Text>(true)) t->SetText(p.message);
        if (Button* b = item->GetComponentInChildren<Button>(true)) {
          // The action is copied into the listener because the next Validate clears the problems
          // vector while the button may still exist.
          std::function<void()> open = p.openDetails;
          b->onClick.AddListener([open] { open(); });
        }
      }
  }
  if (Text* t = textProblemCounter.get()) t->SetText(problems.empty() ? NO_PROBLEMS : FIX_PROBLEMS);
}

void UploadUI::OnShow() {
  Validate();
  // Problems take precedence over the connection: even with a connected client and a chosen item,
  // a level that fails a rule goes back to the first step.
  if (!problems.empty()) {
    SetStep(Step::Validate);
  } else if (!workshop || !workshop->isInitialized()) {
    SetStep(Step::Connect);
  } else if (workshop->HasCurrentItem()) {
    ShowItemDetails(workshop->currentItem);
    SetStep(Step::EnterDetails);
  } else {
    ShowSelectItemStep();
  }
  // Any earlier progress routine is stopped first, so that two of them never drive the progress
  // window at once.
  StopRoutine(progressRoutine_);
  progressRoutine_ = StartRoutine(UploadProgressRoutine());
}

void UploadUI::OnHide() { StopRoutine(progressRoutine_); }

void UploadUI::ShowSelectItemStep() {
  ShowItemDetails(std::nullopt);
  SetStep(Step::SelectItem);
  // A list that is present but empty counts as known. Only a missing list with no query under way
  // starts a refresh, which matters because state changes can bring control here repeatedly.
  if (!localItemIds && !queryRunning) RefreshLocalItems();
}

void UploadUI::Update() {
  if (workshop) workshop->Update();
}

// ---- the workshop client

void UploadUI::Connect() {
  // An initialized client is kept. One that failed to start, or was made just to open the license,
  // is replaced by a new one.
  if (workshop && workshop->isInitialized()) return;
  workshop = std::make_unique<SteamworksWrapper>();
  Ref<UploadUI> self(this);
  // The callbacks are set before Initialize so that a state change reported during the start is
  // not lost.
  workshop->OnStateChanged = [self] {
    if (UploadUI* w = self.get()) w->OnWorkshopStateChanged();
  };
  workshop->OnCreateItemDone = [self](bool ok, uint64_t id) {
    if (UploadUI* w = self.get()) w->OnItemCreated(ok, id);
  };
  workshop->OnSubmitItemDone = [self](bool ok) {
    if (UploadUI* w = self.get()) w->OnItemSubmitted(ok);
  };
  const bool started = workshop->Initialize();
  Log::Info(std::string("Steamworks started? ") + (started ? "True" : "False"));
}

void UploadUI::OnWorkshopStateChanged() {
  if (workshop && workshop->isInitialized()) {
    if (Text* t = textConnectionStatus.get()) t->SetText("Connected to Steam as " + workshop->Username());
    // Being called again for the same item is harmless to typed text, since ShowItemDetails
    // returns early when the id has not changed.
    if (workshop->HasCurrentItem()) {
      ShowItemDetails(workshop->currentItem);
      SetStep(Step::EnterDetails);
    } else {
      ShowSelectItemStep();
    }
  } else {
    if (Text* t = textConnectionStatus.get()) t->SetText("Unable to connect to Steam");
    ShowItemDetails(std::nullopt);
    SetStep(Step::Connect);
  }
}

void UploadUI::RefreshLocalItems() {
  std::error_code ec;
  const fs::path root = StagingFolderPath();
  fs::create_directories(root, ec);
  std::vector<uint64_t> ids;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec)) continue;
    std::string name = it->path().generic_string();
    std::replace(name.begin(), name.end(), '\\', '/');
    name = name.substr(name.find_last_of('/') + 1);
    // Folders whose names are not plain 64-bit numbers are skipped, so other folders may lie in
    // the staging root without becoming items.
    if (std::optional<uint64_t> id = ParseItemId(name)) ids.push_back(*id);
  }
  std::sort(ids.begin(), ids.end(), std::greater<>());
  localItemIds.reset();
  queryResults.reset();
  queryRunning = true;
  if (Dropdown* d = dropdownItems.get()) d->SetOptions({Dropdown::OptionData{LOADING, nullptr}});
  // Clearing the current item reports a state change; the running query keeps it from starting
  // a second refresh.
  if (workshop && workshop->isInitialized()) {
    workshop->currentItem.reset();
    OnWorkshopStateChanged();
  }
  if (ids.empty()) return;
  RequireWorkshop();
  Ref<UploadUI> self(this);
  workshop->QuickQueryItemInfo(ids, [self](bool ok, const std::vector<SteamworksWrapper::UGCQueryResult>* results) {
    if (UploadUI* w = self.get()) w->OnQueryAnswered(ok, results);
  });
}

void UploadUI::OnQueryAnswered(bool success, const std::vector<SteamworksWrapper::UGCQueryResult>* results) {
  queryRunning = false;
  if (!success || !results) {
    if (Dropdown* d = dropdownItems.get()) d->SetOptions({});
    // Known to be none: the workshop's state change after the answer must not query again at
    // once (and again each frame while the service keeps failing). Refresh asks again.
    localItemIds = std::vector<uint64_t>{};
    ReportWorkshopFailure(QUERY_FAILED);
    return;
  }
  queryResults = *results;
  std::vector<uint64_t> ids;
  // The scanned folder ids are replaced by the ids of the answer, in the answer's order, so that a
  // dropdown index means the same item in the options and in localItemIds. If folders 9, 7 and 3
  // exist and the answer holds 9 and 3, index 1 is item 3.
  for (const auto& r : *results) ids.push_back(r.details.itemId);
  localItemIds = ids;
  if (ids.empty()) return;
  std::vector<Dropdown::OptionData> options;
  for (const auto& r : *results) options.push_back(Dropdown::OptionData{GetItemTitle(r.details.itemId, r.details), nullptr});
  // The current item stays selected if the answer contains it; otherwise the first entry is taken.
  int index = 0;
  if (workshop && workshop->HasCurrentItem())
    for (size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == workshop->currentItem->itemId) index = static_cast<int>(i);
  if (Dropdown* d = dropdownItems.get()) {
    d->SetOptions(std::move(options));
    // The value is set silently and SelectItem is called directly, so the item is chosen exactly
    // once, even when the index equals the dropdown's previous value and no change would be
    // reported.
    d->SetValueWithoutNotify(index);
  }
  SelectItem(index);
}

void UploadUI::SelectItem(int index) {
  RequireWorkshop();
  // A missing list raises, whereas an index outside a known list is ignored. After a failed query
  // the list is empty, so no index selects anything.
  if (!localItemIds) throw std::runtime_error(NO_LOCAL_ITEMS);
  if (index >= 0 && index < static_cast<int>(localItemIds->size())) workshop->SetCurrentItemId((*localItemIds)[static_cast<size_t>(index)]);
}

void UploadUI::ShowItemDetails(const std::optional<SteamworksWrapper::WorkshopItem>& item) {
  const bool same = item && shownItem && item->itemId == shownItem->itemId;
  // Fields are reset only when another item, or none, takes the place of the shown one. Without
  // this return, each state change would wipe what the user has typed.
  if (same || (!item && !shownItem)) return;
  shownItem = item;
  if (InputField* f = inputName.get()) f->SetText("");
  if (InputField* f = inputDescription.get()) f->SetText("");
  if (InputField* f = inputChangelog.get()) f->SetText("");
  // Public only when the item is known to be public: an item published privately stays private
  // unless the user switches it on, and a new item starts private.
  bool isPublic = false;
  previewTexture.reset();
  if (RawImage* img = imagePreview.get()) img->texture.reset();
  // An item the query did not return keeps the blank fields and the private setting made above.
  if (item && queryResults)
    for (const auto& r : *queryResults)
      if (r.details.itemId == item->itemId) {
        if (InputField* f = inputName.get()) f->SetText(r.details.title);
        if (InputField* f = inputDescription.get()) f->SetText(r.details.description);
        isPublic = r.details.visibility == 0;
      }
  if (Toggle* t = togglePublic.get()) t->SetIsOn(isPublic);
  // LoadImage reports its own failures instead of raising, so a missing picture leaves the other
  // details filled in and previewTexture empty.
  if (item) LoadImage();
}

void UploadUI::CreateItem() {
  RequireWorkshop();
  workshop->CreateWorkshopItem();
}

void UploadUI::OnItemCreated(bool success, uint64_t) {
  if (!success) {
    ReportWorkshopFailure(CREATE_FAILED);
    return;
  }
  std::error_code ec;
  // The folder has to exist before the refresh: the scan finds items by their folders, and the
  // refresh clears the current item from which this path is built.
  fs::create_directories(CurrentItemStagingPath(), ec);
  RefreshLocalItems();
}

void UploadUI::OpenItemPage() {
  RequireWorkshop();
  if (workshop->HasCurrentItem()) workshop->OpenCommunityFilePage(workshop->currentItem->itemId);
}

void UploadUI::OpenLicense() {
  // The terms can be opened without connecting. The client made here stays uninitialized, so the
  // other actions still refuse to run until Connect.
  if (!workshop) workshop = std::make_unique<SteamworksWrapper>();
  workshop->OpenUrl(SteamworksWrapper::WORKSHOP_TERMS_OF_SERVICE_URL, false);
}

void UploadUI::ReportWorkshopFailure(const std::string& text) {
  std::string message = text + "\r\n\r\n" + (workshop ? workshop->errorMessage : std::string());
  if (workshop && workshop->lastResult == WorkshopResult::Timeout) message += TIMEOUT_SUFFIX;
  Log::Error(message);
  MessageUI::ShowMessage(message, "Error");
}

// ---- the preview picture

void UploadUI::LoadImage() {
  try {
    // The picture lies beside the level, with the extension appended and not replaced:
    // "arena.dmld" uses "arena.dmld.png". With no level file the path is empty and
    // LoadPreviewImage raises the message for that.
    const std::string path = MapEditor::HasDescriptorFilePath() ? MapEditor::descriptorFilePath + ".png" : std::string();
    std::shared_ptr<Texture2D> texture = LoadPreviewImage(path);
    // Reached only when loading succeeded, so a failed reload leaves the previous picture in
    // place.
    previewTexture = texture;
    if (RawImage* img = imagePreview.get()) img->texture = texture;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    MessageUI::ShowMessage(std::string(IMAGE_FAILED) + e.what(), "Error");
  }
}

// ---- publishing

void UploadUI::Publish() {
  // A press during a running preparation is ignored; prepareState_ and navGeneration_ belong to
  // one run at a time.
  if (publishing_) return;
  if (Button* b = buttonPublish.get()) b->SetInteractable(false);
  publishing_ = true;
  prepareState_ = 0;
  StartRoutine(PublishRoutine());
}

// Calls PrepareStep once per frame until it returns false or raises. Both endings leave the loop
// the same way, so the flag and the button are restored after a failure too. The upload's own
// result is not awaited here; it arrives in OnItemSubmitted.
Routine UploadUI::PublishRoutine() {
  while (true) {
    bool more = false;
    try {
      more = PrepareStep();
    } catch (const std::exception& e) {
      navGeneration_.reset();
      Log::Error(std::string("Publishing failed: ") + e.what());
      MessageUI::ShowMessage(std::string(PREPARE_FAILED) + e.what(), "Error");
      more = false;
    }
    if (!more) break;
    co_await Wait::NextFrame();
  }
  publishing_ = false;
  if (Button* b = buttonPublish.get()) b->SetInteractable(true);
}

bool UploadUI::PrepareStep() {
  // The first call checks the client and starts the navigation, and later calls advance it. If
  // MoveNext returns true twice, the third call gets past it and does all the staging at once.
  // Without an editor instance there is nothing to wait for and the first call does everything.
  if (prepareState_ == 0) {
    RequireWorkshop();
    if (!workshop->HasCurrentItem()) throw std::runtime_error(NO_CURRENT_ITEM);
    if (MapEditor* editor = MapEditor::instance.get()) navGeneration_ = editor->GenerateNavMeshAsync();
    prepareState_ = 1;
  }
  if (navGeneration_ && navGeneration_->MoveNext()) return true;
  navGeneration_.reset();

  // Asked for again after the waiting frames, so an item or client lost in the meantime raises
  // here before anything is written.
  const fs::path folder = CurrentItemStagingPath();
  const fs::path icon = folder / FolderModContent::ICON_FILE_NAME;
  // Only the open level's file name is used: the level is always written inside the item's folder.
  const std::string name = MapEditor::HasDescriptorFilePath() ? fs::path(MapEditor::descriptorFilePath).filename().string() : "";
  const fs::path levelFile = folder / (name.empty() ? std::string(DEFAULT_LEVEL_FILE_NAME) : name);
  Log::Info("Staging descriptor path: " + levelFile.string());
  std::error_code ec;
  fs::create_directories(folder, ec);
  {
    // Content from an earlier publish, perhaps under another level name, is removed so that it
    // does not count beside the new file. Removal errors are not reported here; a file that stays
    // behind makes the count test below fail. The block ends the listing's life, and a new one is
    // made after writing.
    FolderModContent staged(folder);
    for (const fs::path& f : staged.allContent) fs::remove(f, ec);
  }
  if (previewTexture) {
    const std::vector<uint8_t> png = previewTexture->EncodeToPNG();
    File::WriteAllBytes(icon.string(), png);
  }
  MapDescriptorSettings settings;
  // The navigation was already generated over the previous frames, so the save is told not to
  // generate it again, only to include the pathfinding data.
  settings.generateNavMesh = false;
  settings.savePathfinding = true;
  settings.isAutosave = false;
  MapDescriptor::SaveScene(levelFile.string(), settings);
  FolderModContent staged(folder);
  if (previewTexture && !staged.HasIconImage()) throw std::runtime_error(NO_PREVIEW_STAGED);
  if (!staged.HasLevelDescriptor()) throw std::runtime_error(NO_LEVEL_STAGED);
  // Exactly one content file is accepted, so a single leftover beside the level stops the publish
  // before the client is given the folder.
  if (staged.HasDisallowedFiles() || staged.allContent.size() != 1) throw std::runtime_error(DISALLOWED_STAGED);
  for (const fs::path& f : staged.allContent)
    if (f.filename() == levelFile.filename()) staged.updated[f] = true;

  SteamworksWrapper::WorkshopItem& item = *workshop->currentItem;
  item.title = inputName ? inputName->text() : std::string();
  item.description = inputDescription ? inputDescription->text() : std::string();
  // A missing toggle counts as off, so the item is submitted as private.
  const bool isPublic = togglePublic && togglePublic->isOn();
  item.visibility = isPublic ? SteamworksWrapper::WorkshopItem::Visibility::Public : SteamworksWrapper::WorkshopItem::Visibility::Private;
  item.previewImagePath = previewTexture ? icon.string() : std::string();
  item.tags = {TAG_LEVEL_DESCRIPTOR, TAG_MAPS};
  workshop->SubmitCurrentItem(folder.string(), inputChangelog ? inputChangelog->text() : std::string());
  return false;
}

void UploadUI::OnItemSubmitted(bool success) {
  if (!success) {
    ReportWorkshopFailure(SUBMIT_FAILED);
    return;
  }
  MessageUI::ShowMessage(PUBLISHED, "Success");
  if (workshop->HasCurrentItem()) workshop->OpenCommunityFilePage(workshop->currentItem->itemId);
}

Routine UploadUI::UploadProgressRoutine() {
  MapEditorUI* ui = MapEditorUI::Instance();
  ProgressUI* progress = ui ? ui->progressWindow.get() : nullptr;
  while (IsVisible()) {
    if (!workshop || !workshop->uploadInProgress) {
      co_await Wait::NextFrame();
      continue;
    }
    if (progress) {
      progress->SetTitle("UPLOADING");
      progress->SetStatus("Uploading item to Steam Workshop");
      progress->SetProgress(0.0f);
      progress->Show();
    }
    // The client is tested again after each wait, because it may have been replaced or finished
    // while the routine was suspended. When the upload ends, the outer loop goes back to waiting
    // for the next one.
    while (workshop && workshop->uploadInProgress) {
      if (progress) progress->SetProgress(workshop->GetUploadProgress());
      co_await Wait::NextFrame();
    }
    if (progress) progress->Hide();
  }
}

}  // namespace fp
