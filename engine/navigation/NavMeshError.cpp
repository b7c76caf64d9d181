/*
 * Turns an error into one line of text and wraps a failure as a result whose null mesh makes it
 * test false.
 */
#include "engine/navigation/NavMeshError.h"

#include "engine/navigation/NavMesh.h"

namespace engine {

std::string NavMeshError::Describe() const {
  std::string text = "navigation mesh: ";
  if (!field.empty()) text += field + ": ";
  return text + reason;
}

NavMeshResult NavMeshResult::Failure(NavMeshErrorCode code, std::string field, std::string reason) {
  NavMeshResult result;
  result.error = {code, std::move(field), std::move(reason)};
  return result;
}

}  // namespace engine
