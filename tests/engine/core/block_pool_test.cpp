#include "engine/object/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/object/game_object.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Blocks hold 64 KiB, less a header of at most 1 KiB.
int BlocksFor(int count, size_t stride) { return count / static_cast<int>((64 * 1024 - 1024) / stride) + 2; }

// How often a place is not `stride` bytes after the one made before it.
template <class P, class Get>
int Jumps(const std::vector<P>& made, size_t stride, Get get) {
  int jumps = 0;
  for (size_t i = 1; i < made.size(); ++i)
    if (Address(get(made[i])) != Address(get(made[i - 1])) + stride) ++jumps;
  return jumps;
}
void* Itself(void* p) { return p; }

class BlockPoolSizes : public ::testing::TestWithParam<size_t> {};

// Places of one size made in a row follow each other in memory but where a new block begins, and
// are aligned for their size; a freed place is the next one handed out; the memory is usable to its
// last byte; once all were freed, places made again follow each other as well.
TEST_P(BlockPoolSizes, HandsOutTheFirstFreePlaceFirst) {
  const size_t size = GetParam();
  const size_t align = size >= 64 ? 64 : 16;
  const size_t stride = (size + align - 1) / align * align;
  const int count = 3000;
  const int blocks = BlocksFor(count, stride);
  std::vector<void*> made;
  for (int i = 0; i < count; ++i) {
    void* p = detail::PoolAllocate(size);
    ASSERT_EQ(Address(p) % align, 0u) << "size " << size;
    std::memset(p, i & 0xff, size);
    made.push_back(p);
  }
  EXPECT_LE(Jumps(made, stride, Itself), blocks) << "size " << size;
  for (size_t i = 0; i < made.size(); ++i)
    ASSERT_EQ(static_cast<unsigned char*>(made[i])[size - 1], i & 0xff) << "size " << size << " place " << i;
  void* middle = made[count / 2];
  detail::PoolFree(middle, size);
  EXPECT_EQ(detail::PoolAllocate(size), middle) << "size " << size;
  for (void* p : made) detail::PoolFree(p, size);
  for (void*& p : made) p = detail::PoolAllocate(size);
  EXPECT_LE(Jumps(made, stride, Itself), blocks) << "size " << size;
  for (void* p : made) detail::PoolFree(p, size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockPoolSizes, ::testing::Values(1, 16, 40, 64, 65, 200, 2048));

TEST(BlockPool, LargerSizesComeFromTheHeap) {
  void* p = detail::PoolAllocate(5000);
  std::memset(p, 7, 5000);
  detail::PoolFree(p, 5000);
  detail::PoolFree(nullptr, 100);  // like delete on null
}

// Big enough to have its size class to itself.
class Tagged : public MonoBehaviour {
 public:
  char payload[1500] = {};
};

// Components made one after another through the engine lie one after another, also once earlier
// ones were destroyed: their places are taken again first, in order.
using BlockPoolObjects = test::EngineTest;
TEST_F(BlockPoolObjects, MadeTogetherLieTogether) {
  const size_t stride = (sizeof(Tagged) + 63) / 64 * 64;
  const int count = 200, blocks = BlocksFor(count, stride);
  auto spawn = [] {
    std::vector<Tagged*> out;
    for (int i = 0; i < count; ++i) out.push_back(GameObject::Create("o")->AddComponent<Tagged>());
    return out;
  };
  auto first = spawn();
  EXPECT_LE(Jumps(first, stride, [](Tagged* t) { return t; }), blocks);
  std::vector<Tagged*> freed;
  for (size_t i = 0; i < first.size(); i += 2) {
    freed.push_back(first[i]);
    Object::Destroy(first[i]->gameObject());
  }
  Step();
  auto second = spawn();
  for (size_t i = 0; i < freed.size(); ++i) EXPECT_EQ(second[i], freed[i]) << i;
}

}  // namespace
}  // namespace fp
