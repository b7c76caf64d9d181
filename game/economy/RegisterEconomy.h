#pragma once
namespace engine {
class TypeRegistry;
}

// Registers every type of the economy and progression, and ResetEconomyStatics.
void RegisterEconomyTypes(engine::TypeRegistry& registry);
// Gives every static of the module its start-of-program value (the managers, their events, the
// rank of the last run, sign-in and advert counters, the boost); run by the last world there is
// when it is torn down.
void ResetEconomyStatics();
