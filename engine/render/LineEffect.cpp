/*
 * Turns a list of points into coloured line segments for the renderer. Enabling adds the component
 * to the world's RenderSystem, if there is one, and disabling removes it; Write appends the
 * segments to a RenderList, reading the public fields afresh on each call.
 */
#include "engine/render/LineEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LineEffect::Register(TypeRegistry& registry) {
  registry.Component<LineEffect>("LineEffect")
      .Field("points", &LineEffect::points)
      .Field("worldSpace", &LineEffect::worldSpace)
      .Field("loop", &LineEffect::loop)
      .Field("width", &LineEffect::width)
      .Field("startColor", &LineEffect::startColor)
      .Field("endColor", &LineEffect::endColor);
}

void LineEffect::SetPoint(int index, const Vec3& point) {
  if (index < 0) return;
  // Fills a gap with the new point: with 2 points, index 4 makes entries 2, 3 and 4 all equal to
  // it.
  if (static_cast<std::size_t>(index) >= points.size()) points.resize(static_cast<std::size_t>(index) + 1, point);
  points[static_cast<std::size_t>(index)] = point;
}

void LineEffect::Write(RenderList& list) const {
  const std::size_t n = points.size();
  if (n < 2) return;
  const Mat4 toWorld = worldSpace ? Mat4(1.0f) : transform().localToWorld();
  const auto layer = static_cast<std::uint32_t>(gameObject().layer());
  const Colour start = ToColour(startColor), end = ToColour(endColor);
  const std::size_t segments = loop ? n : n - 1;
  auto colourAt = [&](std::size_t i) {
    // Blends by index, not by distance: 5 points give 0, 0.25, 0.5, 0.75 and 1. The early return
    // for fewer than 2 points keeps the divisor above 0.
    return start + (end - start) * (static_cast<float>(i) / static_cast<float>(n - 1));
  };
  for (std::size_t i = 0; i < segments; ++i) {
    // Only a loop reaches the wrap: its closing segment runs from the last point to point 0, and
    // so from endColor back to startColor.
    const std::size_t j = (i + 1) % n;
    list.lines.push_back(LineSegment{Vec3(toWorld * Vec4(points[i], 1.0f)), Vec3(toWorld * Vec4(points[j], 1.0f)),
                                     width, colourAt(i), colourAt(j), layer});
  }
}

void LineEffect::OnEnable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Add(*this);
}

void LineEffect::OnDisable() {
  if (RenderSystem* system = RenderSystem::For(world())) system->Remove(*this);
}

}  // namespace engine
