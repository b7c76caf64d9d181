#pragma once
// RadarSquadFeed: feeds the HUD radar on its object (or the one set) with the squad: every frame
// the viewer is the player (the object tagged "Player", its position and heading) and the blips
// are the living members of the level's squad (AIManager::SquadManager). Without a player or a
// squad it shows no blips.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/ui/Radar.h"

namespace engine {
class TypeRegistry;
}

namespace SquadAI {

class RadarSquadFeed : public engine::Component {
 public:
  engine::Ref<engine::Radar> radar;        // the radar fed (content; else the one on this object)
  engine::Ref<engine::GameObject> player;  // found when it starts and again while missing

  void OnStart() override;
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  std::vector<engine::Vec3> positions_;  // reused every frame
};

}  // namespace SquadAI
