/*
 * Checks that the XML writer and reader agree and that the exact layout of two kinds of file is
 * kept: key bindings as UTF-16 on one line, and a campaign save as indented UTF-8. Elements take
 * the names given in Reflect, list items the name of their type and the root the name of the
 * record's type, so renaming a struct here changes the expected text. Reading tolerates unknown
 * and missing elements but refuses bad values, and a refused document leaves the record as it was.
 */
#include "engine/serial/xml_serializer.h"

#include <gtest/gtest.h>

#include "engine/serial/test_records.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// The shapes of the key bindings file and of the campaign save.
enum class KeyBinds { Horizontal, Vertical, Fire };
// These names are the text of the list items, as in <KeyBinds>Fire</KeyBinds>.
FP_REFLECT_ENUM(KeyBinds, Horizontal, Vertical, Fire)
enum class KeyCode { None = 0, A = 97, D = 100, Mouse0 = 323 };
// The file carries the names and not the numbers: a posKeyCode of 100 is written as D.
FP_REFLECT_ENUM(KeyCode, None, A, D, Mouse0)

struct Axis {
  KeyCode posKeyCode = KeyCode::None;
  KeyCode negKeyCode = KeyCode::None;
  // When unset, the element is left out altogether, and a document without it reads back as unset
  // rather than as an empty string.
  std::optional<std::string> engineAxis;
  bool useEngineAxis = false;
  bool invertEngineAxis = false;
  bool applyDeadzone = false;
  bool isMouseAxis = false;
  template <class V>
  void Reflect(V& v) {
    v("posKeyCode", posKeyCode);
    v("negKeyCode", negKeyCode);
    v("engineAxis", engineAxis);
    v("useEngineAxis", useEngineAxis);
    v("invertEngineAxis", invertEngineAxis);
    v("applyDeadzone", applyDeadzone);
    v("isMouseAxis", isMouseAxis);
  }
};

// Two separate lists, so the file holds all KeyBinds items before the first Axis. The test fills
// them in step: Horizontal goes with the first axis and Fire with the second.
struct KeelInput {
  std::vector<KeyBinds> dictionaryKeys;
  std::vector<Axis> dictionaryValues;
  template <class V>
  void Reflect(V& v) {
    v("dictionaryKeys", dictionaryKeys);
    v("dictionaryValues", dictionaryValues);
  }
};

// The nested types appear in the file under their bare names, as in <LevelState>, without the name
// of the enclosing struct.
struct CampaignState {
  struct LevelState {
    std::string objectName;
    int owner = -1;
    int battalions = 0;
    template <class V>
    void Reflect(V& v) {
      v("objectName", objectName);
      v("owner", owner);
      v("battalions", battalions);
    }
  };
  struct ConquestTeamResources {
    std::vector<int> availableResources = std::vector<int>(2, 0);
    template <class V>
    void Reflect(V& v) {
      v("availableResources", availableResources);
    }
  };
  struct AiState {
    // With no target the enclosing record has nothing to write, so the save contains an empty <ai
    // /> element.
    std::optional<Target> techTarget;
    template <class V>
    void Reflect(V& v) {
      v("techTarget", techTarget);
    }
  };
  bool isPlayerTurn = false;
  int turnNumber = -1;
  std::vector<LevelState> levels;
  std::string battleDestinationLevelClickable;
  std::vector<std::string> conquestBattleSourceLevelClickables;
  // Starts with two entries, which the save test relies on: it assigns to resources[1] directly,
  // and a document without this element must still leave two.
  std::vector<ConquestTeamResources> resources = std::vector<ConquestTeamResources>(2);
  AiState ai;
  template <class V>
  void Reflect(V& v) {
    v("isPlayerTurn", isPlayerTurn);
    v("turnNumber", turnNumber);
    v("levels", levels);
    v("battleDestinationLevelClickable", battleDestinationLevelClickable);
    v("conquestBattleSourceLevelClickables", conquestBattleSourceLevelClickables);
    v("resources", resources);
    v("ai", ai);
  }
};

