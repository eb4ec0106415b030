/*
 * Runs step routines and delayed calls from two pools whose slots are reused. Lists, heaps and the
 * call order refer to pool entries by index plus a stamp, so freeing an entry makes those
 * references stale, and they are skipped or swept out later instead of being searched for.
 * RunPhase gathers the routines that may resume, ticks them in id order and files each one again
 * by its new wait; RunDue walks the delayed calls in the order they were asked for. Both run
 * outside code that may add or cancel work, so pool references must be looked up again after such
 * a call.
 */
#include "engine/runtime/scheduler.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp::detail {
namespace {

// The tolerance the waits themselves compare the clock with.
constexpr double kWaitEpsilon = 1e-6;
// Queues are cleaned of entries that were freed while waiting once these are many.
constexpr size_t kStaleTimerSlack = 64;

template <class Vec, class Pred>
void RemoveIf(Vec& v, Pred pred) {
  v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}

}  // namespace

// ---- routines -------------------------------------------------------------------------------

namespace {
// The standard heap functions keep the greatest element in front; comparing by "later" therefore
// puts the earliest timer there, and the lower id when two are due together.
template <class Timer>
bool LaterTimer(const Timer& a, const Timer& b) {
  return a.at > b.at || (a.at == b.at && a.slot.id > b.slot.id);
}
}  // namespace

int RoutineScheduler::Add(Component* owner, Routine routine, std::string name) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(pool_.size());
    pool_.emplace_back();
  }
  Entry& e = pool_[index];
  e.owner = Ref<Component>(owner);
  e.ownerKey = owner;
  e.id = nextId_++;
  e.name = std::move(name);
  e.routine = std::move(routine);
  e.stopped = false;
  std::vector<uint32_t>& own = byOwner_[owner];
  // Remembering the position lets Free take the entry out of the owner's list without a search.
  e.ownerPos = static_cast<uint32_t>(own.size());
  own.push_back(index);
  // With no rebuilt lists it goes to an incoming list or a queue, neither of which a running pass
  // still reads, so a routine started by another one waits for a later pass.
  File(index, nullptr);
  return pool_[index].id;
}

// Sets `at` just for the three timed kinds. A routine with no wait goes to IN_ANY, which every
// phase walks, because Ready accepts it in all of them.
RoutineScheduler::Place RoutineScheduler::PlaceFor(const Routine& r, double& at) const {
  const WaitState& w = r.CurrentWait();
  switch (w.kind) {
    case WaitKind::None: return IN_ANY;
    case WaitKind::NextFrame:
    case WaitKind::Until: return IN_UPDATE;
    case WaitKind::Seconds: at = w.until; return BY_SCALED_TIME;
    case WaitKind::Realtime: at = w.until; return BY_REAL_TIME;
    case WaitKind::Frames: at = w.frame; return BY_FRAME;
    case WaitKind::FixedUpdate: return IN_FIXED;
    case WaitKind::EndOfFrame: return IN_END;
  }
  return IN_ANY;
}

void RoutineScheduler::File(uint32_t index, std::vector<Slot>* rebuilt[LIST_COUNT]) {
  Entry& e = pool_[index];
  double at = 0.0;
  Place place = PlaceFor(e.routine, at);
  e.place = place;
  Slot s{index, e.id};
  // The order of the Place enum matters: the first four values index lists_, and the next three,
  // less BY_SCALED_TIME, index queues_. BY_FRAME is 6, so it lands in queues_[2].
  if (place < LIST_COUNT) {
    // During a pass just that phase's list and IN_ANY are being rebuilt. A routine resumed in
    // Update that now waits for the fixed step finds no rebuilt list and goes to the incoming one.
    if (rebuilt && rebuilt[place])
      rebuilt[place]->push_back(s);
    else
      lists_[place].incoming.push_back(s);
    return;
  }
  auto& q = queues_[place - BY_SCALED_TIME];
  q.push_back({at, s});
  std::push_heap(q.begin(), q.end(), LaterTimer<Timer>);
}

