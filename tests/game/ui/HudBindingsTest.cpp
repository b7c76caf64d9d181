// The HUD's displays follow their sources, each changing when and only when its source changes:
// the health bar and the blood overlay's states with their alphas and fade times, the heal
// flash, the ammunition and pack counters and colours, the cash, the cash pop-up's sums, the
// multiplier badge, the level-clear counter before and after continuing, and the grenade
// warning's arrow and switch-off. Pausing freezes the game's steps and puts out the pop-up and
// the radar's warnings; quitting restores the time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/PointerHitTester.h"
#include "engine/ui/Radar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/common/Delegates.h"
#include "game/economy/CashManager.h"
#include "game/economy/PowerupManager.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerHudLinks.h"
#include "game/session/ContinueMenu.h"
#include "game/session/SessionLinks.h"
#include "game/ui/GrenadeHUDTracker.h"
#include "game/ui/HudManager.h"
#include "game/ui/MoneyFX.h"
#include "game/ui/MultiplierFX.h"
#include "game/ui/PauseButton.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The level clear the HUD hears, raised by the test.
ActionDelegate testLevelClear;
// Stands in for the run session: the HUD subscribes through this link, so a test can raise a level
// clear without a SessionManager. It must be installed before the HUD becomes active.
class TestSessionLinks final : public SessionLinks {
 public:
  engine::Connection ListenLevelClear(std::function<void()> listener) override {
    return testLevelClear.Connect(std::move(listener));
  }
};

// Counts the game's fixed steps (the player's input and movement run there).
class StepCounter : public engine::Component {
 public:
  int steps = 0;
  void OnFixedStep() override { ++steps; }
};

// Builds a whole HUD by hand in the constructor and steps it at 60 frames a second. Tests change a
// source such as the cash or the health, run frames, and read the widgets.
class HudBindingsTest : public ::testing::Test {
 protected:
  HudBindingsTest() {
    // Static because Install takes them by reference and they have to outlast the single test's
    // fixture.
    static TestSessionLinks sessionLinks;
    static PlayerHudLinks hudLinks;
    SessionLinks::Install(sessionLinks);
    HudLinks::Install(hudLinks);
    HudManager::Register(registry);
    world.CreateScene("Arena", 1);
    ui.SetScreenSize(engine::Vec2(1280.0f, 720.0f));

    engine::GameObject& session = world.CreateObject("Session");
    cash = &session.AddComponent<CashManager>();
    perks = &session.AddComponent<PowerupManager>();

    player = &world.CreateObject("Player");
    player->SetTag("Player");
    health = &player->AddComponent<PlayerHealth>();
    steps = &player->AddComponent<StepCounter>();

    engine::GameObject& hudObject = world.CreateObject("HUD");
    // The HUD stays inactive while it is put together, so HudManager does not start with its
    // references still null. Activation is the last step but one of this constructor.
    hudObject.SetActive(false);
    hudObject.AddComponent<engine::Canvas>();
    tester = &hudObject.AddComponent<engine::PointerHitTester>();
    hud = &hudObject.AddComponent<HudManager>();
    panel = &world.CreateObject("HUD Panel", &hudObject);
    hud->hudPanel = panel;
    hud->healthBar = &Child(*panel, "Health Bar").AddComponent<engine::Slider>();
    hud->healthBar->SetValueWithoutNotify(1.0f);
    hud->bloodEffect = &Child(hudObject, "Blood").AddComponent<engine::UiImage>();
    hud->healEffect = &Child(hudObject, "Heal").AddComponent<engine::UiImage>();
    hud->ammoCounter = &Child(*panel, "Ammo").AddComponent<engine::Text>();
    hud->ammoIcons = {&Child(*panel, "Ammo Icon").AddComponent<engine::UiImage>()};
    hud->healthPackCount = &Child(*panel, "Packs").AddComponent<engine::Text>();
    hud->healthIcon = &Child(*panel, "Pack Icon").AddComponent<engine::UiImage>();
    hud->cashText = &Child(*panel, "Cash").AddComponent<engine::Text>();
    engine::GameObject& secondary = Child(hudObject, "Secondary Cash");
    // Off until a level clear, when it takes over from the hidden panel.
    secondary.SetActive(false);
    hud->secondaryCashText = &secondary.AddComponent<engine::Text>();
    engine::GameObject& grenade = Child(*panel, "Grenade");
    grenade.SetActive(false);
    hud->grenadeIcon = &grenade;
    // The arrow is turned on this child, while the grenade object above it is what gets switched
    // on and off.
    hud->grenadeIconRotation = &Child(grenade, "Turn");
    engine::GameObject& money = Child(*panel, "Money FX");
    hud->moneyFX = &money.AddComponent<engine::Text>();
    moneyFx = &money.AddComponent<MoneyFX>();
    engine::GameObject& badge = Child(*panel, "Multiplier");
    badgeImage = &badge.AddComponent<engine::UiImage>();
    multiplierFx = &badge.AddComponent<MultiplierFX>();
    // Two separate sprites, so the badge test can tell the multipliers apart by address.
    multiplierFx->sprite2x = std::make_shared<engine::Sprite>(std::make_shared<engine::UiTexture>("x2", 4, 4));
    multiplierFx->sprite3x = std::make_shared<engine::Sprite>(std::make_shared<engine::UiTexture>("x3", 4, 4));
    hud->radar = &Child(*panel, "Radar").AddComponent<engine::Radar>();
    pauseMenu = &Child(hudObject, "Pause Menu");
    pauseMenu->SetActive(false);
    hud->pauseMenu = pauseMenu;
    // Lies outside the HUD object, so hiding the HUD's parts does not touch it; pausing has to
    // switch it off by itself.
    eventSystem = &world.CreateObject("EventSystem");
    eventSystem->AddComponent<engine::EventRouter>();
    // With the links in place the HUD can start. The frame after it lets the displays take their
    // first values, which is why a test can expect "$0" before running a frame of its own.
    hudObject.SetActive(true);
    Frame();
  }
  ~HudBindingsTest() override {
    // Some tests finish with time stopped. The plain session links are put back so that later
    // suites in the process are not tied to this file's level clear.
    world.time().timeScale = 1.0f;
    SessionLinks::Install(defaultSessionLinks);
  }

  engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    return world.CreateObject(name, &parent);
  }
  void Frame() { world.Tick(kFrame); }
  void Seconds(double seconds) {
    // Rounded and not cut off, since a quotient such as 29.999 would lose a frame. Times between
    // frames are rounded too: 0.12 s is 7.2 frames and runs as 7.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Frame();
  }
  // Sets the field directly and so goes past AddHealth, the call that counts as a heal.
  void SetHealthPercent(float percent) { health->currentHealth = percent; }  // maximum 100

  // Inline static, so it is still there after the fixture that installed it has been destroyed.
  inline static SessionLinks defaultSessionLinks;
  // The order of these four matters. Members are built from the top down, so the registry must
  // exist for the world and the world for the two systems; they are destroyed the other way round.
  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::UiSystem ui{world};
  engine::TweenSystem tweens{world};
  CashManager* cash = nullptr;
  PowerupManager* perks = nullptr;
  engine::GameObject* player = nullptr;
  PlayerHealth* health = nullptr;
  StepCounter* steps = nullptr;
  engine::PointerHitTester* tester = nullptr;
  HudManager* hud = nullptr;
  engine::GameObject* panel = nullptr;
  MoneyFX* moneyFx = nullptr;
  engine::UiImage* badgeImage = nullptr;
  MultiplierFX* multiplierFx = nullptr;
  engine::GameObject* pauseMenu = nullptr;
  engine::GameObject* eventSystem = nullptr;
};

TEST_F(HudBindingsTest, TheHealthBarFollowsTheHealthAndStaysPutWhileItHolds) {
  EXPECT_FALSE(tester->enabled()) << "no pointer input during play";
  Seconds(0.5);
  EXPECT_FLOAT_EQ(hud->healthBar->value(), 1.0f);
  SetHealthPercent(50.0f);
  Frame();
  // The bar covers 10 / 60, a sixth, of the remaining gap in a frame: from 1.0 toward 0.5 the
  // first step ends at 0.9167. After 60 more frames the gap is 0.5 * (5/6)^61, far below the
  // tolerance.
  EXPECT_NEAR(hud->healthBar->value(), 1.0f - 0.5f * 10.0f * kFrame, 1e-4f) << "a tenth of a second's Lerp per frame";
  Seconds(1.0);
  EXPECT_NEAR(hud->healthBar->value(), 0.5f, 1e-3f);
}

