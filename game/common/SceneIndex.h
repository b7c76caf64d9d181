#pragma once
// The build indices game code loads scenes by. content/build.json lists the post-game and
// main-menu scenes at these indices; the program starts at engine::BuildSettings::kFirstScene.
struct SceneIndex {
  static constexpr int kPostGame = 15;  // the end-of-run screens
  static constexpr int kMainMenu = 24;
};