// Freeing is put off to the end of a pass, since the routine may be the one running now. The flag
// keeps an index from entering stopped_ twice.
void RoutineScheduler::MarkStopped(uint32_t index) {
  Entry& e = pool_[index];
  if (e.stopped) return;
  e.stopped = true;
  stopped_.push_back(index);
}

void RoutineScheduler::Free(uint32_t index) {
  Entry& e = pool_[index];
  // Its timer stays in the heap, where removal from the middle would be costly; it is counted here
  // and taken out by PopDue or DropStaleTimers.
  if (e.place >= BY_SCALED_TIME && e.place != NOWHERE) ++staleTimers_;
  auto it = byOwner_.find(e.ownerKey);
  if (it != byOwner_.end()) {
    std::vector<uint32_t>& own = it->second;
    const uint32_t last = own.back();
    // Fills the gap with the last index: with 4, 7, 9 held, freeing 7 at position 1 moves 9 there
    // and leaves 4, 9. The moved entry's ownerPos must follow, or its own removal would hit the
    // wrong place.
    own[e.ownerPos] = last;
    pool_[last].ownerPos = e.ownerPos;
    own.pop_back();
    if (own.empty()) byOwner_.erase(it);
  }
  // The routine's frame is destroyed last: its locals' destructors may start or stop routines.
  Routine dying = std::move(e.routine);
  // The id falls back to 0, which turns every Slot that still points here stale before the index
  // can be reused.
  e = Entry();
  freeSlots_.push_back(index);
}

// Items are already in id order, so sorting the newcomers and merging the two runs is enough;
// RunPhase relies on the result being sorted.
void RoutineScheduler::Merge(PhaseList& list) {
  if (list.incoming.empty()) return;
  auto byId = [](const Slot& a, const Slot& b) { return a.id < b.id; };
  std::sort(list.incoming.begin(), list.incoming.end(), byId);
  size_t mid = list.items.size();
  list.items.insert(list.items.end(), list.incoming.begin(), list.incoming.end());
  std::inplace_merge(list.items.begin(), list.items.begin() + mid, list.items.end(), byId);
  list.incoming.clear();
}

void RoutineScheduler::PopDue(std::vector<Slot>& due) {
  // The limits stand in the order of the queues: scaled time, real time, frame number.
  const double limits[QUEUE_COUNT] = {Time::timeAsDouble() + kWaitEpsilon, Time::unscaledTimeAsDouble() + kWaitEpsilon,
                                      static_cast<double>(Time::frameCount())};
  for (int q = 0; q < QUEUE_COUNT; ++q) {
    auto& queue = queues_[q];
    while (!queue.empty() && queue.front().at <= limits[q]) {
      std::pop_heap(queue.begin(), queue.end(), LaterTimer<Timer>);
      Slot s = queue.back().slot;
      queue.pop_back();
      if (!Current(s)) {
        --staleTimers_;
        continue;
      }
      // The timer has left its heap, so a later Free must not count it as stale.
      pool_[s.index].place = NOWHERE;
      due.push_back(s);
    }
  }
  // Timers came out by due time and queue by queue, but routines resume in start order.
  std::sort(due.begin(), due.end(), [](const Slot& a, const Slot& b) { return a.id < b.id; });
}

void RoutineScheduler::DropStaleTimers() {
  size_t total = 0;
  for (auto& q : queues_) total += q.size();
  // Sweeps when more than 64 timers are stale and they make up more than half: 100 stale of 150
  // are swept, 100 of 250 are left. This keeps the cost of a sweep in proportion to what it
  // removes.
  if (staleTimers_ <= kStaleTimerSlack || staleTimers_ * 2 <= total) return;
  for (auto& q : queues_) {
    RemoveIf(q, [this](const Timer& t) { return !Current(t.slot); });
    // Removing elements breaks the heap order, so it is built anew.
    std::make_heap(q.begin(), q.end(), LaterTimer<Timer>);
  }
  staleTimers_ = 0;
}

