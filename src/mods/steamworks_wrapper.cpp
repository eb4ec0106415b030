#include "mods/steamworks_wrapper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/runtime/log.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// An item folder's "item.json": {"title", "description", "tags", "banned"}; missing or damaged
// files leave the fields empty.
nlohmann::json ReadItemFile(const fs::path& folder) {
  std::ifstream in(folder / "item.json");
  if (!in) return nlohmann::json::object();
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_object() ? j : nlohmann::json::object();
}

std::string Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

const char* WorkshopResultName(WorkshopResult result) {
  switch (result) {
    case WorkshopResult::OK: return "OK";
    case WorkshopResult::Fail: return "Fail";
    case WorkshopResult::IOFailure: return "IOFailure";
    case WorkshopResult::AccessDenied: return "AccessDenied";
    case WorkshopResult::Timeout: return "Timeout";
  }
  return "Unknown";
}

std::string SteamworksWrapper::WorkshopItem::ToString() const {
  // The text as the upload dialog has always shown it.
  return "WokshopItem #" + std::to_string(itemId) + ": " + title + ", " + description + ", ";
}

SteamworksWrapper::SteamworksWrapper() : SteamworksWrapper(WorkshopSettings::Current()) {}
SteamworksWrapper::SteamworksWrapper(WorkshopSettings s) : settings(std::move(s)) {}

void SteamworksWrapper::RequireInitialized() const {
  if (!isInitialized_) throw std::runtime_error(NOT_INITIALIZED);
}

void SteamworksWrapper::RecordError(const std::string& text) {
  Log::Error(text);
  errorMessage = text;
}

bool SteamworksWrapper::Initialize() {
  isInitialized_ = settings.clientAvailable;
  if (isInitialized_) Log::Info("Registering callbacks");
  Changed();
  return isInitialized_;
}

void SteamworksWrapper::Shutdown() {
  isInitialized_ = false;
  Changed();
}

std::string SteamworksWrapper::Username() const {
  RequireInitialized();
  return settings.userName;
}

uint64_t SteamworksWrapper::GetSteamId() const { return settings.userId; }

std::vector<uint64_t> SteamworksWrapper::GetAllFriends() const {
  std::vector<uint64_t> out;
  for (const auto& f : settings.friends) out.push_back(f.first);
  return out;
}

std::string SteamworksWrapper::GetSteamIdNickName(uint64_t id) const {
  for (const auto& f : settings.friends)
    if (f.first == id) return f.second;
  return {};
}

void SteamworksWrapper::CreateWorkshopItem() {
  RequireInitialized();
  Log::Info("Creating item");
  createPending = true;
}

void SteamworksWrapper::SetCurrentItem(const WorkshopItem& item) {
  RequireInitialized();
  currentItem = item;
  Changed();
}

void SteamworksWrapper::SetCurrentItemId(uint64_t id) {
  WorkshopItem item;
  item.itemId = id;
  SetCurrentItem(item);
}

void SteamworksWrapper::SubmitCurrentItem(const std::string& contentFolder, const std::string& changeNote) {
  RequireInitialized();
  if (!currentItem) throw std::runtime_error("Unable to submit item, there is no current item");
  const WorkshopItem& item = *currentItem;
  Log::Info("Submitting item #" + std::to_string(item.itemId) + " from path " + contentFolder);
  ItemUpdate update;
  update.itemId = item.itemId;
  if (!item.title.empty()) update.title = item.title;
  if (!item.description.empty()) update.description = item.description;
  if (!item.previewImagePath.empty()) update.previewImagePath = item.previewImagePath;
  if (!item.tags.empty()) update.tags = item.tags;
  switch (item.visibility) {
    case WorkshopItem::Visibility::NoChange: break;
    case WorkshopItem::Visibility::Private: update.visibility = 2; break;
    case WorkshopItem::Visibility::FriendsOnly: update.visibility = 1; break;
    case WorkshopItem::Visibility::Public: update.visibility = 0; break;
  }
  update.contentFolder = contentFolder;
  update.changeNote = changeNote;
  submittedUpdates.push_back(std::move(update));
  uploadInProgress = true;
  uploadedBytes = 0;
  uploadUpdatesLeft = std::max(1, settings.uploadUpdates);
}

bool SteamworksWrapper::IsPreparingContentUpload() const { return uploadInProgress && uploadedBytes == 0; }

float SteamworksWrapper::GetUploadProgress() const {
  const uint64_t total = settings.uploadTotalBytes / 1000;
  if (total == 0) return 0.0f;
  const uint64_t processed = uploadedBytes / 1000;
  return std::clamp(static_cast<float>(processed) / static_cast<float>(total), 0.0f, 1.0f);
}

uint64_t SteamworksWrapper::CreateUGCQuery(QueryHandler handler) {
  RequireInitialized();
  const uint64_t handle = nextQueryHandle++;
  pendingQueries[handle] = PendingQuery{std::move(handler), {}, std::nullopt};
  return handle;
}

