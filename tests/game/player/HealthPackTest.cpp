// Health packs in a headless level: the pickup's top-up by the packs in hand (and when it stays),
// the activator's count drawn through a seeded source (never more than exist, the same packs for
// the same seed), the HUD image at exactly two packs, and the take-out and put-away swing of a
// weapon model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "HealingFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UiImage.h"
#include "game/player/ActivateOnHealthpack.h"
#include "game/player/HealthPack.h"
#include "game/player/HealthpackActivator.h"

namespace player_testing {
namespace {

class HealthPackTest : public HealingTest {
 protected:
  // A health pack at `position`: a trigger sphere of radius 1.
  HealthPack& Pack(const engine::Vec3& position) {
    engine::GameObject& object = world.CreateObject("health pack");
    // The object stays inactive while it is put together, so the trigger goes live with its layer,
    // place, radius and isTrigger flag already set.
    object.SetActive(false);
    object.SetLayer(kPickupLayer);
    object.transform().SetPosition(position);
    auto& trigger = object.AddComponent<engine::SphereCollider>();
    trigger.radius = 1.0f;
    trigger.isTrigger = true;
    auto& pack = object.AddComponent<HealthPack>();
    object.SetActive(true);
    return pack;
  }
  bool Exists(const HealthPack& pack) {
    std::vector<HealthPack*> found;
    world.FindAll(found);
    // Just the address is compared and the pack's contents are not read, because the callers also
    // ask after the pickup has been destroyed.
    for (const HealthPack* p : found)
      if (p == &pack) return true;
    return false;
  }
};

TEST_F(HealthPackTest, APickupTopsThePacksUpToTwoOrThreeAndStaysFromTwo) {
  struct Case {
    int before;
    int after;
    bool taken;
  };
  // From none the count goes to 2 and from one to 3; with 2 or more in hand the pickup changes
  // nothing and is not used up.
  const Case cases[] = {{0, 2, true}, {1, 3, true}, {2, 2, false}, {3, 3, false}};
  Start(100.0f, 0);
  // Each case gets a spot 10 further along x. With a trigger radius of 1, the player still
  // standing at the previous spot cannot touch the new pickup before he is moved.
  float x = 10.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    packs->remainingAmmo = c.before;
    HealthPack& pack = Pack(engine::Vec3(x, 0.5f, 0.0f));
    Steps(2);
    EXPECT_TRUE(Exists(pack)) << "untouched away from the player";
    EXPECT_EQ(packs->AmmoLeft(), c.before);
    hub->transform().SetPosition(engine::Vec3(x, 0.0f, 0.0f));
    Steps(3);
    EXPECT_EQ(packs->AmmoLeft(), c.after);
    EXPECT_EQ(Exists(pack), !c.taken);
    if (!c.taken) {
      // Still there for a player who comes back with fewer packs.
      packs->remainingAmmo = 0;
      // The player has not moved since the refusal, so this passes only if the pickup is offered
      // again while he goes on standing in it, not just on entry.
      Steps(2);
      EXPECT_EQ(packs->AmmoLeft(), HealthPack::kPacksFromNone);
      EXPECT_FALSE(Exists(pack));
    }
    x += 10.0f;
  }
}

TEST_F(HealthPackTest, TheActivatorEnablesItsCountNeverMoreThanExistAndTheSameForTheSameSeed) {
  std::vector<engine::GameObject*> pickups;
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& object = world.CreateObject("pack");
    object.SetActive(false);
    pickups.push_back(&object);
  }
  // Switches every pickup off and builds a new activator, so the result depends on the count and
  // the seed alone and not on an earlier call. Returns the pickups found active.
  auto placed = [&](int count, std::uint64_t seed) {
    for (engine::GameObject* p : pickups) p->SetActive(false);
    engine::GameObject& level = world.CreateObject("level");
    auto& activator = level.AddComponent<HealthpackActivator>();
    for (engine::GameObject* p : pickups) activator.healthPacks.emplace_back(p);
    activator.healthPacks.emplace_back();  // an empty entry is skipped
    activator.numHealthPacks = count;
    engine::Random random(seed);
    const int activated = activator.ActivatePacks(random);
    std::set<engine::GameObject*> active;
    for (engine::GameObject* p : pickups)
      if (p->activeSelf()) active.insert(p);
    // Checks the returned count against what is really active. The empty entry must not be
    // counted: asking for 8 with five pickups and one empty entry gives 5, not 6.
    EXPECT_EQ(static_cast<int>(active.size()), activated);
    return active;
  };
  struct Case {
    int asked;
    int activated;
  };
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{5, 5}, Case{8, 5}, Case{-1, 0}}) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(static_cast<int>(placed(c.asked, 7).size()), c.activated);
  }
  EXPECT_EQ(placed(2, 7), placed(2, 7)) << "the same seed places the same packs";
  std::set<std::set<engine::GameObject*>> seen;
  // Two out of five pickups can be chosen in ten ways. Always taking the first two would leave one
  // set in seen; twenty seeds have to give at least four.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) seen.insert(placed(2, seed));
  EXPECT_GT(seen.size(), 3u) << "the packs are drawn, not the first ones";
}

