/*
 * Maps service errors to fixed phrases, returned as views of string literals.
 */
#include "engine/services/GameServices.h"

namespace engine {

std::string_view ToString(ServiceError error) {
  switch (error) {
    case ServiceError::None: return "none";
    case ServiceError::NotSignedIn: return "not signed in";
    case ServiceError::SignInFailed: return "sign-in failed";
    case ServiceError::UnknownLeaderboard: return "unknown leaderboard";
    case ServiceError::UnknownAchievement: return "unknown achievement";
    case ServiceError::StorageFailed: return "storage failed";
  }
  // Reached by a value outside the enum, such as 99 from a cast.
  return "unknown error";
}

}  // namespace engine
