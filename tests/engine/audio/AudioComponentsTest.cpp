// The audio components inside the world's frame, over the null backend (state and timing) and
// an offline render (what is heard).
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HighPassFilter.h"
#include "engine/audio/LowPassFilter.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "AudioTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace engine::test {
namespace {

// Drives audio components through a real world at a fixed 60 frames per second and checks what
// reaches the audio system beneath them. Most checks follow one path: game code changes a
// component, a world tick carries the settings on, and the test reads the service's sources or the
// null backend's voices. Playback starts and stops at once, while changed settings, filters and
// listeners are read only after a tick. The last test swaps the null backend for an offline mixer
// and measures the recorded file instead.
constexpr double kFrame = 1.0 / 60.0;

// Asks the shared player for a sound when it is destroyed, like a pickup that plays its
// pick-up sound as it goes away.
class PickupProbe : public Component {
 public:
  // Set by the test before the object is destroyed; the shared player takes it over from there.
  std::shared_ptr<AudioClip> sound;
  void OnDestroyed() override { AudioService::PlaySharedOneShot(sound, 0.7f); }
};

class AudioComponents : public ::testing::Test {
 protected:
  // Types are registered before any test creates an object. The body runs after the members are
  // built, so the service already exists when the scene is made.
  AudioComponents() {
    RegisterAudioTypes(registry);
    registry.Component<PickupProbe>("PickupProbe");
    world.CreateScene("Level", 1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  TypeRegistry registry;
  World world{registry};
  // Must stay declared before service: the lambda below assigns it while service is being built,
  // and a later declaration would reset it to null afterwards. The service owns the backend; this
  // only looks into it.
  NullAudioBackend* null = nullptr;
  AudioService service{world, [this] {
                         auto b = std::make_unique<NullAudioBackend>(8);
                         null = b.get();
                         return b;
                       }()};
};

TEST_F(AudioComponents, aSourcePlaysItsClipForItsLength) {
  AudioSource& s = world.CreateObject("Radio").AddComponent<AudioSource>();
  // 0.51 s lies between two frame ends: 30 frames are 0.5 s, so the clip still plays, and 31
  // frames are about 0.517 s, so it has ended. A length of exactly 0.5 s would hang on rounding.
  s.clip = SilentClip(0.51);
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  Frames(30);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.5, 1e-6);
  Frames(1);
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioComponents, settingsChangedByGameCodeReachTheSoundAtTheEndOfTheFrame) {
  GameObject& o = world.CreateObject("Music");
  AudioSource& s = o.AddComponent<AudioSource>();
  s.clip = SilentClip(5.0);
  s.Play();
  Frames(1);
  s.volume = 0.25f;
  s.spatial = true;
  o.transform().SetPosition({3, 0, 4});
  Frames(1);
  // The source is the only sound, so it holds voice 0. It sits 5 units from the origin, yet the
  // voice's gain is the plain volume: distance is not folded into it.
  EXPECT_FLOAT_EQ(null->Voice(0).gain, 0.25f);
  EXPECT_TRUE(null->Voice(0).spatial);
  EXPECT_EQ(null->Voice(0).position, glm::vec3(3, 0, 4));
  // Mute brings the gain to zero but leaves the source playing.
  s.mute = true;
  Frames(1);
  EXPECT_FLOAT_EQ(null->Voice(0).gain, 0.0f);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioComponents, playOnEnableStartsOverAndDisablingStops) {
  GameObject& o = world.CreateObject("Alarm");
  // The object is inactive while the component is added, so the clip and the flag are in place
  // before the source is first enabled.
  o.SetActive(false);
  AudioSource& s = o.AddComponent<AudioSource>();
  s.clip = SilentClip(2.0);
  s.playOnEnable = true;
  o.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
  Frames(30);
  // Half a second in, a one-shot joins the clip, so disabling has both kinds of sound to stop.
  // Enabling again must start at 0.0 rather than resume at 0.5.
  s.PlayOneShot(SilentClip(2.0));
  o.SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.OneShotCount(), 0);
  o.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0.0);
}