void SteamworksWrapper::AddRequiredTagUGCQuery(uint64_t handle, const std::string& tag) {
  auto it = pendingQueries.find(handle);
  if (it != pendingQueries.end()) it->second.tags.push_back(tag);
}

void SteamworksWrapper::SendUGCQueryRequest(uint64_t handle) {
  auto it = pendingQueries.find(handle);
  if (it == pendingQueries.end()) return;
  sentQueries.push_back(std::move(it->second));
  pendingQueries.erase(it);
}

void SteamworksWrapper::QuickQueryItemInfo(const std::vector<uint64_t>& ids, QueryHandler handler) {
  RequireInitialized();
  sentQueries.push_back(PendingQuery{std::move(handler), {}, ids});
}

std::vector<SteamworksWrapper::UGCQueryResult> SteamworksWrapper::LocalItems(const std::vector<uint64_t>* ids,
                                                                             const std::vector<std::string>& tags) const {
  std::vector<UGCQueryResult> out;
  std::error_code ec;
  if (settings.itemsFolder.empty() || !fs::is_directory(settings.itemsFolder, ec)) return out;
  std::vector<std::pair<uint64_t, fs::path>> items;
  for (fs::directory_iterator it(settings.itemsFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec) || it->is_symlink(ec)) continue;
    const std::string name = it->path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    try {
      items.emplace_back(std::stoull(name), it->path());
    } catch (...) {
      // An id of digits beyond 64 bits is no item this folder can hold: the folder is passed over.
    }
  }
  std::sort(items.begin(), items.end());
  for (const auto& [id, folder] : items) {
    if (ids && std::find(ids->begin(), ids->end(), id) == ids->end()) continue;
    const nlohmann::json info = ReadItemFile(folder);
    bool hasTags = true;
    for (const std::string& tag : tags) {
      bool found = false;
      if (auto t = info.find("tags"); t != info.end() && t->is_array())
        for (const auto& v : *t) found = found || (v.is_string() && v.get<std::string>() == tag);
      hasTags = hasTags && found;
    }
    if (!hasTags) continue;
    UGCQueryResult r;
    r.details.itemId = id;
    r.details.title = Text(info, "title");
    r.details.description = Text(info, "description");
    r.details.banned = info.value("banned", false);
    if (auto v = info.find("visibility"); v != info.end() && v->is_number_integer()) r.details.visibility = v->get<int>();
    r.previewImageURL = settings.previewImageUrl;
    out.push_back(std::move(r));
  }
  return out;
}

void SteamworksWrapper::FinishQuery(const QueryHandler& handler, std::vector<UGCQueryResult> results) {
  lastResult = settings.queryResult;
  bool ok = false;
  if (lastResult == WorkshopResult::IOFailure) {
    RecordError("Item query failed, IO Failure!");
  } else if (lastResult != WorkshopResult::OK) {
    RecordError(std::string("Item query failed, error: ") + WorkshopResultName(lastResult));
  } else {
    ok = true;
  }
  if (handler) handler(ok, ok ? &results : nullptr);
  Changed();
}

void SteamworksWrapper::Update() {
  if (!isInitialized_) return;
  if (createPending) {
    createPending = false;
    lastResult = settings.createResult;
    bool ok = false;
    uint64_t id = 0;
    if (lastResult == WorkshopResult::IOFailure) {
      RecordError("Create Item failed, IO Failure!");
    } else if (lastResult != WorkshopResult::OK) {
      RecordError(std::string("Create Item failed, error: ") + WorkshopResultName(lastResult));
    } else {
      ok = true;
      id = settings.nextItemId++;
      needsToAcceptWorkshopLegalAgreement = settings.createNeedsLegalAgreement;
      WorkshopItem item;
      item.itemId = id;
      item.title = "My new item";
      currentItem = item;
      createdItems_.push_back(id);
    }
    if (OnCreateItemDone) OnCreateItemDone(ok, id);
    Changed();
  }
  if (uploadInProgress) {
    --uploadUpdatesLeft;
    const int steps = std::max(1, settings.uploadUpdates);
    uploadedBytes = settings.uploadTotalBytes * static_cast<uint64_t>(steps - uploadUpdatesLeft) / static_cast<uint64_t>(steps);
    if (uploadUpdatesLeft <= 0) {
      uploadInProgress = false;
      lastResult = settings.submitResult;
      bool ok = false;
      if (lastResult == WorkshopResult::IOFailure) {
        RecordError("Submit Item failed, IO Failure!");
      } else if (lastResult != WorkshopResult::OK) {
        RecordError(std::string("Submit Item failed, error: ") + WorkshopResultName(lastResult));
      } else {
        ok = true;
        needsToAcceptWorkshopLegalAgreement = false;
        if (settings.publishToItemsFolder && !submittedUpdates.empty()) PublishLocally(submittedUpdates.back());
        Log::Info("Item was successfully uploaded!");
      }
      if (OnSubmitItemDone) OnSubmitItemDone(ok);
      Changed();
    }
  }
  std::vector<PendingQuery> queries;
  queries.swap(sentQueries);
  for (const PendingQuery& q : queries) {
    std::vector<UGCQueryResult> results = LocalItems(q.ids ? &*q.ids : nullptr, q.tags);
    // An item created in this run and not yet published is known to the service, untitled.
    if (q.ids && q.tags.empty())
      for (uint64_t id : createdItems_) {
        const bool asked = std::find(q.ids->begin(), q.ids->end(), id) != q.ids->end();
        const bool found = std::any_of(results.begin(), results.end(), [id](const UGCQueryResult& r) { return r.details.itemId == id; });
        if (asked && !found) {
          UGCQueryResult r;
          r.details.itemId = id;
          r.details.visibility = 2;
          results.push_back(r);
        }
      }
    FinishQuery(q.handler, std::move(results));
  }
  std::vector<std::pair<char, uint64_t>> events;
  events.swap(itemEvents);
  for (const auto& [kind, id] : events) {
    const auto& notify = kind == 'i' ? OnItemInstalled : kind == 's' ? OnRemotePublishedFileSubscribed : OnRemotePublishedFileUnsubscribed;
    if (notify) notify(id);
    Changed();
  }
}

