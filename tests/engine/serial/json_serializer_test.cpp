/*
 * Checks the JSON writer and reader against each other and against fixed texts, mostly through the
 * shared Settings record. A record goes out with ToJson, the text is searched for exact fragments,
 * and FromJson fills a second record that is compared with the first. A failed read comes back as
 * a SerialResult that tests false and carries a file, a field path, a line and a message. The name
 * passed to FromJson serves as the file label in those messages, since the text is already in
 * memory.
 */
#include "engine/serial/json_serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "engine/serial/test_records.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// FilledSettings moves the fields off their defaults, so a field lost by either the writer or the
// reader leaves a default in read and breaks the comparison.
TEST(JsonSerializer, RoundTripKeepsEveryField) {
  Settings original = FilledSettings();
  std::string text = ToJson(original);
  Settings read;
  SerialResult r = FromJson(text, read, "settings.json");
  ASSERT_TRUE(r) << r.message() << "\n" << text;
  EXPECT_TRUE(read == original) << text;
  // Written again, the document is the same: nothing drifts through a round trip.
  EXPECT_EQ(ToJson(read), text);
}

// JSON has no number literal for infinity or NaN, so they are written as quoted words and have to
// be turned back into floats on reading.
TEST(JsonSerializer, InfinitiesAndNaNTravelAsWords) {
  const float inf = std::numeric_limits<float>::infinity();
  // Each row makes just one of the two fields non-finite. The key is part of the searched text, so
  // the word must also appear under the right field.
  for (auto [ratio, precise, word] : {std::tuple{inf, 1.0, "\"ratio\": \"Infinity\""},
                                      std::tuple{-inf, 1.0, "\"ratio\": \"-Infinity\""},
                                      std::tuple{0.5f, std::nan(""), "\"precise\": \"NaN\""}}) {
    Settings original;
    original.ratio = ratio;
    original.precise = precise;
    std::string text = ToJson(original);
    EXPECT_NE(text.find(word), std::string::npos) << text;
    Settings read;
    ASSERT_TRUE(FromJson(text, read, "settings.json")) << text;
    EXPECT_EQ(read.ratio, ratio);
    // NaN is unequal to itself, so this field is compared through isnan, while infinities can be
    // compared directly above.
    EXPECT_EQ(std::isnan(read.precise), std::isnan(precise));
  }
}

// find gives the offset of the first match, so a smaller offset means the key was written earlier.
// The chosen pairs run against the alphabet, which a writer that sorts its keys would fail.
TEST(JsonSerializer, WritesDeclaredNamesInOrderPrettyPrinted) {
  Settings s = FilledSettings();
  std::string text = ToJson(s);
  // Declaration order, not alphabetical.
  EXPECT_LT(text.find("\"enabled\""), text.find("\"count\""));
  EXPECT_LT(text.find("\"count\""), text.find("\"big\""));
  EXPECT_LT(text.find("\"primary\""), text.find("\"loadouts\""));
  // 0.1f must come out as the shortest text that reads back as the same float. Widened to double
  // first, it would be written as 0.10000000149011612.
  EXPECT_NE(text.find("\n  \"ratio\": 0.1,\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"team\": \"Vorn\""), std::string::npos);
  // An enum without names is written as its number.
  EXPECT_NE(text.find("\"unnamed\": 7"), std::string::npos);
  EXPECT_NE(text.find("\"spawn\": {\n    \"x\": 1e-07"), std::string::npos) << text;
  // An unset optional is written as null, unlike in the XML form, where the element is left out.
  Settings empty;
  empty.target.reset();
  EXPECT_NE(ToJson(empty).find("\"target\": null"), std::string::npos);
}

TEST(JsonSerializer, UnknownFieldsAreIgnoredAndMissingOnesKeepDefaults) {
  Settings s;
  // Set before the read, so the check below tells a field that was left alone from one that was
  // reset to its empty default.
  s.title = "kept";
  SerialResult r = FromJson(R"({
    "count": 7,
    "notAField": {"deep": [1, 2, {"x": null}]},
    "primary": {"ammo": 5, "unknown": true},
    "team": 1
  })", s, "partial.json");
  ASSERT_TRUE(r) << r.message();
  EXPECT_EQ(s.count, 7);
  EXPECT_EQ(s.title, "kept");
  EXPECT_EQ(s.primary.ammo, 5);
  EXPECT_EQ(s.primary.weapon, "rifle");
  EXPECT_EQ(s.team, Team::Vorn);  // by number
  EXPECT_FALSE(s.target.has_value());
}

