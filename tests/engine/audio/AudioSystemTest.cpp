// Source state and timing on the null backend (headless).
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "AudioTestUtil.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs an AudioSystem on a null backend with 6 voices, a number the voice pool test relies on.
// Time moves only when Frames calls Update, so results do not depend on the speed of the machine.
class NullAudio : public ::testing::Test {
 protected:
  NullAudio() {
    auto backend = std::make_unique<NullAudioBackend>(6);
    // The raw pointer has to be taken before ownership moves into the AudioSystem. It lets tests
    // read what reached the voices and is valid only as long as `audio` lives.
    null = backend.get();
    audio = std::make_unique<AudioSystem>(std::move(backend));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) audio->Update(kFrame);
  }
  NullAudioBackend* null = nullptr;
  std::unique_ptr<AudioSystem> audio;
};

// The length of 0.51 s keeps the end away from a frame boundary: 30 frames reach 0.5 s and the
// 31st passes the end. Finishing by itself must also reset the time and give back the voice.
TEST_F(NullAudio, aClipPlaysForItsLengthThenStops) {
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, SilentClip(0.51));
  EXPECT_FALSE(audio->IsPlaying(s));
  ASSERT_TRUE(audio->Play(s));
  EXPECT_TRUE(audio->IsPlaying(s));
  Frames(30);
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_NEAR(audio->PlaybackTime(s), 0.5, 1e-9);
  Frames(1);
  EXPECT_FALSE(audio->IsPlaying(s));
  EXPECT_EQ(audio->PlaybackTime(s), 0.0);
  EXPECT_EQ(audio->ActiveVoices(), 0);
}

// 12 frames reach 0.2 s, the 30 paused frames add nothing, and 6 more after resuming give 0.3 s.
TEST_F(NullAudio, pauseHoldsThePlaceAndPlayResumesFromIt) {
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, SilentClip(1.0));
  audio->Play(s);
  Frames(12);
  audio->Pause(s);
  EXPECT_FALSE(audio->IsPlaying(s));
  EXPECT_TRUE(audio->IsPaused(s));
  Frames(30);
  EXPECT_NEAR(audio->PlaybackTime(s), 0.2, 1e-9);
  audio->Play(s);
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_FALSE(audio->IsPaused(s));
  Frames(6);
  EXPECT_NEAR(audio->PlaybackTime(s), 0.3, 1e-9);
}

// Play resumes only from a pause; on a clip that is already playing it goes back to zero. Pausing
// after Stop must not create a held position for the next Play to resume.
TEST_F(NullAudio, playWhilePlayingRestartsAndStopGoesBackToTheStart) {
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, SilentClip(1.0));
  audio->Play(s);
  Frames(30);
  audio->Play(s);
  EXPECT_EQ(audio->PlaybackTime(s), 0.0);
  Frames(6);
  audio->Stop(s);
  EXPECT_FALSE(audio->IsPlaying(s));
  EXPECT_EQ(audio->PlaybackTime(s), 0.0);
  audio->Pause(s);
  audio->Play(s);  // nothing was held: starts over
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_EQ(audio->PlaybackTime(s), 0.0);
}

// 21 frames are 0.35 s, which wraps to 0.1 s in the 0.25 s clip. Nine more frames would complete
// that pass, so 10 carry it beyond the end once looping is off.
TEST_F(NullAudio, aLoopingClipKeepsPlayingAndWrapsItsTime) {
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, SilentClip(0.25));
  audio->SetLoop(s, true);
  audio->Play(s);
  Frames(21);  // 0.35 s
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_NEAR(audio->PlaybackTime(s), 0.1, 1e-9);
  audio->SetLoop(s, false);
  Frames(10);  // past the end of the second pass
  EXPECT_FALSE(audio->IsPlaying(s));
}

// At double pitch the clip lasts 30 frames. Checking at 29 and 31 avoids depending on how rounding
// falls exactly at the end.
TEST_F(NullAudio, pitchChangesHowFastTheClipEnds) {
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, SilentClip(1.0));
  audio->SetPitch(s, 2.0f);
  audio->Play(s);
  Frames(29);
  EXPECT_TRUE(audio->IsPlaying(s));
  Frames(2);
  EXPECT_FALSE(audio->IsPlaying(s));
}

