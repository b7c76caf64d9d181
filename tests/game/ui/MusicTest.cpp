/*
 * Drives the music and sound components through simulated 60 Hz frames and checks what they do to
 * an audio source and its filters. The fixture builds a fresh registry, world and audio service
 * for each test, and time passes only when a test ticks the world. The static MusicManager calls
 * take no object, so a test makes an instance and ticks once before it uses them. GamePrefs lives
 * outside the fixture, so the test that reads it sets or deletes its key first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioService.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/common/GamePrefs.h"
#include "game/common/RegisterCommon.h"
#include "game/ui/MusicManager.h"
#include "game/ui/MusicToggle.h"
#include "game/ui/RandomSound.h"
#include "game/ui/RegisterGameUi.h"

namespace {

// The clip holds seconds * 44100 equal samples, so 0.2 s gives 8820; only its length matters here.
std::shared_ptr<engine::AudioClip> Tone(const char* name, float seconds) {
  return std::make_shared<engine::AudioClip>(name, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.1f));
}

class MusicTest : public ::testing::Test {
 protected:
  MusicTest() {
    engine::RegisterAudioTypes(registry);
    RegisterCommonTypes(registry);
    RegisterGameUiTypes(registry);
    world.CreateScene("Arena", 1);
  }

  MusicManager& MakeMusic() {
    engine::GameObject& o = world.CreateObject("music");
    auto& source = o.AddComponent<engine::AudioSource>();
    source.clip = Tone("song", 5.0f);
    source.loop = true;
    auto& high = o.AddComponent<engine::HighPassFilter>();
    auto& low = o.AddComponent<engine::LowPassFilter>();
    auto& music = o.AddComponent<MusicManager>();
    music.musicSource = &source;
    music.highPass = &high;
    music.lowPass = &low;
    return music;
  }
  // Adding 0.5 rounds to the nearest frame, where a bare cast could lose one to floating-point
  // error: 1.45 s gives 87 ticks and 0.1 s gives 6.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world.Tick(1.0 / 60.0);
  }

  // Declaration order matters: the world is built from the registry and the audio service from the
  // world, and destruction runs the other way.
  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::AudioService audio{world, engine::AudioService::Options{}};
};

TEST_F(MusicTest, StoredMusicOffMutesTheSourceAndSwitchesTheMusicObjectOff) {
  struct Case {
    bool stored;
    int value;
    bool muted;
  };
  // A missing key must count as music on, just like a stored 1.
  for (const Case& c : {Case{false, 0, false}, Case{true, 0, true}, Case{true, 1, false}}) {
    if (c.stored) GamePrefs().SetInt("Music", c.value);
    else GamePrefs().DeleteKey("Music");
    MusicManager& music = MakeMusic();
    auto& toggle = world.CreateObject("toggle").AddComponent<MusicToggle>();
    toggle.music = music.musicSource;
    world.Tick(1.0 / 60.0);
    EXPECT_EQ(music.musicSource->mute, c.muted);
    EXPECT_EQ(music.gameObject().activeSelf(), !c.muted);
    // The next case makes its objects in the same world, so the old pair is destroyed and given a
    // frame to go.
    world.Destroy(&music.gameObject());
    world.Destroy(&toggle.gameObject());
    world.Tick(1.0 / 60.0);
  }
}

TEST_F(MusicTest, ReturningToNormalEndsAtExactlyOpenFiltersWithTheHighPassOff) {
  MusicManager& music = MakeMusic();
  world.Tick(1.0 / 60.0);
  MusicManager::PlayMusic();
  EXPECT_TRUE(music.musicSource->IsPlaying());
  MusicManager::FadeHighpass();
  EXPECT_TRUE(music.highPass->enabled());
  EXPECT_FALSE(music.lowPass->enabled());
  Seconds(2.0);
  EXPECT_NEAR(music.highPass->cutoffFrequency, music.highPassFrequency, 1.0f);
  MusicManager::FadeLowpass();
  Seconds(2.0);
  EXPECT_NEAR(music.lowPass->cutoffFrequency, music.lowPassFrequency, 1.0f);
  EXPECT_FALSE(music.highPass->enabled());
  MusicManager::FadeToNormal();
  Seconds(3.0);
  EXPECT_EQ(music.state, 2);
  // The end values are compared exactly, unlike the NEAR checks above, so a fade that only creeps
  // toward its target fails.
  EXPECT_EQ(music.lowPass->cutoffFrequency, 22000.0f);
  EXPECT_EQ(music.highPass->cutoffFrequency, 0.0f);
  EXPECT_FALSE(music.highPass->enabled());
  EXPECT_TRUE(music.lowPass->enabled());
}

TEST_F(MusicTest, FadeoutLowersTheVolumeInProportionToWhatIsLeft) {
  MusicManager& music = MakeMusic();
  world.Tick(1.0 / 60.0);
  MusicManager::Fadeout();
  Seconds(0.5);
  const float half = music.musicSource->volume;
  // Each frame keeps 1 - 2/60 of the volume, so 30 frames from full volume leave about 0.36, and
  // 30 more leave its square, about 0.13.
  EXPECT_NEAR(half, std::pow(1.0f - 2.0f / 60.0f, 30.0f), 0.01f);
  Seconds(0.5);
  EXPECT_NEAR(music.musicSource->volume, half * half, 0.01f);
}

TEST_F(MusicTest, TheStaticOperationsDoNothingWithoutAnInstance) {
  // The calls below prove something only if no earlier test left an instance behind; not crashing
  // is the whole check.
  ASSERT_FALSE(MusicManager::music);
  MusicManager::PlayMusic();
  MusicManager::FadeHighpass();
  MusicManager::FadeToNormal();
  MusicManager::FadeLowpass();
  MusicManager::Fadeout();
}

TEST_F(MusicTest, ARandomSoundWithOneLoopingClipLoopsItAfterItsDelay) {
  engine::GameObject& o = world.CreateObject("ambience");
  auto& source = o.AddComponent<engine::AudioSource>();
  auto& sound = o.AddComponent<RandomSound>();
  sound.source = &source;
  sound.clips = {Tone("hum", 0.2f)};
  sound.playOnStart = true;
  sound.loop = true;
  sound.delay = 1.5f;
  // 87 frames end just before the 1.5 s delay and the next 6 reach 1.55 s, so the start is caught
  // between the two checks.
  Seconds(1.45);
  EXPECT_FALSE(source.IsPlaying());
  Seconds(0.1);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(source.loop);
  EXPECT_EQ(source.clip, sound.clips[0]);
  Seconds(1.0);  // well past the clip's length: still playing
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
