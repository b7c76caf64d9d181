/*
 * Signs the player in to the game services and shows the working or the greyed leaderboard button
 * according to the result. The outcome lives in statics, so a menu started later goes straight to
 * the known state. After a failed attempt the sign-in button is offered for another try.
 */
#include "game/economy/ServiceLogin.h"

#include "engine/core/TypeRegistry.h"
#include "engine/services/ServiceHub.h"

void ServiceLogin::ShowLeaderboardButton(bool real) {
  if (leaderboardReal) leaderboardReal->SetActive(real);
  if (leaderboardGreyed) leaderboardGreyed->SetActive(!real);
}

void ServiceLogin::OnStart() {
  ShowLeaderboardButton(false);
  if (loggedIn) {
    ShowLeaderboardButton(true);
    return;
  }
  // An earlier menu has already tried and no success is recorded, so the player gets the sign-in
  // button, not a second automatic attempt.
  if (attemptedLogin) {
    if (signIn) signIn->SetActive(true);
    return;
  }
  TryLogin();
  attemptedLogin = true;
}

void ServiceLogin::TryLogin() {
  engine::ServiceHub* hub = engine::ServiceHub::Current();
  if (!hub) return;
  // The answer may arrive after this menu is gone. The callback then finds the reference empty and
  // records just the static result, which the next menu reads.
  engine::Ref<ServiceLogin> self(this);
  hub->games().SignIn([self](bool success) {
    if (self) self->OnSignInComplete(success);
    else loggedIn = success;
  });
}

void ServiceLogin::OnSignInComplete(bool success) {
  loggedIn = success;
  ShowLeaderboardButton(success);
  if (!success && signIn) signIn->SetActive(true);
}

void ServiceLogin::ShowLeaderboards() {
  if (engine::ServiceHub* hub = engine::ServiceHub::Current()) hub->games().ShowLeaderboards();
}

void ServiceLogin::ShowAchievment() {
  if (engine::ServiceHub* hub = engine::ServiceHub::Current()) hub->games().ShowAchievements();
}

void ServiceLogin::Register(engine::TypeRegistry& registry) {
  registry.Component<ServiceLogin>("ServiceLogin")
      .Field("leaderboardReal", &ServiceLogin::leaderboardReal)
      .Field("leaderboardGreyed", &ServiceLogin::leaderboardGreyed)
      .Field("signIn", &ServiceLogin::signIn)
      .Method("TryLogin", &ServiceLogin::TryLogin)
      .Method("ShowLeaderboards", &ServiceLogin::ShowLeaderboards)
      .Method("ShowAchievment", &ServiceLogin::ShowAchievment);
}
