/*
 * Checks how a song's JSON becomes a timed list of hits, how a stream mixes those hits into
 * samples, and how mistakes in the JSON are reported. Parsing flattens the pattern order into
 * steps and collects the distinct notes without rendering them; the stream then reads frames from
 * the shared song, with or without looping. Sound is judged by measuring tone amplitude or RMS in
 * short windows that begin at a step's frame. The error cases compare only the first reported
 * error, by its pointer and a part of its reason.
 */
#include "engine/audio/MusicSong.h"
#include "engine/audio/SequencerStream.h"
#include "AudioTestUtil.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Reports each parse error as a test failure and returns null if there is no song, so tests assert
// the pointer before using it.
std::shared_ptr<MusicSong> SongFrom(const std::string& json) {
  MusicSongLoad load = MusicSong::Parse(json, "music/test.json");
  for (const ContentError& e : load.errors) ADD_FAILURE() << e.ToString();
  return load.song ? std::make_shared<MusicSong>(std::move(*load.song)) : nullptr;
}

const char* kSong = R"({
  "tempo": 120, "stepsPerBeat": 4, "gain": 0.5,
  "instruments": {
    "lead": {"baseNote": "A4", "duration": 0.1, "layers": [{"source": "tone", "frequency": 440,
             "envelope": {"attack": 0, "release": 0}}]},
    "hat": {"duration": 0.05, "layers": [{"source": "noise", "seed": 9}]}
  },
  "patterns": {
    "A": [{"instrument": "lead", "steps": "A4 . A5 ."}, {"instrument": "hat", "steps": "x . o .", "gain": 0.8}],
    "B": [{"instrument": "lead", "steps": ". . E5 . . ."}]
  },
  "order": ["A", "B", "A"]
})";

TEST(MusicSong, flattensTheOrderIntoTimedStepsAndRendersEachNoteOnce) {
  auto song = SongFrom(kSong);
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(song->Name(), "test");
  // Pattern A has 4 steps and B has 6, so the order A, B, A gives 4 + 6 + 4 = 14.
  EXPECT_EQ(song->StepCount(), 14);
  // 60 s / 120 beats / 4 steps is 0.125 s, which is 6000 frames at 48000 per second.
  EXPECT_EQ(song->StepFrame(1), 6000);  // 0.125 s per step
  EXPECT_EQ(song->LengthFrames(), 14 * 6000);
  ASSERT_EQ(song->HitsAt(0).size(), 2u);
  // The hat is the second track, hence index 1. The hit's gain leaves out the song's own 0.5,
  // otherwise it would be 0.2.
  EXPECT_FLOAT_EQ(song->HitsAt(2)[1].gain, 0.4f);  // "o" is half of the track's 0.8
  EXPECT_TRUE(song->HitsAt(1).empty());
  // B starts at step 4 and its E5 is on its third step, so the hit lands on 4 + 2 = 6.
  EXPECT_EQ(song->HitsAt(6).size(), 1u);  // E5 in pattern B
  EXPECT_EQ(song->SoundCount(), 4);       // A4, A5, E5 and the hat
  EXPECT_FALSE(song->IsRendered()) << "parsing renders nothing";
  EXPECT_EQ(song->Sounds().size(), 4u);
  EXPECT_TRUE(song->IsRendered());
}

TEST(SequencerStream, notesSoundOnTheirStepsAtTheirPitch) {
  auto song = SongFrom(kSong);
  ASSERT_NE(song, nullptr);
  SequencerStream stream(song);
  std::vector<float> out(static_cast<size_t>(song->LengthFrames()));
  ASSERT_EQ(stream.Read(out, false), out.size());
  // Views part of the output starting at the step's first frame. The view points into the buffer,
  // so the step and length must stay inside the song.
  auto at = [&](int step, double seconds) {
    return std::span<const float>(out.data() + song->StepFrame(step), static_cast<size_t>(seconds * kAudioSampleRate));
  };
  const auto a5 = at(2, 0.1);
  EXPECT_GT(ToneAmplitude(a5, 880), 0.4);  // lead at gain 0.5 of the song
  // The hat's noise sounds on this step too, so the limit leaves room for a little energy at 440
  // Hz.
  EXPECT_LT(ToneAmplitude(a5, 440), 0.05);
  EXPECT_GT(ToneAmplitude(at(6, 0.1), 659.26), 0.4);
  // The notes of step 0 last at most 0.1 s, less than the 0.125 s step, so nothing rings into this
  // rest.
  EXPECT_LT(Rms(at(1, 0.1)), 1e-9);  // a rest
}

