// The look sliders: a pause slider raises its event for the player's movement, which stores the
// value under its key; a settings slider keeps its own value under its key.
#include <gtest/gtest.h>

#include <optional>

#include "TouchHarness.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBinding.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/PauseSlider.h"
#include "game/ui/SliderPrefs.h"

namespace touch_testing {
namespace {

class LookSlidersTest : public TouchHarness {
 protected:
  // A slider whose value-changed notification calls `method` of `target`, as content binds it.
  static void Bind(engine::Slider& slider, engine::Component& target, const char* method) {
    engine::UiBinding binding;
    binding.target = &target;
    binding.method = method;
    ASSERT_EQ(binding.Problem(), std::nullopt);
    slider.valueChangedBindings().push_back(binding);
  }
  engine::Slider& MakeSlider(float min, float max, float value) {
    engine::GameObject& o = Element("Slider", {100, 100}, {400, 130});
    auto& slider = o.AddComponent<engine::Slider>();
    slider.SetRange(min, max);
    slider.SetValueWithoutNotify(value);
    return slider;
  }
};

TEST_F(LookSlidersTest, pauseSlidersReachThePlayersMovementWhichStoresTheirKeys) {
  PlayerMovement& movement = world.CreateObject("Player").AddComponent<PlayerMovement>();
  Frame();
  EXPECT_FLOAT_EQ(GamePrefs().GetFloat("Sensitivity"), 4.0f) << "a first run stores the defaults";
  EXPECT_FLOAT_EQ(GamePrefs().GetFloat("Acceleration"), 35.0f);
  struct Case {
    SliderTypes type;
    float value;
    const char* key;
  };
  for (const Case& c : {Case{SliderTypes::Sensitivity, 7.5f, "Sensitivity"},
                        Case{SliderTypes::Acceleration, 20.0f, "Acceleration"}}) {
    SCOPED_TRACE(c.key);
    engine::Slider& slider = MakeSlider(0.0f, 60.0f, 1.0f);
    auto& pause = slider.gameObject().AddComponent<PauseSlider>();
    pause.slider = &slider;
    pause.sliderType = c.type;
    Bind(slider, pause, "SliderChanged");
    slider.SetValue(c.value);
    EXPECT_FLOAT_EQ(GamePrefs().GetFloat(c.key), c.value);
  }
  EXPECT_FLOAT_EQ(movement.mouseSensitivity, 7.5f);
  EXPECT_FLOAT_EQ(movement.mouseAcceleration, 20.0f);
  // Once the movement is gone its listeners are too: a slider changes nothing of it.
  world.Destroy(&movement.gameObject());
  Frame();
  EXPECT_TRUE(PauseSlider::OnSensitivityChange.empty());
  EXPECT_TRUE(PauseSlider::OnAccelerationChange.empty());
}

TEST_F(LookSlidersTest, aSettingsSliderShowsItsStoredValueAndStoresEveryChange) {
  struct Case {
    const char* what;
    std::optional<float> stored;
    float shown;
  };
  const Case cases[] = {{"absent: the content's value", std::nullopt, 4.0f}, {"stored", 9.0f, 9.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GamePrefs().DeleteKey("Sensitivity");
    if (c.stored) GamePrefs().SetFloat("Sensitivity", *c.stored);
    engine::Slider& slider = MakeSlider(1.0f, 12.0f, 4.0f);
    auto& prefs = slider.gameObject().AddComponent<SliderPrefs>();
    prefs.slider = &slider;
    prefs.key = "Sensitivity";
    Bind(slider, prefs, "SliderChanged");
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), c.shown);
    EXPECT_EQ(GamePrefs().HasKey("Sensitivity"), c.stored.has_value()) << "showing stores nothing new";
    slider.SetValue(6.0f);
    EXPECT_FLOAT_EQ(GamePrefs().GetFloat("Sensitivity"), 6.0f);
  }
}

}  // namespace
}  // namespace touch_testing
