// Zip archives read as untrusted input: a good archive reads back whole; each kind of damaged or
// hostile archive is refused with a message naming the fault, before anything large is allocated.
#include "engine/io/archive.h"

#include <gtest/gtest.h>

#include "engine/io/io_error.h"
#include "support/engine_zip_writer.h"

namespace fp::test {
namespace {

// The span views the string's bytes without copying them, so the string must live through the
// call. The name "mod.dmc" is what the expected messages start with.
std::vector<Archive::Entry> Read(const std::string& zip, const ArchiveLimits& limits = {}) {
  return Archive::ReadZip(std::span(reinterpret_cast<const uint8_t*>(zip.data()), zip.size()), "mod.dmc", limits);
}

// Returns the refusal message, or "(read)" when the archive was accepted, so a wrongly accepted
// archive shows up as a plain mismatch. Exceptions of other types pass through and fail the test.
std::string RefusalOf(const std::string& zip, const ArchiveLimits& limits = {}) {
  try {
    Read(zip, limits);
  } catch (const IoError& e) {
    return e.what();
  }
  return "(read)";
}

TEST(ArchiveTest, StoredAndDeflatedEntriesReadBackInOrderWithoutFolders) {
  const std::string zip = MakeZip({{"manifest.json", "{\"root\": \"Mod\"}"},
                                   {"templates/", ""},
                                   {"templates/rifle.json", std::string(5000, 'r'), true},
                                   {"scripts/./main.lua", "print('hi')"}});
  // Four entries go in and three come out, since "templates/" is a folder and is dropped. The
  // others keep their order, and the "." inside the last name is left as written.
  const auto entries = Read(zip);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "manifest.json");
  EXPECT_EQ(std::string(entries[0].data.begin(), entries[0].data.end()), "{\"root\": \"Mod\"}");
  EXPECT_EQ(entries[1].name, "templates/rifle.json");
  EXPECT_EQ(entries[1].data.size(), 5000u);
  EXPECT_EQ(entries[2].name, "scripts/./main.lua");
}

TEST(ArchiveTest, HostileArchivesAreRefusedWithTheirFault) {
  const std::string good = MakeZip({{"manifest.json", std::string(300, 'm')}, {"a.json", std::string(300, 'a')}});
  // Twenty levels of "d/" exceed the 16 that are allowed.
  std::string nested;
  for (int i = 0; i < 20; ++i) nested += "d/";
  struct Case {
    // The label goes into the failure trace. The message need only occur somewhere in the refusal,
    // so a case can name as much of the text as matters to it.
    const char* what;
    std::string zip;
    const char* message;
  };
  // Several cases isolate one check. "4 GB declared" holds a single byte, so its declared size
  // alone must cause the refusal. The zip bomb unpacks to 8388608 bytes, under the limit of
  // 67108864, so a size check would let it pass. The entry that inflates beyond its size declares
  // 100 bytes and holds 4000.
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() / 2), "mod.dmc: cannot be read as a zip archive"},
      {"random bytes", std::string(4096, '\x5a'), "mod.dmc: cannot be read as a zip archive"},
      {"empty file", "", "mod.dmc: cannot be read as a zip archive"},
      {"parent folder", MakeZip({{"../evil.lua", "x"}}), "entry '../evil.lua' leaves its folder (\"..\")"},
      {"inner parent folder", MakeZip({{"scripts/../../evil.lua", "x"}}), "leaves its folder"},
      {"absolute path", MakeZip({{"/etc/passwd", "x"}}), "entry '/etc/passwd' is an absolute path"},
      {"drive letter", MakeZip({{"C:/x.lua", "x"}}), "has a backslash, colon or null character"},
      {"backslash", MakeZip({{"..\\x.lua", "x"}}), "has a backslash, colon or null character"},
      {"deep nesting", MakeZip({{nested + "x.json", "x"}}), "is nested more than 16 folders deep"},
      {"4 GB declared", MakeZip({{"big.json", "x", false, 0xFFFFFFF0u}}),
       "entry 'big.json' declares 4294967280 bytes, more than the limit of 67108864"},
      {"zip bomb", MakeZip({{"bomb.json", std::string(8 << 20, '\0'), true}}), "refused as a zip bomb"},
      {"inflates beyond its size", MakeZip({{"lie.json", std::string(4000, 'q'), true, 100u}}), "lie.json"},
      {"twice", MakeZip({{"a.json", "1"}, {"a.json", "2"}}), "cannot be read as a zip archive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(RefusalOf(c.zip).find(c.message), std::string::npos) << RefusalOf(c.zip);
  }
}

TEST(ArchiveTest, EntryCountAndTotalSizeAreCapped) {
  ArchiveLimits limits;
  limits.maxEntries = 2;
  EXPECT_EQ(RefusalOf(MakeZip({{"a", "1"}, {"b", "2"}, {"c", "3"}}), limits),
            "mod.dmc: the archive has 3 entries, more than the limit of 2");
  // Limits go back to their defaults before each part, so one cap is tested at a time.
  limits = {};
  limits.maxTotalBytes = 1000;
  // Each entry has 600 bytes and fits by itself; the sum of 1200 is what breaks the cap of 1000.
  EXPECT_NE(RefusalOf(MakeZip({{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}}), limits)
                .find("declare more than 1000 bytes in all"),
            std::string::npos);
  limits = {};
  limits.maxArchiveBytes = 10;
  // The content alone is 11 bytes, so the archive is over 10 whatever its headers add.
  EXPECT_NE(RefusalOf(MakeZip({{"a", "12345678901"}}), limits).find("more than the limit of 10"), std::string::npos);
}

TEST(ArchiveTest, AMissingFileIsAnError) {
  EXPECT_THROW(Archive::ReadZip(std::filesystem::path("/nonexistent/x.dmc")), IoError);
}

}  // namespace
}  // namespace fp::test
