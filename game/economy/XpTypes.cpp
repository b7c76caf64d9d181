/*
 * Registers the names by which content refers to the progress scales.
 */
#include "game/economy/XpTypes.h"

#include "engine/core/TypeRegistry.h"

void RegisterXpTypes(engine::TypeRegistry& registry) {
  registry.Enum<XpTypes>("XpTypes", {{"Maps", XpTypes::Maps}, {"Skins", XpTypes::Skins}, {"Custom", XpTypes::Custom}});
}
