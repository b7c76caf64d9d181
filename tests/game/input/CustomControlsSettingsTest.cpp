/*
 * Checks a settings toggle in both directions: a stored number sets the toggle at start, and a
 * click on the toggle stores a number. Each test builds a toggle and its settings component on one
 * object, ticks once so that the component starts, and then compares the toggle, the component's
 * field and the stored key. The binding between the two is made by method name, so the types have
 * to be registered before anything is built.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBinding.h"
#include "engine/ui/UiSystem.h"
#include "game/common/GamePrefs.h"
#include "game/common/RegisterCommon.h"
#include "game/input/CustomControlsSettings.h"
#include "game/input/RegisterGameInput.h"

namespace {

class CustomControlsSettingsTest : public ::testing::Test {
 protected:
  CustomControlsSettingsTest() {
    engine::RegisterUiTypes(registry);
    RegisterCommonTypes(registry);
    RegisterGameInputTypes(registry);
    world.CreateScene("Menu", 24);
  }
  // Between cases of one test.
  static void ClearKeys() {
    // These are the two keys the cases use; a value left from one case would look like a stored
    // choice in the next.
    GamePrefs().DeleteKey("Controls");
    GamePrefs().DeleteKey("HD");
  }

  // A toggle whose value-changed event is bound by name, as content binds it, to a settings
  // component with `key`.
  CustomControlsSettings& MakeSetting(const char* key, bool toggleOn) {
    engine::GameObject& o = world.CreateObject(key);
    auto& toggle = o.AddComponent<engine::Toggle>();
    // Set quietly and before the binding is added, so building the toggle does not itself call
    // `ToggleControls`.
    toggle.SetIsOnWithoutNotify(toggleOn);
    auto& settings = o.AddComponent<CustomControlsSettings>();
    settings.key = key;
    settings.customControls = toggleOn;
    settings.controlsToggle = &toggle;
    engine::UiBinding binding;
    binding.target = &settings;
    binding.method = "ToggleControls";
    // Passes the toggle's new state to the method, instead of a constant fixed in the binding.
    binding.argument = engine::UiBindingArgument::WidgetValue;
    // Reports a binding that cannot work here, at setup, instead of as a click without effect
    // later.
    EXPECT_EQ(binding.Problem(), std::nullopt);
    toggle.valueChangedBindings().push_back(binding);
    return settings;
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::UiSystem ui{world};
};

TEST_F(CustomControlsSettingsTest, AtStartTheStoredChoiceSetsTheToggleOnlyWhenItIsOne) {
  struct Case {
    const char* key;
    std::optional<int> stored;
    bool toggleBefore;
    bool toggleAfter;
  };
  const Case cases[] = {
      {"Controls", std::nullopt, true, true},  // absent: the content's state stays
      {"Controls", std::nullopt, false, false},
      {"Controls", 1, false, true},
      {"Controls", 0, true, false},
      {"Controls", 2, true, false},  // any value but 1 is off
      {"HD", 1, false, true},
  };
  for (const Case& c : cases) {
    ClearKeys();
    if (c.stored) GamePrefs().SetInt(c.key, *c.stored);
    CustomControlsSettings& settings = MakeSetting(c.key, c.toggleBefore);
    world.Tick(1.0 / 60.0);
    SCOPED_TRACE(testing::Message() << c.key << " stored " << c.stored.value_or(-1));
    EXPECT_EQ(settings.controlsToggle->isOn(), c.toggleAfter);
    // The toggle's event carries the stored choice into the setting.
    EXPECT_EQ(settings.customControls, c.toggleAfter);
    // Starting must not write: a key that was absent stays absent even when the content has the
    // toggle on.
    EXPECT_EQ(GamePrefs().HasKey(c.key), c.stored.has_value());
    // The next case may use the same key and object name, so this object goes first.
    world.Destroy(&settings.gameObject());
    world.Tick(1.0 / 60.0);
  }
}

TEST_F(CustomControlsSettingsTest, SwitchingTheToggleStoresOneOrZeroUnderItsOwnKeyOnly) {
  CustomControlsSettings& settings = MakeSetting("HD", false);
  world.Tick(1.0 / 60.0);
  settings.controlsToggle->OnPointerClick();
  EXPECT_TRUE(settings.customControls);
  // The fallback of -1 is neither of the stored values, so a missing key cannot pass for 0 or 1.
  EXPECT_EQ(GamePrefs().GetInt("HD", -1), 1);
  settings.controlsToggle->OnPointerClick();
  EXPECT_FALSE(settings.customControls);
  // Switching off keeps the key and stores 0, which at the next start turns off a toggle the
  // content has on; a deleted key would leave it on.
  EXPECT_TRUE(GamePrefs().HasKey("HD"));
  EXPECT_EQ(GamePrefs().GetInt("HD", -1), 0);
  EXPECT_FALSE(GamePrefs().HasKey("Controls"));
}

TEST_F(CustomControlsSettingsTest, StoringTheSettingsWritesTheCurrentChoice) {
  CustomControlsSettings& settings = MakeSetting("Controls", true);
  world.Tick(1.0 / 60.0);
  EXPECT_FALSE(GamePrefs().HasKey("Controls"));
  settings.StoreControlSettings();
  EXPECT_EQ(GamePrefs().GetInt("Controls", -1), 1);
  // Changes the field behind the toggle's back. The toggle is still on, so the 0 stored below
  // shows that the field is what gets written.
  settings.customControls = false;
  // Called by name through the world this time, where the first call was direct; both must store
  // the current field.
  world.CallMethod(settings, "StoreControlSettings");
  EXPECT_EQ(GamePrefs().GetInt("Controls", -1), 0);
}

}  // namespace
