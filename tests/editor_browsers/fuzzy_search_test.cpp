// The browsers' text matching: display names, match scores and the order names are listed in.
#include <gtest/gtest.h>

#include <string>

#include "editor/ui/fuzzy_search.h"
#include "editor/ui/name_order.h"

namespace fp {
namespace {

TEST(FuzzySearchTest, DisplayNamesSpaceOutWordsAndShowUnderscoresAsSpaces) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"WoodenCrate", "Wooden Crate"},
      {"Tank2", "Tank 2"},
      {"AK47", "AK47"},
      {"wood_crate", "wood  crate"},
      {"Capture Point", "Capture  Point"},
      {"Avoidance Box", "Avoidance  Box"},
      {"(none)", "(none )"},
      {"", ""},
      {"x", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(FuzzySearch::GetDisplayName(c.in), c.out) << c.in;
}

TEST(FuzzySearchTest, ScoresRewardLongRunsWordStartsAndNameEnds) {
  const std::string capturePoint = FuzzySearch::GetDisplayName("Capture Point");
  const struct {
    const char* query;
    std::string text;
    int score;
  } cases[] = {
      // One run of three at the start: 9 + 4.
      {"cap", capturePoint, 13},
      // The run at the word start that ends the name (25 + 7 + 6) beats the lone p of "Capture".
      {"point", capturePoint, 38},
      {"POINT", capturePoint, 38},
      // c starts the name (1 + 1); the p that starts "Point" (1 + 1) beats the one inside.
      {"cp", capturePoint, 4},
      {"box", FuzzySearch::GetDisplayName("Avoidance Box"), 16},
      // Doubled spaces score as single ones.
      {"cap", "Capture Point", 13},
      {"point", "Capture Point", 38},
      // Spaces in the query are skipped; spaces alone match nothing.
      {"cap point", capturePoint, 13 + 38},
      {"   ", capturePoint, 0},
      {"", capturePoint, 0},
      {"z", capturePoint, 0},
      // The a that ends the name wins first (1 + 1); the second a takes an unused one.
      {"aa", "banana", 2 + 1},
      // A run found not at the query's start gets no start bonus at the name's start.
      {"xc", "cat", 1},
      // One-letter queries: inside a word 1, at a word start 2, at the name's end 2.
      {"r", "Crate", 1},
      {"c", "Crate", 2},
      {"e", "Crate", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(FuzzySearch::GetScore(c.query, c.text), c.score) << c.query << " / " << c.text;
}

TEST(FuzzySearchTest, OnlyTheFirstEightCandidatesOfALetterAreWeighed) {
  // Nine a's, the last one ending the name: it would score 2, but the scan stops at eight.
  EXPECT_EQ(FuzzySearch::GetScore("a", "b a a a a a a a a a"), 2);
  EXPECT_EQ(FuzzySearch::GetScore("a", "baaaaaaaaa"), 1);
  EXPECT_EQ(FuzzySearch::GetScore("a", "baaaaaaa"), 2);
}

TEST(FuzzySearchTest, TheListingThresholdIsAThirdOfTheBestAtLeastOne) {
  const int cases[][2] = {{0, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 2}, {38, 12}, {40, 13}};
  for (const auto& c : cases) EXPECT_EQ(FuzzySearch::Threshold(c[0]), c[1]) << c[0];
}

TEST(FuzzySearchTest, NamesAreOrderedWithoutCaseAndIgnoreZeroWidthSpaces) {
  EXPECT_TRUE(NameLess("apple", "Banana"));
  EXPECT_TRUE(NameLess("Apple", "banana"));
  EXPECT_TRUE(NameLess("apple", "Apple"));
  EXPECT_FALSE(NameLess("Apple", "apple"));
  EXPECT_TRUE(NameLess("", "a"));
  EXPECT_TRUE(NameLess("Crate", "Crates"));
  EXPECT_EQ(CompareNames("\xE2\x80\x8B" "Search Results", "Search Results"), 0);
  EXPECT_TRUE(NameLess("Built-in Types", "\xE2\x80\x8B" "Search Results"));
}

}  // namespace
}  // namespace fp