TEST_F(AudioComponents, playingADisabledSourceIsRefusedWithOneLogLine) {
  AudioSource& s = world.CreateObject("Off").AddComponent<AudioSource>();
  s.clip = SilentClip(1.0);
  s.SetEnabled(false);
  // Only the console is silenced while the expected message is logged; the capture still receives
  // it. Two refused calls must give one line, so a game that retries does not flood the log.
  SetConsoleLogging(false);
  LogCapture log;
  s.Play();
  s.PlayOneShot(SilentClip(1.0));
  SetConsoleLogging(true);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(log.Count("source of \"Off\" is ignored"), 1);
}

TEST_F(AudioComponents, oneShotsDieWithTheirObjectButSharedOnesOutliveTheirCaller) {
  GameObject& gun = world.CreateObject("Gun");
  AudioSource& s = gun.AddComponent<AudioSource>();
  s.PlayOneShot(SilentClip(1.0));
  s.PlayOneShot(SilentClip(1.0));
  EXPECT_EQ(s.OneShotCount(), 2);
  // The id is copied now because the source component is gone once its object is destroyed.
  const AudioSourceId id = s.Id();
  GameObject& pickup = world.CreateObject("Pickup");
  pickup.AddComponent<PickupProbe>().sound = SilentClip(0.5);
  world.Destroy(&gun);
  world.Destroy(&pickup);
  Frames(1);
  EXPECT_FALSE(service.audio().IsValid(id));
  EXPECT_EQ(service.audio().SharedCount(), 1);
  // 29 frames are about 0.483 s, so the 0.5 s shared sound still plays; two more make about 0.517
  // s and it is over. The gun's 1 s one-shots would still be running then, so zero active voices
  // also shows they were cut off.
  Frames(28);
  EXPECT_EQ(service.audio().SharedCount(), 1);
  Frames(2);
  EXPECT_EQ(service.audio().SharedCount(), 0);
  EXPECT_EQ(service.audio().ActiveVoices(), 0);
}

TEST_F(AudioComponents, filterComponentsOnTheObjectShapeItsSound) {
  GameObject& o = world.CreateObject("Music");
  AudioSource& s = o.AddComponent<AudioSource>();
  s.clip = SilentClip(5.0);
  LowPassFilter& low = o.AddComponent<LowPassFilter>();
  HighPassFilter& high = o.AddComponent<HighPassFilter>();
  low.cutoffFrequency = 800.0f;
  high.cutoffFrequency = 150.0f;
  high.SetEnabled(false);
  s.Play();
  Frames(1);
  // A disabled filter component still yields a filter with enabled set to false. An empty optional
  // means the object has no such component, as the bare source shows at the end.
  std::optional<AudioFilter> lp = service.audio().LowPass(s.Id()), hp = service.audio().HighPass(s.Id());
  ASSERT_TRUE(lp && hp);
  EXPECT_TRUE(lp->enabled);
  EXPECT_EQ(lp->cutoffHz, 800.0f);
  EXPECT_FALSE(hp->enabled);  // a disabled filter is bypassed
  low.cutoffFrequency = 22000.0f;
  high.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(service.audio().LowPass(s.Id())->cutoffHz, 22000.0f);
  EXPECT_TRUE(service.audio().HighPass(s.Id())->enabled);
  EXPECT_FALSE(service.audio().HighPass(world.CreateObject("Bare").AddComponent<AudioSource>().Id()).has_value());
}

TEST_F(AudioComponents, theLatestEnabledListenerGivesTheEars) {
  GameObject& menuCamera = world.CreateObject("MenuCamera");
  menuCamera.AddComponent<AudioListener>();
  menuCamera.transform().SetPosition({1, 2, 3});
  Frames(1);
  EXPECT_EQ(null->Listener().position, glm::vec3(1, 2, 3));
  GameObject& playerCamera = world.CreateObject("PlayerCamera");
  AudioListener& ears = playerCamera.AddComponent<AudioListener>();
  ears.volume = 0.5f;
  playerCamera.transform().SetPosition({-4, 1, 0});
  // Looking from (-4, 1, 0) toward (-4, 1, 10) gives a forward vector of +z, which is checked
  // below along with the listener's own volume.
  playerCamera.transform().LookAt(glm::vec3(-4, 1, 10), glm::vec3(0, 1, 0));
  Frames(1);
  EXPECT_EQ(null->Listener().position, glm::vec3(-4, 1, 0));
  EXPECT_NEAR(null->Listener().forward.z, 1.0f, 1e-5);
  EXPECT_EQ(null->Listener().gain, 0.5f);
  // With the later listener inactive, the earlier one takes over again without being touched.
  playerCamera.SetActive(false);
  Frames(1);
  EXPECT_EQ(null->Listener().position, glm::vec3(1, 2, 3));
}

