// A typed level name stays one plain file name inside the level folder: separators, parent
// steps, absolute paths, device names and the autosave slots are refused, blanks and dots at
// the ends are trimmed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/map_descriptor.h"
#include "editor/ui/map_file_name.h"

namespace fp {
namespace {

using V = MapFileName::Verdict;

TEST(MapFileNameTest, TypedNamesTable) {
  struct Case {
    std::string typed;
    V verdict;
  };
  const Case cases[] = {
      {"Harbour", V::Ok},
      {"  My map 2 ..", V::Ok},
      {"a..b", V::Ok},  // dots inside a name are part of one file name
      {"Sandbox (v2)", V::Ok},
      {"高地", V::Ok},
      {"Console", V::Ok},
      {"COM10", V::Ok},
      {"", V::Empty},
      {" \t ", V::Empty},
      {"...", V::Empty},
      {"..", V::Empty},
      {". .\t.", V::Empty},
      {"../escape", V::Invalid},
      {"..\\escape", V::Invalid},
      {"maps/harbour", V::Invalid},
      {"/etc/passwd", V::Invalid},
      {"C:\\Users\\level", V::Invalid},
      {"C:level", V::Invalid},
      {"\\\\server\\share", V::Invalid},
      {"what?", V::Invalid},
      {"a*b", V::Invalid},
      {"say \"hi\"", V::Invalid},
      {"<map>", V::Invalid},
      {"a|b", V::Invalid},
      {std::string("tab\x01name"), V::Invalid},
      {"CON", V::Invalid},
      {"con", V::Invalid},
      {"Nul", V::Invalid},
      {"PRN", V::Invalid},
      {"AUX", V::Invalid},
      {"COM1", V::Invalid},
      {"lpt9", V::Invalid},
      {"COM0", V::Invalid},
      {"nul.txt", V::Invalid},
      {"CON .backup", V::Invalid},
      {"  aux  ", V::Invalid},
      {"CONIN$", V::Invalid},
      {"Autosave #3", V::Invalid},
      {"autosave #0 copy", V::Invalid},
      {"Autosave 3", V::Ok},
  };
  for (const Case& c : cases) EXPECT_EQ(MapFileName::Check(c.typed), c.verdict) << "'" << c.typed << "'";
}

TEST(MapFileNameTest, AcceptedNamesBecomeFilesDirectlyInTheLevelFolder) {
  for (const std::string typed : {"Harbour", "  My map 2 ..", "a..b", "Sandbox (v2)"}) {
    ASSERT_EQ(MapFileName::Check(typed), V::Ok) << typed;
    const std::filesystem::path path = MapDescriptor::GetFilePathToSave(typed);
    EXPECT_EQ(path.parent_path(), std::filesystem::path(MapDescriptor::DATA_PATH())) << typed;
    EXPECT_EQ(path.filename().string(), MapFileName::Trim(typed) + ".dmld") << typed;
  }
  EXPECT_EQ(MapFileName::Trim("  My map 2 .."), "My map 2");
}

}  // namespace
}  // namespace fp
