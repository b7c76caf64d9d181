/*
 * Fills the given registry by calling the engine modules' registration functions first and the
 * game modules' after them, in one fixed sequence. It keeps no state of its own and reports no
 * result, so the registry is the sole output.
 */
#include "app/RegisterAll.h"

#include "engine/animation/RegisterAnimation.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/content/ContentTypes.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/pool/RegisterPool.h"
#include "engine/render/RegisterRender.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/ai/RegisterAi.h"
#include "game/bot/RegisterBot.h"
#include "game/common/RegisterCommon.h"
#include "game/economy/RegisterEconomy.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/input/RegisterGameInput.h"
#include "game/player/RegisterPlayer.h"
#include "game/run/RegisterRun.h"
#include "game/session/RegisterSession.h"
#include "game/ui/RegisterGameUi.h"

// A new module needs its header included above and its call added here; without the call this
// function leaves its types out of the registry.
void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterContentTypes(registry);
  engine::RegisterAnimationTypes(registry);
  engine::RegisterNavigationTypes(registry);
  engine::RegisterPhysicsTypes(registry);
  engine::RegisterRenderTypes(registry);
  engine::RegisterPoolTypes(registry);
  engine::RegisterAudioTypes(registry);
  engine::RegisterUiTypes(registry);
  engine::RegisterTweenTypes(registry);
  // From here on the game's own types are added, after the engine's.
  RegisterCommonTypes(registry);
  RegisterSessionTypes(registry);
  SquadAI::RegisterAiTypes(registry);
  RegisterEconomyTypes(registry);
  RegisterGameUiTypes(registry);
  RegisterEnemyTypes(registry);
  RegisterGameInputTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterRunTypes(registry);
  RegisterBotTypes(registry);
}
