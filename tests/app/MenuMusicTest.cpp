// The main menu's music in a headless game: playing, yet never synthesised unless a sound capture
// asks for the sound; with a capture, rendered once and kept in the data folder's music cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameStack.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

class MenuMusicTest : public ::testing::Test {
 protected:
  MenuMusicTest() {
    dataDir = std::filesystem::temp_directory_path() /
              ("sf-menu-music-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
  }
  ~MenuMusicTest() override { std::filesystem::remove_all(dataDir); }

  // The game headless in the main menu after a second of frames; `capture` names a sound capture.
  std::unique_ptr<GameStack> MainMenu(const std::string& capture) {
    ProgramOptions options;
    options.headless = true;
    options.contentDir = SF_SHIPPED_CONTENT_DIR;
    options.dataDir = dataDir.string();
    options.audioCapture = capture;
    int status = 0;
    std::unique_ptr<GameStack> game = GameStack::Create(options, GameStack::Display::Headless, status);
    if (!game || !game->EnterScene("MainMenu")) return nullptr;
    for (int i = 0; i < 60; ++i) game->world().Tick(1.0 / 60.0);
    return game;
  }
  // The song the menu is playing; null when none plays.
  static std::shared_ptr<const engine::MusicSong> PlayingSong(engine::World& world) {
    std::vector<engine::AudioSource*> sources;
    world.FindAll(sources);
    for (engine::AudioSource* source : sources)
      if (source->IsPlaying() && source->clip && source->clip->IsStreamed()) return source->clip->Song();
    return nullptr;
  }
  bool MusicCacheHoldsAFile() const {
    const std::filesystem::path music = dataDir / "music";
    if (!std::filesystem::is_directory(music)) return false;
    for (const auto& entry : std::filesystem::directory_iterator(music))
      if (entry.is_regular_file() && entry.path().extension() == ".notes") return true;
    return false;
  }

  std::filesystem::path dataDir;
};

TEST_F(MenuMusicTest, HeadlessWithoutACaptureTheMusicPlaysButIsNeverSynthesised) {
  std::unique_ptr<GameStack> game = MainMenu("");
  ASSERT_TRUE(game);
  std::shared_ptr<const engine::MusicSong> song = PlayingSong(game->world());
  ASSERT_TRUE(song) << "the menu plays its music";
  EXPECT_FALSE(song->IsRendered());
  game.reset();
  EXPECT_FALSE(MusicCacheHoldsAFile());
}

TEST_F(MenuMusicTest, ACaptureRendersTheMusicOnceIntoTheDataFoldersCache) {
  std::unique_ptr<GameStack> game = MainMenu((dataDir / "menu.wav").string());
  ASSERT_TRUE(game);
  std::shared_ptr<const engine::MusicSong> song = PlayingSong(game->world());
  ASSERT_TRUE(song);
  EXPECT_TRUE(song->IsRendered());
  game.reset();
  EXPECT_TRUE(MusicCacheHoldsAFile());
  EXPECT_GT(std::filesystem::file_size(dataDir / "menu.wav"), 44u) << "the capture holds sound";
}

}  // namespace
