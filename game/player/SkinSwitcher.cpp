/*
 * Cycles a renderer through a list of materials. The frame update polls player 0 for the switch
 * action, and Switch, also registered as a method, applies the current skin and moves the index
 * on.
 */
#include "game/player/SkinSwitcher.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputService.h"

void SkinSwitcher::OnUpdate() {
  // A map without the action only loses the key.
  engine::InputService* input = engine::InputService::Current();
  if (!input || !input->input().Map().FindAction(kSwitchAction)) return;
  const engine::InputPlayer* player = input->Player(0);
  if (player && player->Pressed(kSwitchAction)) Switch();
}

void SkinSwitcher::Switch() {
  if (skins.empty()) return;
  // The index is a registered field, so a value outside the list can arrive here; it restarts at
  // 0.
  if (curSkin < 0 || curSkin >= static_cast<int>(skins.size())) curSkin = 0;
  if (engine::MeshRenderer* renderer = rend.get()) renderer->SetMaterial(skins[static_cast<std::size_t>(curSkin)]);
  // Advances even without a renderer; with three skins, 2 goes back to 0.
  curSkin = (curSkin + 1) % static_cast<int>(skins.size());
}

void SkinSwitcher::Register(engine::TypeRegistry& registry) {
  registry.Component<SkinSwitcher>("SkinSwitcher")
      .Field("skins", &SkinSwitcher::skins)
      .Field("curSkin", &SkinSwitcher::curSkin)
      .Field("rend", &SkinSwitcher::rend)
      .Method("Switch", &SkinSwitcher::Switch);
}