// Mute overrides the gain sent to the voice but leaves the stored volume alone, so unmuting brings
// back 0.6. The muted frame still counts toward the playback time of three frames.
TEST_F(NullAudio, aMutedSourceKeepsPlayingSilently) {
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, SilentClip(1.0));
  audio->SetVolume(s, 0.6f);
  audio->Play(s);
  Frames(1);
  // Voice 0 is the one in use because this is the first sound played on a fresh pool.
  EXPECT_FLOAT_EQ(null->Voice(0).gain, 0.6f);
  audio->SetMute(s, true);
  Frames(1);
  EXPECT_TRUE(audio->IsPlaying(s));
  EXPECT_TRUE(audio->Mute(s));
  EXPECT_FLOAT_EQ(null->Voice(0).gain, 0.0f);
  audio->SetMute(s, false);
  Frames(1);
  EXPECT_FLOAT_EQ(null->Voice(0).gain, 0.6f);
  EXPECT_NEAR(audio->PlaybackTime(s), 3 * kFrame, 1e-9);
}

// Volume 3 is capped at 1, and pitch 0 is raised to 0.01, since at zero speed a clip would never
// reach its end. A filter that was never set reads back as an empty optional.
TEST_F(NullAudio, settingsAreClampedAndReadBack) {
  AudioSourceId s = audio->CreateSource();
  audio->SetVolume(s, 3.0f);
  audio->SetPitch(s, 0.0f);
  audio->SetSpatial(s, true);
  audio->SetPosition(s, {1, 2, 3});
  audio->SetLowPass(s, AudioFilter{true, 800.0f});
  EXPECT_EQ(audio->Volume(s), 1.0f);
  EXPECT_EQ(audio->Pitch(s), 0.01f);
  EXPECT_TRUE(audio->Spatial(s));
  EXPECT_EQ(audio->Position(s), glm::vec3(1, 2, 3));
  ASSERT_TRUE(audio->LowPass(s).has_value());
  EXPECT_EQ(audio->LowPass(s)->cutoffHz, 800.0f);
  EXPECT_FALSE(audio->HighPass(s).has_value());
}

// A shot lasts 12 frames. The first has had 13 when the count drops to 2, while the later pair has
// had 7; 6 more frames end those too. The clip needs 60 frames, so it outlasts them all.
TEST_F(NullAudio, oneShotsOverlapEachOtherAndTheClip) {
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, SilentClip(1.0));
  audio->Play(s);
  auto shot = SilentClip(0.2);
  EXPECT_TRUE(audio->PlayOneShot(s, shot));
  Frames(6);
  EXPECT_TRUE(audio->PlayOneShot(s, shot, 0.5f));
  EXPECT_TRUE(audio->PlayOneShot(s, shot));
  EXPECT_EQ(audio->OneShotCount(s), 3);
  EXPECT_TRUE(audio->IsPlaying(s));
  Frames(7);  // the first has ended
  EXPECT_EQ(audio->OneShotCount(s), 2);
  Frames(6);
  EXPECT_EQ(audio->OneShotCount(s), 0);
  EXPECT_TRUE(audio->IsPlaying(s));
}

// The shots last 30 frames and have played 6 when paused. The 60 paused frames do not count, so
// they are still present after 23 more and gone after 25.
TEST_F(NullAudio, stopAndPauseReachTheOneShotsToo) {
  AudioSourceId s = audio->CreateSource();
  audio->PlayOneShot(s, SilentClip(0.5));
  audio->PlayOneShot(s, SilentClip(0.5));
  Frames(6);
  audio->Pause(s);
  Frames(60);
  EXPECT_EQ(audio->OneShotCount(s), 2);
  audio->Play(s);  // resumes them; there is no clip to start
  Frames(23);
  EXPECT_EQ(audio->OneShotCount(s), 2);
  Frames(2);
  EXPECT_EQ(audio->OneShotCount(s), 0);
  audio->PlayOneShot(s, SilentClip(0.5));
  audio->Stop(s);
  EXPECT_EQ(audio->OneShotCount(s), 0);
}

// The new source reuses the slot's index, yet the old id stays invalid, so an id must carry more
// than its index. Otherwise a stale id would control the new source. The reused slot must also not
// inherit the old clip.
TEST_F(NullAudio, aDestroyedSourceIsSilencedAndItsIdReadsEmpty) {
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, SilentClip(1.0));
  audio->Play(s);
  audio->PlayOneShot(s, SilentClip(1.0));
  audio->DestroySource(s);
  EXPECT_FALSE(audio->IsValid(s));
  EXPECT_FALSE(audio->IsPlaying(s));
  EXPECT_EQ(audio->ActiveVoices(), 0);
  EXPECT_FALSE(audio->Play(s));
  AudioSourceId reused = audio->CreateSource();
  EXPECT_EQ(reused.index, s.index);
  EXPECT_FALSE(audio->IsValid(s));
  EXPECT_TRUE(audio->IsValid(reused));
  EXPECT_EQ(audio->Clip(reused), nullptr);
}

