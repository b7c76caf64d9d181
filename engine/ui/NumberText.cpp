/*
 * Formats a number with its scale, decimals and surrounding strings, and writes the result into a
 * Text each time SetValue is called.
 */
#include "engine/ui/NumberText.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace engine {

void NumberText::Register(TypeRegistry& registry) {
  registry.Component<NumberText>("NumberText")
      .Field("text", &NumberText::text)
      .Field("prefix", &NumberText::prefix)
      .Field("suffix", &NumberText::suffix)
      .Field("scale", &NumberText::scale)
      .Field("decimals", &NumberText::decimals)
      .Method("SetValue", &NumberText::SetValue);
}

std::string NumberText::Format(float value) const {
  const int places = std::clamp(decimals, 0, 6);
  // Halves round to even at the last place shown, through the engine's one rounding rule.
  const double step = std::pow(10.0, places);
  // Scaling by `step` puts the last shown place in the units, where it is rounded: 0.125 with 2
  // decimals becomes 12.5, then 12, and shows as 0.12.
  const double shown =
      static_cast<double>(RoundToInt(static_cast<double>(value) * static_cast<double>(scale) * step)) / step;
  // Negative zero also equals 0.0, so it is printed without a minus sign.
  return fmt::format("{}{:.{}f}{}", prefix, shown == 0.0 ? 0.0 : shown, places, suffix);
}

void NumberText::SetValue(float value) {
  // The `text` reference wins; without either target the value is dropped with an error.
  Text* target = text.get();
  if (!target) target = gameObject().GetComponent<Text>();
  if (!target) {
    LogError(fmt::format("NumberText on '{}': no text to write", gameObject().name()));
    return;
  }
  target->SetText(Format(value));
}

}  // namespace engine
