#pragma once
// A squad's list of member references, stored inside the squad for the usual squad sizes and on
// the heap only beyond them. A frame steps every squad and reads its member lists each time:
// kept in the squad's own object they share its cache lines, instead of each list costing a far
// read of its own heap block before the members can even be found.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace fp {

template <class T, size_t N>
class SquadMemberList {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  SquadMemberList() = default;
  SquadMemberList(const SquadMemberList& other) { Append(other.begin(), other.end()); }
  SquadMemberList(SquadMemberList&& other) noexcept { Take(other); }
  SquadMemberList& operator=(const SquadMemberList& other) {
    if (this != &other) {
      clear();
      Append(other.begin(), other.end());
    }
    return *this;
  }
  SquadMemberList& operator=(SquadMemberList&& other) noexcept {
    if (this != &other) {
      clear();
      Release();
      Take(other);
    }
    return *this;
  }
  ~SquadMemberList() { Release(); }

  // A plain vector copy, for walks that must not be disturbed by members leaving on the way.
  operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

  T* data() { return data_; }
  const T* data() const { return data_; }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    T value(std::forward<Args>(args)...);
    if (size_ == capacity_) Grow();
    T& slot = data()[size_++];
    slot = std::move(value);
    return slot;
  }
  void push_back(const T& value) { emplace_back(value); }

  // Removes [first, last), moving the later entries down; the freed places are emptied so they
  // hold no reference.
  iterator erase(const_iterator first, const_iterator last) {
    T* d = data();
    T* from = d + (first - d);
    T* to = d + (last - d);
    T* newEnd = std::move(to, end(), from);
    for (T* p = newEnd; p != end(); ++p) *p = T();
    size_ = static_cast<uint32_t>(newEnd - d);
    return from;
  }
  iterator erase(const_iterator at) { return erase(at, at + 1); }
  // Removes every entry equal to `value`.
  void EraseValue(const T& value) { erase(std::remove(begin(), end(), value), end()); }
  void clear() { erase(begin(), end()); }

 private:
  template <class It>
  void Append(It first, It last) {
    for (; first != last; ++first) emplace_back(*first);
  }
  bool OnHeap() const { return data_ != inline_.data(); }
  void Grow() {
    const uint32_t newCapacity = capacity_ * 2;
    T* bigger = new T[newCapacity];
    std::move(begin(), end(), bigger);
    for (T& e : inline_) e = T();
    if (OnHeap()) delete[] data_;
    data_ = bigger;
    capacity_ = newCapacity;
  }
  void Release() {
    if (OnHeap()) delete[] data_;
    data_ = inline_.data();
    capacity_ = N;
  }
  // Leaves `other` empty, with its inline storage.
  void Take(SquadMemberList& other) {
    if (other.OnHeap()) {
      data_ = std::exchange(other.data_, other.inline_.data());
      capacity_ = std::exchange(other.capacity_, static_cast<uint32_t>(N));
      size_ = std::exchange(other.size_, 0u);
    } else {
      Append(std::make_move_iterator(other.begin()), std::make_move_iterator(other.end()));
      other.clear();
    }
  }

  // The entries: the inline storage, or a heap block once they outgrew it.
  T* data_ = inline_.data();
  uint32_t size_ = 0;
  uint32_t capacity_ = N;
  std::array<T, N> inline_{};
};

}  // namespace fp
