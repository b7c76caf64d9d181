#pragma once
// TutorialRoute: sends a new player to the tutorial on his first press of play. Bound to the
// play button ahead of the world selection's PlayGame: when no world of the selection has been
// played (none of its session templates' worldName keys exists) and seenKey is absent, Route
// stores seenKey and selects tutorialWorld, a world number without a session template, so that
// PlayGame loads the tutorial scene. Every later press leaves the selection alone.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class InstanceSessionManager;

class TutorialRoute : public engine::Component {
 public:
  engine::Ref<InstanceSessionManager> worlds;  // the menu's world selection
  int tutorialWorld = 5;                        // a world number without a session template
  std::string seenKey = "TutorialSeen";         // preference key: the tutorial has been offered

  // Selects the tutorial for a new player who has not been sent there yet.
  void Route();
  // No world of the selection has ever been played.
  bool IsNewPlayer() const;

  static void Register(engine::TypeRegistry& registry);
};