// Widens ASCII to UTF-16 little endian by putting a zero byte after each character, so '<' becomes
// 3C 00. This holds only for characters below 0x80. The bytes FF FE in front are the byte order
// mark.
std::string Utf16Le(std::string_view ascii, bool bom) {
  std::string out = bom ? std::string("\xFF\xFE", 2) : std::string();
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// Starts with a space so that it can follow the root name directly. The writer must put xsi before
// xsd, while the hand-written save below has them the other way round and is read all the same.
const std::string NS = R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema")";

// Covers the four combinations of encoding and indentation. Writing the read record again must
// give the same bytes, which also catches differences that the record comparison would miss.
TEST(XmlSerializer, RoundTripInBothEncodings) {
  Settings original = FilledSettings();
  for (XmlEncoding enc : {XmlEncoding::Utf8, XmlEncoding::Utf16}) {
    for (bool indent : {true, false}) {
      SCOPED_TRACE(std::string(enc == XmlEncoding::Utf8 ? "utf-8" : "utf-16") + (indent ? " indented" : " raw"));
      std::string bytes = ToXml(original, {enc, indent, true});
      Settings read;
      SerialResult r = FromXml(bytes, read, "settings.xml");
      ASSERT_TRUE(r) << r.message();
      // UTF-16 bytes would be unreadable in a failure message, so only the UTF-8 text is shown.
      EXPECT_TRUE(read == original) << (enc == XmlEncoding::Utf8 ? bytes : "");
      EXPECT_EQ(ToXml(read, {enc, indent, true}), bytes);
    }
  }
  // With no options given, the output is indented UTF-8 that starts with the byte order mark EF BB
  // BF.
  std::string text = ToXml(original);
  EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(text.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), std::string::npos);
  EXPECT_NE(text.find("<Settings" + NS + ">"), std::string::npos) << text;
  // Items are named after their type: Team and Loadout for the test's own types, int for a plain
  // number.
  EXPECT_NE(text.find("<teams>\n    <Team>Vorn</Team>\n    <Team>Eagle</Team>"), std::string::npos) << text;
  EXPECT_NE(text.find("<loadouts>\n    <Loadout>\n      <weapon>smg</weapon>"), std::string::npos) << text;
  EXPECT_NE(text.find("<scores>\n    <int>3</int>"), std::string::npos) << text;
  EXPECT_NE(text.find("<ratio>0.1</ratio>"), std::string::npos) << text;
}

TEST(XmlSerializer, KeyBindingsFileLayoutInUtf16) {
  KeelInput k;
  k.dictionaryKeys = {KeyBinds::Horizontal, KeyBinds::Fire};
  Axis h;
  h.posKeyCode = KeyCode::D;
  h.negKeyCode = KeyCode::A;
  Axis fire;
  fire.posKeyCode = KeyCode::Mouse0;
  fire.engineAxis = "Joy Axis 3";
  fire.useEngineAxis = true;
  k.dictionaryValues = {h, fire};
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"utf-16\"?><KeelInput" + NS +
      "><dictionaryKeys><KeyBinds>Horizontal</KeyBinds><KeyBinds>Fire</KeyBinds></dictionaryKeys>"
      "<dictionaryValues><Axis><posKeyCode>D</posKeyCode><negKeyCode>A</negKeyCode><useEngineAxis>false</useEngineAxis>"
      "<invertEngineAxis>false</invertEngineAxis><applyDeadzone>false</applyDeadzone><isMouseAxis>false</isMouseAxis></Axis>"
      "<Axis><posKeyCode>Mouse0</posKeyCode><negKeyCode>None</negKeyCode><engineAxis>Joy Axis 3</engineAxis>"
      "<useEngineAxis>true</useEngineAxis><invertEngineAxis>false</invertEngineAxis><applyDeadzone>false</applyDeadzone>"
      "<isMouseAxis>false</isMouseAxis></Axis></dictionaryValues></KeelInput>";
  // Compares every byte, so the declaration, the attribute order and the absence of line breaks
  // are all fixed. The first axis has no engineAxis, and its element is missing from the expected
  // text.
  EXPECT_EQ(ToXml(k, {XmlEncoding::Utf16, false, true}), Utf16Le(expected, true));

  // The same document as another writer lays it out (line breaks, BOM, no BOM) reads back.
  std::string pretty = expected;
  // The replacement is four characters long, so stepping by three lands on its '<' and the search
  // goes on from there without meeting the same pair again.
  for (size_t p = 0; (p = pretty.find("><", p)) != std::string::npos; p += 3) pretty.replace(p, 2, ">\r\n<");
  // The second variant has no byte order mark, so the reader must recognize UTF-16 without it.
  for (const std::string& bytes : {Utf16Le(pretty, true), Utf16Le(expected, false)}) {
    KeelInput back;
    SerialResult r = FromXml(bytes, back, "keybinds.xml");
    ASSERT_TRUE(r) << r.message();
    ASSERT_EQ(back.dictionaryKeys, k.dictionaryKeys);
    ASSERT_EQ(back.dictionaryValues.size(), 2u);
    EXPECT_EQ(back.dictionaryValues[0].posKeyCode, KeyCode::D);
    EXPECT_FALSE(back.dictionaryValues[0].engineAxis.has_value());
    EXPECT_EQ(back.dictionaryValues[1].engineAxis, "Joy Axis 3");
    EXPECT_TRUE(back.dictionaryValues[1].useEngineAxis);
  }
}