// Moves the phase's lists out, ticks what they hold, and installs the rebuilt lists at the end. An
// entry leaves a list simply by not being filed into the rebuilt one.
void RoutineScheduler::RunPhase(RoutinePhase phase) {
  const int own = phase == RoutinePhase::Update ? IN_UPDATE : phase == RoutinePhase::FixedUpdate ? IN_FIXED : IN_END;
  Merge(lists_[own]);
  Merge(lists_[IN_ANY]);
  std::vector<Slot> polled = std::move(lists_[own].items);
  std::vector<Slot> any = std::move(lists_[IN_ANY].items);
  lists_[own].items.clear();
  lists_[IN_ANY].items.clear();
  std::vector<Slot> due;
  // The timed waits are ready in the Update phase alone, so the other phases leave the queues
  // untouched.
  if (phase == RoutinePhase::Update) PopDue(due);

  // Routines that go on waiting in this pass's lists are appended in id order, which keeps them
  // sorted; the rest are filed into incoming lists and queues.
  std::vector<Slot> keptPolled, keptAny;
  keptPolled.reserve(polled.size());
  std::vector<Slot>* rebuilt[LIST_COUNT] = {};
  rebuilt[own] = &keptPolled;
  rebuilt[IN_ANY] = &keptAny;

  // Walks the three id-ordered sequences as one.
  size_t ip = 0, ia = 0, id = 0;
  for (;;) {
    const Slot* next = nullptr;
    size_t* advance = nullptr;
    // Picks the lowest id among the three heads: polled 3, 8 with any 5 and due 1 run as 1, 3, 5,
    // 8.
    auto consider = [&](const std::vector<Slot>& v, size_t& i) {
      if (i < v.size() && (!next || v[i].id < next->id)) {
        next = &v[i];
        advance = &i;
      }
    };
    consider(polled, ip);
    consider(any, ia);
    consider(due, id);
    if (!next) break;
    const Slot s = *next;
    ++*advance;
    if (!Current(s)) continue;
    Entry& e = pool_[s.index];
    if (e.stopped) continue;
    Component* owner = e.owner.get();
    if (!owner || owner->IsPendingDestroy()) {
      MarkStopped(s.index);
      continue;
    }
    e.place = NOWHERE;
    try {
      // Move the routine out while it runs: it may start routines and grow the pool.
      Routine r = std::move(e.routine);
      // Tick tests the wait once more and may refuse a popped timer, such as Seconds(0) started in
      // this same frame; it is then filed again.
      bool finished = r.Tick(phase);
      // Looked up again, as the pool may have moved while the routine ran and `e` may dangle.
      Entry& again = pool_[s.index];
      if (finished) {
        // A routine stopped during its own tick is already in stopped_, so freeing is left to the
        // end of the pass; freeing it here too would release the slot while it is still listed.
        if (!again.stopped) Free(s.index);
      } else {
        again.routine = std::move(r);
        if (!again.stopped) File(s.index, rebuilt);
      }
    } catch (...) {
      MarkStopped(s.index);
      GameObject* go = owner->gameObject();
      Log::CurrentException("routine on '" + (go ? go->name() : std::string("?")) + "'");
    }
  }
  lists_[own].items = std::move(keptPolled);
  lists_[IN_ANY].items = std::move(keptAny);

  // Taken out before the loop: locals destroyed by Free may stop more routines, which then collect
  // in the emptied stopped_ for the next pass.
  std::vector<uint32_t> stopped = std::move(stopped_);
  stopped_.clear();
  for (uint32_t i : stopped)
    if (pool_[i].id != 0 && pool_[i].stopped) Free(i);
  DropStaleTimers();
}

template <class Pred>
void RoutineScheduler::StopMatching(const Component* owner, Pred match) {
  // The owner serves as a map key and is not read through.
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // Stopped routines are freed in the order they were stopped, and a routine's locals may act as
  // they are destroyed: stop them in the order they were started.
  matched_.clear();
  for (uint32_t i : it->second)
    if (match(pool_[i])) matched_.push_back(i);
  std::sort(matched_.begin(), matched_.end(), [this](uint32_t a, uint32_t b) { return pool_[a].id < pool_[b].id; });
  for (uint32_t i : matched_) MarkStopped(i);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  StopMatching(owner, [](const Entry&) { return true; });
}

