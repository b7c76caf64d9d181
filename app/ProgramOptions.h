#pragma once
// The squadfall command line. Parse returns the options, or the exit status to end with
// (0 after --help or --version, 2 for bad arguments, having printed one line saying which).
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct ProgramOptions {
  bool headless = false;
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::uint64_t seed = 1;
  std::string dataDir;  // empty: the XDG default
  std::string logFile;
  std::string screenshot;    // render offscreen, write frame atFrame to this PNG, exit
  std::int64_t atFrame = 1;  // with screenshot: the frame written (1 is the first)
  bool stats = false;        // draw the frame statistics line
  int width = 1280;          // --size WxH: window or screenshot pixels
  int height = 720;
  bool mouseAsTouch = false;  // --touch: the mouse drives the touch controls
  std::string audioCapture;   // --audio-capture: headless sound rendered into this WAV file
  std::string recordInput;    // --record-input: every device event, with its frame, into FILE
  std::string replayInput;    // --replay-input: device events fed back from FILE
  bool aiDebug = false;       // --ai-debug: start with the AI debug view shown (F3 toggles it)
  bool verbose = false;       // --verbose: also log every enemy's state changes
  // Content: where it is, whether only to check it, and the scene to start in.
  bool validateContent = false;
  std::string contentDir;  // empty: $SF_CONTENT_DIR, else the content/ folder found near the program
  std::string scene;       // a scene name or build index; empty: build index 0
  // Autoplay: whole runs by the bot, headless, in a fresh data folder of their own.
  bool autoplay = false;
  int autoplayRuns = 1;              // --runs: runs in all, dealt to the chosen worlds in turn
  std::string autoplayWorld = "all";  // --world: a world's name (any letter case) or "all"
  float botSkill = 1.0f;             // --bot-skill: 0 a new player .. 1 a strong one
  std::string autoplayReport;        // --report: the JSON report's file
};

std::variant<ProgramOptions, int> ParseProgramOptions(int argc, char** argv);

// `text` as a whole number of type T from `min` up, written in decimal digits only; nullopt for
// anything else (signs on unsigned types, fractions, exponents, spaces, values out of range).
template <typename T>
std::optional<T> WholeNumber(std::string_view text, T min) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end || value < min) return std::nullopt;
  return value;
}

// `text` as a bot skill: a number from 0 to 1; nullopt for anything else.
std::optional<float> BotSkillValue(std::string_view text);

// The world menu's numbers of the worlds `name` picks for --autoplay: one for a world's name (any
// letter case), all five in menu order for "all", none for anything else.
std::vector<int> AutoplayWorldIndices(std::string_view name);
