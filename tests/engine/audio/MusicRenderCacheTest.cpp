// Songs' rendered notes: rendered only when an output takes the song's samples, kept in a disk
// cache keyed by the song, read back instead of rendered, and damaged or foreign cache files
// refused with one log line and rendered again.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicRenderCache.h"
#include "engine/audio/MusicSong.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine::test {
namespace {

// It needs three sounds, since the hat is struck twice at one pitch but the lead plays both A4 and
// A5. Four steps of 0.125 s make a pass of 0.5 s.
const char* kSong = R"({
  "tempo": 120, "stepsPerBeat": 4,
  "instruments": {
    "lead": {"duration": 0.1, "layers": [{"source": "tone", "frequency": 440}]},
    "hat": {"duration": 0.05, "layers": [{"source": "noise", "seed": 9}]}
  },
  "patterns": {"A": [{"instrument": "lead", "steps": "A4 . A5 ."}, {"instrument": "hat", "steps": "x . x ."}]},
  "order": ["A"]
})";

// Parse problems become non-fatal test failures and the result may be null, so a caller that goes
// on to use the song has to check the pointer first.
std::shared_ptr<MusicSong> SongFrom(const std::string& json) {
  MusicSongLoad load = MusicSong::Parse(json, "music/groove.json");
  for (const ContentError& e : load.errors) ADD_FAILURE() << e.ToString();
  return load.song ? std::make_shared<MusicSong>(std::move(*load.song)) : nullptr;
}

