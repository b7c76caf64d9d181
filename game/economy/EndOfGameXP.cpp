#include "game/economy/EndOfGameXP.h"

#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/economy/XPManager.h"
#include "game/run/LoadingScreen.h"
#include "game/run/SessionManager.h"

void EndOfGameXP::OnStart() {
  xpBeforeGame = XPManager::GetStoredXP();
  xpAfterGame = XPManager::AddSaturated(xpBeforeGame, XPManager::GetEarnedXP());
  XPManager::StoreEarnedXP();
  round = SessionManager::currentRound;
  world().MarkPersistent(gameObject());
  if (engine::SceneManager* scenes = engine::SceneManager::Current())
    levelLoaded_ = scenes->levelLoaded.Add(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { OnLevelLoad(scene, mode); }, this);
}

void EndOfGameXP::OnLevelLoad(const engine::Scene& scene, engine::LoadSceneMode) {
  if (scene.buildIndex() != SessionManager::windDownScene) return;
  AnimatedEnd::OnEndFinished.Add([this] { PlaySequence(); }, this);
  if (animatedEnding)
    if (AnimatedEnd* stars = world().Spawn(*animatedEnding)) stars->Initiate(round);
  if (LevelupSequence* bar = mapLevel.get()) {
    bar->InitSlider(xpBeforeGame, XPManager::MAP_XP_BOUNDARIES);
    if (engine::GameObject* root = bar->rootObject.get()) root->SetActive(false);
  }
  if (LevelupSequence* bar = skinLevel.get()) {
    bar->InitSlider(xpBeforeGame, XPManager::SKIN_XP_BOUNDARIES);
    if (engine::GameObject* root = bar->rootObject.get()) root->SetActive(false);
  }
  LoadMenu();
}

void EndOfGameXP::LoadMenu() {
  if (engine::SceneManager* scenes = engine::SceneManager::Current()) {
    menuLoad = scenes->LoadSceneAsync(kMainMenuScene, engine::LoadSceneMode::Single);
    menuLoad->SetAllowSceneActivation(false);
  }
  StopListeningLevelLoads();
}

void EndOfGameXP::PlaySequence() {
  ShowMapTeaser(XPManager::CalculateLevel(xpBeforeGame, XPManager::MAP_XP_BOUNDARIES));
  if (engine::GameObject* panel = XpPanel.get()) panel->SetActive(true);
  if (LevelupSequence* bar = mapLevel.get()) {
    bar->OnDone.Add([this] { OnMapLevelUpDone(); }, this);
    bar->OnLevelUp.Add([this](int level) { ShowMapTeaser(level); }, this);
  }
  if (xpBeforeGame < XPManager::MAP_LEVEL_CAP) Invoke("OnXpPanelActive", 0.4f);
  else OnMapLevelUpDone();
  ShowSkinTeaser(XPManager::CalculateLevel(xpBeforeGame, XPManager::SKIN_XP_BOUNDARIES));
  AnimatedEnd::OnEndFinished.RemoveOwner(this);
}

namespace {

// Drops the listeners the screen added to a bar (all are added with the screen as owner).
void StopListening(LevelupSequence* bar, const void* owner) {
  if (!bar) return;
  bar->OnDone.RemoveOwner(owner);
  bar->OnLevelUp.RemoveOwner(owner);
}

}  // namespace

void EndOfGameXP::OnXpPanelActive() {
  LevelupSequence* bar = mapLevel.get();
  if (!bar) {
    OnMapLevelUpDone();  // a screen without a map bar still goes on to the skin bar
    return;
  }
  if (engine::GameObject* root = bar->rootObject.get()) root->SetActive(true);
  bar->DoLevelUp(xpBeforeGame, xpAfterGame, XPManager::MAP_XP_BOUNDARIES, XPManager::MAP_LEVEL_CAP);
}

