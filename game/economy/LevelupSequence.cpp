/*
 * Animates one experience bar through a run's gain. InitSlider places the bar at the old total,
 * then DoLevelUp starts a coroutine that slides the root in, fills one level per pass, raises
 * OnLevelUp at each boundary reached, slides out and raises OnDone. Passes begin at the slider's
 * current value, so InitSlider has to come first.
 */
#include "game/economy/LevelupSequence.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/economy/XPManager.h"

void LevelupSequence::InitSlider(int starting, int boundaries) {
  // Zero boundaries would mean a division by zero. 2500 XP at 1000 per level gives 50.
  if (!xpSlider || boundaries == 0) return;
  xpSlider->SetValue(static_cast<float>(starting % boundaries) / static_cast<float>(boundaries) * 100.0f);
}

void LevelupSequence::SetSliderValue(float s) {
  if (xpSlider) xpSlider->SetValue(s);
}

void LevelupSequence::DoLevelUp(int starting, int ending, int boundaries, int maxXP) {
  StartRoutine(LevelUp(starting, ending, boundaries, maxXP));
}

engine::Routine LevelupSequence::LevelUp(int starting, int ending, int boundaries, int maxXP) {
  const int b = boundaries;
  if (rootObject) {
    const engine::Vec3 p = rootObject->transform().localPosition();
    rootObject->transform().SetLocalPosition({2000.0f, p.y, p.z});
    engine::TweenLocalPosition(*rootObject, engine::Vec3(0.0f), 0.5f);
  }
  // Outlasts the 0.5 second slide, so filling begins with the bar in place.
  co_await engine::WaitSeconds{0.6f};
  co_await engine::NextFrame{};
  int endLevel = XPManager::CalculateLevel(ending, b);
  const int capLevel = XPManager::CalculateLevel(maxXP, b);
  // At the cap, the last pass is the one that reaches the top level, even if `ending` lies beyond
  // it.
  if (endLevel >= capLevel) endLevel = capLevel - 1;
  int current = starting;
  for (;;) {
    const int level = XPManager::CalculateLevel(current, b);
    // Stops one XP short of the boundary, which itself would count as 0 percent. With 1000 per
    // level, 800 to 1300 fills to 999, announces level 1, restarts from 1000 and ends at 1300.
    int target = std::min((level + 1) * b - 1, ending);
    if (barAudio) barAudio->Play();
    const float to = b == 0 ? 0.0f : static_cast<float>(target % b) / static_cast<float>(b) * 100.0f;
    const float from = xpSlider ? xpSlider->value() : 0.0f;
    // At speed 30, going from 0 to 90 percent takes 1.5 seconds; no fill takes less than 0.1.
    const float duration = std::max(0.2f, (to - from) / speed) * 0.5f;
    engine::Ref<LevelupSequence> self(this);
    // The callback checks the reference because the component may be gone while the tween still
    // runs.
    engine::TweenValue(gameObject(), from, to, duration, [self](float v) {
      if (self) self->SetSliderValue(v);
    });
    co_await engine::WaitSeconds{duration};
    if (barAudio) barAudio->Pause();
    if (target != ending) {
      if (levelupSpawn) world().Spawn(*levelupSpawn);
      co_await engine::WaitSeconds{levelupPause};
      OnLevelUp(level + 1);
      target = target + 1;
      if (target < ending) SetSliderValue(0.0f);
    }
    if (level == endLevel) break;
    current = target;
  }
  co_await engine::WaitSeconds{1.0f};
  if (rootObject) {
    const engine::Vec3 p = rootObject->transform().localPosition();
    engine::TweenLocalPosition(*rootObject, {-2500.0f, p.y, p.z}, 0.5f).SetEase(engine::Ease::BackIn);
  }
  co_await engine::WaitSeconds{0.5f};
  OnDone();
  if (rootObject) rootObject->SetActive(false);
}

void LevelupSequence::OnDestroyed() {
  OnDone.Clear();
  OnLevelUp.Clear();
}

void LevelupSequence::Register(engine::TypeRegistry& registry) {
  registry.Component<LevelupSequence>("LevelupSequence")
      .Field("xpSlider", &LevelupSequence::xpSlider)
      .Field("barAudio", &LevelupSequence::barAudio)
      .Field("levelupSpawn", &LevelupSequence::levelupSpawn)
      .Field("rootObject", &LevelupSequence::rootObject)
      .Field("levelupPause", &LevelupSequence::levelupPause)
      .Field("speed", &LevelupSequence::speed)
      .Method("SetSliderValue", &LevelupSequence::SetSliderValue);
}
