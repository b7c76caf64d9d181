#pragma once
// What the game tells its services about itself: the leaderboards (one per world) and the
// achievements, in the order the menus list them, with the titles shown; and the house adverts
// the local advertising stand-in shows.
#include "engine/services/ServiceHub.h"

engine::ServiceHub::Settings GameServiceSettings();
