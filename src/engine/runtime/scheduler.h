#pragma once
// Step routines and delayed calls of the frame loop, kept so that a frame only looks at the ones
// that can come due in it. Not for use outside src/engine/object, scene and runtime.
//
// A routine waiting for scaled or real time or for a frame number sleeps in a queue ordered by
// when it is due; one waiting for the next frame, a condition, the fixed step or the end of the
// frame is kept in that phase's list. The routines due in a pass still run in the order they were
// started, as they would from one list. Delayed calls sleep in a queue by due time and run in the
// order they were asked for.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/object.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/std_function.h"

namespace fp {
class Component;
}

namespace fp::detail {

class RoutineScheduler {
 public:
  // Files a routine that has run up to its first wait; returns its id (never 0).
  int Add(Component* owner, Routine routine, std::string name);
  // Resumes, in start order, every routine whose wait has come in this phase. Routines started
  // during the pass wait for a later one; stopped routines are freed at the end of the pass.
  void RunPhase(RoutinePhase phase);
  void StopAllOf(const Component* owner);
  void Stop(const Component* owner, int id);
  void Stop(const Component* owner, std::string_view name);
  void Clear();

 private:
  // Where a routine is filed: a phase list, or a queue by due time.
  enum Place : uint8_t { IN_UPDATE, IN_FIXED, IN_END, IN_ANY, BY_SCALED_TIME, BY_REAL_TIME, BY_FRAME, NOWHERE };
  static constexpr int LIST_COUNT = 4;
  static constexpr int QUEUE_COUNT = 3;
  struct Entry {
    Ref<Component> owner;
    const Component* ownerKey = nullptr;  // the owner's address, to find its routines after it is gone
    int id = 0;                           // 0 for a free slot
    std::string name;
    Routine routine;
    bool stopped = false;
    Place place = NOWHERE;
    uint32_t ownerPos = 0;  // where byOwner_[ownerKey] holds this entry's index
  };
  // A reference into the pool; stale once the slot was freed (the id no longer matches).
  struct Slot {
    uint32_t index;
    int id;
  };
  struct Timer {
    double at;
    Slot slot;
  };
  struct PhaseList {
    std::vector<Slot> items;     // by id
    std::vector<Slot> incoming;  // filed since the last pass of this phase, in any order
  };

  bool Current(const Slot& s) const { return s.index < pool_.size() && pool_[s.index].id == s.id; }
  Place PlaceFor(const Routine& r, double& at) const;
  // Files a waiting routine: into `rebuilt` lists when given (the lists of the running pass), else
  // into incoming lists and queues.
  void File(uint32_t index, std::vector<Slot>* rebuilt[LIST_COUNT]);
  void MarkStopped(uint32_t index);
  void Free(uint32_t index);
  void PopDue(std::vector<Slot>& due);
  void DropStaleTimers();
  void Merge(PhaseList& list);
  // Marks stopped, in start order, the owner's routines that `match`.
  template <class Pred>
  void StopMatching(const Component* owner, Pred match);

  std::vector<Entry> pool_;
  std::vector<uint32_t> freeSlots_;
  // Each owner's routines, in no particular order: an owner may hold very many waiting ones (a
  // manager's delayed warnings), so one is taken out in constant time.
  std::unordered_map<const Component*, std::vector<uint32_t>> byOwner_;
  std::vector<uint32_t> matched_;  // StopMatching's scratch
  PhaseList lists_[LIST_COUNT];
  std::vector<Timer> queues_[QUEUE_COUNT];
  size_t staleTimers_ = 0;
  std::vector<uint32_t> stopped_;  // freed at the end of the pass
  int nextId_ = 1;
};

class InvokeScheduler {
 public:
  // `method` is the owner's method registered under `name` (Component::FindInvokable).
  void Add(Component* owner, std::string name, std::function<void()>* method, double due, float repeatRate);
  // Calls, in the order they were asked for, every call due by now; a frame before the earliest
  // due time looks at none. Calls asked for during the pass wait for a later one.
  void RunDue(double now);
  void CancelAllOf(const Component* owner);
  void Cancel(const Component* owner, std::string_view name);
  bool IsInvoking(const Component* owner) const;
  bool IsInvoking(const Component* owner, std::string_view name) const;
  // The owner's destroy mark and its object's activeInHierarchy, told by the owner when they
  // change (for an owner that asked for a call), so that a pass reads nothing of the owner but
  // its reference before calling it.
  void NoteDestroyed(const Component* owner);
  void NoteActive(const Component* owner, bool active);
  void Clear();

 private:
  // What a pass reads of every call; the rest is kept apart in `Cold`, so that a pass walks
  // fewer bytes.
  // The owner is not read before a call: its destroy mark is copied here, and a component that
  // is freed without being destroyed cancels its calls (Component's destructor).
  struct Entry {
    std::function<void()>* method = nullptr;
    double due = 0.0;          // scaled time
    uint32_t seq = 0;          // stamp of this call (see NextSeq); 0 for a free slot
    float repeatRate = -1.0f;  // < 0: once
    bool ownerDestroyed = false;  // copies of the owner's marks (NoteDestroyed, NoteActive)
    bool ownerActive = false;
  };
  struct Cold {
    const Component* ownerKey = nullptr;
    std::string name;
    Ref<Component> owner;  // for the message when a call throws
  };
  // A reference into the pool; stale once the slot was freed (the stamp no longer matches).
  struct Slot {
    uint32_t index;
    uint32_t seq;
  };
  // Stamps are 32 bits, so that a pass walks fewer bytes; they wrap, skipping 0. A stale place
  // in order_ cannot meet its stamp again: stale places are dropped after every pass that frees
  // calls, and by Add once they outnumber the live calls, long before 2^32 more calls are asked for.
  uint32_t NextSeq() {
    if (nextSeq_ == 0) nextSeq_ = 1;
    return nextSeq_++;
  }
  bool Current(const Slot& s) const { return pool_[s.index].seq == s.seq; }
  void Free(uint32_t index);
  template <class Fn>
  void ForEachOf(const Component* owner, Fn&& fn) const;

  std::vector<Entry> pool_;
  std::vector<Cold> cold_;  // by the same index as pool_
  std::vector<uint32_t> freeSlots_;
  std::unordered_map<const Component*, std::vector<uint32_t>> byOwner_;
  std::vector<Slot> order_;  // every call in the order asked for (freed ones until the next pass)
  size_t freedInOrder_ = 0;  // freed calls order_ may still hold
  // The call a pass is making and, once it was freed meanwhile, its name and owner (for the
  // message if it throws); one per pass running, innermost first.
  struct CallFrame {
    Slot slot{UINT32_MAX, 0};
    std::string name;
    Ref<Component> owner;
    CallFrame* outer = nullptr;
  };
  CallFrame* calling_ = nullptr;
  double earliest_ = 0.0;    // no call is due before this
  bool running_ = false;     // a pass walks order_
  uint32_t nextSeq_ = 1;
};

}  // namespace fp::detail
