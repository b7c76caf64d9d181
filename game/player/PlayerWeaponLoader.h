#pragma once
// PlayerWeaponLoader: builds the static weapon catalogue (kind -> held and pickup templates) from
// its directory when it is created; the weapon manager looks kinds up in it for every swap and
// drop. A second entry of one kind is a content fault: the loading stops there (the entries
// before it stay) and says so; the content validator reports such a directory.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Settings.h"
#include "game/player/PlayerWeaponDirectory.h"

namespace engine {
class TypeRegistry;
}

class PlayerWeaponLoader : public engine::Component {
 public:
  // The catalogue, replaced whole by every loader's creation.
  inline static std::map<WeaponNames, WeaponTemplate> WeaponSet;

  engine::Asset<PlayerWeaponDirectory> CurrentDirectory;  // setting: the directory to load

  // The entry of `name`, or one whose templates are empty when the kind is not in the catalogue.
  static WeaponTemplate GetWeapon(WeaponNames name);

  // Builds WeaponSet from CurrentDirectory, in array order.
  void OnCreate() override;

  static void Register(engine::TypeRegistry& registry);
};
