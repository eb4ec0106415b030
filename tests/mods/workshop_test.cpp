// The workshop client on its desktop implementation (a local folder of items, the settings
// deciding each result): the errors before it starts, what an upload sets, the progress by whole
// thousands of bytes, each result's handling, queries and subscriptions; and the mod manager's
// reactions to workshop items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/game_manager.h"
#include "core/manager_object.h"
#include "engine/runtime/log.h"
#include "mods/mod_manager.h"
#include "mods/steamworks_wrapper.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

namespace fs = std::filesystem;

// Puts two items on disk, each as a numbered folder with an item.json, and prepares the settings
// from which each test builds its own wrapper. Item 5 carries the tag "Map" and item 9 is banned
// and has no tags, so a query result shows which of them it holds.
class WorkshopTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    settings.clientAvailable = true;
    // Has to be set before the Item calls below, which write under this folder.
    settings.itemsFolder = dataDir() + "/Workshop";
    settings.previewImageUrl = "file:///preview.png";
    Item(5, R"({"title": "Alpha", "description": "First", "tags": ["Map"]})");
    Item(9, R"({"title": "Beta", "description": "Second", "banned": true})");
  }
  void Item(uint64_t id, const std::string& json) {
    const fs::path dir = fs::path(settings.itemsFolder) / std::to_string(id);
    fs::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a wrapper reads it.
    std::ofstream(dir / "item.json") << json;
  }
  WorkshopSettings settings;
};

TEST_F(WorkshopTest, OperationsThatNeedTheClientFailBeforeItStarted) {
  settings.clientAvailable = false;
  SteamworksWrapper w(settings);
  int changes = 0;
  w.OnStateChanged = [&] { ++changes; };
  EXPECT_FALSE(w.Initialize());
  // A failed start is reported as a state change too, exactly once.
  EXPECT_EQ(changes, 1);
  // Each call is wrapped so that the loop can run it alone and name it by index. OpenUrl is here
  // with true as its second argument; with false it works without the client, as checked at the
  // end.
  const std::vector<std::function<void()>> calls = {
      [&] { w.Username(); },
      [&] { w.CreateWorkshopItem(); },
      [&] { w.SetCurrentItemId(3); },
      [&] { w.SubmitCurrentItem("folder", "note"); },
      [&] { w.CreateUGCQuery(nullptr); },
      [&] { w.QuickQueryItemInfo({5}, nullptr); },
      [&] { w.FetchSubscribedItems(); },
      [&] { w.HasFetchedSubscribedItems(); },
      [&] { w.AllSubscribedItemsAreInstalled(); },
      [&] { w.GetSubscribedItemPaths(); },
      [&] { w.OpenCommunityFilePage(5); },
      [&] { w.OpenUrl("file:///x", true); },
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    try {
      calls[i]();
      ADD_FAILURE() << "call " << i << " did not fail";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "SteamworksWrapper is not initialized.") << "call " << i;
    }
  }
  std::vector<std::string> opened;
  // The wrapper writes the addresses through this pointer, so the vector has to live as long as
  // the calls that use it.
  w.settings.openedUrls = &opened;
  w.OpenUrl("file:///terms", false);  // the system's browser needs no client
  EXPECT_EQ(opened, (std::vector<std::string>{"file:///terms"}));
}

