#pragma once
// The order in which the browsers list names: letters compared without case (a lower-case letter
// before its capital only when the names are otherwise equal), zero-width spaces ignored.
#include <string_view>

namespace fp {

// <0, 0 or >0 like strcmp.
int CompareNames(std::string_view a, std::string_view b);
inline bool NameLess(std::string_view a, std::string_view b) { return CompareNames(a, b) < 0; }

}  // namespace fp
