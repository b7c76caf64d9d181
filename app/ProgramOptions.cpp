#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "app/Version.h"

namespace {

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

// A check of a whole-number option whose message gives the range in a few digits.
template <typename T>
CLI::Validator WholeNumberCheck(T min) {
  const std::string range = fmt::format("a whole number from {} to {}", min, std::numeric_limits<T>::max());
  return CLI::Validator(
      [min, range](std::string& text) -> std::string {
        if (WholeNumber<T>(text, min)) return {};
        return fmt::format("expected {}, got '{}'", range, text);
      },
      "", "");
}

}  // namespace

std::variant<ProgramOptions, int> ParseProgramOptions(int argc, char** argv) {
  ProgramOptions options;
  CLI::App app{"Squadfall: a round-based arena shooter", "squadfall"};
  app.set_version_flag("--version", std::string("squadfall ") + kSquadfallVersion);
  app.add_flag("--headless", options.headless, "Run without window or sound on a fixed 1/60 s frame step");
  // Whole numbers are taken as text and checked here: the messages stay short and no value is
  // wrapped or clamped into range.
  std::string frames, seed, atFrame;
  app.add_option("--frames", frames, "Stop after N frames")->type_name("N")->check(WholeNumberCheck<std::int64_t>(1));
  app.add_option("--seed", seed, "Seed of the random source")
      ->type_name("N")
      ->check(WholeNumberCheck<std::uint64_t>(0));
  app.add_option("--data-dir", options.dataDir, "Folder for saved preferences and services data");
  app.add_option("--log", options.logFile, "Also write the log to FILE");
  app.add_option("--screenshot", options.screenshot,
                 "Render offscreen (no display needed), write a frame to FILE as PNG, exit");
  app.add_option("--at-frame", atFrame, "With --screenshot: the frame to write (default 1)")
      ->type_name("N")
      ->check(WholeNumberCheck<std::int64_t>(1));
  app.add_flag("--stats", options.stats, "Show a line of frame statistics (draw calls, batches, frame time)");
  std::string size;
  app.add_option("--size", size, "Pixels of the window or screenshot, WxH (default 1280x720)")
      ->check([](const std::string& text) -> std::string {
        int w = 0, h = 0;
        char end = 0;
        if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) != 2 || w < 1 || h < 1 || w > 16384 || h > 16384)
          return "--size must be WxH with each from 1 to 16384";
        return {};
      });
  app.add_flag("--touch", options.mouseAsTouch, "Play the touch controls with the mouse");
  app.add_option("--audio-capture", options.audioCapture, "Headless: render the sound into FILE.wav")
      ->needs("--headless");
  auto* record =
      app.add_option("--record-input", options.recordInput, "Write every input event with its frame to FILE");
  app.add_option("--replay-input", options.replayInput, "Feed the input events recorded in FILE back")
      ->excludes(record);
  app.add_flag("--ai-debug", options.aiDebug,
               "Show the AI debug view from the start: each enemy's machine and state, sight rays, path and "
               "cover (F3 shows or hides it)");
  app.add_flag("--verbose", options.verbose,
               "Verbose log: also every state change of every enemy, with its cause (to --log FILE too)");
  app.add_flag("--validate-content", options.validateContent,
               "Load every scene, template and asset, print every problem, exit 3 if any");
  app.add_option("--content-dir", options.contentDir, "Content folder (default: the repository's content/)");
  app.add_option("--scene", options.scene, "Start in this scene (name or build index; default: index 0)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::printf("squadfall %s\n", kSquadfallVersion);
    return 0;
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "squadfall: %s (see --help)\n", error.what());
    return 2;
  }
  if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height);
  if (!frames.empty()) options.frames = WholeNumber<std::int64_t>(frames, 1);
  if (!seed.empty()) options.seed = *WholeNumber<std::uint64_t>(seed, 0);
  if (!atFrame.empty()) options.atFrame = *WholeNumber<std::int64_t>(atFrame, 1);
  return options;
}
