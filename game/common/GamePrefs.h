#pragma once
// The persistent preference store as the game reaches it: the services hub's store, or, when no
// hub exists (tools, tests of a single component), one in-memory store for the process.
#include "engine/prefs/PrefStore.h"

engine::PrefStore& GamePrefs();
