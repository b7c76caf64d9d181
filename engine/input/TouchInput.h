#pragma once
// The per-frame touch list. Touch changes arrive between BeginFrame and EndFrame; EndFrame
// publishes one entry per finger, in the order the fingers touched down.
//
// Guarantees:
// - Positions are pixels with the origin at the bottom left of the screen.
// - A finger is listed Began in the frame it touches down, Moved in a frame where its position
//   changed, Stationary in a frame where it did not, and Ended exactly once, in the frame it
//   lifts or is cancelled. A finger that touches down and lifts within one frame is listed
//   Began in that frame and Ended in the next, so every press is seen.
// - deltaPosition is the movement since the finger's entry in the previous list (zero when
//   Began or Stationary); deltaTime is the time since the finger last changed (touched down or
//   moved) before this frame, 0 when Began.
// - Finger ids are small integers: the lowest id not held by another listed finger, stable from
//   touch-down to the Ended entry.
// Not guaranteed: more than kMaxTouches simultaneous fingers (further fingers are ignored).
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;               // small id, stable while the finger is down
  glm::vec2 position{0.0f};       // pixels, origin bottom left
  glm::vec2 deltaPosition{0.0f};  // pixels since the previous list
  float deltaTime = 0.0f;         // seconds since the previous change of this touch
  TouchPhase phase = TouchPhase::Began;
};

class TouchInput {
 public:
  static constexpr int kMaxTouches = 16;

  // Starts collecting changes for a frame at `time` (seconds, non-decreasing).
  void BeginFrame(double time);
  // A finger with platform id `platformId` touched down at `position`.
  void Down(std::int64_t platformId, glm::vec2 position);
  // The finger moved; unknown ids are ignored.
  void Move(std::int64_t platformId, glm::vec2 position);
  // The finger lifted (or was cancelled) at `position`; unknown ids are ignored.
  void Up(std::int64_t platformId, glm::vec2 position);
  // Publishes this frame's list.
  void EndFrame();

  // The list published by the last EndFrame. Valid until the next EndFrame.
  std::span<const Touch> Touches() const { return {list_.data(), static_cast<size_t>(listCount_)}; }
  // Number of fingers currently down (not yet listed as ended).
  int ActiveCount() const;
  // Platform ids and latest positions of the fingers currently down, in touch-down order.
  std::vector<std::pair<std::int64_t, glm::vec2>> DownFingers() const;

 private:
  struct Finger {
    std::int64_t platformId = 0;     // id given by the platform
    int fingerId = 0;                // id published in the list
    glm::vec2 position{0.0f};        // latest position
    glm::vec2 listedPosition{0.0f};  // position in the last published list
    double lastChange = 0.0;         // time of the frame of the last down or move
    bool listed = false;             // appeared in a published list already
    bool lifted = false;             // up or cancel arrived
    bool endListed = false;          // its Ended entry was published; removed next frame
  };

  Finger* FindDown(std::int64_t platformId);
  int LowestFreeFingerId() const;

  std::array<Finger, kMaxTouches> fingers_{};
  int fingerCount_ = 0;
  std::array<Touch, kMaxTouches> list_{};
  int listCount_ = 0;
  double now_ = 0.0;
};

}  // namespace engine
