#pragma once
// The persistent preference store as the game reaches it: the services hub's store, or, when no
// hub exists (tools, tests of a single component), one in-memory store for the process.
#include "engine/prefs/PrefStore.h"

engine::PrefStore& GamePrefs();
// Empties the in-memory store (the next GamePrefs without a hub opens a fresh one). For the
// common module's statics reset; a reference taken before goes stale.
void ClearFallbackGamePrefs();
