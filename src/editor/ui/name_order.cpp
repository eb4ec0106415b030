/*
 * Compares two names in three passes after removing zero-width spaces: letters without case, then
 * length, then case as the tie-break.
 */
#include "editor/ui/name_order.h"

#include <cctype>
#include <string>

namespace fp {

namespace {

std::string WithoutZeroWidthSpaces(std::string_view s) {
  static constexpr std::string_view ZWSP = "\xE2\x80\x8B";
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s.substr(i, ZWSP.size()) == ZWSP) {
      i += ZWSP.size();
      continue;
    }
    out.push_back(s[i++]);
  }
  return out;
}

}  // namespace

int CompareNames(std::string_view aIn, std::string_view bIn) {
  const std::string a = WithoutZeroWidthSpaces(aIn), b = WithoutZeroWidthSpaces(bIn);
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // The cast matters because tolower is undefined for a negative char, which a UTF-8 byte can
    // be.
    const int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // One name is a prefix of the other here, so "Map" comes before "map 2".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Equal but for case: the first place they differ decides, lower case first.
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
  return 0;
}

}  // namespace fp
