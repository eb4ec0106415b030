#pragma once
// The workshop client: start and pump it, the user's and friends' names, create an item, upload a
// new version of an item with its content folder and follow the upload, query item details, read
// subscriptions and install folders. This edition has no workshop service: the client runs on a
// desktop implementation driven by its settings, where a local folder stands in for the
// subscribed items (one sub-folder per item id, with an "item.json" of its title and description)
// and the settings decide whether the client starts and how each request ends. No network is ever
// contacted. Results arrive from inside Update, as the service's would.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fp {

// The service's result codes the wrapper tells apart.
enum class WorkshopResult { OK = 1, Fail = 2, IOFailure = 3, AccessDenied = 4, Timeout = 5 };
const char* WorkshopResultName(WorkshopResult result);

// What the desktop implementation does in place of the service.
struct WorkshopSettings {
  bool clientAvailable = false;       // Initialize succeeds
  std::string itemsFolder;            // the subscribed items, one folder per item id
  std::string userName = "Player";
  uint64_t userId = 1;
  std::vector<std::pair<uint64_t, std::string>> friends;
  WorkshopResult createResult = WorkshopResult::OK;
  bool createNeedsLegalAgreement = false;
  uint64_t nextItemId = 1000;
  WorkshopResult submitResult = WorkshopResult::OK;
  uint64_t uploadTotalBytes = 0;      // the content's size as the upload reports it
  int uploadUpdates = 1;              // pumps until the upload ends
  WorkshopResult queryResult = WorkshopResult::OK;
  std::string previewImageUrl;        // given to every query result
  // The pages the overlay or the browser would open (recorded, never opened).
  std::vector<std::string>* openedUrls = nullptr;
  // A successful upload copies the item's content folder into its folder of `itemsFolder`, with
  // an "item.json" of its title, description and tags (the desktop stand-in for publishing).
  bool publishToItemsFolder = true;

  // The settings a wrapper made without any starts from: "workshop.json" in the persistent data
  // folder, read on first use (absent: no client, so nothing connects; a broken file is reported
  // and the defaults are used). The items folder defaults to "Workshop" in the data folder. E.g.
  //   {"client": true, "userName": "Mapper", "itemsFolder": "/home/me/workshop",
  //    "create": "ok", "submit": "timeout", "query": "io", "uploadBytes": 250000, "uploadUpdates": 5}
  // where a result is "ok", "fail", "io", "denied" or "timeout".
  static WorkshopSettings& Current();
  static bool FromText(const std::string& text, WorkshopSettings& out, std::string& error);
  // Forgets the settings in use, so the next Current() reads the file again (tests).
  static void Reset();
  static constexpr const char* FILE_NAME = "workshop.json";
};

class SteamworksWrapper {
 public:
  static constexpr uint32_t APP_ID = 0;
  static constexpr const char* WORKSHOP_TERMS_OF_SERVICE_URL = "file:///workshop-terms-of-service";
  static constexpr const char* COMMUNITY_FILE_PAGE_URL = "file:///workshop/item/";
  static constexpr const char* NOT_INITIALIZED = "SteamworksWrapper is not initialized.";
  // Item state bits.
  static constexpr uint32_t STATE_SUBSCRIBED = 1;
  static constexpr uint32_t STATE_INSTALLED = 4;

  struct WorkshopItem {
    enum class Visibility { NoChange = 0, Private = 1, FriendsOnly = 2, Public = 3 };
    uint64_t itemId = 0;
    std::string title, description, previewImagePath;
    std::vector<std::string> tags;
    Visibility visibility = Visibility::NoChange;
    std::string ToString() const;
  };
  struct ItemDetails {
    uint64_t itemId = 0;
    std::string title, description;
    bool banned = false;
    int visibility = 0;  // the service's values: public 0, friends only 1, private 2
  };
  struct UGCQueryResult {
    ItemDetails details;
    std::string previewImageURL;
  };
  using QueryHandler = std::function<void(bool success, const std::vector<UGCQueryResult>* results)>;

  // What an upload set on the item, as the service would receive it (visibility in the service's
  // values: public 0, friends only 1, private 2).
  struct ItemUpdate {
    uint64_t itemId = 0;
    std::optional<std::string> title, description, previewImagePath;
    std::optional<std::vector<std::string>> tags;
    std::optional<int> visibility;
    std::string contentFolder, changeNote;
  };

