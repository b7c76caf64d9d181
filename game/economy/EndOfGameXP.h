#pragma once
// EndOfGameXP: the end-of-run experience screen, part of the session's game-over object. At its
// start it stores the run's experience (so leaving the screens loses nothing) and survives the
// load of the post-game scene; there it plays the star screen, then the map bar and the skin bar,
// while the main menu loads held back in the background, and finally lets the menu in.
#include <memory>
#include <vector>

#include "engine/content/SceneOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/AnimatedEnd.h"
#include "game/economy/LevelupSequence.h"

namespace engine {
class Scene;
class TypeRegistry;
}  // namespace engine

class EndOfGameXP : public engine::Component {
 public:
  engine::Ref<engine::GameObject> XpPanel;                         // holds the two bars; shown after the stars
  engine::Ref<LevelupSequence> mapLevel;                           // the map bar
  engine::Ref<LevelupSequence> skinLevel;                          // the skin bar
  engine::Ref<AnimatedEnd> animatedEnding;                         // star screen template
  int xpBeforeGame = 0;                                            // stored total before this run
  int xpAfterGame = 0;                                             // stored total after this run
  int round = 0;                                                   // the round reached
  std::vector<engine::Ref<engine::GameObject>> MapRewardTeasers;   // one per map level
  std::vector<engine::Ref<engine::GameObject>> SkinRewardTeasers;  // one per skin level
  std::shared_ptr<engine::SceneOperation> menuLoad;                // the main menu, loading held back

  void OnStart() override;
  void OnDestroyed() override;

  // Bound to the skip button: drops the bars' listeners and goes to the menu.
  void Skip();
  void OnXpPanelActive();
  void DoSkinLevelUp();
  void FinishLoad();
  void SpawnLoadScreen();

  static void Register(engine::TypeRegistry& registry);

 private:
  void OnLevelLoad(const engine::Scene& scene, engine::LoadSceneMode mode);
  void LoadMenu();
  void PlaySequence();
  void OnMapLevelUpDone();
  void OnSkinFinished();
  void ShowMapTeaser(int level);
  void ShowSkinTeaser(int level);
  void StopListeningLevelLoads();
  void StopListeningToBar();

  engine::Connection levelLoaded_;  // the scene manager's level-loaded, until the post-game scene
  engine::Connection endFinished_;  // the star screen's end, until the sequence plays
  engine::Connection barDone_;      // the experience bar playing now (map bar, then skin bar)
  engine::Connection barLevelUp_;
};
