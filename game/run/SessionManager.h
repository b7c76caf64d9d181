#pragma once
// SessionManager: the run session. Its statics tie the rest of the game to the run and keep
// their values after the session is gone.
class SessionManager {
 public:
  // The round being played, from 1.
  inline static int currentRound = 1;
  // Wave-size factor of the current round; 1 when the program starts and at the start of a run.
  inline static float currentDifficultyMultiplier = 1.0f;
  // The last run counted as a good one (the menu may then ask for a store review).
  inline static bool goodSession = false;
};
