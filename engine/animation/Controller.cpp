/*
 * Turns parameter types into the words content records use for them, and parameter or state names
 * into indices by a linear scan that returns the first match, or nullopt when nothing matches.
 */
#include "engine/animation/Controller.h"

namespace engine {

std::string_view ParameterTypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Float: return "float";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
  }
  // Reached only by a value outside the enumerators.
  return "float";
}

std::optional<int> Controller::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> Controller::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace engine