// SharedCount covers the two PlayShared sounds but not the owner's one-shot. They belong to no
// source, so destroying one leaves them to play out their 30 frames.
TEST_F(NullAudio, sharedOneShotsOutliveTheSourceThatAskedForThem) {
  AudioSourceId owner = audio->CreateSource();
  audio->PlayOneShot(owner, SilentClip(0.5));
  EXPECT_TRUE(audio->PlayShared(SilentClip(0.5), 0.8f));
  EXPECT_TRUE(audio->PlayShared(SilentClip(0.5), 1.0f, glm::vec3(4, 0, 0)));
  audio->DestroySource(owner);
  EXPECT_EQ(audio->SharedCount(), 2);
  Frames(29);
  EXPECT_EQ(audio->SharedCount(), 2);
  Frames(2);
  EXPECT_EQ(audio->SharedCount(), 0);
}

// Four clips and two one-shots fill the 6 voices. The frame between the first two shots gives them
// different ages, so there is a clear oldest to replace when the third arrives.
TEST_F(NullAudio, aFullVoicePoolGivesUpTheOldestOneShotButNeverAClip) {
  std::vector<AudioSourceId> clips;
  for (int i = 0; i < 4; ++i) {
    clips.push_back(audio->CreateSource());
    audio->SetClip(clips.back(), SilentClip(1.0));
    audio->Play(clips.back());
  }
  AudioSourceId shots = audio->CreateSource();
  audio->PlayOneShot(shots, SilentClip(1.0));
  Frames(1);
  audio->PlayOneShot(shots, SilentClip(1.0));
  EXPECT_TRUE(audio->PlayOneShot(shots, SilentClip(1.0)));  // takes the oldest one-shot's voice
  EXPECT_EQ(audio->OneShotCount(shots), 2);
  for (AudioSourceId c : clips) EXPECT_TRUE(audio->IsPlaying(c));

  // Console output is switched off because the refusals below are expected to log; LogCapture
  // still counts the messages.
  SetConsoleLogging(false);
  LogCapture log;
  AudioSourceId more = audio->CreateSource();
  audio->SetClip(more, SilentClip(1.0));
  audio->SetClip(shots, SilentClip(1.0));
  EXPECT_TRUE(audio->Play(more));   // takes a one-shot's voice
  EXPECT_TRUE(audio->Play(shots));  // and the last one
  // All six voices now play clips, so there is no one-shot left to give up and the request is
  // refused. The second refusal must not repeat the message, hence a count of 1.
  EXPECT_FALSE(audio->PlayOneShot(shots, SilentClip(1.0)));
  EXPECT_FALSE(audio->PlayOneShot(shots, SilentClip(1.0)));
  EXPECT_EQ(log.Count("voices play clips"), 1);
  SetConsoleLogging(true);
}

// Play reports failure on a source without a clip. Assigning another clip while one plays stops
// the source instead of carrying on with the new sound.
TEST_F(NullAudio, changingTheClipStopsItAndPlayNeedsAClip) {
  AudioSourceId s = audio->CreateSource();
  EXPECT_FALSE(audio->Play(s));
  audio->SetClip(s, SilentClip(1.0));
  audio->Play(s);
  audio->SetClip(s, SilentClip(2.0));
  EXPECT_FALSE(audio->IsPlaying(s));
  EXPECT_EQ(audio->Clip(s)->LengthSeconds(), 2.0);
}

// The listener is readable on the backend at once, while the voice is checked after an update.
// Moving the source after its one-shot began shows that the shot follows the source instead of
// keeping its starting position.
TEST_F(NullAudio, theListenerAndVoicePlacementReachTheBackend) {
  audio->SetListener({{1, 2, 3}, {1, 0, 0}, {0, 1, 0}, 0.5f});
  EXPECT_EQ(null->Listener().position, glm::vec3(1, 2, 3));
  EXPECT_EQ(null->Listener().gain, 0.5f);
  AudioSourceId s = audio->CreateSource();
  audio->SetSpatial(s, true);
  audio->SetPosition(s, {5, 0, 0});
  audio->SetDistances(s, 2.0f, 50.0f);
  audio->PlayOneShot(s, SilentClip(1.0));
  audio->SetPosition(s, {6, 0, 0});
  Frames(1);
  EXPECT_TRUE(null->Voice(0).spatial);
  EXPECT_EQ(null->Voice(0).position, glm::vec3(6, 0, 0));
  EXPECT_EQ(null->Voice(0).minDistance, 2.0f);
  EXPECT_EQ(null->Voice(0).maxDistance, 50.0f);
}

}  // namespace
}  // namespace engine::test
