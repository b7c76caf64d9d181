/*
 * Steps a world at 1/60 s per frame to check timed round behaviour: the round-start animation,
 * chained activators, destructors that leave something behind, and a shooting range that refills
 * itself. Each test builds its objects in code, sets the component fields before the first tick,
 * then advances time and reads the state between steps. Times are probed a little to either side
 * of the nominal moment, since a step covers a whole frame. The current round number is static, so
 * the caption tests set it themselves before ticking.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/RegisterPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/run/RegisterRun.h"
#include "game/run/ShootingRange.h"
#include "game/run/TimedActivator.h"
#include "game/run/TimedDestructor.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/Explosion.h"
#include "game/player/Health.h"
#include "game/player/RegisterPlayer.h"
#include "game/session/RegisterSession.h"
#include "game/session/RoundStartAnimation.h"
#include "game/session/SessionManager.h"

namespace {

class RoundPresentationTest : public ::testing::Test {
 protected:
  RoundPresentationTest() {
    engine::RegisterUiTypes(registry);
    engine::RegisterPoolTypes(registry);
    RegisterSessionTypes(registry);
    RegisterRunTypes(registry);
    world.CreateScene("Arena", 1);
  }
  // Rounds to whole frames: 0.55 s gives 33 ticks. Adding 0.5 before the cast keeps a product that
  // lands just under a whole number from losing a frame.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world.Tick(1.0 / 60.0);
  }
  // Returns the child, not the canvas. Each call makes a canvas of its own, and the caller adds
  // the Text or UiImage to be animated.
  engine::GameObject& UiElement(const char* name) {
    engine::GameObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& element = world.CreateObject(name, &canvas);
    element.AddComponent<engine::RectTransform>();
    return element;
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::UiSystem ui{world};
};

TEST_F(RoundPresentationTest, TheRoundCaptionIsShownAtHalfASecondFadesFromPointSevenAndIsGoneAtOnePointTwo) {
  SessionManager::currentRound = 7;
  engine::GameObject& element = UiElement("caption");
  auto& text = element.AddComponent<engine::Text>();
  auto& anim = element.AddComponent<RoundStartAnimation>();
  anim.roundText = &text;
  anim.isRoundText = true;
  anim.playOnStart = true;
  world.Tick(1.0 / 60.0);  // starts: transparent at once, then the animation begins
  EXPECT_EQ(text.text(), "Round 7");
  EXPECT_NEAR(element.transform().localScale().x, 1.4f, 0.06f);  // popped in large (one settling step taken)
  // The waits add up from the first tick: full opacity at 0.5 s, the fade about to begin at 0.7 s,
  // roughly half gone at 0.95 s (0.25 s into a fade of 0.5 s), and finished at 1.25 s.
  Seconds(0.5);
  EXPECT_NEAR(text.fadeAlpha(), 1.0f, 1e-3f);
  EXPECT_LT(element.transform().localScale().x, 1.1f);
  Seconds(0.2);
  EXPECT_NEAR(text.fadeAlpha(), 1.0f, 0.05f);
  Seconds(0.25);
  EXPECT_GT(text.fadeAlpha(), 0.2f);
  EXPECT_LT(text.fadeAlpha(), 0.8f);
  Seconds(0.3);
  EXPECT_NEAR(text.fadeAlpha(), 0.0f, 1e-3f);
  EXPECT_LT(element.transform().localScale().x, 0.8f);
}

// Every size the caption passes through is rasterised while the screen is built, so the frames
// of the animation make no glyph (and copy none to a renderer).
TEST_F(RoundPresentationTest, TheCaptionsGlyphsAreAllMadeInTheScreensFirstFrame) {
  SessionManager::currentRound = 38;
  engine::GameObject& element = UiElement("caption");
  element.GetComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(900.0f, 140.0f));
  auto& text = element.AddComponent<engine::Text>();
  text.SetFontSize(96.0f);
  text.SetHorizontalOverflow(engine::HorizontalOverflow::Overflow);
  auto& anim = element.AddComponent<RoundStartAnimation>();
  anim.roundText = &text;
  anim.isRoundText = true;
  anim.playOnStart = true;
  world.Tick(1.0 / 60.0);
  ASSERT_NE(text.font(), nullptr);
  const engine::GlyphAtlas& atlas = text.font()->atlas();
  // Counted after the first tick, so glyphs made at startup are included. The texture version is
  // compared as well because it can reveal a write that leaves the glyph count unchanged.
  const int glyphs = atlas.glyphCount();
  const std::uint32_t version = atlas.texture().version();
  // Runs past the 1.2 s animation, so the caption shrinks from about 1.4 times its size to below
  // 0.8 and any size not prepared in advance would add glyphs.
  Seconds(1.3);
  EXPECT_LT(element.transform().localScale().x, 0.8f) << "the caption went through its sizes";
  EXPECT_EQ(atlas.glyphCount(), glyphs);
  EXPECT_EQ(atlas.texture().version(), version);
}

TEST_F(RoundPresentationTest, AnElementWithoutACaptionAnimatesItsPicture) {
  engine::GameObject& element = UiElement("picture");
  auto& image = element.AddComponent<engine::UiImage>();
  auto& anim = element.AddComponent<RoundStartAnimation>();
  anim.animImage = &image;
  // playOnStart is not set, so this tick only makes the picture transparent; the animation has to
  // be started by hand below.
  world.Tick(1.0 / 60.0);
  EXPECT_FLOAT_EQ(image.fadeAlpha(), 0.0f);
  anim.StartRoutine(anim.RoundAnimation());
  Seconds(0.5);
  EXPECT_NEAR(image.fadeAlpha(), 1.0f, 1e-3f);
}

TEST_F(RoundPresentationTest, AChainOfActivatorsSwitchesObjectsOneAfterAnother) {
  engine::GameObject& first = world.CreateObject("first");
  engine::GameObject& second = world.CreateObject("second");
  first.SetActive(false);
  engine::GameObject& a = world.CreateObject("a");
  engine::GameObject& b = world.CreateObject("b");
  // The tail has no next object, so the chain ends here. With activeState false it switches its
  // target off, while the head keeps the default and switches its target on.
  auto& tail = b.AddComponent<TimedActivator>();
  tail.target = &second;
  tail.waitTime = 1.0f;
  tail.activeState = false;
  auto& head = a.AddComponent<TimedActivator>();
  head.target = &first;
  head.waitTime = 0.5f;
  head.next = &b;
  // Longer than both waits together (0.5 + 1.0 = 1.5 s), so a link that started by itself would
  // show up here.
  Seconds(2.0);
  EXPECT_FALSE(first.activeSelf());  // neither starts automatically
  EXPECT_TRUE(second.activeSelf());
  world.SendMessage(a, "TriggerActivation");
  // At 0.55 s the head has fired and passed the message to b, whose own 1.0 s wait starts only
  // then. The second object therefore changes at about 1.5 s, between this check and the one at
  // 1.55 s.
  Seconds(0.55);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  Seconds(1.0);
  EXPECT_FALSE(second.activeSelf());
}

TEST_F(RoundPresentationTest, AChainLinkWithoutAReceiverLogsOneLine) {
  engine::GameObject& a = world.CreateObject("a");
  engine::GameObject& nobody = world.CreateObject("nobody");
  auto& head = a.AddComponent<TimedActivator>();
  // The head has neither a target nor a wait set; with the defaults it must still reach its next
  // object within the six frames run below.
  head.next = &nobody;
  head.startAutomatically = true;
  engine::LogCapture capture;
  engine::SetConsoleLogging(false);
  Seconds(0.1);
  engine::SetConsoleLogging(true);
  EXPECT_EQ(capture.Count("'TriggerActivation' has no receiver on object 'nobody'"), 1);
}

TEST_F(RoundPresentationTest, APooledDestructorGoesBackToThePoolAndLeavesItsDeathTemplate) {
  auto smoke = world.CreateDetachedObject("smoke");
  auto shell = world.CreateDetachedObject("shell");
  auto& timer = shell->AddComponent<TimedDestructor>();
  timer.timeout = 0.5f;
  timer.pooled = true;
  timer.deathTemplate = smoke.get();
  engine::ObjectPool& pool = engine::ObjectPool::Get(world);
  engine::GameObject* copy = pool.Spawn(*shell, engine::Pose{engine::Vec3(3, 0, 0), engine::Quat(1, 0, 0, 0)});
  // The Ref turns false once its object is destroyed, so it can tell an object returned to the
  // pool from a deleted one, which a raw pointer cannot.
  engine::Ref<engine::GameObject> ref(copy);
  Seconds(0.6);
  ASSERT_TRUE(ref);  // not destroyed
  EXPECT_FALSE(ref->activeSelf());
  engine::GameObject* left = world.FindByName("smoke");
  ASSERT_NE(left, nullptr);
  // The position is that of the expired copy, which shows that this is a new object placed there
  // and not the template, which was not moved.
  EXPECT_EQ(left->transform().position(), engine::Vec3(3, 0, 0));
  // Reused, it times out again.
  pool.Spawn(*shell, engine::Pose{});
  // The old Ref is active again, so the pool handed out the same object instead of making another,
  // and its timer has to start afresh.
  EXPECT_TRUE(ref->activeSelf());
  Seconds(0.6);
  EXPECT_FALSE(ref->activeSelf());
}

TEST_F(RoundPresentationTest, ATimedDestructorLeavesAnExplosionThatHurtsWhatStandsInRange) {
  engine::RegisterPhysicsTypes(registry);
  RegisterPlayerTypes(registry);
  // A local, so it is destroyed before the world it refers to, which belongs to the fixture.
  engine::PhysicsSystem physics{world};
  auto blastTemplate = world.CreateDetachedObject("blast");
  Explosion& blast = blastTemplate->AddComponent<Explosion>();
  blast.closeDamage = 50.0f;
  blast.farDamage = 20.0f;
  // Up to 1 from the centre costs closeDamage, from there up to 3 farDamage. The target at 0.5
  // drops from 100 to 50, the one at 2 to 80, and the one at 4 is untouched. The outer ring is
  // flat: a blend would take 35 at distance 2.
  blast.radius = engine::Vec2(1.0f, 3.0f);
  blast.mask = engine::LayerMask::All();
  blast.damagableTags = {"Enemy"};
  blast.timeout = 0.5f;
  auto fuseTemplate = world.CreateDetachedObject("fuse");
  auto& fuse = fuseTemplate->AddComponent<TimedDestructor>();
  fuse.timeout = 1.0f;
  fuse.deathTemplate = blastTemplate.get();
  fuse.deathTemplatePooled = true;
  // A target needs the Enemy tag, which damagableTags lists, and a collider for the blast to find.
  // The returned reference stays valid as long as the object lives.
  auto target = [&](engine::Vec3 at) -> Health& {
    engine::GameObject& object = world.CreateObject("target");
    object.SetTag("Enemy");
    object.transform().SetPosition(at);
    object.AddComponent<engine::SphereCollider>().radius = 0.25f;
    return object.AddComponent<Health>();
  };
  Health& close = target(engine::Vec3(0.5f, 0.0f, 0.0f));
  Health& far = target(engine::Vec3(0.0f, 0.0f, -2.0f));
  Health& beyond = target(engine::Vec3(0.0f, 0.0f, 4.0f));
  engine::Ref<engine::GameObject> lit = world.Spawn(*fuseTemplate, engine::Pose{engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0)});
  Seconds(0.9);
  EXPECT_EQ(close.currentHealth, 100.0f) << "nothing before the timeout";
  Seconds(0.2);
  EXPECT_FALSE(lit) << "the fuse is gone";
  EXPECT_EQ(close.currentHealth, 50.0f);
  EXPECT_EQ(far.currentHealth, 80.0f);
  EXPECT_EQ(beyond.currentHealth, 100.0f);
  engine::ObjectPool& pool = engine::ObjectPool::Get(world);
  EXPECT_EQ(pool.InUseCount(*blastTemplate), 1) << "the explosion came from the pool";
  // The blast appears at about 1.0 s and lasts 0.5 s, so by 1.7 s it has been handed back to the
  // pool.
  Seconds(0.6);
  EXPECT_EQ(pool.InUseCount(*blastTemplate), 0) << "and is gone after its own timeout";
  EXPECT_EQ(close.currentHealth, 50.0f) << "having struck once";
}

TEST_F(RoundPresentationTest, TwoTargetsShotDownAtOnceComeBackOneSecondApart) {
  auto targetTemplate = world.CreateDetachedObject("target");
  engine::GameObject& t1 = world.CreateObject("t1");
  engine::GameObject& t2 = world.CreateObject("t2");
  t1.transform().SetPosition({1, 0, 0});
  t2.transform().SetPosition({2, 0, 0});
  auto& range = world.CreateObject("range").AddComponent<ShootingRange>();
  range.targets = {&t1, &t2};
  range.original = targetTemplate.get();
  // The range has to see both targets in place once before they are destroyed, since the
  // replacements appear at the old positions.
  world.Tick(1.0 / 60.0);
  world.Destroy(&t1);
  world.Destroy(&t2);
  // The first replacement is due at about 5 s and the second a second later, so exactly one slot
  // is filled at 5.05 s. It is slot 0, which the position check below reads.
  Seconds(5.05);
  int back = range.targets[0] ? 1 : 0;
  back += range.targets[1] ? 1 : 0;
  EXPECT_EQ(back, 1);
  EXPECT_EQ(range.targets[0]->transform().position(), engine::Vec3(1, 0, 0));
  Seconds(1.0);
  ASSERT_TRUE(range.targets[1]);
  // The original was not rotated, so the 270 degree turn is given to the replacement by the range.
  EXPECT_NEAR(range.targets[1]->transform().eulerAngles().y, 270.0f, 1e-3f);
}

}  // namespace