TEST_F(HudBindingsTest, TheBloodOverlayFadesByStateIgnoringTheTimeScale) {
  struct Step {
    float healthPercent;
    int state;
    float alpha;    // where the fade goes
    float seconds;  // how long it takes
  };
  // The fades chain, each beginning at the alpha the last one reached, so the halfway values are
  // 0.5, 0.75 and 0.25. The step to 15 percent lowers the alpha, from 1.0 to 0.5.
  const Step steps_[] = {{30.0f, HudManager::kBloodStrong, 1.0f, 0.4f},
                         {15.0f, HudManager::kBloodWeak, 0.5f, 0.4f},
                         {50.0f, HudManager::kBloodNone, 0.0f, 0.8f}};
  engine::UiImage& blood = *hud->bloodEffect;
  EXPECT_FLOAT_EQ(blood.fadeAlpha(), 0.0f) << "transparent from the start";
  world.time().timeScale = 0.0f;  // the fades run on real time
  for (const Step& step : steps_) {
    SCOPED_TRACE(step.healthPercent);
    const float from = blood.fadeAlpha();
    SetHealthPercent(step.healthPercent);
    Frame();
    EXPECT_EQ(hud->bloodStatus, step.state);
    // One frame has already run to let the HUD notice the health, so it is taken off this half and
    // added to the next. For 0.4 s that makes 1 + 11 frames to the middle and 13 more to the end,
    // one past the 24 the fade needs.
    Seconds(step.seconds * 0.5 - kFrame);
    EXPECT_NEAR(blood.fadeAlpha(), (from + step.alpha) * 0.5f, 0.03f) << "halfway through its time";
    Seconds(step.seconds * 0.5 + kFrame);
    EXPECT_FLOAT_EQ(blood.fadeAlpha(), step.alpha);
  }
  // The health still stands at 50. A HUD that restarted its fade on each frame, and not on a
  // change of state, would show up in tests like this one.
  Seconds(1.0);
  EXPECT_FLOAT_EQ(blood.fadeAlpha(), 0.0f) << "no change of state, no new fade";
}

TEST_F(HudBindingsTest, AHealFlashesTheHealOverlayInThenOut) {
  engine::UiImage& heal = *hud->healEffect;
  Seconds(0.5);
  EXPECT_FLOAT_EQ(heal.fadeAlpha(), 0.0f) << "no heal, no flash";
  // Lowered first so that the heal has room below the maximum of 100.
  SetHealthPercent(50.0f);
  health->AddHealth(10.0f);
  Seconds(0.12);
  EXPECT_GT(heal.fadeAlpha(), 0.9f) << "in over 0.12 s";
  // 19 frames, about 0.32 s, after the heal: roughly half of the 0.4 s fade-out is done, so the
  // limits sit well to both sides of 0.5. The last wait ends at 34 frames, 0.57 s, past the 0.52 s
  // of the whole flash.
  Seconds(0.2);
  EXPECT_GT(heal.fadeAlpha(), 0.2f);
  EXPECT_LT(heal.fadeAlpha(), 0.8f) << "fading out over 0.4 s";
  Seconds(0.25);
  EXPECT_FLOAT_EQ(heal.fadeAlpha(), 0.0f);
}

TEST_F(HudBindingsTest, AmmunitionAndPackCountersShowTheirCountsInTheirColours) {
  struct Case {
    const char* call;
    int count;
    const char* text;
    // The two halves use it in opposite senses: ammunition colours its icon when there is none
    // left, packs colour theirs when there is at least one.
    bool iconWarns;  // ammunition: noAmmoColour; packs: hasHealthColour
  };
  // The order is part of the test. The count of 0 leaves the icon in the warning colour, so
  // DisableAmmoCount has to restore the plain colour as well as blank the text.
  const Case ammo[] = {{"SetAmmoCount", 12, "12", false}, {"SetAmmoCount", 0, "0", true}, {"DisableAmmoCount", 0, "", false}};
  for (const Case& c : ammo) {
    SCOPED_TRACE(c.text);
    if (std::string(c.call) == "SetAmmoCount")
      hud->SetAmmoCount(c.count);
    else
      hud->DisableAmmoCount();
    EXPECT_EQ(hud->ammoCounter->text(), c.text);
    EXPECT_EQ(hud->ammoIcons[0]->color(), c.iconWarns ? hud->noAmmoColour : hud->genericUIColour);
  }
  const Case packs[] = {{"SetHealthPackCount", 2, "2", true}, {"SetHealthPackCount", 0, "0", false}};
  for (const Case& c : packs) {
    SCOPED_TRACE(c.text);
    hud->SetHealthPackCount(c.count);
    EXPECT_EQ(hud->healthPackCount->text(), c.text);
    EXPECT_EQ(hud->healthIcon->color(), c.iconWarns ? hud->hasHealthColour : hud->genericUIColour);
  }
}

