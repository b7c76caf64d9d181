/*
 * Lists the component's cutoff and resonance by name in the type registry; no samples pass
 * through.
 */
#include "engine/audio/LowPassFilter.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void LowPassFilter::Register(TypeRegistry& r) {
  r.Component<LowPassFilter>("LowPassFilter")
      .Field("cutoffFrequency", &LowPassFilter::cutoffFrequency)
      .Field("resonance", &LowPassFilter::resonance);
}

}  // namespace engine
