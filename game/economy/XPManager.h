#pragma once
// XPManager: the experience earned in the current run, on the run session's object, and the
// stored total of all runs under the preference key "XP". Read on two scales: a map level every
// MAP_XP_BOUNDARIES XP (at most kMapLevels) and a skin level every SKIN_XP_BOUNDARIES XP (at most
// kSkinLevels); each cap is where its last level is reached.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class XPManager : public engine::Component {
 public:
  inline static engine::Ref<XPManager> XPSystem;  // the instance, set at its creation
  static constexpr int MAP_XP_BOUNDARIES = 104000;
  static constexpr int SKIN_XP_BOUNDARIES = 11100;
  static constexpr int kMapLevels = 4;
  static constexpr int kSkinLevels = 30;
  static constexpr int MAP_LEVEL_CAP = kMapLevels * MAP_XP_BOUNDARIES;
  static constexpr int SKIN_LEVEL_CAP = kSkinLevels * SKIN_XP_BOUNDARIES;

  int earnedXP = 0;  // earned in this run; 0 at creation

  // Adds `amount` to this run's experience, twice `amount` while the XP boost is on; nothing
  // without an instance. Saturates like AddSaturated.
  static void AddXP(int amount);
  static int GetEarnedXP();
  // The stored total ("XP"; 0 when absent).
  static int GetStoredXP();
  // Writes stored + earned (AddSaturated) to "XP", saves the store at once and returns the new
  // total. The run's experience is not cleared.
  static int StoreEarnedXP();
  // a + b, held at INT_MAX (INT_MIN) where the sum would pass it: experience never wraps.
  static int AddSaturated(int a, int b);
  // The whole quotient of xp by boundaries; 0 when boundaries is 0.
  static int CalculateLevel(int xp, int boundaries);

  void OnCreate() override;

  static void Register(engine::TypeRegistry& registry);
};