  // Without settings: WorkshopSettings::Current().
  SteamworksWrapper();
  explicit SteamworksWrapper(WorkshopSettings settings);

  bool Initialize();
  void Shutdown();
  // Delivers the finished requests; the owner calls it once per frame.
  void Update();
  bool isInitialized() const { return isInitialized_; }

  std::string Username() const;
  std::string GetSteamNick() const { return Username(); }
  uint64_t GetSteamId() const;
  std::vector<uint64_t> GetAllFriends() const;
  std::string GetSteamIdNickName(uint64_t id) const;

  void CreateWorkshopItem();
  void SetCurrentItem(const WorkshopItem& item);
  void SetCurrentItemId(uint64_t id);
  bool HasCurrentItem() const { return currentItem.has_value(); }
  void DropCurrentItem() { currentItem.reset(); }
  void SubmitCurrentItem(const std::string& contentFolder, const std::string& changeNote);
  bool IsUploadingItem() const { return uploadInProgress; }
  bool IsPreparingContentUpload() const;
  // Processed over total bytes, each in whole thousands first, clamped to 0..1 (0 for no total).
  float GetUploadProgress() const;

  uint64_t CreateUGCQuery(QueryHandler handler);
  void AddRequiredTagUGCQuery(uint64_t handle, const std::string& tag);
  void SendUGCQueryRequest(uint64_t handle);
  void QuickQueryItemInfo(const std::vector<uint64_t>& ids, QueryHandler handler);

  void SubscribeToItem(uint64_t id);
  uint32_t GetItemState(uint64_t id) const;
  bool IsSubscribedItemInstalled(uint64_t id) const { return (GetItemState(id) & STATE_INSTALLED) != 0; }
  std::string GetSubscribedItemPath(uint64_t id) const;
  int FetchSubscribedItems();
  bool HasFetchedSubscribedItems() const;
  bool AllSubscribedItemsAreInstalled() const;
  std::vector<std::string> GetSubscribedItemPaths() const;

  void OpenCommunityFilePage(uint64_t id);
  void OpenUrl(const std::string& address, bool inOverlay);

  // Notifications.
  std::function<void()> OnStateChanged;
  std::function<void(bool, uint64_t)> OnCreateItemDone;
  std::function<void(bool)> OnSubmitItemDone;
  std::function<void(uint64_t)> OnItemInstalled, OnRemotePublishedFileSubscribed, OnRemotePublishedFileUnsubscribed;

  bool needsToAcceptWorkshopLegalAgreement = false;
  std::optional<WorkshopItem> currentItem;
  WorkshopResult lastResult = WorkshopResult::OK;
  std::string errorMessage;
  std::optional<std::vector<uint64_t>> subscribedItems;
  bool uploadInProgress = false;
  uint64_t uploadedBytes = 0;
  std::vector<ItemUpdate> submittedUpdates;  // every upload submitted, in order
  WorkshopSettings settings;

  // The desktop stand-in for the service's item events: an item of the folder was installed, or
  // the user subscribed to or dropped an item (delivered at the next Update).
  void SimulateItemEvent(char kind, uint64_t id);

 private:
  void RequireInitialized() const;
  void RecordError(const std::string& text);
  void PublishLocally(const ItemUpdate& update) const;
  void Changed() {
    if (OnStateChanged) OnStateChanged();
  }
  std::vector<UGCQueryResult> LocalItems(const std::vector<uint64_t>* ids, const std::vector<std::string>& tags) const;
  void FinishQuery(const QueryHandler& handler, std::vector<UGCQueryResult> results);

  bool isInitialized_ = false;
  struct PendingQuery {
    QueryHandler handler;
    std::vector<std::string> tags;
    std::optional<std::vector<uint64_t>> ids;
  };
  std::map<uint64_t, PendingQuery> pendingQueries;
  std::vector<PendingQuery> sentQueries;
  uint64_t nextQueryHandle = 1;
  bool createPending = false;
  int uploadUpdatesLeft = 0;
  std::vector<std::pair<char, uint64_t>> itemEvents;
  std::vector<uint64_t> createdItems_;  // made in this run
};

}  // namespace fp