TEST(SequencerStream, withoutLoopItEndsAfterTheLastStepAndWithLoopItStartsOver) {
  auto song = SongFrom(kSong);
  ASSERT_NE(song, nullptr);
  SequencerStream once(song);
  std::vector<float> out(static_cast<size_t>(song->LengthFrames()) + 1000);
  // The buffer is 1000 frames longer than the song, so the short count shows where the stream
  // ended.
  EXPECT_EQ(once.Read(out, false), static_cast<size_t>(song->LengthFrames()));
  EXPECT_EQ(once.Read(out, false), 0u);

  SequencerStream looped(song), fresh(song);
  std::vector<float> first(static_cast<size_t>(song->LengthFrames())), second(first.size()), reference(first.size());
  looped.Read(first, true);
  looped.Read(second, true);
  fresh.Read(reference, true);
  // The last hits are on step 12 and last at most 0.1 s of the 0.25 s that remain, so the second
  // pass starts with nothing left over from the first.
  EXPECT_EQ(second, reference);  // the last step's notes end before the pass does
  looped.Rewind();
  looped.Read(second, true);
  EXPECT_EQ(second, reference);
}

TEST(SequencerStream, aNoteRingsOnAcrossTheLoop) {
  // Steps last 0.25 s, so the pad starts 0.25 s into a 0.5 s pass and rings for 1 s, well into the
  // next pass.
  auto song = SongFrom(R"({"tempo": 240, "stepsPerBeat": 1,
    "instruments": {"pad": {"duration": 1.0, "layers": [{"source": "tone", "frequency": 300}]}},
    "patterns": {"A": [{"instrument": "pad", "steps": ". x"}]}, "order": ["A"]})");
  ASSERT_NE(song, nullptr);
  SequencerStream stream(song);
  std::vector<float> pass(static_cast<size_t>(song->LengthFrames()));  // 0.5 s
  stream.Read(pass, true);
  // Overwrites the first pass. Its opening step is a rest, so any sound there must come from the
  // note struck before the loop point.
  stream.Read(pass, true);
  // Early in the second pass the note from the first pass's last step still sounds.
  EXPECT_GT(Rms(std::span<const float>(pass.data(), 4800)), 0.3);
}

struct BadSong {
  // It may also add top-level fields such as "tempo".
  std::string patch;  // replaces the "patterns"/"order" part of a valid song
  std::string pointer;
  std::string reason;
};

class SongErrors : public ::testing::TestWithParam<BadSong> {};

// The instrument "k" is valid, so the first error has to come from the patch.
TEST_P(SongErrors, areReportedWithTheirPointer) {
  const BadSong& c = GetParam();
  const std::string json =
      R"({"instruments": {"k": {"duration": 0.1, "layers": [{"source": "noise"}]}},)" + c.patch + "}";
  MusicSongLoad load = MusicSong::Parse(json, "music/bad.json");
  EXPECT_FALSE(load.song.has_value());
  ASSERT_FALSE(load.errors.empty());
  EXPECT_EQ(load.errors[0].where, c.pointer) << load.errors[0].ToString();
  EXPECT_NE(load.errors[0].reason.find(c.reason), std::string::npos) << load.errors[0].ToString();
}

// GoogleTest finds this by name and uses it to describe a failing case; without it the struct
// would be printed as raw bytes.
void PrintTo(const BadSong& c, std::ostream* os) { *os << c.pointer << ": " << c.reason; }

// In the second case the tracks of one pattern have 2 steps and 1 step, which is refused because
// they must be equally long. Cases are named by index since test names cannot contain the slashes
// of a pointer.
INSTANTIATE_TEST_SUITE_P(
    Cases, SongErrors,
    ::testing::Values(
        BadSong{R"("patterns": {"A": [{"instrument": "q", "steps": "x"}]}, "order": ["A"])", "/patterns/A/0/instrument",
                "no instrument is named \"q\""},
        BadSong{
            R"("patterns": {"A": [{"instrument": "k", "steps": "x ."}, {"instrument": "k", "steps": "x"}]}, "order": ["A"])",
            "/patterns/A/1/steps", "has 1 steps"},
        BadSong{R"("patterns": {"A": [{"instrument": "k", "steps": "x H9"}]}, "order": ["A"])", "/patterns/A/0/steps",
                "\"H9\" is not a step"},
        BadSong{R"("patterns": {"A": [{"instrument": "k", "steps": "x"}]}, "order": ["B"])", "/order/0", "no pattern"},
        BadSong{R"("patterns": {"A": [{"instrument": "k", "steps": "x"}]})", "/order", "non-empty array"},
        BadSong{R"("patterns": {}, "order": ["A"])", "/patterns", "named patterns"},
        BadSong{R"("tempo": 1000, "patterns": {"A": [{"instrument": "k", "steps": "x"}]}, "order": ["A"])", "/tempo",
                "outside"}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

TEST(MusicSong, aBadInstrumentIsReportedInsideTheSong) {
  MusicSongLoad load =
      MusicSong::Parse(R"({"instruments": {"k": {"baseNote": "Q4", "duration": 0.1, "layers": [{"source": "tone"}]}},
      "patterns": {"A": [{"instrument": "k", "steps": "x"}]}, "order": ["A"]})",
                       "music/bad.json");
  // Both mistakes come out of a single parse, each pointer prefixed with the instrument's place in
  // the song. The second names a field that is absent, at the place where it belongs.
  ASSERT_EQ(load.errors.size(), 2u);
  EXPECT_EQ(load.errors[0].where, "/instruments/k/baseNote");
  EXPECT_EQ(load.errors[1].where, "/instruments/k/layers/0/frequency");
}

}  // namespace
}  // namespace engine::test
