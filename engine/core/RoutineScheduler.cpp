#include "engine/core/RoutineScheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Tolerance for timed waits so 12 frames of 1/60 s satisfy a 0.2 s wait despite rounding.
constexpr double kTimeEpsilon = 1e-6;
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) { Grow(); }

RoutineScheduler::~RoutineScheduler() {
  for (Entry* entry : entries_)
    if (entry->handle) entry->handle.destroy();
}

void RoutineScheduler::Grow() {
  blocks_.push_back(std::make_unique<Entry[]>(kBlockEntries));
  const std::size_t total = blocks_.size() * kBlockEntries;
  entries_.reserve(total);
  spare_.reserve(total);
  Entry* block = blocks_.back().get();
  for (std::size_t i = kBlockEntries; i > 0; --i) spare_.push_back(&block[i - 1]);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (spare_.empty()) Grow();
  Entry* entry = spare_.back();
  spare_.pop_back();
  *entry = Entry{};
  entry->id = nextId_++;
  entry->handle = routine.Release();
  entry->owner = &owner;
  RoutineHandle handle{entry->id};
  entries_.push_back(entry);
  Step(entries_.size() - 1);
  return handle;
}

std::size_t RoutineScheduler::IndexOf(std::uint64_t id) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->id == id) return i;
  return kNotFound;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  std::size_t index = IndexOf(handle.id);
  if (index == kNotFound) return;
  Entry& entry = *entries_[index];
  entry.stopped = true;
  // A child being waited on dies with its parent.
  if (entry.childId) Stop(RoutineHandle{entry.childId});
  if (!entry.running && passDepth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry* entry : entries_)
    if (entry->owner == &owner) entry->stopped = true;
  if (passDepth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  std::size_t index = IndexOf(handle.id);
  return index != kNotFound && !entries_[index]->stopped && !entries_[index]->finished;
}

int RoutineScheduler::runningCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry* e) { return !e->stopped && !e->finished; }));
}

void RoutineScheduler::Step(std::size_t index) {
  // Entries are only erased by Sweep, which never runs while a step is in progress, so the
  // index and the entry stay valid even if the routine starts others.
  ++passDepth_;
  Entry& entry = *entries_[index];
  entry.running = true;
  entry.handle.resume();
  // Cleared before AfterStep, whose Sweep would pass over an entry still marked running.
  entry.running = false;
  --passDepth_;
  AfterStep(index);
}

void RoutineScheduler::AfterStep(std::size_t index) {
  Entry& entry = *entries_[index];
  if (entry.handle.done()) {
    entry.finished = true;
  } else if (!entry.stopped) {
    WaitState& wait = entry.handle.promise().wait;
    entry.frameAwaited = time_.frameCount;
    entry.endPassAwaited = endPasses_;
    switch (wait.kind) {
      case WaitKind::Seconds: entry.resumeAt = time_.time + wait.seconds; break;
      case WaitKind::UnscaledSeconds: entry.resumeAt = time_.unscaledTime + wait.seconds; break;
      case WaitKind::Child: {
        // The child gets an entry of its own that takes over its frame, so the parent's wait lets
        // go of it. It shares the parent's owner, which is how StopAll reaches it.
        Routine child(Routine::Handle::from_address(wait.child.address()));
        wait.child = {};
        ++passDepth_;  // keep the parent's index valid while the child runs its first step
        RoutineHandle childHandle = Start(*entry.owner, std::move(child));
        --passDepth_;
        entries_[index]->childId = childHandle.id;
        break;
      }
      default: break;
    }
  }
  if (passDepth_ == 0) Sweep();
}

bool RoutineScheduler::Ready(const Entry& entry) const {
  const WaitState& wait = entry.handle.promise().wait;
  const bool laterFrame = time_.frameCount > entry.frameAwaited;
  switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return laterFrame;
    case WaitKind::Seconds: return laterFrame && time_.time + kTimeEpsilon >= entry.resumeAt;
    case WaitKind::UnscaledSeconds: return laterFrame && time_.unscaledTime + kTimeEpsilon >= entry.resumeAt;
    case WaitKind::Until: return laterFrame && wait.predicate(wait.predicateObject);
    case WaitKind::Async: return wait.operation->done();
    case WaitKind::Child: {
      std::size_t child = IndexOf(entry.childId);
      return child == kNotFound || entries_[child]->finished || entries_[child]->stopped;
    }
    case WaitKind::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::RunFramePass() {
  // Held for the whole loop: a Sweep between steps would shift later entries down and make i skip
  // one.
  ++passDepth_;
  // Routines started during the pass have just run their first step; they wait from now on.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped || entry.finished || entry.running) continue;
    if (entry.handle.promise().wait.kind == WaitKind::EndOfFrame) continue;
    if (!Ready(entry)) continue;
    entry.childId = 0;
    Step(i);
  }
  --passDepth_;
  Sweep();
}

void RoutineScheduler::RunEndOfFramePass() {
  // Raised before the loop so that older waits compare lower. With the count at 4, a wait begun
  // during the frame is stamped 4 and resumes here, as 4 < 5; if the routine waits again it is
  // stamped 5 and stays until the next pass.
  ++endPasses_;
  ++passDepth_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped || entry.finished || entry.running) continue;
    if (entry.handle.promise().wait.kind != WaitKind::EndOfFrame) continue;
    // Awaited during this very pass: wait for the next frame's end.
    if (entry.endPassAwaited >= endPasses_) continue;
    Step(i);
  }
  --passDepth_;
  Sweep();
}

// Dead entries go back to spare_ for the next Start (both lists have room for every entry of
// the blocks), so starting and finishing routines allocates nothing until more run at once
// than ever before. The order of the living ones is kept.
void RoutineScheduler::Sweep() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry* entry = entries_[i];
    if ((entry->stopped || entry->finished) && !entry->running) {
      if (entry->handle) entry->handle.destroy();
      entry->handle = {};
      spare_.push_back(entry);
    } else {
      entries_[kept++] = entry;
    }
  }
  entries_.resize(kept);
}

}  // namespace engine
