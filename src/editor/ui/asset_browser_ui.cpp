/*
 * Fills a two-column picker the first time it is shown and turns a click on an entry into a new
 * editor object for the place tool. Build gathers categories of shared entries; RebuildLists gives
 * the entries their buttons, hides these and queues a picture job for each entry. After that the
 * buttons stay: ShowCategory only switches them on and off, both for a clicked category and for
 * the search results, which are a category in the same list. Place keeps its action in
 * lastPlacement_ so that it can be repeated, and the preview renderer takes its work through
 * GetNextRenderJob.
 */
#include "editor/ui/asset_browser_ui.h"

#include <algorithm>
#include <map>

#include "editor/map_editor.h"
#include "editor/me_input.h"
#include "editor/meo_avoidance_box.h"
#include "editor/meo_capture_point.h"
#include "editor/meo_prefab.h"
#include "editor/meo_spawn_point.h"
#include "editor/meo_turret_spawner.h"
#include "editor/meo_vehicle_spawner.h"
#include "editor/ui/asset_preview_texture_renderer.h"
#include "editor/ui/list_item_picture.h"
#include "editor/ui/list_view.h"
#include "editor/ui/fuzzy_search.h"
#include "editor/ui/name_order.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace fp {

const std::string AssetBrowserUI::SEARCH_RESULTS = "\xE2\x80\x8B" "Search Results";

namespace {

// Empty parts are kept: "a//b" gives three parts, and an empty path gives one empty part, so the
// result is never an empty vector.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

// The display form of the name is what gets stored, so the list label, the sorting and the search
// all work on that form.
AssetBrowserUI::EntryPtr MakeEntry(const std::string& name, std::function<MapEditorObject*()> create) {
  auto e = std::make_shared<AssetBrowserUI::PrefabCategoryEntry>();
  e->name = FuzzySearch::GetDisplayName(name);
  e->createObject = std::move(create);
  return e;
}

}  // namespace

// Returns the category that is in the list, which is not the argument when the name was taken
// already. A caller that keeps a pointer must keep the returned one, because entries added later
// go there.
AssetBrowserUI::CategoryPtr AssetBrowserUI::CategoryList::Add(CategoryPtr category) {
  for (const CategoryPtr& c : categories)
    if (c->name == category->name) {
      c->entries.insert(c->entries.end(), category->entries.begin(), category->entries.end());
      return c;
    }
  categories.push_back(category);
  std::stable_sort(categories.begin(), categories.end(),
                   [](const CategoryPtr& a, const CategoryPtr& b) { return NameLess(a->name, b->name); });
  return category;
}

// For example "a/b/c/d" has four parts and gives "c", while "a/b/c/d/e" has five and gives "d".
// With six parts, "a/b/c/d/e/f" still gives "d", so deeper folders fall into the same category.
std::string AssetBrowserUI::CategoryOfPath(const std::string& path) {
  const std::vector<std::string> parts = SplitPath(path);
  if (parts.size() > 4) return parts[3];
  if (parts.size() == 4) return parts[2];
  return "";
}

void AssetBrowserUI::OnDestroy() {
  // The listener captures this window, so it must not stay on a field that outlives it. The id is
  // -1 until Build has added the listener.
  if (InputField* field = searchInput.get(); field && searchListener_ >= 0) field->onValueChanged.RemoveListener(searchListener_);
  SingletonComponent::OnDestroy();
}

void AssetBrowserUI::OnShow() {
  if (!built_) Build();
}

// True means that the stored placement ran, not that an object was made: the placement itself
// returns early when its entry is gone.
bool AssetBrowserUI::PlaceAgain() {
  if (!lastPlacement_) return false;
  lastPlacement_();
  return true;
}