// Each test gets a cache folder named after itself, so no test reads notes that another one
// stored.
class MusicCache : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("music-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A folder left behind by an aborted run would be read as a valid cache and hide a missing
    // render. Removing a path that does not exist is not an error.
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(MusicCache, theKeyFollowsTheSongNotItsLayoutOrComments) {
  auto song = SongFrom(kSong);
  // The extra line changes the text but not the music, so a key taken from the raw file contents
  // would differ here.
  auto relaid = SongFrom(std::string("// the same song\n") + kSong);
  std::string edited = kSong;
  // "A5" occurs once in the song, so this changes a single note and nothing else.
  edited.replace(edited.find("A5"), 2, "B5");
  auto other = SongFrom(edited);
  ASSERT_TRUE(song && relaid && other);
  EXPECT_EQ(song->Key(), relaid->Key());
  EXPECT_NE(song->Key(), other->Key());
  MusicRenderCache cache(dir);
  // The space in the name becomes an underscore, and the key is written in hex, padded with zeros
  // to 16 digits.
  EXPECT_EQ(cache.FileFor("my song", 0xabc), dir / "my_song-0000000000000abc.notes");
}

TEST_F(MusicCache, renderedNotesAreWrittenOnceAndReadBackInsteadOfRendered) {
  MusicRenderCache cache(dir);
  auto first = SongFrom(kSong);
  ASSERT_TRUE(first);
  const std::vector<std::vector<float>> rendered = first->Sounds(&cache);
  const std::filesystem::path file = cache.FileFor(first->Name(), first->Key());
  ASSERT_TRUE(std::filesystem::is_regular_file(file));

  // A new song object is needed because one that has been rendered already holds its notes and
  // could answer without the cache. Equal notes alone do not tell reading from rendering, which is
  // why the marked copy follows.
  auto second = SongFrom(kSong);
  EXPECT_EQ(second->Sounds(&cache), rendered);
  // What is in the file is what a song gets: notes written for the key come back as written.
  std::vector<std::vector<float>> marked = rendered;
  // The changed sample acts as a marker: a song that rendered its notes again would return the
  // original value instead of 0.125.
  marked[0][0] = 0.125f;
  ASSERT_TRUE(cache.Store(first->Name(), first->Key(), marked));
  auto third = SongFrom(kSong);
  EXPECT_EQ(third->Sounds(&cache)[0][0], 0.125f);
}

// Each way a cache file can be wrong: one warning naming the file, the notes rendered anew, and
// a good file written in its place.
TEST_F(MusicCache, aDamagedOrForeignFileIsRefusedWithOneLineAndRenderedAgain) {
  auto reference = SongFrom(kSong);
  // Rendered without a cache, so these notes are a reference that no file on disk can have
  // influenced.
  const std::vector<std::vector<float>> rendered = reference->Sounds();
  MusicRenderCache cache(dir);
  const std::filesystem::path file = cache.FileFor(reference->Name(), reference->Key());
  // Stores a good file and returns its bytes. The folder is cleared first because an earlier case
  // may have left something else under the file's name. The good file stays on disk afterwards.
  auto goodBytes = [&] {
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(cache.Store(reference->Name(), reference->Key(), rendered));
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // The folder has to be created again, since an output stream does not create missing folders.
  // The temporary stream closes at the end of its statement, so the bytes are on disk before the
  // song looks for them.
  auto write = [&](const std::string& bytes) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(file, std::ios::binary) << bytes;
  };
  // Each case spoils the file in one way and gives the start of the reason expected after the
  // file's path in the log.
  const struct {
    const char* name;
    std::function<void()> spoil;
    const char* reason;
  } cases[] = {
      {"short", [&] { write(goodBytes().substr(0, 20)); }, "shorter than its header"},
      {"magic",
       [&] {
         std::string b = goodBytes();
         // The length stays right, so the refusal has to come from the leading bytes and not from
         // the size check.
         b[0] = 'X';
         write(b);
       },
       "not a music cache file"},
      {"truncated",
       [&] {
         std::string b = goodBytes();
         write(b.substr(0, b.size() - 4));
       },
       "truncated or padded"},
      {"padded", [&] { write(goodBytes() + "junk"); }, "truncated or padded"},
      {"flipped",
       [&] {
         std::string b = goodBytes();
         // One bit flips while the length and the leading bytes stay intact, leaving the checksum
         // to notice the damage.
         b[b.size() - 3] ^= 0x40;
         write(b);
       },
       "checksum mismatch"},
      {"directory",
       [&] {
         std::filesystem::remove_all(dir);
         // Creates a folder under the cache file's own name, along with its parent.
         std::filesystem::create_directories(file);
       },
       "is a folder, not a file"},
      {"huge",
       [&] {
         // Called only for its side effect of leaving a good file on disk, which is then grown to
         // one byte past the limit of 67108864.
         goodBytes();
         std::filesystem::resize_file(file, MusicRenderCache::kMaxFileBytes + 1);
       },
       "is 67108865 bytes, more than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    // The capture is made anew for each case, so the counts of one below cover this case alone.
    // Turning console logging off keeps the expected warnings out of the test output, while the
    // capture still receives them.
    LogCapture log;
    SetConsoleLogging(false);
    auto song = SongFrom(kSong);
    EXPECT_EQ(song->Sounds(&cache), rendered);
    SetConsoleLogging(true);
    EXPECT_EQ(log.Count("music cache " + file.string() + ": " + c.reason), 1) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(log.Count("the song is rendered again"), 1);
    if (std::string(c.name) == "directory") continue;  // nothing can be written over a folder
    EXPECT_EQ(cache.Load(song->Name(), song->Key(), rendered.size()), rendered) << "a good file replaced it";
  }
}

TEST_F(MusicCache, aCacheThatCannotBeWrittenStillGivesTheNotes) {
  std::filesystem::create_directories(dir.parent_path());
  // With a regular file at this path the cache folder cannot be created, so storing the notes must
  // fail.
  std::ofstream(dir) << "a file where the folder should be";
  MusicRenderCache cache(dir);
  auto song = SongFrom(kSong);
  LogCapture log;
  SetConsoleLogging(false);
  EXPECT_EQ(song->Sounds(&cache).size(), 3u);
  SetConsoleLogging(true);
  EXPECT_EQ(log.Count("the song is not cached"), 1);
  std::filesystem::remove(dir);
}

// Headless without a capture the null output takes no samples, so a playing song renders
// nothing; an output that takes samples renders it at its first feed, into the cache.
TEST_F(MusicCache, aSongIsRenderedOnlyForAnOutputThatTakesItsSamples) {
  auto song = SongFrom(kSong);
  // Both audio systems play this one clip, so the song's rendered state carries over: still false
  // after the silent system, true after the one that is heard.
  auto clip = std::make_shared<AudioClip>("groove", song);
  {
    AudioSystem silent(std::make_unique<NullAudioBackend>(8));
    silent.SetMusicCache(dir);
    const AudioSourceId source = silent.CreateSource();
    silent.SetClip(source, clip);
    // The 120 updates cover 2 s but the song lasts 0.5 s, so without looping it would have ended
    // before the check that it is still playing.
    silent.SetLoop(source, true);
    silent.Play(source);
    for (int i = 0; i < 120; ++i) silent.Update(1.0 / 60.0);
    EXPECT_TRUE(silent.IsPlaying(source));
    EXPECT_FALSE(song->IsRendered());
    // Setting the cache path and playing must not create the folder either.
    EXPECT_FALSE(std::filesystem::exists(dir));
  }
  std::unique_ptr<OpenAlBackend> loopback = OpenAlBackend::Open(OpenAlBackend::Mode::Loopback, 8);
  // The checks on the null output have already run by now, so only the second half is skipped.
  if (!loopback) GTEST_SKIP() << "OpenAL Soft's loopback mixer is not available";
  AudioSystem heard(std::move(loopback));
  heard.SetMusicCache(dir);
  const AudioSourceId source = heard.CreateSource();
  heard.SetClip(source, clip);
  heard.Play(source);
  heard.Update(1.0 / 60.0);
  EXPECT_TRUE(song->IsRendered());
  EXPECT_TRUE(std::filesystem::is_regular_file(MusicRenderCache(dir).FileFor(song->Name(), song->Key())));
}

}  // namespace
}  // namespace engine::test
