#pragma once
// LevelupSequence: one experience bar of the end-of-run screen. It slides in, fills from the old
// total to the new one level by level (announcing each level gained), then slides out.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "game/common/Delegates.h"

namespace engine {
class TypeRegistry;
}

class LevelupSequence : public engine::Component {
 public:
  engine::Ref<engine::Slider> xpSlider;          // progress within the level, 0 to 100
  engine::Ref<engine::AudioSource> barAudio;     // plays while the bar fills
  ActionDelegate OnDone;                         // the bar has left the screen
  IntegerDelegate OnLevelUp;                     // the new level, at every level gained
  engine::Ref<engine::GameObject> levelupSpawn;  // optional burst spawned at every level gained
  engine::Ref<engine::GameObject> rootObject;    // the bar's root, slid in and out
  float levelupPause = 0.5f;                     // seconds after a level is reached
  float speed = 30.0f;                           // percent per second before halving

  // The slider at (starting mod boundaries) / boundaries x 100.
  void InitSlider(int starting, int boundaries);
  // Starts the fill from `starting` to `ending` XP, capped below the level of `maxXP`.
  void DoLevelUp(int starting, int ending, int boundaries, int maxXP);
  void SetSliderValue(float s);

  void OnDestroyed() override;
  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Routine LevelUp(int starting, int ending, int boundaries, int maxXP);
};