TEST_F(HudBindingsTest, TheCashTextShowsTheRoundsCash) {
  EXPECT_EQ(hud->cashText->text(), "$0");
  // Written straight to the field with no event raised, so the text can follow only because the
  // HUD looks at the cash as frames run.
  cash->cash = 250;
  Frame();
  EXPECT_EQ(hud->cashText->text(), "$250");
}

TEST_F(HudBindingsTest, GainsCloseTogetherShowAsOneGrowingSum) {
  engine::Text& pop = *moneyFx->moneyText;
  EXPECT_FLOAT_EQ(pop.fadeAlpha(), 0.0f);
  struct Gain {
    double after;  // seconds after the one before
    int amount;
    const char* shown;
  };
  // The time allowed runs from the latest gain and not from the first: the third gain comes 0.6 s
  // after the first and still adds up to 60, because it is 0.3 s after the second. The fourth
  // comes 0.6 s after the third and starts a new sum at 40.
  const Gain gains[] = {{0.0, 10, "+10"}, {0.3, 20, "+30"}, {0.3, 30, "+60"}, {0.6, 40, "+40"}};
  for (const Gain& gain : gains) {
    SCOPED_TRACE(gain.shown);
    Seconds(gain.after);
    // The text, alpha and scale are checked with no frame in between, so the pop-up must be reset
    // inside this call.
    CashManager::OnGainScore(gain.amount);
    EXPECT_EQ(pop.text(), gain.shown);
    EXPECT_FLOAT_EQ(pop.fadeAlpha(), 1.0f) << "opaque at once";
    EXPECT_FLOAT_EQ(pop.transform().localScale().x, 0.0f) << "springs up from nothing";
  }
  Seconds(1.05);
  EXPECT_FLOAT_EQ(pop.fadeAlpha(), 0.0f) << "faded out over a second";
  EXPECT_NEAR(pop.transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(HudBindingsTest, TheBadgeShowsAndPulsesAtTwoAndThreeAndFadesBelow) {
  EXPECT_FLOAT_EQ(badgeImage->fadeAlpha(), 0.0f);
  struct Case {
    int multiplier;
    // Points at the effect's own field; null means that the sprite is not checked, as the badge is
    // merely fading out.
    const engine::Asset<engine::Sprite>* sprite;
    float alpha;  // after 0.2 s
    float pulse;  // the largest scale seen; 1 when still
  };
  const Case cases[] = {{2, &multiplierFx->sprite2x, 1.0f, 1.17f},
                        {3, &multiplierFx->sprite3x, 1.0f, 1.35f},
                        {1, nullptr, 0.0f, 1.0f},
                        {2, &multiplierFx->sprite2x, 1.0f, 1.17f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    // Taken before the change, since a drop to one must leave the scale wherever the pulse had
    // brought it and not set it back to 1.
    const engine::Vec3 before = badgeImage->transform().localScale();
    CashManager::OnMultiplierChange(c.multiplier);
    if (c.sprite) {
      EXPECT_EQ(badgeImage->sprite().get(), c.sprite->get());
    }
    float largest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
      Frame();
      largest = std::max(largest, badgeImage->transform().localScale().x);
      // The thirteenth frame, about 0.22 s in, just after a fade of 0.2 s is done.
      if (frame == 12) {
        EXPECT_NEAR(badgeImage->fadeAlpha(), c.alpha, 1e-4f);
      }
    }
    if (c.multiplier < 2) {
      EXPECT_EQ(tweens.CountOf(badgeImage->gameObject()), 0) << "the pulse stops";
      EXPECT_FLOAT_EQ(badgeImage->transform().localScale().x, before.x) << "where it stood";
    } else {
      EXPECT_NEAR(largest, c.pulse, 0.02f);
      // Going from two to three replaces the running pulse; were a second one added, this count
      // would be 2 and both would drive the scale.
      EXPECT_EQ(tweens.CountOf(badgeImage->gameObject()), 1) << "pulsing without end";
    }
  }
}

// The cash itself stays at 500 throughout, so the fall to zero after continuing comes from the
// missing perk and not from an emptied purse.
TEST_F(HudBindingsTest, AfterLevelClearTheCounterCountsToTheCashThenAfterContinueToZero) {
  cash->cash = 500;
  Frame();
  testLevelClear();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(hud->secondaryCashText->gameObject().activeSelf());
  int last = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    // Equal values are allowed, because a frame need not move the whole number shown.
    EXPECT_GE(hud->curSecondaryCash, last) << "counting up";
    last = hud->curSecondaryCash;
  }
  EXPECT_EQ(hud->secondaryCashText->text(), "$500");
  EXPECT_EQ(hud->cashText->text(), "$500") << "the play display stays where it was";
  ContinueMenu::Continue();
  EXPECT_TRUE(hud->continuing);
  Seconds(1.0);
  EXPECT_EQ(hud->secondaryCashText->text(), "$0") << "without Investment nothing is carried";
}

TEST_F(HudBindingsTest, WithInvestmentTheCounterSettlesOnTheCarriedCash) {
  perks->powerupStatus[static_cast<int>(Powerups::Investment)] = true;
  cash->cash = 400;
  testLevelClear();
  Seconds(1.0);
  ContinueMenu::Continue();
  // Changed after Continue, so the counter must take its goal from the cash as it stands later. A
  // goal fixed at the moment of continuing would settle on $400.
  cash->cash = 120;  // the next round's starting cash
  Seconds(1.0);
  EXPECT_EQ(hud->secondaryCashText->text(), "$120");
}

TEST_F(HudBindingsTest, TheGrenadeArrowTurnsTowardTheGrenadeAndHidesSoonAfter) {
  struct Case {
    engine::Vec3 grenade;  // player at the origin facing +z
    float roll;            // the arrow's roll once turned (-angle, right positive)
  };
  // The angle is measured from straight ahead and negated for the roll: (5, 0, 5) lies 45 degrees
  // to the right and gives -45, (-5, 0, 0) lies 90 degrees to the left and gives +90.
  const Case cases[] = {{engine::Vec3(0.0f, 0.0f, 5.0f), 0.0f},
                        {engine::Vec3(5.0f, 0.0f, 5.0f), -45.0f},
                        {engine::Vec3(-5.0f, 0.0f, 0.0f), 90.0f}};
  engine::GameObject& turn = *hud->grenadeIconRotation;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    // The call is repeated in each frame because the icon hides 0.1 s after the last one, and 1.5
    // s of it gives the arrow time to finish turning.
    for (int frame = 0; frame < 90; ++frame) {
      hud->ActivateGrenade(c.grenade);
      Frame();
    }
    EXPECT_TRUE(hud->grenadeIcon->activeSelf());
    const engine::Quat expected = engine::EulerToQuat(engine::Vec3(-50.0f, 0.0f, c.roll));
    // The absolute value is needed because a quaternion and its negative are the same rotation. A
    // product above 0.9999 means the two differ by less than about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(turn.transform().localRotation(), expected)), 0.9999f);
  }
  // Counting the frame after the last call, this is about 0.07 s and the next check about 0.13 s,
  // one on either side of the 0.1 s limit.
  Seconds(0.05);
  EXPECT_TRUE(hud->grenadeIcon->activeSelf()) << "kept 0.1 s after the last call";
  Seconds(0.07);
  EXPECT_FALSE(hud->grenadeIcon->activeSelf());
}