TEST_F(HealthPackTest, TheHudImageShowsExactlyAtTwoPacks) {
  engine::GameObject& hud = world.CreateObject("hud");
  auto& image = hud.AddComponent<engine::UiImage>();
  auto& shown = hud.AddComponent<ActivateOnHealthpack>();
  shown.image = &image;
  Start(100.0f, 0);  // the gun is found through the scene's weapon manager
  // The count reaches 2 from below and again from above, so the image has to be hidden at 3 and
  // then shown once more.
  for (const int count : {0, 1, 2, 3, 2}) {
    SCOPED_TRACE(count);
    packs->remainingAmmo = count;
    // The image follows the count when a frame runs, not at the moment the count is written.
    Frames(1);
    EXPECT_EQ(image.enabled(), count == ActivateOnHealthpack::kShownAtPacks);
  }
}

// Degrees between two rotations.
float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
  // The dot product of two unit quaternions is the cosine of half the angle between them: about
  // 0.7071 means 45 degrees, doubled to 90. The absolute value is taken because q and -q are the
  // same rotation, and the limit of 1 keeps a rounding error from making acos return NaN.
  const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
  return glm::degrees(2.0f * std::acos(d));
}

TEST_F(HealthPackTest, AModelSnapsToTheHolsterSwingsInIsForcedToNormalAndSwingsOutOnAPutAway) {
  // The pistol's model swings; its normal pose is a slight turn.
  engine::GameObject& model = world.CreateObject("Pistol Model", &pistol->gameObject());
  model.transform().SetLocalEulerAngles(engine::Vec3(0.0f, 5.0f, 0.0f));
  auto& pistolSwing = model.AddComponent<PutAwayAnimations>();
  pistolSwing.weapon = pistol;
  pistolSwing.putAwaySpeed = 5.0f;
  pistolSwing.putAwayTime = 0.3f;
  Start(100.0f, 0);
  // Leaves time for the swing of the first take-out to end, so the poses below are compared from
  // rest.
  Seconds(0.5);
  ASSERT_EQ(pistolSwing.state, PutAwayAnimations::kAtRest);
  const engine::Quat normal = pistolSwing.normalRot;
  const engine::Quat away = pistolSwing.awayRot;

  pistol->TakeOutWeapon();
  EXPECT_EQ(pistolSwing.state, PutAwayAnimations::kTakingOut);
  EXPECT_LT(AngleBetween(model.transform().localRotation(), away), 0.01f) << "snaps to the holstered angles";
  float last = AngleBetween(model.transform().localRotation(), normal);
  // Five physics steps make 0.1 s of the 0.3 s swing. Each must end strictly nearer to the normal
  // pose than the one before.
  for (int i = 0; i < 5; ++i) {
    Steps(1);
    const float now = AngleBetween(model.transform().localRotation(), normal);
    EXPECT_LT(now, last) << "swings towards the normal pose, step " << i;
    last = now;
  }
  EXPECT_GT(last, 1.0f) << "still on the way after 0.1 s";
  // With the 0.1 s already run this comes to 0.35 s, just past the putAwayTime of 0.3 s.
  Seconds(0.25);
  EXPECT_EQ(pistolSwing.state, PutAwayAnimations::kAtRest);
  EXPECT_LT(AngleBetween(model.transform().localRotation(), normal), 0.01f) << "forced to normal after putAwayTime";

  pistol->PutAwayWeapon();
  EXPECT_EQ(pistolSwing.state, PutAwayAnimations::kPuttingAway);
  // Unlike the take-out, a put-away does not snap: it starts from the pose the model is in.
  EXPECT_LT(AngleBetween(model.transform().localRotation(), normal), 0.01f);
  Steps(3);
  const float towardsAway = AngleBetween(model.transform().localRotation(), away);
  // After three steps the model must have left the normal pose but still be more than a degree
  // short of the holster, which rules out a jump straight to it.
  EXPECT_LT(towardsAway, AngleBetween(normal, away)) << "swings towards the holster";
  EXPECT_GT(towardsAway, 1.0f);
}

}  // namespace
}  // namespace player_testing