TEST(JsonSerializer, BadDocumentsNameTheFileTheFieldAndTheLine) {
  struct Case {
    const char* what;
    const char* text;
    const char* field;
    int line;
    const char* message;
  };
  // The number rows sit just past a limit: 2147483648 is one above the largest int, and
  // 18446744073709551616 is one above the largest uint64_t. 1e39 is a valid double but beyond a
  // float, so the field is known when it fails. -1e400 is beyond a double too and fails as
  // malformed JSON, with no field to name.
  const Case cases[] = {
      {"trailing comma", "{\n  \"count\": 5,\n}\n", "", 3, "malformed JSON"},
      {"unterminated", "{\n  \"title\": \"abc\n", "", 2, "malformed JSON"},
      {"empty", "", "", 1, "malformed JSON"},
      {"garbage after", "{}\n}", "", 2, "malformed JSON"},
      {"string for int", "{\n\n  \"count\": \"five\"\n}", "count", 3, "expected an integer, found a string"},
      {"fraction for int", "{\"count\": 1.5}", "count", 1, "fraction"},
      {"too big for int", "{\"count\": 2147483648}", "count", 1, "does not fit"},
      {"negative unsigned", "{\"small\": -1}", "small", 1, "does not fit"},
      {"bool as number", "{\n\"enabled\": 1}", "enabled", 2, "expected true or false"},
      {"nested", "{\n \"primary\": {\n   \"ammo\": \"x\"\n }\n}", "primary.ammo", 3, "expected an integer"},
      {"list item", "{\"loadouts\": [\n {},\n {\"weapon\": 3}\n]}", "loadouts[1].weapon", 3, "expected a string"},
      {"enum name", "{\n \"teams\": [\"Eagle\",\n \"Hawk\"]}", "teams[1]", 3, "'Hawk' is not a member of Team"},
      {"colour byte", "{\"tint32\": {\"r\": 256}}", "tint32.r", 1, "does not fit"},
      {"record as list", "{\"spawn\": [1, 2, 3]}", "spawn", 1, "expected an object, found an array"},
      {"not an object", "[1, 2]", "", 1, "expected an object"},
      {"float beyond a float", "{\"ratio\": 1e39}", "ratio", 1, "does not fit a float"},
      {"float beyond a double", "{\"precise\": -1e400}", "", 1, "malformed JSON"},
      {"2^64 written as a float", "{\"big\": 18446744073709551616.0}", "big", 1, "does not fit"},
      {"2^31 written as a float", "{\"count\": 2147483648.0}", "count", 1, "does not fit"},
      {"other text for a float", "{\"ratio\": \"nan\"}", "ratio", 1, "expected a number, found a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from a filled record makes a partial write visible. In the list item case
    // loadouts[0] is fine and loadouts[1] fails, yet the old loadouts must still be there.
    Settings s = FilledSettings();
    SerialResult r = FromJson(c.text, s, "bad.json");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().file, "bad.json");
    EXPECT_EQ(r.error().field, c.field);
    EXPECT_EQ(r.error().line, c.line) << r.message();
    EXPECT_NE(r.message().find(c.message), std::string::npos) << r.message();
    EXPECT_NE(r.message().find("bad.json:" + std::to_string(c.line)), std::string::npos) << r.message();
    // A failed read leaves the record as it was.
    EXPECT_TRUE(s == FilledSettings());
  }
}

// The ratio is NaN here, so Settings equality would fail even after a perfect round trip; the
// fields are compared one by one.
TEST(JsonSerializer, WhatTheWriterWritesTheReaderReadsBack) {
  Settings s;
  s.ratio = std::numeric_limits<float>::quiet_NaN();
  s.precise = -std::numeric_limits<double>::infinity();
  // A double holds 53 significant bits, so this value survives only if it is kept as an integer
  // all the way.
  s.big = std::numeric_limits<uint64_t>::max();
  s.count = std::numeric_limits<int>::min();
  std::string text = ToJson(s);
  Settings back;
  ASSERT_TRUE(FromJson(text, back, "round.json")) << text;
  EXPECT_TRUE(std::isnan(back.ratio));
  EXPECT_EQ(back.precise, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(back.big, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(back.count, std::numeric_limits<int>::min());
  // The largest float's shortest text is a little above it, and reads back as it.
  s.ratio = -std::numeric_limits<float>::max();
  ASSERT_TRUE(FromJson(ToJson(s), back, "round.json")) << ToJson(s);
  EXPECT_EQ(back.ratio, -std::numeric_limits<float>::max());
}

TEST(JsonSerializer, DocumentsNestedTooDeepAreRefusedNotOverflowingTheStack) {
  // One million open brackets would exhaust the stack of a reader that recursed without a limit,
  // so the test process itself is at stake.
  const size_t depth = 1000000;
  std::string text = "{\"teams\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
  Settings s;
  SerialResult r = FromJson(text, s, "deep.json");
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("nested deeper than"), std::string::npos) << r.message();
  // Deep but within the limit is read as usual (here: refused for its shape, not its depth).
  text = "{\"teams\": " + std::string(200, '[') + std::string(200, ']') + "}";
  // The outer array suits teams, but its first item is another array where a Team is expected, so
  // the read still fails, with a different message.
  r = FromJson(text, s, "deep.json");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.message().find("nested deeper than"), std::string::npos) << r.message();
}

TEST(JsonSerializer, FilesAreWrittenAndReadBack) {
  TempDir dir;
  // The test does not create "sub", so WriteJsonFile has to make the parent folder.
  auto path = std::filesystem::path(dir.path()) / "sub" / "settings.json";
  Settings s = FilledSettings();
  ASSERT_TRUE(WriteJsonFile(path, s));
  Settings back;
  SerialResult r = ReadJsonFile(path, back);
  ASSERT_TRUE(r) << r.message();
  EXPECT_TRUE(back == s);
  SerialResult missing = ReadJsonFile(std::filesystem::path(dir.path()) / "none.json", back);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.message().find("none.json"), std::string::npos);
}

}  // namespace
}  // namespace fp::test
