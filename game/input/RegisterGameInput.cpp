/*
 * Registers the control settings component for use in content.
 */
#include "game/input/RegisterGameInput.h"

#include "game/input/CustomControlsSettings.h"

void RegisterGameInputTypes(engine::TypeRegistry& registry) { CustomControlsSettings::Register(registry); }
