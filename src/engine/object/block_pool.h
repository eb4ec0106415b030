#pragma once
// Memory for the engine's many small, long-lived objects (game objects, components, their weak
// reference slots, simulation bodies), taken from large blocks by size class.
//
// Within a size class the first free place of the oldest block with room is always handed out
// first, so objects made one after another lie one after another in memory (but where one block
// is full and the next begins), also after earlier objects were freed. A frame pass
// that walks them in the order they were made then reads memory in order instead of chasing
// pointers across the whole heap. Places of 64 bytes and more start on a cache line.
#include <cstddef>
#include <new>

namespace fp::detail {

// Memory for one object of `size` bytes (aligned to 16 bytes, to 64 from 64 bytes on). Sizes past
// the largest class come from the global heap. Thread-safe.
void* PoolAllocate(size_t size);
// Gives back what PoolAllocate(size) returned, with the same size.
void PoolFree(void* p, size_t size) noexcept;

// Asks the memory for the cache line holding p, for a pass that will read it soon. On x86 the
// instruction is written out: the compiler drops its prefetch builtin as dead code in some passes
// (nothing reads its result).
inline void PrefetchLine(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p);
#endif
}

// Asks the memory for every cache line of the bytes [from, to).
inline void PrefetchRange(const void* from, const void* to) {
  const char* begin = static_cast<const char*>(from);
  const char* end = static_cast<const char*>(to);
  for (const char* p = begin; p < end; p += 64) PrefetchLine(p);
  if (begin != end) PrefetchLine(end - 1);
}

// An allocator over the pool, for allocate_shared and containers of single objects.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(size_t n) {
    static_assert(alignof(T) <= 16, "pooled types are aligned to at most 16 bytes");
    return static_cast<T*>(PoolAllocate(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace fp::detail

// Class-level allocation through the pool, for a class and everything derived from it (a class
// with a virtual destructor frees with the size of the object's real type). Over-aligned types go
// to the global heap.
#define FP_POOLED_ALLOCATION                                                                            \
  static void* operator new(size_t size) { return ::fp::detail::PoolAllocate(size); }                  \
  static void operator delete(void* p, size_t size) noexcept { ::fp::detail::PoolFree(p, size); }      \
  static void* operator new(size_t size, std::align_val_t a) { return ::operator new(size, a); }       \
  static void operator delete(void* p, size_t size, std::align_val_t a) noexcept {                     \
    ::operator delete(p, size, a);                                                                      \
  }                                                                                                     \
  static void* operator new(size_t, void* where) noexcept { return where; }                            \
  static void operator delete(void*, void*) noexcept {}
