/*
 * Ties the component's two tunable numbers to field names in the type registry; it filters nothing
 * itself.
 */
#include "engine/audio/HighPassFilter.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void HighPassFilter::Register(TypeRegistry& r) {
  r.Component<HighPassFilter>("HighPassFilter")
      .Field("cutoffFrequency", &HighPassFilter::cutoffFrequency)
      .Field("resonance", &HighPassFilter::resonance);
}

}  // namespace engine