void SteamworksWrapper::PublishLocally(const ItemUpdate& update) const {
  if (settings.itemsFolder.empty()) return;
  std::error_code ec;
  const fs::path item = fs::path(settings.itemsFolder) / std::to_string(update.itemId);
  nlohmann::json info = ReadItemFile(item);
  fs::remove_all(item, ec);
  fs::create_directories(item, ec);
  // Regular files only: a link in the content folder is not followed out of it.
  for (fs::recursive_directory_iterator it(update.contentFolder, fs::directory_options::none, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    const fs::path rel = fs::relative(it->path(), update.contentFolder, ec);
    if (ec) break;
    fs::create_directories((item / rel).parent_path(), ec);
    fs::copy_file(it->path(), item / rel, fs::copy_options::overwrite_existing, ec);
  }
  if (update.title) info["title"] = *update.title;
  if (update.description) info["description"] = *update.description;
  if (update.tags) info["tags"] = *update.tags;
  if (update.visibility) info["visibility"] = *update.visibility;
  std::ofstream out(item / "item.json", std::ios::binary);
  out << info.dump(1);
  if (!out) Log::Error("The published item " + item.string() + " could not be written");
}

void SteamworksWrapper::SimulateItemEvent(char kind, uint64_t id) { itemEvents.emplace_back(kind, id); }

void SteamworksWrapper::SubscribeToItem(uint64_t id) {
  // The desktop stand-in: an item folder for the id is made in the items folder.
  if (settings.itemsFolder.empty()) return;
  std::error_code ec;
  fs::create_directories(fs::path(settings.itemsFolder) / std::to_string(id), ec);
  SimulateItemEvent('s', id);
}

uint32_t SteamworksWrapper::GetItemState(uint64_t id) const {
  if (settings.itemsFolder.empty()) return 0;
  std::error_code ec;
  return fs::is_directory(fs::path(settings.itemsFolder) / std::to_string(id), ec) ? STATE_SUBSCRIBED | STATE_INSTALLED : 0;
}

std::string SteamworksWrapper::GetSubscribedItemPath(uint64_t id) const {
  if (!IsSubscribedItemInstalled(id)) return {};
  std::string path = (fs::path(settings.itemsFolder) / std::to_string(id)).string();
  if (path.size() > 4096) path.resize(4096);
  return path;
}

int SteamworksWrapper::FetchSubscribedItems() {
  RequireInitialized();
  std::vector<uint64_t> ids;
  for (const UGCQueryResult& r : LocalItems(nullptr, {})) ids.push_back(r.details.itemId);
  subscribedItems = ids;
  return static_cast<int>(ids.size());
}

bool SteamworksWrapper::HasFetchedSubscribedItems() const {
  RequireInitialized();
  return subscribedItems.has_value();
}

bool SteamworksWrapper::AllSubscribedItemsAreInstalled() const {
  RequireInitialized();
  if (!subscribedItems) throw std::runtime_error("No subscribed items list has been fetched");
  return std::all_of(subscribedItems->begin(), subscribedItems->end(), [this](uint64_t id) { return IsSubscribedItemInstalled(id); });
}

std::vector<std::string> SteamworksWrapper::GetSubscribedItemPaths() const {
  RequireInitialized();
  if (!subscribedItems) throw std::runtime_error("No subscribed items list has been fetched");
  std::vector<std::string> out;
  for (uint64_t id : *subscribedItems) out.push_back(GetSubscribedItemPath(id));
  return out;
}

void SteamworksWrapper::OpenCommunityFilePage(uint64_t id) {
  RequireInitialized();
  if (settings.openedUrls) settings.openedUrls->push_back(COMMUNITY_FILE_PAGE_URL + std::to_string(id));
}

void SteamworksWrapper::OpenUrl(const std::string& address, bool inOverlay) {
  if (inOverlay) RequireInitialized();
  if (settings.openedUrls) settings.openedUrls->push_back(address);
}

}  // namespace fp