TEST_F(WorkshopTest, AnUploadSetsOnlyWhatTheItemHasAndReportsItsProgressAndResult) {
  // Four updates move 10999 / 4 = 2749 bytes each. Progress divides whole thousands, 2 / 10 = 0.2,
  // where the plain byte ratio would be about 0.25; the odd total makes that difference visible.
  settings.uploadTotalBytes = 10'999;
  settings.uploadUpdates = 4;
  SteamworksWrapper w(settings);
  ASSERT_TRUE(w.Initialize());
  try {
    // The client runs by now, so this is the second precondition: an upload needs a current item,
    // and its absence has its own message.
    w.SubmitCurrentItem("folder", "note");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unable to submit item, there is no current item");
  }
  struct Case {
    SteamworksWrapper::WorkshopItem::Visibility visibility;
    // Empty means that the update leaves the visibility alone. 0 could not stand for that, because
    // it is the number sent for Public.
    std::optional<int> sent;
  };
  using Vis = SteamworksWrapper::WorkshopItem::Visibility;
  const Case cases[] = {{Vis::NoChange, std::nullopt}, {Vis::Private, 2}, {Vis::FriendsOnly, 1}, {Vis::Public, 0}};
  for (const Case& c : cases) {
    SteamworksWrapper::WorkshopItem item;
    item.itemId = 5;
    item.visibility = c.visibility;
    w.SetCurrentItem(item);
    // Each upload is run to its end by the loop below, so the next case starts with no upload in
    // progress.
    w.SubmitCurrentItem("content", "first");
    const auto& u = w.submittedUpdates.back();
    EXPECT_EQ(u.visibility, c.sent);
    EXPECT_FALSE(u.title || u.description || u.previewImagePath || u.tags);  // empty: unchanged
    EXPECT_EQ(u.contentFolder, "content");
    while (w.IsUploadingItem()) w.Update();
  }
  SteamworksWrapper::WorkshopItem full;
  full.itemId = 6;
  full.title = "Title";
  full.description = "Words";
  full.tags = {"Map"};
  w.SetCurrentItem(full);
  EXPECT_EQ(full.ToString(), "WokshopItem #6: Title, Words, ");

  LogCapture log;
  bool done = false, result = false;
  // Set after the uploads above, so done and result speak for the later ones alone. The handler
  // stays in place for the failures below.
  w.OnSubmitItemDone = [&](bool ok) {
    done = true;
    result = ok;
  };
  w.SubmitCurrentItem("content", "second");
  EXPECT_EQ(w.submittedUpdates.back().title, "Title");
  EXPECT_EQ(w.submittedUpdates.back().tags, (std::vector<std::string>{"Map"}));
  EXPECT_TRUE(w.IsPreparingContentUpload());
  EXPECT_EQ(w.GetUploadProgress(), 0.0f);
  w.Update();  // 2749 of 10999 bytes: 2 of 10 thousands
  EXPECT_FLOAT_EQ(w.GetUploadProgress(), 0.2f);
  w.Update();
  w.Update();
  // Three of the four updates have run; the result is reported by the fourth and not before.
  EXPECT_FALSE(done);
  w.Update();
  EXPECT_TRUE(done && result);
  EXPECT_FALSE(w.IsUploadingItem());
  EXPECT_TRUE(log.Contains("Item was successfully uploaded!"));

  struct Failure {
    WorkshopResult code;
    const char* text;
  };
  for (const Failure& f : {Failure{WorkshopResult::IOFailure, "Submit Item failed, IO Failure!"},
                           Failure{WorkshopResult::Timeout, "Submit Item failed, error: Timeout"}}) {
    w.settings.submitResult = f.code;
    // With a single update, one Update call ends the upload and delivers its result.
    w.settings.uploadUpdates = 1;
    w.SubmitCurrentItem("content", "again");
    w.Update();
    EXPECT_FALSE(result);
    EXPECT_EQ(w.errorMessage, f.text);
    EXPECT_EQ(w.lastResult, f.code);
  }
  // A total under a thousand bytes is no total.
  w.settings.uploadTotalBytes = 999;
  // 999 bytes make 0 whole thousands, so progress has to be 0 and not a division by zero. The
  // upload itself still ends in Timeout, the result set last.
  w.SubmitCurrentItem("content", "small");
  w.Update();
  EXPECT_EQ(w.GetUploadProgress(), 0.0f);
}

