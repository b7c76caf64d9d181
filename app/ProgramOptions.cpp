/*
 * Turns the command line into a filled ProgramOptions, or into the exit status to end with. CLI11
 * writes flags and plain strings straight into the options object, while numeric values land in
 * local strings, are checked by validators during the parse and are converted after it succeeds.
 * Each validator applies the same helper, or the same format, as the later conversion, so the two
 * must keep the same bounds. The skill and world helpers can also be called from outside, which
 * gives other callers the same rules.
 */
#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "app/Version.h"

namespace {

// A check of a whole-number option whose message gives the range in a few digits.
template <typename T>
CLI::Validator WholeNumberCheck(T min) {
  // For int with a minimum of 1 this reads "a whole number from 1 to 2147483647". The lambda below
  // copies it and the minimum, because the validator outlives this call.
  const std::string range = fmt::format("a whole number from {} to {}", min, std::numeric_limits<T>::max());
  return CLI::Validator(
      [min, range](std::string& text) -> std::string {
        // CLI11 takes an empty string as success and other text as the error message.
        if (WholeNumber<T>(text, min)) return {};
        return fmt::format("expected {}, got '{}'", range, text);
      },
      "", "");
}

}  // namespace

std::optional<float> BotSkillValue(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "0.5x" is caught by ptr != end. The
  // range test is written as a negation because from_chars accepts "nan", which fails both
  // comparisons and is refused here too.
  if (text.empty() || error != std::errc() || ptr != end || !(value >= 0.0f && value <= 1.0f)) return std::nullopt;
  return value;
}

std::vector<int> AutoplayWorldIndices(std::string_view name) {
  // A name's position is the index handed out, so reordering the list changes which world a name
  // picks. Entries must be lower case to match the lowered input.
  static constexpr std::array<std::string_view, 5> kWorlds = {"simulation", "facility", "surface", "space", "ruin"};
  std::string lower(name);
  // tolower is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<int> indices;
  // "all" matches on every pass and gives 0 to 4, "Space" gives just 3, and an unknown name leaves
  // the list empty, which the --world check treats as an error.
  for (int i = 0; i < static_cast<int>(kWorlds.size()); ++i)
    if (lower == "all" || lower == kWorlds[static_cast<std::size_t>(i)]) indices.push_back(i);
  return indices;
}

std::variant<ProgramOptions, int> ParseProgramOptions(int argc, char** argv) {
  // CLI11 keeps references to the fields and local strings bound below, so they must stay alive
  // until the parse is done.
  ProgramOptions options;
  CLI::App app{"Squadfall: a round-based arena shooter", "squadfall"};
  app.set_version_flag("--version", std::string("squadfall ") + kSquadfallVersion);
  app.add_flag("--headless", options.headless, "Run without window or sound on a fixed 1/60 s frame step");
  // Whole numbers are taken as text and checked here: the messages stay short and no value is
  // wrapped or clamped into range.
  std::string frames, seed, atFrame;
  app.add_option("--frames", frames, "Stop after N frames")->type_name("N")->check(WholeNumberCheck<std::int64_t>(1));
  // Zero is a valid seed. "-1" is refused, since from_chars takes no minus sign for unsigned
  // types.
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
        // The extra %c detects trailing text: "1280x720" converts two items and passes,
        // "1280x720p" converts three and "1280" one, so both fail.
        if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) != 2 || w < 1 || h < 1 || w > 16384 || h > 16384)
          return "--size must be WxH with each from 1 to 16384";
        return {};
      });
  app.add_flag("--touch", options.mouseAsTouch, "Play the touch controls with the mouse");
  app.add_option("--audio-capture", options.audioCapture, "Headless: render the sound into FILE.wav")
      ->needs("--headless");
  // The pointer is kept so that --replay-input can exclude this option; one run cannot both record
  // and replay.
  auto* record =
      app.add_option("--record-input", options.recordInput,
                     "Write every input event with its frame to FILE (with --autoplay, the bot's decisions too)");
  app.add_option("--replay-input", options.replayInput,
                 "Feed the input recorded in FILE back (a recording of autoplay runs replays those runs)")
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
  auto* autoplay = app.add_flag("--autoplay", options.autoplay,
                                "Headless whole runs played by the bot, from the world menu to the post-game "
                                "screens, with a progress line per run and a summary")
                      ->excludes("--screenshot");
  std::string runs, skill;
  app.add_option("--runs", runs, "With --autoplay: runs in all (default 1), dealt to the worlds in turn")
      ->type_name("N")
      ->check(WholeNumberCheck<int>(1))
      ->needs(autoplay);
  app.add_option("--world", options.autoplayWorld,
                 "With --autoplay: Simulation, Facility, Surface, Space, Ruin or all (default all)")
      ->type_name("NAME|all")
      ->check([](const std::string& text) -> std::string {
        return AutoplayWorldIndices(text).empty() ? fmt::format("expected a world's name or all, got '{}'", text)
                                                  : std::string();
      })
      ->needs(autoplay);
  app.add_option("--bot-skill", skill, "With --autoplay: the bot's skill from 0 (new) to 1 (strong; default)")
      ->type_name("S")
      ->check([](const std::string& text) -> std::string {
        return BotSkillValue(text) ? std::string() : fmt::format("expected a number from 0 to 1, got '{}'", text);
      })
      ->needs(autoplay);
  app.add_option("--report", options.autoplayReport, "With --autoplay: write the JSON report to FILE")
      ->type_name("FILE.json")
      ->needs(autoplay);
  try {
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand before the general one, or both would end with status 2.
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
  // The text has already passed the check, so both numbers convert; without --size the defaults
  // stay.
  if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height);
  // Empty text means the option was not given. This field is itself optional and takes the result
  // whole; the ones below dereference it, relying on the validators having used the same minimum.
  if (!frames.empty()) options.frames = WholeNumber<std::int64_t>(frames, 1);
  if (!seed.empty()) options.seed = *WholeNumber<std::uint64_t>(seed, 0);
  if (!atFrame.empty()) options.atFrame = *WholeNumber<std::int64_t>(atFrame, 1);
  if (!runs.empty()) options.autoplayRuns = *WholeNumber<int>(runs, 1);
  if (!skill.empty()) options.botSkill = *BotSkillValue(skill);
  // Set after the parse, so --audio-capture together with --autoplay still needs --headless on the
  // command line.
  if (options.autoplay) options.headless = true;
  return options;
}
