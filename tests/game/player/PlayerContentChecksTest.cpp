// The damage model's content checks: a small complete arena passes, and each fault that would
// leave a run without an end, a round without a clear or a body in the way is reported at its
// place.
#include <gtest/gtest.h>

#include <string>

#include "game/player/PlayerContentChecks.h"
#include "tests/app/ContentCheckFixture.h"

namespace {

using app_testing::Fault;
using app_testing::Files;
using app_testing::Replace;

// The files hang together by reference: the scene places templates/Enemy, whose EnemyHealth names
// templates/Body. The faults below quote pieces of this text literally, so a change of wording or
// spacing here must be carried over to them.
Files GoodArena() {
  Files files;
  // Ragdoll ignores both Player and Enemy, while Enemy and Player still collide with each other.
  // Moving the body from Ragdoll to Enemy is therefore enough to make it block the living.
  files["layers.json"] = R"({"layers": {"Default": 0, "IgnoreRaycast": 2, "Player": 8, "Enemy": 9, "Ragdoll": 13},
      "ignoreCollisions": [["Ragdoll", "Player"], ["Ragdoll", "Enemy"]]})";
  files["build.json"] = R"({"scenes": [{"name": "Arena", "index": 0}]})";
  files["scenes/Arena.json"] = R"({"kind": "scene", "objects": [
      {"name": "Player", "tag": "Player", "layer": "Player", "components": [
         {"type": "CharacterController", "settings": {"radius": 0.4, "height": 1.8}},
         {"type": "PlayerHealth", "settings": {"maxHealth": 100, "currentHealth": 100}}],
       "children": [{"name": "Camera", "id": "camera", "components": [
         {"type": "ScreenShake", "settings": {"cameraToShake": "camera"}}]}]},
      {"template": "templates/Enemy"}]})";
  files["templates/Enemy.json"] = R"({"kind": "template", "root": {"name": "Enemy", "tag": "Enemy", "layer": "Enemy",
      "components": [{"type": "CapsuleCollider"},
                     {"type": "EnemyHealth", "settings": {"enemyBodyTemplate": {"template": "templates/Body"}}}]}})";
  // mainBody refers to the RigidBody by its id, and randomForceRange is the minimum followed by
  // the maximum.
  files["templates/Body.json"] = R"({"kind": "template", "root": {"name": "Body", "layer": "Ragdoll",
      "components": [{"type": "BoxCollider"}, {"type": "RigidBody", "id": "body"},
                     {"type": "DeadBody", "settings": {"mainBody": "body", "randomForceRange": [0.1, 0.4]}}]}})";
  return files;
}

class PlayerContentChecksTest : public app_testing::ContentCheckFixture {
 protected:
  // The checks must be in the validator before a test calls Validate; gtest builds a new fixture
  // for each test, so the constructor covers them all.
  PlayerContentChecksTest() { PlayerContentChecks::Install(validator); }
};

// The baseline for the fault test: a problem in the arena itself would add to the count there and
// hide which fault caused it.
TEST_F(PlayerContentChecksTest, ACompleteArenaHasNoProblems) {
  const engine::ContentErrors errors = Validate(GoodArena());
  EXPECT_TRUE(errors.empty()) << errors.ToString();
}

TEST_F(PlayerContentChecksTest, EachFaultIsReportedAtItsPlace) {
  // Each expected text is compared whole: the file, the object's path with parents
  // (Player/Camera), the component, the setting where one is at fault, then the message.
  const Fault faults[] = {
      {"a player without health",
       [](Files& f) {
         // PlayerHealth is swapped for another component instead of cut out, which keeps the comma
         // before it valid JSON.
         Replace(f, "scenes/Arena.json",
                 R"({"type": "PlayerHealth", "settings": {"maxHealth": 100, "currentHealth": 100}})",
                 R"({"type": "AudioListener"})");
       },
       "scenes/Arena.json: object Player: PlayerHealth: the player has no PlayerHealth: his death could never end the run"},
      {"an arena without a camera shake",
       [](Files& f) {
         // A missing shake belongs to no object, so the report names the scene alone.
         Replace(f, "scenes/Arena.json", R"({"type": "ScreenShake", "settings": {"cameraToShake": "camera"}})",
                 R"({"type": "AudioListener"})");
       },
       "scenes/Arena.json: no ScreenShake: hits on the player would not shake the camera"},
      {"an enemy without enemy health",
       [](Files& f) {
         // A plain Health does not count as an EnemyHealth. The swap also drops the only reference
         // to templates/Body, and that must raise no second error.
         Replace(f, "templates/Enemy.json",
                 R"({"type": "EnemyHealth", "settings": {"enemyBodyTemplate": {"template": "templates/Body"}}})",
                 R"({"type": "Health"})");
       },
       "templates/Enemy.json: object Enemy: EnemyHealth: an enemy template without an EnemyHealth on its root could never be "
       "killed, so its round would never clear"},
      {"an enemy that starts dead",
       [](Files& f) {
         // The match stops right after the key enemyBodyTemplate, so currentHealth slips in before
         // it and the body reference stays intact.
         Replace(f, "templates/Enemy.json", R"("settings": {"enemyBodyTemplate")",
                 R"("settings": {"currentHealth": 0, "enemyBodyTemplate")");
       },
       "templates/Enemy.json: object Enemy: EnemyHealth/currentHealth: currentHealth is 0: it would start dead and never die"},
      {"a dead body without its main body",
       [](Files& f) { Replace(f, "templates/Body.json", R"("mainBody": "body", )", ""); },
       "templates/Body.json: object Body: DeadBody/mainBody: mainBody is not set: the killing blow would push nothing"},
      {"a reversed random force range", [](Files& f) { Replace(f, "templates/Body.json", "[0.1, 0.4]", "[0.4, 0.1]"); },
       "templates/Body.json: object Body: DeadBody/randomForceRange: the minimum 0.4 is above the maximum 0.1"},
      {"a dead body that would block the living",
       [](Files& f) { Replace(f, "templates/Body.json", R"("layer": "Ragdoll")", R"("layer": "Enemy")"); },
       "templates/Body.json: object Body: Collider: a dead body's collider is on layer Enemy, which collides with the Player "
       "layer: it would block the living (use a layer that touches neither, such as Ragdoll)"},
      {"a second camera shake",
       [](Files& f) {
         // The match takes in the brackets that close the scene, so the new text can add an object
         // and close them again. Spare shakes itself through its own id: its cameraToShake is set,
         // and being the second is its one problem.
         Replace(f, "scenes/Arena.json", R"({"template": "templates/Enemy"}]})",
                 R"({"template": "templates/Enemy"}, {"name": "Spare", "id": "spare", "components": [
                     {"type": "ScreenShake", "settings": {"cameraToShake": "spare"}}]}]})");
       },
       "scenes/Arena.json: object Spare: ScreenShake: a second ScreenShake in the scene: only one camera shake takes the "
       "shakes"},
      {"a camera shake without its camera",
       [](Files& f) { Replace(f, "scenes/Arena.json", R"({"cameraToShake": "camera"})", "{}"); },
       "scenes/Arena.json: object Player/Camera: ScreenShake/cameraToShake: cameraToShake is not set: nothing would shake"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // A fresh arena for each fault, so that edits do not pile up from one case to the next.
    Files files = GoodArena();
    fault.inject(files);
    const engine::ContentErrors errors = Validate(files);
    // Exactly one error: a fault must not set off other checks too. ASSERT leaves the test on a
    // wrong count, which keeps list()[0] from reading an empty list.
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    EXPECT_EQ(errors.list()[0].ToString(), fault.expected);
  }
}

}  // namespace
