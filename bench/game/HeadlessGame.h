#pragma once
// The game as the program starts it headless over the shipped content and `dataDir`, in its
// main menu scene (no frame ticked yet); null when it could not start.
#include <filesystem>
#include <memory>

#include "app/GameStack.h"

inline std::unique_ptr<GameStack> StartHeadlessInMainMenu(const std::filesystem::path& dataDir) {
  ProgramOptions options;
  options.headless = true;
  options.contentDir = SF_SHIPPED_CONTENT_DIR;
  options.dataDir = dataDir.string();
  int status = 0;
  std::unique_ptr<GameStack> game = GameStack::Create(options, GameStack::Display::Headless, status);
  if (!game || !game->EnterScene("MainMenu")) return nullptr;
  return game;
}
