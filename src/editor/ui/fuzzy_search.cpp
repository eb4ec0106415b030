/*
 * Scores a query by greedy matching: from each query position it takes the best run found in the
 * name, marks those characters as used and moves on past the run. Query characters that match
 * nothing add nothing and cost nothing.
 */
#include "editor/ui/fuzzy_search.h"

#include <cctype>
#include <vector>

namespace fp {

namespace {

constexpr int MAX_CANDIDATES = 8;

// True for whatever toupper leaves unchanged, so digits, signs and spaces count too. The unsigned
// cast is needed because toupper is undefined for negative char values.
bool CountsAsUpper(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::toupper(u) == u;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The query "crate" in "wooden crate" scores 25 for its length, 7 for starting a word and 6 for
// ending the name, 38 in all. The very start of the name earns the word bonus only for the query's
// first character.
int MatchScore(const std::string& text, int p, int i, int length) {
  int score = length * length;
  const bool startsWord = (p == 0 && i == 0) || (p >= 1 && text[static_cast<size_t>(p - 1)] == ' ');
  if (startsWord) score += static_cast<int>(1.5 * length);
  if (p + length == static_cast<int>(text.size())) score += static_cast<int>(1.2 * length);
  return score;
}

}  // namespace

std::string FuzzySearch::GetDisplayName(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 4);
  for (size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && CountsAsUpper(s[i]) && !CountsAsUpper(s[i - 1])) out.push_back(' ');
    out.push_back(s[i] == '_' ? ' ' : s[i]);
  }
  return out;
}

int FuzzySearch::GetScore(std::string_view queryIn, std::string_view textIn) {
  const std::string query = Lower(queryIn);
  const std::string text = Lower(textIn);
  const int queryLength = static_cast<int>(query.size());
  const int textLength = static_cast<int>(text.size());
  std::vector<bool> used(text.size(), false);
  int total = 0;
  for (int i = 0; i < queryLength; ++i) {
    if (query[static_cast<size_t>(i)] == ' ') continue;
    Match best = Match::empty;
    bool found = false;
    int candidates = 0;
    for (int s = 0; s < textLength && candidates < MAX_CANDIDATES;) {
      int p = s;
      while (p < textLength && (text[static_cast<size_t>(p)] != query[static_cast<size_t>(i)] || used[static_cast<size_t>(p)])) ++p;
      if (p >= textLength) break;
      int length = 1;
      while (p + length < textLength && i + length < queryLength &&
             text[static_cast<size_t>(p + length)] == query[static_cast<size_t>(i + length)])
        ++length;
      ++candidates;
      const int score = MatchScore(text, p, i, length);
      // Strictly greater, so the leftmost of equal runs wins.
      if (!found || score > best.score) best = Match{p, length, score};
      found = true;
      // The search resumes after the run, so a better run starting inside it is not tried: "aab"
      // in "aaab" finds "aa", then "a".
      s = p + length;
    }
    if (found) {
      total += best.score;
      // Keeps one letter from starting two runs: "aa" against "a" scores only once.
      for (int k = 0; k < best.matchLength; ++k) used[static_cast<size_t>(best.textIndex + k)] = true;
      // One less than the run, because the loop adds the last step.
      i += best.matchLength - 1;
    }
  }
  return total;
}

}  // namespace fp
