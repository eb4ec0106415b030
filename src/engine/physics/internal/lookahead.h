#pragma once
// Private to the physics library: walking ahead of a pass over many objects to ask the memory for
// what the pass is about to read of them.
#include <array>
#include <cstddef>
#include <utility>

#include "engine/object/block_pool.h"

namespace fp::physics_detail {

using detail::PrefetchLine;

// Asks the memory for the cache lines of [from, from + bytes).
inline void Prefetch(const void* from, size_t bytes) {
  const char* p = static_cast<const char*>(from);
  for (size_t off = 0; off < bytes; off += 64) PrefetchLine(p + off);
  PrefetchLine(p + bytes - 1);
}

// A run of items in an array, for a Lookahead over part of an array or over one that has no
// iterators of its own.
template <class T>
struct ArrayRun {
  T* first;
  T* last;
  T* begin() const { return first; }
  T* end() const { return last; }
};

// Runs ahead of a walk over a list and calls fetch(stage, item) for each item once per stage,
// stage 0 farthest ahead. A pass over objects spread in memory that reaches each through a chain
// of pointers (the item, then its state, then what that points to) waits on each link in turn;
// with stage k fetching the k-th link STRIDE items after stage k-1 fetched the one it is found
// through, the links of many items are on their way at once. Call Next() once per item walked.
template <class List, class Fetch, int STAGES, int STRIDE = 4>
class Lookahead {
 public:
  Lookahead(const List& list, Fetch fetch)
      : fetch_(fetch), at_(AllAt(list.begin(), std::make_index_sequence<STAGES>())), end_(list.end()) {
    for (int i = 0; i < STAGES * STRIDE; ++i)
      for (int k = 0; k < STAGES; ++k)
        if (i >= k * STRIDE) Step(k);
  }
  void Next() {
    for (int k = 0; k < STAGES; ++k) Step(k);
  }

 private:
  using It = decltype(std::declval<const List&>().begin());
  template <size_t... K>
  static std::array<It, STAGES> AllAt(It first, std::index_sequence<K...>) {
    return {{((void)K, first)...}};
  }
  void Step(int k) {
    if (!(at_[k] != end_)) return;
    fetch_(k, *at_[k]);
    ++at_[k];
  }
  Fetch fetch_;
  std::array<It, STAGES> at_;
  It end_;
};

}  // namespace fp::physics_detail
