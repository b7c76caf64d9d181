#pragma once
// PixelRegionLog: the version of a picture and the rectangle each recent change touched, so that
// a copy made at one version (a render texture, a GPU texture) catches up by copying only the
// union of the changes since. It remembers the last kDepth changes; a copy further behind, or
// from before a change of the whole picture (new size, new pixels), copies everything.
// A plain value: no allocation, no thread safety of its own.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace engine {

// Columns [x, x + width) and rows [y, y + height) of a picture, rows counted from the top.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  // The smallest rectangle holding both; an empty rectangle adds nothing.
  PixelRect United(const PixelRect& other) const {
    if (other.empty()) return *this;
    if (empty()) return other;
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    return PixelRect{left, top, right - left, bottom - top};
  }
  // The part inside a `pictureWidth` x `pictureHeight` picture (possibly empty).
  PixelRect ClippedTo(int pictureWidth, int pictureHeight) const {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, pictureWidth);
    const int bottom = std::min(y + height, pictureHeight);
    if (right <= left || bottom <= top) return PixelRect{};
    return PixelRect{left, top, right - left, bottom - top};
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class PixelRegionLog {
 public:
  static constexpr std::uint32_t kDepth = 32;

  // Versions start at 1, a change of the whole picture.
  std::uint32_t version() const { return version_; }

  // Pixels inside `rect` changed: a new version. An empty rectangle still makes a version.
  void Changed(const PixelRect& rect) {
    ++version_;
    changes_[version_ % kDepth] = rect;
  }
  // The size or every pixel changed: a new version that no older copy can catch up with.
  void ChangedAll() {
    ++version_;
    whole_ = version_;
  }

  // What a copy made at version `held` must copy to be current: an empty rectangle when it is
  // current, the union of the changes after `held` otherwise, nullopt when it must copy the
  // whole picture (a version this log never gave, or older than its depth or its last whole
  // change).
  std::optional<PixelRect> ChangedSince(std::uint32_t held) const {
    PixelRect region;
    if (!VisitChangesSince(held, [&region](const PixelRect& rect) { region = region.United(rect); }))
      return std::nullopt;
    return region;
  }
  // Calls `visit(rect)` for each non-empty change after `held`, oldest first, and returns true
  // (copying them in that order makes a copy current); returns false, visiting nothing, when
  // the whole picture must be copied (as ChangedSince gives nullopt).
  template <typename Visit>
  bool VisitChangesSince(std::uint32_t held, Visit&& visit) const {
    if (held == version_) return true;
    if (held > version_ || held < whole_ || version_ - held > kDepth) return false;
    for (std::uint32_t v = held + 1; v <= version_; ++v)
      if (!changes_[v % kDepth].empty()) visit(changes_[v % kDepth]);
    return true;
  }

 private:
  std::uint32_t version_ = 1;
  std::uint32_t whole_ = 1;                  // the latest version that changed the whole picture
  std::array<PixelRect, kDepth> changes_{};  // the change that made version v, at v % kDepth
};

}  // namespace engine
