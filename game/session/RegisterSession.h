#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the run session (the session, its names, the loading overlay, the
// round-start and round-end screens), and ResetSessionStatics.
void RegisterSessionTypes(engine::TypeRegistry& registry);
// Gives every static of the module its start-of-program value (the session and its run values,
// the screens' events, the overlay template); run by the last world there is when it is torn down.
void ResetSessionStatics();
