#pragma once
// Drives the real game (the program's GameStack over the shipped content) from a test: frames on
// the fixed step, waiting for conditions, pressing the buttons a player would press.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameStack.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBinding.h"

namespace app_testing {

class GameDriver {
 public:
  // A fresh data folder per test process, so tests of one fixture that CTest runs side by side
  // never share (or delete) each other's saved data.
  // `adjust`, when given, changes the program options before the game is built.
  GameDriver(GameStack::Display display, const std::string& name, int width = 1280, int height = 720,
             const std::function<void(ProgramOptions&)>& adjust = {}) {
    dataDir_ = std::filesystem::temp_directory_path() / ("sf-drive-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    ProgramOptions options;
    options.headless = true;
    options.contentDir = SF_SHIPPED_CONTENT_DIR;
    options.dataDir = dataDir_.string();
    options.width = width;
    options.height = height;
    if (adjust) adjust(options);
    int status = 0;
    game_ = GameStack::Create(options, display, status);
  }
  ~GameDriver() {
    game_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  GameStack* game() { return game_.get(); }
  engine::World& world() { return game_->world(); }
  engine::SceneManager& scenes() { return game_->scenes(); }
  int sceneIndex() { return scenes().activeSceneBuildIndex(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world().Tick(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Frames until `done` holds (checked after each frame) or `limit` seconds of game time pass.
  bool Until(const std::function<bool()>& done, double limit, const std::function<void()>& eachFrame = {}) {
    for (int frame = 0; frame < static_cast<int>(limit * 60.0); ++frame) {
      Frames(1);
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }

  // The active, interactable button whose click calls `method` (with `intArgument` when given).
  engine::Button* FindButton(const std::string& method, std::optional<int> intArgument = std::nullopt) {
    std::vector<engine::Button*> buttons;
    world().FindAll(buttons);
    for (engine::Button* button : buttons)
      for (const engine::UiBinding& binding : button->clickBindings())
        if (binding.method == method && (!intArgument || binding.intValue == *intArgument)) return button;
    return nullptr;
  }
  // The active button whose caption (its first text below it) reads `caption`.
  engine::Button* ButtonCaptioned(const std::string& caption) {
    std::vector<engine::Button*> buttons;
    world().FindAll(buttons);
    for (engine::Button* button : buttons) {
      const auto* label = button->gameObject().GetComponentInChildren<engine::Text>();
      if (label && label->text() == caption && button->gameObject().activeInHierarchy()) return button;
    }
    return nullptr;
  }
  // Presses that button as a click would; false when there is none.
  bool Press(const std::string& method, std::optional<int> intArgument = std::nullopt) {
    engine::Button* button = FindButton(method, intArgument);
    if (!button) return false;
    button->Press();
    return true;
  }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<GameStack> game_;
};

}  // namespace app_testing
