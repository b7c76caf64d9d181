#pragma once
// ServiceLogin: the menu's sign-in to the game services. The application signs in by itself
// once, the first time a menu with this component starts; later attempts are the player's.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class ServiceLogin : public engine::Component {
 public:
  inline static bool attemptedLogin = false;  // kept while the application runs
  inline static bool loggedIn = false;

  engine::Ref<engine::GameObject> leaderboardReal;    // the working leaderboard button
  engine::Ref<engine::GameObject> leaderboardGreyed;  // its disabled look-alike
  engine::Ref<engine::GameObject> signIn;             // the sign-in button

  void OnStart() override;
  void TryLogin();
  void OnSignInComplete(bool success);
  void ShowLeaderboards();
  void ShowAchievment();

  static void Register(engine::TypeRegistry& registry);

 private:
  void ShowLeaderboardButton(bool real);
};
