#pragma once
// The window from which the user picks something to place: an object template of the asset table
// or one of the five built-in editor object kinds. Categories (from the templates' table paths)
// are listed on the left, the chosen category's entries on the right, each with a small preview
// picture rendered in the background, entries shown in the list first. Typing in the search field
// lists the best fuzzy matches instead. Choosing an entry makes a new editor object of its kind,
// hands it to the place tool and closes the browser.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "editor/asset_table.h"
#include "editor/ui/window_base.h"
#include "engine/object/object.h"

namespace fp {

class AssetPreviewTextureRenderer;
class Button;
class InputField;
class ListView;
class MapEditor;
class MapEditorObject;
class MeInput;

// The newest window is the instance (set on creation, before OnCreate runs); it is forgotten
// when that one goes.
class AssetBrowserUI : public SingletonComponent<AssetBrowserUI, SingletonRule::LastWins, WindowBase> {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("searchInput", searchInput);
    v("categoryListView", categoryListView);
    v("assetListView", assetListView);
    v("previewRender", previewRender);
  }

  struct PrefabCategoryEntry {
    std::string name;
    std::function<MapEditorObject*()> createObject;
    PrefabAsset asset;
    int orderByScore = 0;
    int orderByName = 0;
    Ref<Button> listItem;
  };
  using EntryPtr = std::shared_ptr<PrefabCategoryEntry>;
  struct Category {
    std::string name;
    std::vector<EntryPtr> entries;
  };
  using CategoryPtr = std::shared_ptr<Category>;
  // Kept sorted by name. A category added under a name already there gives its entries to that one.
  struct CategoryList {
    std::vector<CategoryPtr> categories;
    CategoryPtr Add(CategoryPtr category);
  };
  struct RenderPrefabPreviewTextureJob {
    EntryPtr entry;
  };

  static constexpr const char* BUILT_IN_TYPES = "Built-in Types";
  // "Search Results" after a zero-width space, so no category of the table can share its name.
  static const std::string SEARCH_RESULTS;


  Ref<InputField> searchInput;
  Ref<ListView> categoryListView;
  Ref<ListView> assetListView;
  Ref<AssetPreviewTextureRenderer> previewRender;

  void Update() override;
  void OnDestroy() override;

  // Runs the placement of the last chosen entry again; false when nothing was chosen yet.
  bool PlaceAgain();
  // The first pending job whose entry is shown in the list, else the first; none without jobs.
  std::optional<RenderPrefabPreviewTextureJob> GetNextRenderJob();

  // The category of a table path: the fourth part of more than four, the third of exactly four,
  // else the empty name.
  static std::string CategoryOfPath(const std::string& path);

  void ShowCategory(const Category& category);
  void OnSearchTextChanged(const std::string& text);
  void Place(const EntryPtr& entry);

  bool built() const { return built_; }
  const CategoryList& categoryList() const { return categoryList_; }
  const CategoryPtr& builtInCategory() const { return builtInCategory_; }
  const CategoryPtr& searchResultsCategory() const { return searchResultsCategory_; }
  const std::vector<RenderPrefabPreviewTextureJob>& renderJobs() const { return renderJobs_; }
  const std::vector<EntryPtr>& entriesByName() const { return entriesByName_; }
  EntryPtr EntryOf(const Button* item) const;

 protected:
  // The lists are built the first time the window is shown.
  void OnShow() override;

 private:
  void Build();
  void AddCategory(CategoryPtr category);
  void RebuildLists();

  Ref<MapEditor> editor_;
  Ref<MeInput> input_;
  std::function<void()> lastPlacement_;
  CategoryList categoryList_;
  CategoryPtr builtInCategory_, searchResultsCategory_;
  std::vector<std::pair<Ref<Button>, EntryPtr>> entriesByItem_;
  std::vector<EntryPtr> entriesByName_;
  std::vector<RenderPrefabPreviewTextureJob> renderJobs_;
  bool built_ = false;
  int searchListener_ = -1;
};

}  // namespace fp