void RoutineScheduler::Stop(const Component* owner, int id) {
  StopMatching(owner, [id](const Entry& e) { return e.id == id; });
}

void RoutineScheduler::Stop(const Component* owner, std::string_view name) {
  StopMatching(owner, [name](const Entry& e) { return e.name == name; });
}

void RoutineScheduler::Clear() {
  // Destroyed last: a routine's locals may call back into the scheduler.
  std::vector<Entry> dying = std::move(pool_);
  // nextId_ is left running, so an id handed out earlier cannot match a routine added afterwards.
  pool_.clear();
  freeSlots_.clear();
  byOwner_.clear();
  for (auto& l : lists_) {
    l.items.clear();
    l.incoming.clear();
  }
  for (auto& q : queues_) q.clear();
  staleTimers_ = 0;
  stopped_.clear();
}

// ---- delayed calls --------------------------------------------------------------------------

void InvokeScheduler::Add(Component* owner, std::string name, std::function<void()>* method, double due,
                          float repeatRate) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    // Both arrays grow together, because one index addresses an entry in each.
    index = static_cast<uint32_t>(pool_.size());
    pool_.emplace_back();
    cold_.emplace_back();
  }
  Entry& e = pool_[index];
  cold_[index].ownerKey = owner;
  cold_[index].name = std::move(name);
  cold_[index].owner = Ref<Component>(owner);
  e.method = method;
  e.due = due;
  e.repeatRate = repeatRate;
  // Starting values of the marks; NoteDestroyed and NoteActive update them for calls that already
  // exist.
  e.ownerDestroyed = owner->IsPendingDestroy();
  e.ownerActive = owner->gameObject() && owner->life().objectActive;
  owner->life().askedForCalls = true;
  e.seq = NextSeq();
  byOwner_[owner].push_back(index);
  order_.push_back({index, e.seq});
  earliest_ = std::min(earliest_, due);
  // Calls cancelled while none was due leave stale places behind; drop them once they are many.
  size_t live = pool_.size() - freeSlots_.size();
  // Not during a pass, which walks order_ by position. With 70 places and 30 live calls, 70
  // exceeds 60 and the stale ones go.
  if (!running_ && order_.size() > 64 && order_.size() > 2 * live) {
    RemoveIf(order_, [this](const Slot& s) { return !Current(s); });
    freedInOrder_ = 0;
  }
}

void InvokeScheduler::Free(uint32_t index) {
  Cold& cold = cold_[index];
  auto it = byOwner_.find(cold.ownerKey);
  if (it != byOwner_.end()) {
    RemoveIf(it->second, [index](uint32_t i) { return i == index; });
    if (it->second.empty()) byOwner_.erase(it);
  }
  ++freedInOrder_;
  // Must come before the entry is wiped, as the stamp is compared here. A pass that is making this
  // very call gets its name and owner for a possible error message.
  for (CallFrame* f = calling_; f; f = f->outer)
    if (f->slot.index == index && f->slot.seq == pool_[index].seq) {
      f->name = std::move(cold.name);
      f->owner = std::move(cold.owner);
    }
  pool_[index] = Entry();
  cold = Cold();
  freeSlots_.push_back(index);
}