TEST(XmlSerializer, CampaignSaveLayoutAndLenientReading) {
  CampaignState s;
  s.turnNumber = 4;
  s.levels = {{"Harbor", 0, 3}, {"Ridge", -1, 0}};
  // The repeated name must be kept, since this is a list and not a set.
  s.conquestBattleSourceLevelClickables = {"Harbor", "Harbor"};
  s.resources[1].availableResources = {5, 7};
  std::string text = ToXml(s);
  EXPECT_NE(text.find("<CampaignState" + NS + ">"), std::string::npos) << text;
  EXPECT_NE(text.find("<levels>\n    <LevelState>\n      <objectName>Harbor</objectName>"), std::string::npos) << text;
  // An empty string is still written, as an empty element, unlike an unset optional.
  EXPECT_NE(text.find("<battleDestinationLevelClickable />"), std::string::npos) << text;
  EXPECT_NE(text.find("<string>Harbor</string>\n    <string>Harbor</string>"), std::string::npos) << text;
  EXPECT_NE(text.find("<ConquestTeamResources>\n      <availableResources>\n        <int>5</int>"), std::string::npos) << text;
  EXPECT_NE(text.find("<ai />"), std::string::npos) << text;  // no target: techTarget left out

  // Unknown elements are ignored, missing ones keep the record's creation values.
  const char* doc = R"(<?xml version="1.0" encoding="utf-8"?>
<CampaignState xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <isPlayerTurn>true</isPlayerTurn>
  <somethingNew><deep>1</deep></somethingNew>
  <levels><LevelState><objectName>Harbor</objectName><owner>1</owner><extra/></LevelState></levels>
  <ai><techTarget><techTreeIndex>2</techTreeIndex><entryIndex>0</entryIndex></techTarget></ai>
</CampaignState>)";
  // The document gives no turnNumber, resources or battalions, so those must keep the values a new
  // record has: -1, two entries and 0.
  CampaignState read;
  SerialResult r = FromXml(doc, read, "autosave.xml");
  ASSERT_TRUE(r) << r.message();
  EXPECT_TRUE(read.isPlayerTurn);
  EXPECT_EQ(read.turnNumber, -1);
  ASSERT_EQ(read.levels.size(), 1u);
  EXPECT_EQ(read.levels[0].owner, 1);
  EXPECT_EQ(read.levels[0].battalions, 0);
  ASSERT_TRUE(read.ai.techTarget.has_value());
  EXPECT_EQ(read.ai.techTarget->techTreeIndex, 2);
  EXPECT_EQ(read.resources.size(), 2u);
}

TEST(XmlSerializer, BadDocumentsNameTheFileTheFieldAndTheLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* field;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"unclosed", "<?xml version=\"1.0\"?>\n<Settings>\n  <count>3</count>\n  <title>x\n</Settings>", "", 5, "malformed XML"},
      {"wrong root", "<?xml version=\"1.0\"?>\n\n<Other/>", "", 3, "root element is 'Other', not 'Settings'"},
      {"not an int", "<Settings>\n<count>three</count></Settings>", "count", 2, "'three' is not an integer"},
      {"int range", "<Settings><small>\n256</small></Settings>", "small", 1, "does not fit"},
      {"bad bool", "<Settings>\n\n<enabled>yes</enabled></Settings>", "enabled", 3, "expected true or false"},
      {"bad float", "<Settings>\n<spawn><x>1.0.0</x></spawn></Settings>", "spawn.x", 2, "not a number"},
      {"enum", "<Settings><teams>\n<Team>Eagle</Team>\n<Team>Hawk</Team></teams></Settings>", "teams[1]", 3,
       "'Hawk' is not a member of Team"},
      {"odd utf-16", Utf16Le("<Settings/>", true) + "x", "", 0, "odd number of bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings s = FilledSettings();
    SerialResult r = FromXml(c.text, s, "bad.xml");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().file, "bad.xml");
    EXPECT_EQ(r.error().field, c.field);
    EXPECT_EQ(r.error().line, c.line) << r.message();
    EXPECT_NE(r.message().find(c.message), std::string::npos) << r.message();
    EXPECT_TRUE(s == FilledSettings());
  }
}

TEST(XmlSerializer, FilesAreWrittenAndReadBack) {
  TempDir dir;
  // The test does not create "Saves", so WriteXmlFile has to make it. A file that does not exist
  // gives a failed result instead of a default record.
  auto path = std::filesystem::path(dir.path()) / "Saves" / "autosave.xml";
  CampaignState s;
  s.turnNumber = 9;
  ASSERT_TRUE(WriteXmlFile(path, s));
  CampaignState back;
  ASSERT_TRUE(ReadXmlFile(path, back));
  EXPECT_EQ(back.turnNumber, 9);
  EXPECT_FALSE(ReadXmlFile(std::filesystem::path(dir.path()) / "missing.xml", back));
}

}  // namespace
}  // namespace fp::test
