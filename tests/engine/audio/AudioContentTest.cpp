// The game's own sounds and music, as shipped in content/audio.
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/SequencerStream.h"
#include "AudioTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace engine::test {
namespace {

// Checks the shipped sounds and songs as data: they must load without errors, be audible, stay
// within full scale and keep to length limits. The tests list the JSON files in a folder, load
// them one by one and measure the clips, rendering songs through a sequencer stream. Separate
// tests check that the expected names exist and that the loader reports errors at the right place.
// Files are looked up under SF_CONTENT_DIR, or under "content" in the working directory when that
// is unset.
std::filesystem::path ContentDir() {
  const char* dir = std::getenv("SF_CONTENT_DIR");
  return std::filesystem::path(dir ? dir : "content") / "audio";
}

// Lists the JSON files directly inside one folder, without descending into subfolders. Directory
// order is unspecified, so the paths are sorted to keep failures in the same order on every
// machine. A missing folder throws.
std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(ContentDir() / folder)) {
    if (e.path().extension() == ".json") out.push_back(e.path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(AudioContent, everySoundLoadsAndRendersAudibleWithoutClipping) {
  const std::vector<std::string> files = Files("sounds");
  // Without this, an empty folder would pass, since the loop would check nothing.
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    AudioClipLoad load = AudioClipLoader::Load(path);
    // Load errors are reported without stopping, so all of a file's problems appear before the
    // fatal check for a missing clip.
    for (const ContentError& e : load.errors) ADD_FAILURE() << e.ToString();
    ASSERT_NE(load.clip, nullptr) << path;
    // Checked besides the peak because a sound that was limited on loading can have a peak within
    // 1.0 and still have been authored too loud.
    EXPECT_EQ(load.limitedFromPeak, 0.0f) << path << " goes past full scale";
    EXPECT_LE(load.clip->Peak(), 1.0f) << path;
    EXPECT_GT(load.clip->Rms(), 0.01f) << path;
    EXPECT_GT(load.clip->LengthSeconds(), 0.0) << path;
    EXPECT_LE(load.clip->LengthSeconds(), 3.0) << path;
  }
}

TEST(AudioContent, everySongStreamsAudibleWithoutClippingAndLoops) {
  const std::vector<std::string> files = Files("music");
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    AudioClipLoad load = AudioClipLoader::Load(path);
    for (const ContentError& e : load.errors) ADD_FAILURE() << e.ToString();
    ASSERT_NE(load.clip, nullptr) << path;
    ASSERT_TRUE(load.clip->IsStreamed()) << path;
    EXPECT_GE(load.clip->LengthSeconds(), 4.0) << path;
    EXPECT_LE(load.clip->LengthSeconds(), 90.0) << path;
    SequencerStream stream(load.clip->Song());
    // One float per frame, twice the song's length. The looping read must fill it completely, so
    // the peak check also covers the seam where the song starts over.
    std::vector<float> twoPasses(static_cast<size_t>(2 * load.clip->LengthFrames()));
    EXPECT_EQ(stream.Read(twoPasses, true), twoPasses.size()) << path;
    float peak = 0.0f;
    for (float s : twoPasses) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 1.0f) << path;
    EXPECT_GT(Rms(twoPasses), 0.03) << path;
  }
}

// Checks only that the files exist under these names, so a renamed or deleted file is noticed. The
// tests above check the contents of whatever is in the folders.
TEST(AudioContent, theGameHasItsSoundsAndAMusicLoopPerWorld) {
  for (const char* name : {"pistol_shot",       "smg_shot",        "assault_rifle_shot",
                           "battle_rifle_shot", "lmg_shot",        "shotgun_shot",
                           "raygun_shot",       "enemy_shot",      "grenade_launch",
                           "heal_gun_use",      "reload_clip_out", "reload_clip_in",
                           "impact_wall",       "impact_enemy",    "enemy_die",
                           "explosion",         "footstep",        "footstep_heavy",
                           "shield_hit",        "shield_break",    "pickup_weapon",
                           "pickup_health",     "pickup_ammo",     "heal",
                           "ui_click",          "ui_confirm",      "ui_back",
                           "xp_bar_fill",       "level_up",        "star"}) {
    EXPECT_TRUE(std::filesystem::exists(ContentDir() / "sounds" / (std::string(name) + ".json"))) << name;
  }
  for (const char* world : {"simulation", "facility", "surface", "space", "ruin"}) {
    EXPECT_TRUE(std::filesystem::exists(ContentDir() / "music" / (std::string(world) + ".json"))) << world;
  }
}

TEST(AudioClipLoader, readsAssetFilesAndPointsIntoTheirSettings) {
  // The text holds a line comment, which the parser must accept. The clip takes its name from the
  // path without folder and extension: "audio/sounds/click.json" gives "click".
  AudioClipLoad ok = AudioClipLoader::Parse(R"({"kind": "asset", "type": "AudioClip", // a click
      "settings": {"duration": 0.1, "layers": [{"source": "noise"}]}})",
                                            "audio/sounds/click.json");
  ASSERT_NE(ok.clip, nullptr);
  EXPECT_EQ(ok.clip->Name(), "click");
  // The tone in layer 0 has no frequency. The error must point from the root of the asset file, so
  // the path starts with /settings and not at the layer list.
  AudioClipLoad bad = AudioClipLoader::Parse(R"({"kind": "asset", "type": "AudioClip",
      "settings": {"duration": 0.1, "layers": [{"source": "tone"}]}})",
                                             "audio/sounds/bad.json");
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_EQ(bad.errors[0].ToString(),
            "audio/sounds/bad.json: /settings/layers/0/frequency: a tone needs a frequency in Hz");
  // Songs share the AudioClip type with sounds; here the settings hold instruments and patterns
  // instead of layers. Both the instruments and the order are empty, and the first error must name
  // the instruments.
  AudioClipLoad song = AudioClipLoader::Parse(R"({"kind": "asset", "type": "AudioClip",
      "settings": {"instruments": {}, "patterns": {"A": []}, "order": []}})",
                                              "audio/music/bad.json");
  ASSERT_FALSE(song.errors.empty());
  EXPECT_EQ(song.errors[0].where, "/settings/instruments");
  AudioClipLoad wrongType =
      AudioClipLoader::Parse(R"({"kind": "asset", "type": "Material", "settings": {}})", "x.json");
  ASSERT_FALSE(wrongType.errors.empty());
  EXPECT_EQ(wrongType.errors[0].where, "/type");
  // A missing file comes back as an error in the result, not as an exception.
  EXPECT_EQ(AudioClipLoader::Load("/nonexistent.json").errors.front().reason, "does not exist");
}

}  // namespace
}  // namespace engine::test
