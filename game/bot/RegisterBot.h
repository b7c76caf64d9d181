#pragma once
namespace engine {
class TypeRegistry;
}

// Registers the bot's input source.
void RegisterBotTypes(engine::TypeRegistry& registry);
