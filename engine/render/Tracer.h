#pragma once
// A line effect: a bright streak that flies from an origin to a target and fades, or (speed 0)
// a full line that fades in place. Simulated on the CPU; headless keeps the same state.
#include "engine/render/Colour.h"
#include "engine/render/RenderList.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

struct TracerSettings {
  float speed = 300.0f;                 // world units per second of the head; 0 shows the whole line at once
  float length = 4.0f;                  // world units of the streak behind the head
  float width = 0.04f;                  // world units
  float fadeTime = 0.08f;               // seconds over which the streak fades once the head arrives
  Colour head{4.0f, 3.2f, 1.6f, 1.0f};  // above 1 glows under bloom
  Colour tail{1.0f, 0.6f, 0.2f, 0.0f};
};

class Tracer {
 public:
  explicit Tracer(TracerSettings settings = {}) : settings_(settings) {}

  const TracerSettings& Settings() const { return settings_; }
  void SetSettings(const TracerSettings& settings) { settings_ = settings; }
  // Starts a new streak (replacing a running one).
  void Fire(const glm::vec3& origin, const glm::vec3& target);
  void Update(float dt);
  bool IsActive() const { return active_; }
  // World position of the streak's head.
  glm::vec3 Head() const;
  // Appends the streak (one segment) when active.
  void Write(RenderList& list, std::uint32_t layer) const;

 private:
  TracerSettings settings_;
  glm::vec3 origin_{0.0f}, target_{0.0f};
  float travelled_ = 0.0f;  // world units from the origin
  float fade_ = 0.0f;       // seconds since arrival
  bool active_ = false;
};

}  // namespace engine
