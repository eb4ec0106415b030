#pragma once
// The map editor's text matching: display names made from object names (a space before each run
// of capitals, digits or signs; "_" shown as a space) and a score of how well a typed query
// matches a name. The query's characters are matched left to right in runs against unused parts
// of the name; a run scores its length squared, more when it starts a word or ends the name.
#include <string>
#include <string_view>

namespace fp {

class FuzzySearch {
 public:
  struct Match {
    int textIndex = 0;
    int matchLength = 0;
    int score = 0;
    static const Match empty;
    bool operator==(const Match&) const = default;
  };

  // "WoodenCrate" -> "Wooden Crate", "Tank2" -> "Tank 2", "AK47" unchanged, "wood_crate" ->
  // "wood  crate" (the sign counts as a capital, so it gets a space before it and is one itself).
  static std::string GetDisplayName(std::string_view s);
  // 0 for an empty query or a query of spaces; case is ignored.
  static int GetScore(std::string_view query, std::string_view text);
  // The threshold a search lists entries above: a third of the best score, at least 1.
  static int Threshold(int best) { return best / 3 > 1 ? best / 3 : 1; }
};

inline const FuzzySearch::Match FuzzySearch::Match::empty{};

}  // namespace fp
