#pragma once
// Reflects a fixed-size array as a list: the visitor sees a vector copy, and what it read or
// re-pointed is copied back after the visit. Entries a document lacks keep their value; entries
// beyond the array's size are dropped. Only for plain values: a reference read from a document is
// set after the visit has returned, when the copy is gone, so arrays of references are vectors.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fp {

template <class V, class T, std::size_t N>
void ReflectArray(V& v, std::string_view name, std::array<T, N>& array) {
  static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>,
                "only arrays of plain values: hold references in a std::vector");
  std::vector<T> items(array.begin(), array.end());
  v(name, items);
  for (std::size_t i = 0; i < N && i < items.size(); ++i) array[i] = items[i];
}

}  // namespace fp
