#pragma once
// What is wrong with a component's settings, as a component check reports it.
#include <string>

namespace engine {

struct SettingsProblem {
  std::string field;   // the setting at fault, a path below the component's "settings" ("radius",
                       // "Waves/2/baseRandomEnemies"); empty for the settings as a whole
  std::string reason;  // one sentence for a person
};

}  // namespace engine
