// The desktop workshop is driven by "workshop.json" in the data folder: without it no client
// starts; its values decide the user, the items folder and how each request ends; a broken file
// is reported by name and the defaults are used.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "mods/steamworks_wrapper.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Writes different workshop.json texts into the data folder and checks what the settings and a
// SteamworksWrapper make of them. WriteSettings replaces the file and then resets
// WorkshopSettings, so the next read takes the new text. The test goes from no file, to a full
// valid file, to four broken ones, whose errors it collects through a log sink.
class WorkshopSettingsTest : public test::EngineTest {
 protected:
  void TearDown() override {
    // The settings outlive a single test, so they are reset here to keep one test's file from
    // deciding the next one's client.
    WorkshopSettings::Reset();
    EngineTest::TearDown();
  }
  void WriteSettings(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the reset below.
    std::ofstream(Application::persistentDataPath() + "/workshop.json") << text;
    WorkshopSettings::Reset();
  }
};

TEST_F(WorkshopSettingsTest, TheSettingsFileDecidesTheClientAndItsAnswers) {
  WorkshopSettings::Reset();
  {
    SteamworksWrapper none;
    EXPECT_FALSE(none.Initialize()) << "no settings file: no client";
    EXPECT_EQ(none.settings.itemsFolder, Application::persistentDataPath() + "/Workshop");
  }
  WriteSettings(R"({"client": true, "userName": "Mapper", "itemsFolder": "/tmp/items", "create": "io", "submit": "timeout",
                    "query": "denied", "uploadBytes": 250000, "uploadUpdates": 5, "firstItemId": 77})");
  SteamworksWrapper w;
  EXPECT_TRUE(w.Initialize());
  EXPECT_EQ(w.Username(), "Mapper");
  EXPECT_EQ(w.settings.itemsFolder, "/tmp/items");
  EXPECT_EQ(w.settings.createResult, WorkshopResult::IOFailure);
  EXPECT_EQ(w.settings.submitResult, WorkshopResult::Timeout);
  EXPECT_EQ(w.settings.queryResult, WorkshopResult::AccessDenied);
  EXPECT_EQ(w.settings.uploadTotalBytes, 250000u);
  EXPECT_EQ(w.settings.uploadUpdates, 5);
  EXPECT_EQ(w.settings.nextItemId, 77u);

  std::vector<std::string> errors;
  const int sink = Log::AddSink([&](const LogEntry& e) {
    if (e.level == LogLevel::Error) errors.push_back(e.message);
  });
  // In order: a wrong value type, an unknown result name, an array where an object belongs, and
  // text that is not JSON.
  for (const char* broken : {R"({"client": "yes"})", R"({"submit": "later"})", "[1, 2]", "{client"}) {
    SCOPED_TRACE(broken);
    errors.clear();
    WriteSettings(broken);
    const WorkshopSettings& s = WorkshopSettings::Current();
    EXPECT_FALSE(s.clientAvailable);
    EXPECT_EQ(s.submitResult, WorkshopResult::OK);
    // Exactly one error per file; the list is cleared on each round, so earlier reports do not
    // count.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(Application::persistentDataPath() + "/workshop.json"), std::string::npos) << errors[0];
  }
  Log::RemoveSink(sink);
}

}  // namespace
}  // namespace fp
