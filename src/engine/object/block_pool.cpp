#include "engine/object/block_pool.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <set>

// Under AddressSanitizer the blocks come from the heap, where its leak check looks for the
// pointers objects hold (it does not scan mapped memory).
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define FP_POOL_ARENAS 1
#include <sys/mman.h>
#endif

namespace fp::detail {
namespace {

constexpr size_t kBlockBytes = 64 * 1024;  // also the blocks' alignment: a place finds its block
constexpr size_t kMaxPooled = 2048;
constexpr size_t kClassCount = 2 + kMaxPooled / 64 + 1;

// Classes of 16, 32, 48 and 64 bytes, then steps of 64 bytes up to kMaxPooled.
size_t ClassOf(size_t size) { return size <= 64 ? (size == 0 ? 0 : (size - 1) / 16) : 2 + (size + 63) / 64; }
size_t ClassBytes(size_t cls) { return cls < 4 ? (cls + 1) * 16 : (cls - 2) * 64; }

struct Block {
  uint32_t placeBytes;
  uint32_t count;      // places in the block
  uint32_t freeCount;
  uint32_t firstWord;  // no free place in the words before this one
  uint64_t serial;     // blocks made earlier are filled first
  uint64_t freeBits[kBlockBytes / 16 / 64];
};
constexpr size_t kFirstPlace = (sizeof(Block) + 63) / 64 * 64;

unsigned char* PlaceAt(Block* b, size_t i) { return reinterpret_cast<unsigned char*>(b) + kFirstPlace + i * b->placeBytes; }

// Blocks are cut from arenas of 32 MB aligned to 2 MB and offered to the kernel for huge pages:
// a frame pass over thousands of objects then needs a few address translations instead of one per
// 4 KB page (with many objects those misses cost more than the cache misses themselves).
constexpr size_t kArenaBytes = 32 * 1024 * 1024;
constexpr size_t kHugePageBytes = 2 * 1024 * 1024;

struct Arena {
  unsigned char* next = nullptr;
  unsigned char* end = nullptr;

  void* TakeBlock() {
#if defined(FP_POOL_ARENAS)
    if (next == end) {
      void* mapped = mmap(nullptr, kArenaBytes + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                          -1, 0);
      if (mapped == MAP_FAILED) throw std::bad_alloc();
      const uintptr_t raw = reinterpret_cast<uintptr_t>(mapped);
      const uintptr_t start = (raw + kHugePageBytes - 1) & ~(uintptr_t{kHugePageBytes} - 1);
      // Give back the slack before and after the aligned arena.
      if (start > raw) munmap(mapped, start - raw);
      if (const size_t tail = kHugePageBytes - (start - raw); tail > 0)
        munmap(reinterpret_cast<void*>(start + kArenaBytes), tail);
#if defined(MADV_HUGEPAGE)
      madvise(reinterpret_cast<void*>(start), kArenaBytes, MADV_HUGEPAGE);
#endif
      next = reinterpret_cast<unsigned char*>(start);
      end = next + kArenaBytes;
    }
    void* block = next;
    next += kBlockBytes;
    return block;
#else
    void* raw = std::aligned_alloc(kBlockBytes, kBlockBytes);
    if (!raw) throw std::bad_alloc();
    return raw;
#endif
  }
};

struct Older {
  bool operator()(const Block* a, const Block* b) const { return a->serial < b->serial; }
};

struct Pool {
  std::mutex mutex;
  // The blocks of each class that have a free place, oldest first.
  std::set<Block*, Older> open[kClassCount];
  // Emptied blocks, kept for any class: giving them back to the system and asking again would
  // cost fresh pages (and page faults) each time many objects go and come. The lowest is taken
  // first, so that blocks taken one after another mostly follow each other in memory as well.
  std::set<Block*, std::less<>> spare;
  uint64_t nextSerial = 0;
  Arena arena;

  Block* NewBlock(size_t cls) {
    Block* b = nullptr;
    if (!spare.empty()) {
      b = *spare.begin();
      spare.erase(spare.begin());
    } else {
      b = static_cast<Block*>(arena.TakeBlock());
    }
    b->placeBytes = static_cast<uint32_t>(ClassBytes(cls));
    b->count = static_cast<uint32_t>((kBlockBytes - kFirstPlace) / b->placeBytes);
    b->freeCount = b->count;
    b->firstWord = 0;
    b->serial = nextSerial++;
    for (uint64_t& w : b->freeBits) w = 0;
    for (uint32_t i = 0; i < b->count; ++i) b->freeBits[i / 64] |= uint64_t{1} << (i % 64);
    open[cls].insert(b);
    return b;
  }

  void* Take(size_t cls) {
    std::lock_guard<std::mutex> lock(mutex);
    Block* b = open[cls].empty() ? NewBlock(cls) : *open[cls].begin();
    uint32_t w = b->firstWord;
    while (b->freeBits[w] == 0) ++w;
    b->firstWord = w;
    uint32_t bit = static_cast<uint32_t>(std::countr_zero(b->freeBits[w]));
    b->freeBits[w] &= b->freeBits[w] - 1;
    if (--b->freeCount == 0) open[cls].erase(b);
    return PlaceAt(b, w * 64 + bit);
  }

  void Give(void* p, size_t cls) {
    auto* b = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{kBlockBytes} - 1));
    size_t i = (static_cast<unsigned char*>(p) - PlaceAt(b, 0)) / b->placeBytes;
    std::lock_guard<std::mutex> lock(mutex);
    b->freeBits[i / 64] |= uint64_t{1} << (i % 64);
    if (i / 64 < b->firstWord) b->firstWord = static_cast<uint32_t>(i / 64);
    if (b->freeCount++ == 0) open[cls].insert(b);
    // An empty block is kept for any class, unless it is its class's only one with room.
    if (b->freeCount == b->count && open[cls].size() > 1) {
      open[cls].erase(b);
      spare.insert(b);
    }
  }
};

// Never destroyed: objects may still be freed while statics are torn down.
Pool& ThePool() {
  static Pool* pool = new Pool();
  return *pool;
}

}  // namespace

void* PoolAllocate(size_t size) {
  if (size > kMaxPooled) return ::operator new(size);
  return ThePool().Take(ClassOf(size));
}

void PoolFree(void* p, size_t size) noexcept {
  if (!p) return;
  if (size > kMaxPooled) {
    ::operator delete(p);
    return;
  }
  ThePool().Give(p, ClassOf(size));
}

}  // namespace fp::detail