TEST_F(HudBindingsTest, AGrenadeWarnsOnlyWithinRangeOfALivingPlayer) {
  engine::GameObject& grenade = world.CreateObject("Grenade");
  grenade.AddComponent<GrenadeHUDTracker>();
  struct Case {
    engine::Vec3 at;
    bool playerActive;
    bool warns;
  };
  // The distance limit lies somewhere between 5 and 9.5. The third case repeats the near grenade
  // with the player switched off, so the distance cannot be what silences it.
  const Case cases[] = {{engine::Vec3(0.0f, 0.0f, 5.0f), true, true},
                        {engine::Vec3(0.0f, 0.0f, 9.5f), true, false},
                        {engine::Vec3(0.0f, 0.0f, 5.0f), false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.z);
    // Moved far out of range for 0.2 s, twice the time the icon is kept, so a warning from the
    // previous case cannot pass for a new one.
    grenade.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 50.0f));
    Seconds(0.2);  // any warning from before has gone
    player->SetActive(c.playerActive);
    grenade.transform().SetPosition(c.at);
    Frame();
    EXPECT_EQ(hud->grenadeIcon->activeSelf(), c.warns);
  }
}

TEST_F(HudBindingsTest, PausingFreezesTheStepsAndPutsOutThePopUpAndTheRadarWarnings) {
  CashManager::OnGainScore(10);
  hud->radar->SetViewer(engine::Vec3(0.0f), 0.0f);
  // One blip 100 units ahead lights a warning. The ASSERT below makes sure of it, since the zero
  // after pausing would otherwise prove nothing.
  const engine::Vec3 far[] = {engine::Vec3(0.0f, 0.0f, 100.0f)};
  hud->radar->SetBlips(far);
  ASSERT_EQ(hud->radar->litWarningCount(), 1);
  // No frame runs before the checks, so the time scale, pointer, menu, pop-up and radar must all
  // be dealt with inside SetPause.
  hud->SetPause(true);
  EXPECT_EQ(world.time().timeScale, 0.0f);
  EXPECT_TRUE(tester->enabled()) << "the menu takes the pointer";
  EXPECT_FALSE(eventSystem->activeSelf());
  EXPECT_TRUE(pauseMenu->activeSelf());
  EXPECT_FLOAT_EQ(moneyFx->moneyText->fadeAlpha(), 0.0f);
  EXPECT_EQ(hud->radar->litWarningCount(), 0);
  const int stepsBefore = steps->steps;
  // Frames still tick while paused; a time scale of zero is what holds back the fixed steps.
  Seconds(0.5);
  EXPECT_EQ(steps->steps, stepsBefore) << "no fixed step, so no input is read";
  // Comes half a second after the pause and still takes effect, so SetPause itself does not hold
  // back quick changes.
  hud->SetPause(false);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(tester->enabled());
  EXPECT_TRUE(eventSystem->activeSelf());
  Seconds(0.1);
  EXPECT_GT(steps->steps, stepsBefore);
  // Paused again so that QuitGame has a stopped time scale to restore.
  hud->SetPause(true);
  hud->QuitGame();  // no run session here: only the time scale comes back
  EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(HudBindingsTest, TheOnScreenPauseButtonPausesAndShowsOnlyDuringPlay) {
  engine::GameObject& buttonObject = world.CreateObject("HUD Pause Button");
  engine::Canvas& buttonCanvas = buttonObject.AddComponent<engine::Canvas>();
  PauseButton& button = buttonObject.AddComponent<PauseButton>();
  // Made here because the fixture has no input service. The first frame then shows the button
  // hidden with no touch play, before the mouse is made to count as touch.
  engine::InputService input{world, nullptr};
  Frame();
  EXPECT_FALSE(buttonCanvas.enabled()) << "hidden while nobody plays by touch";
  input.input().Devices().SetMouseAsTouch(true);
  Frame();
  EXPECT_TRUE(buttonCanvas.enabled());
  // Pausing takes effect within the press, but the button's own canvas follows the state a frame
  // later, hence the Frame() before it is checked.
  button.Press();
  EXPECT_TRUE(hud->currentlyPaused);
  Frame();
  EXPECT_FALSE(buttonCanvas.enabled()) << "hidden under the pause menu";
  button.Press();
  EXPECT_TRUE(hud->currentlyPaused) << "a press while paused does not resume";
  hud->SetPause(false);
  Frame();
  EXPECT_TRUE(buttonCanvas.enabled());
  testLevelClear();
  Frame();
  EXPECT_FALSE(buttonCanvas.enabled()) << "hidden after level clear";
  // The button is a root object and not a child of the HUD, so it does not go with it
  // automatically. Two frames leave time for the HUD to disappear and the button to follow. hud
  // must not be used after the Destroy.
  engine::Ref<engine::GameObject> kept(&buttonObject);
  world.Destroy(&hud->gameObject());
  Frame();
  Frame();
  EXPECT_FALSE(kept) << "gone with the HUD";
}

}  // namespace
