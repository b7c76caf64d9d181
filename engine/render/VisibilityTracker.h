#pragma once
// Tracks which renderers some camera saw, frame to frame, and reports the ones that stopped
// being seen by every camera, on that transition only. A renderer never seen is never
// reported. Ids are the DrawItem::visibilityId values (non-zero).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class VisibilityTracker {
 public:
  // `visibleNow`: this frame's visible ids, sorted ascending and unique (FramePlan::visibleIds).
  // Fills `becameInvisible` (cleared first) with ids visible last frame and not now, ascending.
  void Update(const std::vector<std::uint32_t>& visibleNow, std::vector<std::uint32_t>& becameInvisible);
  bool IsVisible(std::uint32_t id) const;
  // Drops an id without reporting it (its renderer is gone).
  void Forget(std::uint32_t id);
  // Makes room for `renderers` ids, so Update allocates nothing while no more are tracked.
  void Reserve(std::size_t renderers) { visible_.reserve(renderers); }

 private:
  std::vector<std::uint32_t> visible_;  // sorted
};

}  // namespace engine
