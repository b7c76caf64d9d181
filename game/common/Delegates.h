#pragma once
// The four event signatures the game's subsystems talk through. Listeners run synchronously in
// the order added; an event with no listeners does nothing.
#include "engine/core/Event.h"

struct Damage;

using ActionDelegate = engine::Event<>;
using IntegerDelegate = engine::Event<int>;
using FloatDelegate = engine::Event<float>;
using DamageDelegate = engine::Event<const Damage&>;
