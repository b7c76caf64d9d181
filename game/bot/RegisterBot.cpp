/*
 * Forwards to BotInput, which enters its own type in the registry.
 */
#include "game/bot/RegisterBot.h"

#include "game/bot/BotInput.h"

void RegisterBotTypes(engine::TypeRegistry& registry) { InputSystem::BotInput::Register(registry); }
