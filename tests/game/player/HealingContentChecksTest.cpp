// The healing content checks: a level whose activator asks for the packs it places passes; one
// that asks for more (or a negative number), and a healing gun that would leave the player at
// another speed, are reported at their field.
#include <gtest/gtest.h>

#include <string>

#include "game/player/HealingContentChecks.h"
#include "tests/app/ContentCheckFixture.h"

namespace {

using app_testing::Fault;
using app_testing::Files;
using app_testing::Replace;

// The faultless level that each fault starts from: two packs placed and two asked for, and a gun
// whose originalPlayerSpeed equals the movement's speed of 6. The packs and the gun are inactive,
// and the checks must see them all the same.
Files GoodLevel() {
  Files files;
  files["layers.json"] = R"({"layers": {"Default": 0, "Player": 8, "Pickup": 11}})";
  files["build.json"] = R"({"scenes": [{"name": "Arena", "index": 0}]})";
  // The faults below replace pieces of this text, such as "numHealthPacks": 2 with its space, so a
  // change of spelling or spacing here has to be made there too.
  files["scenes/Arena.json"] = R"({"kind": "scene", "objects": [
      {"name": "Player", "components": [{"type": "PlayerMovement", "settings": {"speed": 6}}],
       "children": [{"name": "HealingGun", "active": false, "components": [
         {"type": "HealingGun", "settings": {"originalPlayerSpeed": 6, "moveSpeed": 2}}]}]},
      {"name": "Health Packs",
       "components": [{"type": "HealthpackActivator",
                       "settings": {"healthPacks": ["pack1", "pack2"], "numHealthPacks": 2}}],
       "children": [{"name": "Pack 1", "id": "pack1", "active": false, "components": [{"type": "HealthPack"}]},
                    {"name": "Pack 2", "id": "pack2", "active": false, "components": [{"type": "HealthPack"}]}]}]})";
  return files;
}

class HealingContentChecksTest : public app_testing::ContentCheckFixture {
 protected:
  // The checks must be in the fixture's validator before a test calls Validate().
  HealingContentChecksTest() { HealingContentChecks::Install(validator); }
};

TEST_F(HealingContentChecksTest, ALevelThatPlacesThePacksItAsksForHasNoProblems) {
  const engine::ContentErrors errors = Validate(GoodLevel());
  EXPECT_TRUE(errors.empty()) << errors.ToString();
}

TEST_F(HealingContentChecksTest, EachFaultIsReportedAtItsField) {
  // Each fault changes one value and must give one error. A count of -1 therefore brings only the
  // message about negative numbers, not a second one about the packs placed. The expected text
  // names the file, the object's path through its parents, then the component and field.
  const Fault faults[] = {
      {"more packs asked for than placed",
       [](Files& f) { Replace(f, "scenes/Arena.json", R"("numHealthPacks": 2)", R"("numHealthPacks": 3)"); },
       "scenes/Arena.json: object Health Packs: HealthpackActivator/numHealthPacks: numHealthPacks is 3 but the "
       "level places 2 health packs: the level would have fewer than it asks for"},
      {"a negative count",
       [](Files& f) { Replace(f, "scenes/Arena.json", R"("numHealthPacks": 2)", R"("numHealthPacks": -1)"); },
       "scenes/Arena.json: object Health Packs: HealthpackActivator/numHealthPacks: numHealthPacks is -1: it must be "
       "0 or more"},
      {"a normal speed that is not the movement's",
       [](Files& f) { Replace(f, "scenes/Arena.json", R"("originalPlayerSpeed": 6)", R"("originalPlayerSpeed": 5)"); },
       "scenes/Arena.json: object Player/HealingGun: HealingGun/originalPlayerSpeed: originalPlayerSpeed is 5 but the "
       "movement's speed is 6: every heal would leave the player at another top speed"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // A fresh copy for each fault: the first one turns the count of 2 into 3, and the second would
    // no longer find the text it replaces.
    Files files = GoodLevel();
    fault.inject(files);
    const engine::ContentErrors errors = Validate(files);
    // Stops the test on any other count, so the first entry is read only when it exists.
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    EXPECT_EQ(errors.list()[0].ToString(), fault.expected);
  }
}

}  // namespace
