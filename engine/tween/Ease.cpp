/*
 * Turns tween progress into an eased fraction by running the matching tweeny curve from 0 to 1, so
 * callers can scale the result to their own range. It keeps no state.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>

namespace engine {

float EvaluateEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  using tweeny::easing;
  switch (ease) {
    case Ease::Linear: return easing::linear.run(t, 0.0f, 1.0f);
    case Ease::ElasticIn: return easing::elasticIn.run(t, 0.0f, 1.0f);
    case Ease::ElasticOut: return easing::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::ElasticInOut: return easing::elasticInOut.run(t, 0.0f, 1.0f);
    case Ease::BackIn: return easing::backIn.run(t, 0.0f, 1.0f);
    case Ease::BackOut: return easing::backOut.run(t, 0.0f, 1.0f);
    case Ease::BackInOut: return easing::backInOut.run(t, 0.0f, 1.0f);
    case Ease::CircularIn: return easing::circularIn.run(t, 0.0f, 1.0f);
    case Ease::CircularOut: return easing::circularOut.run(t, 0.0f, 1.0f);
    case Ease::CircularInOut: return easing::circularInOut.run(t, 0.0f, 1.0f);
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

}  // namespace engine