void EndOfGameXP::OnMapLevelUpDone() {
  StopListening(mapLevel.get(), this);
  if (LevelupSequence* bar = skinLevel.get()) {
    bar->OnDone.Add([this] { OnSkinFinished(); }, this);
    bar->OnLevelUp.Add([this](int level) { ShowSkinTeaser(level); }, this);
  }
  if (xpBeforeGame >= XPManager::SKIN_LEVEL_CAP) OnSkinFinished();
  else Invoke("DoSkinLevelUp", 1.0f);
}

void EndOfGameXP::DoSkinLevelUp() {
  LevelupSequence* bar = skinLevel.get();
  if (!bar) {
    OnSkinFinished();  // a screen without a skin bar still reaches the menu
    return;
  }
  if (engine::GameObject* root = bar->rootObject.get()) root->SetActive(true);
  bar->DoLevelUp(xpBeforeGame, xpAfterGame, XPManager::SKIN_XP_BOUNDARIES, XPManager::SKIN_LEVEL_CAP);
}

void EndOfGameXP::OnSkinFinished() {
  StopListening(skinLevel.get(), this);
  Invoke("FinishLoad", 1.0f);
  Invoke("SpawnLoadScreen", 0.5f);
}

void EndOfGameXP::FinishLoad() {
  if (menuLoad) menuLoad->SetAllowSceneActivation(true);
  world().Destroy(&gameObject());
}

void EndOfGameXP::SpawnLoadScreen() { LoadingScreen::SpawnLoadingScreen(); }

void EndOfGameXP::Skip() {
  for (LevelupSequence* bar : {mapLevel.get(), skinLevel.get()}) {
    if (!bar) continue;
    bar->OnDone.Clear();
    bar->OnLevelUp.Clear();
  }
  Invoke("FinishLoad", 0.5f);
  LoadingScreen::SpawnLoadingScreen();
}

void EndOfGameXP::ShowMapTeaser(int level) {
  for (std::size_t i = 0; i < MapRewardTeasers.size(); ++i) {
    engine::GameObject* teaser = MapRewardTeasers[i].get();
    if (!teaser) {
      engine::Log("Missing? " + std::to_string(i));
      continue;
    }
    teaser->SetActive(static_cast<int>(i) == level);
  }
}

void EndOfGameXP::ShowSkinTeaser(int level) {
  for (std::size_t i = 0; i < SkinRewardTeasers.size(); ++i)
    if (engine::GameObject* teaser = SkinRewardTeasers[i].get()) teaser->SetActive(static_cast<int>(i) == level);
}

void EndOfGameXP::StopListeningLevelLoads() {
  if (levelLoaded_ == 0) return;
  if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->levelLoaded.Remove(levelLoaded_);
  levelLoaded_ = 0;
}

void EndOfGameXP::OnDestroyed() {
  StopListeningLevelLoads();
  AnimatedEnd::OnEndFinished.RemoveOwner(this);
  StopListening(mapLevel.get(), this);
  StopListening(skinLevel.get(), this);
}

void EndOfGameXP::Register(engine::TypeRegistry& registry) {
  registry.Component<EndOfGameXP>("EndOfGameXP")
      .Field("XpPanel", &EndOfGameXP::XpPanel)
      .Field("mapLevel", &EndOfGameXP::mapLevel)
      .Field("skinLevel", &EndOfGameXP::skinLevel)
      .Field("animatedEnding", &EndOfGameXP::animatedEnding)
      .Field("MapRewardTeasers", &EndOfGameXP::MapRewardTeasers)
      .Field("SkinRewardTeasers", &EndOfGameXP::SkinRewardTeasers)
      .Method("Skip", &EndOfGameXP::Skip)
      .Method("OnXpPanelActive", &EndOfGameXP::OnXpPanelActive)
      .Method("DoSkinLevelUp", &EndOfGameXP::DoSkinLevelUp)
      .Method("FinishLoad", &EndOfGameXP::FinishLoad)
      .Method("SpawnLoadScreen", &EndOfGameXP::SpawnLoadScreen);
}