void InvokeScheduler::RunDue(double now) {
  // Cancelling does not raise earliest_, so it may be too low but not too high; the cost is one
  // needless walk that recomputes it.
  if (now < earliest_) return;
  // Recomputed over what stays; calls added during the pass lower it too.
  earliest_ = std::numeric_limits<double>::infinity();
  running_ = true;
  CallFrame frame;
  frame.outer = calling_;
  calling_ = &frame;
  struct Done {
    InvokeScheduler& self;
    CallFrame* outer;
    ~Done() {
      self.running_ = false;
      self.calling_ = outer;
    }
  } done{*this, frame.outer};
  // Calls added during the pass are appended beyond this count and so are not reached.
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const Slot s = order_[i];
    if (!Current(s)) continue;
    Entry& e = pool_[s.index];
    if (e.due > now) {
      earliest_ = std::min(earliest_, e.due);
      continue;
    }
    if (e.ownerDestroyed) {
      Free(s.index);
      continue;
    }
    // Copied out now, because Free below wipes the entry and the call itself may grow the pool.
    std::function<void()>* method = e.method;
    const bool active = e.ownerActive;
    // The name is only read if the call throws: from the entry, or from where Free left it.
    frame.slot = s;
    if (e.repeatRate > 0.0f) {
      // Counts from the previous due time, not from now, so the rhythm does not drift. Due at 1.0
      // with rate 0.5 and run at 2.2, it is next due at 1.5 and catches up one call per pass.
      e.due += e.repeatRate;
      earliest_ = std::min(earliest_, e.due);
    } else {
      // Freed before it is called, so within the method IsInvoking no longer counts it, and the
      // method can ask for itself again.
      Free(s.index);
    }
    // A call due on an inactive object is skipped (a repeating one stays scheduled).
    if (!active) continue;
    try {
      (*method)();
    } catch (...) {
      // A repeating call still holds its slot and stays scheduled after a throw; a one-time or
      // cancelled call was freed, and Free left its details in the frame.
      const std::string& name = Current(s) ? cold_[s.index].name : frame.name;
      // Read through its reference: the owner may have gone during the call.
      Component* still = (Current(s) ? cold_[s.index].owner : frame.owner).get();
      GameObject* go = still ? still->gameObject() : nullptr;
      Log::CurrentException("invoked '" + name + "' on '" + (go ? go->name() : std::string("?")) + "'");
    }
  }
  // Without frees (repeating calls only) there is nothing to drop, and order_ is not walked again.
  if (freedInOrder_ > 0) {
    RemoveIf(order_, [this](const Slot& s) { return !Current(s); });
    freedInOrder_ = 0;
  }
}

// Stops as soon as fn returns true. Freeing one entry does not shift the others, so the copied
// indices stay usable.
template <class Fn>
void InvokeScheduler::ForEachOf(const Component* owner, Fn&& fn) const {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // A copy: fn may free entries of this owner.
  const std::vector<uint32_t> indices = it->second;
  for (uint32_t i : indices)
    if (fn(i)) return;
}

void InvokeScheduler::CancelAllOf(const Component* owner) {
  ForEachOf(owner, [this](uint32_t i) {
    Free(i);
    return false;
  });
}

void InvokeScheduler::Cancel(const Component* owner, std::string_view name) {
  ForEachOf(owner, [this, name](uint32_t i) {
    if (cold_[i].name == name) Free(i);
    return false;
  });
}

void InvokeScheduler::NoteDestroyed(const Component* owner) {
  ForEachOf(owner, [this](uint32_t i) {
    pool_[i].ownerDestroyed = true;
    return false;
  });
}

void InvokeScheduler::NoteActive(const Component* owner, bool active) {
  ForEachOf(owner, [this, active](uint32_t i) {
    pool_[i].ownerActive = active;
    return false;
  });
}

bool InvokeScheduler::IsInvoking(const Component* owner) const { return byOwner_.count(owner) > 0; }

bool InvokeScheduler::IsInvoking(const Component* owner, std::string_view name) const {
  bool found = false;
  // The assignment's value is returned, so the walk ends at the first match.
  ForEachOf(owner, [&](uint32_t i) { return found = cold_[i].name == name; });
  return found;
}

void InvokeScheduler::Clear() {
  freedInOrder_ = 0;
  pool_.clear();
  cold_.clear();
  freeSlots_.clear();
  byOwner_.clear();
  order_.clear();
  // A lower bound that lets the next pass through, which then works out the real one.
  earliest_ = 0.0;
}

}  // namespace fp::detail