// Creating and querying return at once; their callbacks run in a later Update. A check made before
// that Update sees the old state, as HasCurrentItem shows.
TEST_F(WorkshopTest, CreationAndQueriesDeliverTheirResultsFromUpdate) {
  settings.nextItemId = 70;
  SteamworksWrapper w(settings);
  ASSERT_TRUE(w.Initialize());
  bool created = false;
  uint64_t createdId = 0;
  w.OnCreateItemDone = [&](bool ok, uint64_t id) {
    created = ok;
    createdId = id;
  };
  w.CreateWorkshopItem();
  EXPECT_FALSE(w.HasCurrentItem());
  w.Update();
  EXPECT_TRUE(created);
  EXPECT_EQ(createdId, 70u);
  // A successful creation also makes the new item the current one, with a default title, so it can
  // be submitted without SetCurrentItem.
  ASSERT_TRUE(w.HasCurrentItem());
  EXPECT_EQ(w.currentItem->title, "My new item");
  EXPECT_EQ(w.currentItem->itemId, 70u);
  w.settings.createResult = WorkshopResult::IOFailure;
  w.CreateWorkshopItem();
  w.Update();
  EXPECT_FALSE(created);
  EXPECT_EQ(w.errorMessage, "Create Item failed, IO Failure!");

  std::vector<SteamworksWrapper::UGCQueryResult> got;
  bool success = false;
  // The result list is a null pointer when a query fails, so it is tested before it is copied. A
  // failure empties got, which keeps an earlier result from passing for a new one.
  auto handler = [&](bool ok, const std::vector<SteamworksWrapper::UGCQueryResult>* results) {
    success = ok;
    got = results ? *results : std::vector<SteamworksWrapper::UGCQueryResult>{};
  };
  // A query is created, then narrowed, then sent. The tag leaves item 5 alone, so one result comes
  // back.
  const uint64_t q = w.CreateUGCQuery(handler);
  w.AddRequiredTagUGCQuery(q, "Map");
  w.SendUGCQueryRequest(q);
  w.Update();
  EXPECT_TRUE(success);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].details.title, "Alpha");
  EXPECT_EQ(got[0].previewImageURL, "file:///preview.png");
  w.QuickQueryItemInfo({9, 5}, handler);
  w.Update();
  ASSERT_EQ(got.size(), 2u);
  // Item 9 was asked for first but comes second: the results do not follow the order of the
  // request.
  EXPECT_TRUE(got[1].details.banned);
  w.settings.queryResult = WorkshopResult::Fail;
  w.QuickQueryItemInfo({5}, handler);
  w.Update();
  EXPECT_FALSE(success);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(w.errorMessage, "Item query failed, error: Fail");

  try {
    // The client runs, but the subscription list has to be fetched before it can be asked about;
    // this error differs from the one for a client that is not started.
    w.AllSubscribedItemsAreInstalled();
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No subscribed items list has been fetched");
  }
  EXPECT_EQ(w.FetchSubscribedItems(), 2);
  EXPECT_TRUE(w.AllSubscribedItemsAreInstalled());
  // The state is a set of flags, so both bits are expected together; an id without a folder gives
  // 0.
  EXPECT_EQ(w.GetItemState(5), SteamworksWrapper::STATE_SUBSCRIBED | SteamworksWrapper::STATE_INSTALLED);
  EXPECT_EQ(w.GetItemState(6), 0u);
  EXPECT_EQ(w.GetSubscribedItemPaths()[1], (fs::path(settings.itemsFolder) / "9").string());
}

// Calls the manager's item handlers directly, in the order subscribe, install, unsubscribe, and
// follows one mod through them. contentVersion serves as a counter of the folder scans.
TEST_F(WorkshopTest, TheModManagerFollowsSubscriptionsAndTheItemsDetails) {
  ManagerObject::Create();
  ModManager* mm = ModManager::instance.get();
  // Has to be set before ReloadMods, so that the scan looks in the test's own folder.
  mm->modStagingPathOverride = dataDir() + "/Staging";
  GameManager::instance->noGameplayScene = true;  // the menu, not a match
  SteamworksWrapper w(settings);
  ASSERT_TRUE(w.Initialize());
  ModManager::workshop = &w;
  EXPECT_TRUE(mm->ReloadMods());
  // Taken after the first reload, so the differences below count the handlers' scans alone.
  const uint32_t before = mm->contentVersion;
  LogCapture log;
  mm->HandleItemSubscribed(5);
  EXPECT_TRUE(log.Contains("Subscribed to item #5"));
  ASSERT_EQ(mm->mods.size(), 1u);
  ModInformation* mod = mm->mods[0].get();
  // The mod is listed before its details are known, with a title made from its id. The same object
  // is filled in later, which is why the pointer stays in use.
  EXPECT_EQ(mod->title, "Workshop Item #5");
  EXPECT_EQ(mod->ToString(), "Workshop mod #5");
  EXPECT_EQ(mm->contentVersion, before + 1);  // its folder was scanned
  w.Update();                                  // the details arrive
  EXPECT_EQ(mod->title, "Alpha");
  EXPECT_EQ(mod->description, "First");
  EXPECT_EQ(mod->ToString(), "Workshop mod #5: Alpha");
  // Installing scans once more. The log line carries the title Alpha, so the details must have
  // arrived before this call.
  mm->HandleItemInstalled(5);
  EXPECT_TRUE(log.Contains("Autoloading mod Alpha (item #5)"));
  EXPECT_EQ(mm->contentVersion, before + 2);
  // This empties the mod list, so mod must not be used from here on.
  mm->HandleItemUnsubscribed(5);
  EXPECT_TRUE(log.Contains("Unsubscribed to an item, reload all mods"));
  EXPECT_TRUE(mm->mods.empty());
  // The pointer is static and w is local to this test; left set, it would point at a destroyed
  // wrapper afterwards.
  ModManager::workshop = nullptr;
}

}  // namespace
}  // namespace fp::test