void AssetBrowserUI::Build() {
  built_ = true;
  editor_ = MapEditor::instance.get();
  input_ = editor_ ? editor_->GetInput() : nullptr;
  entriesByItem_.clear();
  renderJobs_.clear();
  categoryList_ = CategoryList{};

  // The empty results category goes into the list like the others, so it can also be opened from
  // the category column.
  searchResultsCategory_ = categoryList_.Add(std::make_shared<Category>(Category{SEARCH_RESULTS, {}}));

  auto builtIn = std::make_shared<Category>();
  builtIn->name = BUILT_IN_TYPES;
  builtIn->entries = {
      MakeEntry("Capture Point", [] { return static_cast<MapEditorObject*>(MeoCapturePoint::Create(nullptr)); }),
      MakeEntry("Spawn Point", [] { return static_cast<MapEditorObject*>(MeoSpawnPoint::Create(nullptr)); }),
      MakeEntry("Vehicle Spawn", [] { return static_cast<MapEditorObject*>(MeoVehicleSpawner::Create(nullptr)); }),
      MakeEntry("Turret Spawn", [] { return static_cast<MapEditorObject*>(MeoTurretSpawner::Create(nullptr)); }),
      MakeEntry("Avoidance Box", [] { return static_cast<MapEditorObject*>(MeoAvoidanceBox::Create(nullptr)); }),
  };
  builtInCategory_ = categoryList_.Add(builtIn);

  // Templates grouped by category, in order of first appearance.
  std::vector<CategoryPtr> groups;
  std::map<std::string, CategoryPtr> byName;
  std::vector<PrefabAsset> prefabs;
  try {
    prefabs = AssetTable::GetAllPrefabs();
  } catch (const std::exception& e) {
    // Without the table the browser still offers the built-in kinds.
    Log::Error(std::string("The asset browser lists no templates: ") + e.what());
  }
  for (const PrefabAsset& asset : prefabs) {
    const std::string categoryName = CategoryOfPath(asset.path.value_or(""));
    // Indexing makes a null pointer for a new name, and since group is a reference, the assignment
    // below fills the map's own slot.
    CategoryPtr& group = byName[categoryName];
    if (!group) {
      group = std::make_shared<Category>(Category{categoryName, {}});
      groups.push_back(group);
    }
    const std::string objectName = asset.gameObject ? asset.gameObject->name() : asset.templateName;
    // The callback gets its own copy of the guid, so it does not depend on the loop's asset when
    // it runs much later.
    const std::string guid = asset.id.guid.value_or("");
    EntryPtr entry = MakeEntry(objectName, [guid] { return static_cast<MapEditorObject*>(MeoPrefab::Create(guid, nullptr)); });
    entry->asset = asset;
    group->entries.push_back(entry);
  }
  for (const CategoryPtr& group : groups) AddCategory(group);

  RebuildLists();
  if (InputField* field = searchInput.get())
    searchListener_ = field->onValueChanged.AddListener([this](const std::string& text) { OnSearchTextChanged(text); });
}

void AssetBrowserUI::AddCategory(CategoryPtr category) { categoryList_.Add(std::move(category)); }

void AssetBrowserUI::RebuildLists() {
  ListView* categories = categoryListView.get();
  ListView* assets = assetListView.get();
  if (categories) categories->Clear();
  if (assets) assets->Clear();
  entriesByItem_.clear();
  entriesByName_.clear();
  for (const CategoryPtr& category : categoryList_.categories) {
    if (!categories) break;
    // The list's callback holds the category weakly, so a button left over from earlier contents
    // does nothing once its category is gone.
    std::weak_ptr<Category> weak = category;
    categories->Add(category->name, [this, weak] {
      if (CategoryPtr c = weak.lock()) ShowCategory(*c);
    });
  }
  for (const CategoryPtr& category : categoryList_.categories)
    entriesByName_.insert(entriesByName_.end(), category->entries.begin(), category->entries.end());
  std::stable_sort(entriesByName_.begin(), entriesByName_.end(),
                   [](const EntryPtr& a, const EntryPtr& b) { return NameLess(a->name, b->name); });
  for (size_t i = 0; i < entriesByName_.size(); ++i) {
    const EntryPtr& entry = entriesByName_[i];
    entry->orderByName = static_cast<int>(i);
    std::weak_ptr<PrefabCategoryEntry> weak = entry;
    Button* button = assets ? assets->Add(entry->name, [this, weak] {
      if (EntryPtr e = weak.lock()) Place(e);
    }) : nullptr;
    if (button) {
      ListItemPicture::Set(button, nullptr);
      // Items start hidden; the ShowCategory call below turns on those of the first category.
      button->gameObject()->SetActive(false);
      entry->listItem = button;
      entriesByItem_.emplace_back(Ref<Button>(button), entry);
    }
    renderJobs_.push_back(RenderPrefabPreviewTextureJob{entry});
  }
  // Shown before the renderer starts, so that GetNextRenderJob can already find active items and
  // serve them first.
  ShowCategory(*builtInCategory_);
  if (AssetPreviewTextureRenderer* renderer = previewRender.get()) renderer->ProcessJobs();
}

