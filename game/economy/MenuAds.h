#pragma once
// MenuAds: decides what the main menu shows on each visit within one run of the application:
// nothing on the first, then on even visits an advert panel in place of the menu (or, once,
// after a good run by an experienced player, a store review prompt) and on odd visits a
// full-screen advert. No adverts while the experience boost is on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Advertising;
class StoreReview;
class TypeRegistry;
}  // namespace engine

class MenuAds : public engine::Component {
 public:
  inline static int loadUps = 0;  // menu starts since the application started
  static constexpr bool testMode = false;

  bool adsEnabled = true;
  engine::Ref<engine::GameObject> MainMenu;  // the main menu panel
  engine::Ref<engine::GameObject> AdMenu;    // the advert panel shown in its place
  std::string gameID = "squadfall";          // the advertising service's game identifier

  void OnStart() override;
  bool CanShowMenuAd() const;
  void ShowMenuAd();
  engine::Routine ReviewRoutine();

  static void Register(engine::TypeRegistry& registry);

 private:
  static engine::Advertising* Ads();
  static engine::StoreReview* Review();
};