TEST_F(AudioComponents, aSpawnedCopyHasItsOwnSoundWithTheTemplatesSettings) {
  // The template is detached from the world, so its playOnEnable does not fire. The spawned copies
  // start at once, with no tick in between.
  std::unique_ptr<GameObject> templ = world.CreateDetachedObject("Shot");
  AudioSource& t = templ->AddComponent<AudioSource>();
  t.clip = SilentClip(1.0);
  t.volume = 0.3f;
  t.playOnEnable = true;
  AudioSource* a = world.Spawn(t);
  AudioSource* b = world.Spawn(t);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
  EXPECT_NE(a->Id(), b->Id());
  EXPECT_FLOAT_EQ(a->volume, 0.3f);
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(AudioComponents, soundGoesOnWhileTheGameIsPaused) {
  AudioSource& s = world.CreateObject("Menu").AddComponent<AudioSource>();
  s.clip = SilentClip(1.0);
  s.Play();
  // Game time stands still, yet 30 frames still move playback by 0.5 s, so sound follows unscaled
  // time.
  world.time().timeScale = 0.0f;
  Frames(30);
  EXPECT_NEAR(s.Time(), 0.5, 1e-6);
}

TEST_F(AudioComponents, componentsWithoutAServiceAreSilentAndHarmless) {
  TypeRegistry r;
  RegisterAudioTypes(r);
  World bare(r);
  bare.CreateScene("Level", 1);
  {
    AudioService* previous = AudioService::Current();
    ASSERT_EQ(previous, &service);
  }
  // A service made and destroyed while components live leaves them silent.
  AudioSource* orphan = nullptr;
  {
    AudioService temporary(bare, std::make_unique<NullAudioBackend>(4));
    orphan = &bare.CreateObject("Orphan").AddComponent<AudioSource>();
    orphan->clip = SilentClip(1.0);
    orphan->Play();
    EXPECT_TRUE(orphan->IsPlaying());
  }
  // The fixture's service is current again once the temporary one is destroyed. The orphan must
  // answer calls and survive a tick with no service behind it.
  EXPECT_EQ(AudioService::Current(), &service);
  EXPECT_FALSE(orphan->IsPlaying());
  bare.Tick(kFrame);
}

TEST(AudioServiceCapture, aHeadlessRunCanRenderItsSoundToAWavFile) {
  // The process id keeps test runs in parallel from writing the same file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("sf_audio_capture_" + std::to_string(getpid()) + ".wav")).string();
  std::filesystem::remove(path);
  TypeRegistry registry;
  RegisterAudioTypes(registry);
  World world(registry);
  world.CreateScene("Level", 1);
  {
    AudioService service(world, AudioService::Options{true, path, 16});
    if (service.audio().Backend().Name() != std::string("OpenAL loopback")) GTEST_SKIP() << "no loopback mixer";
    AudioSource& s = world.CreateObject("Beep").AddComponent<AudioSource>();
    s.clip = ToneClip({440}, 0.2);
    s.Play();
    for (int i = 0; i < 30; ++i) world.Tick(kFrame);
    // 30 ticks give 24000 frames, although the tone lasts only 0.2 s: silence is recorded too. The
    // file size is checked after the block, when the service has been destroyed.
    EXPECT_EQ(service.CapturedFrames(), 30 * kAudioSampleRate / 60);
  }
  // 44-byte header, then 0.5 s of 16-bit stereo.
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 30u * 800u * 4u);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine::test