AssetBrowserUI::EntryPtr AssetBrowserUI::EntryOf(const Button* item) const {
  for (const auto& [button, entry] : entriesByItem_)
    if (button.get() == item) return entry;
  return nullptr;
}

// Works on the buttons made by RebuildLists: all are hidden first, then those of the given
// category are shown, so nothing stays visible from the category before.
void AssetBrowserUI::ShowCategory(const Category& category) {
  for (const auto& [button, entry] : entriesByItem_)
    if (Button* b = button.get()) b->gameObject()->SetActive(false);
  for (const EntryPtr& entry : category.entries)
    if (Button* b = entry->listItem.get()) b->gameObject()->SetActive(true);
  if (ListView* assets = assetListView.get())
    assets->SortItems([this](Button* b) {
      EntryPtr e = EntryOf(b);
      return static_cast<float>(e ? e->orderByScore : 0);
    });
}

void AssetBrowserUI::OnSearchTextChanged(const std::string& text) {
  if (!built_) return;
  if (text.empty()) {
    ShowCategory(*builtInCategory_);
    return;
  }
  // The results are themselves one of the categories walked below. Without this the matches of the
  // last search would be visited twice and listed twice.
  searchResultsCategory_->entries.clear();
  int best = 0;
  for (const CategoryPtr& category : categoryList_.categories)
    for (const EntryPtr& entry : category->entries) {
      entry->orderByScore = FuzzySearch::GetScore(text, entry->name);
      best = std::max(best, entry->orderByScore);
    }
  const int threshold = FuzzySearch::Threshold(best);
  // Collected apart, because adding to the results category while the loop walks its entries would
  // invalidate the loop. An entry that scores exactly the threshold is left out.
  std::vector<EntryPtr> results;
  for (const CategoryPtr& category : categoryList_.categories)
    for (const EntryPtr& entry : category->entries)
      if (entry->orderByScore > threshold) results.push_back(entry);
  searchResultsCategory_->entries = std::move(results);
  ShowCategory(*searchResultsCategory_);
}

void AssetBrowserUI::Place(const EntryPtr& entry) {
  std::weak_ptr<PrefabCategoryEntry> weak = entry;
  // The action is stored before it runs and looks up the entry and the editor anew at each run, so
  // PlaceAgain makes a fresh object every time.
  lastPlacement_ = [this, weak] {
    EntryPtr e = weak.lock();
    if (!e || !e->createObject) return;
    MapEditorObject* object = e->createObject();
    MapEditor* editor = editor_.get();
    if (object && editor && editor->tools) {
      editor->tools->SwitchToPlaceTool({object->GetSelectableObject()});
    } else {
      Log::Warning("The asset browser has no place tool to hand \"" + e->name + "\" to");
      // No tool took the new object, so it is destroyed here; otherwise it would stay in the scene
      // without the user having placed it.
      if (object) Object::Destroy(object->gameObject());
    }
    Hide();
  };
  lastPlacement_();
}

void AssetBrowserUI::Update() {
  if (MeInput* in = input_.get(); in && in->CloseWindow() && IsVisible()) Hide();
}

// A job leaves the queue when it is handed out, so it is given only once. With A hidden and B and
// C shown, queued in that order, the calls return B, C and then A.
std::optional<AssetBrowserUI::RenderPrefabPreviewTextureJob> AssetBrowserUI::GetNextRenderJob() {
  if (renderJobs_.empty()) return std::nullopt;
  auto it = std::find_if(renderJobs_.begin(), renderJobs_.end(), [](const RenderPrefabPreviewTextureJob& job) {
    const Button* b = job.entry ? job.entry->listItem.get() : nullptr;
    return b && b->gameObject()->activeInHierarchy();
  });
  if (it == renderJobs_.end()) it = renderJobs_.begin();
  // Copied before the erase, which invalidates the iterator.
  RenderPrefabPreviewTextureJob job = *it;
  renderJobs_.erase(it);
  return job;
}

}  // namespace fp
