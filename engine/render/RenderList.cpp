/*
 * Empties the per-frame vectors and appends particles as contiguous runs.
 */
#include "engine/render/RenderList.h"

namespace engine {

// environment, post and clearColour keep their previous values.
void RenderList::Clear() {
  cameras.clear();
  items.clear();
  pointLights.clear();
  particles.clear();
  particleRuns.clear();
  lines.clear();
  labels.clear();
  overlay.clear();
}

std::uint32_t RenderList::AddParticles(const ParticleVertex* data, std::uint32_t count, std::uint32_t layer,
                                       BlendMode blend) {
  const auto first = static_cast<std::uint32_t>(particles.size());
  // A zero count returns before data is read and adds no run.
  if (count == 0) return first;
  particles.insert(particles.end(), data, data + count);
  particleRuns.push_back(ParticleRun{first, count, layer, blend});
  return first;
}

}  // namespace engine
