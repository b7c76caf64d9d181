/*
 * Keeps last frame's visible ids as a sorted vector and compares it with the new list. The set
 * difference and both binary searches rely on that ascending order.
 */
#include "engine/render/VisibilityTracker.h"

#include <algorithm>
#include <iterator>

namespace engine {

void VisibilityTracker::Update(const std::vector<std::uint32_t>& visibleNow,
                               std::vector<std::uint32_t>& becameInvisible) {
  becameInvisible.clear();
  std::set_difference(visible_.begin(), visible_.end(), visibleNow.begin(), visibleNow.end(),
                      std::back_inserter(becameInvisible));
  // Replaced only after the difference is taken, since that needs the old ids.
  visible_.assign(visibleNow.begin(), visibleNow.end());
}

bool VisibilityTracker::IsVisible(std::uint32_t id) const {
  return std::binary_search(visible_.begin(), visible_.end(), id);
}

void VisibilityTracker::Forget(std::uint32_t id) {
  auto it = std::lower_bound(visible_.begin(), visible_.end(), id);
  if (it != visible_.end() && *it == id) visible_.erase(it);
}

}  // namespace engine
