/*
 * Turns the command line into a ProgramOptions or an exit status, using CLI11. Options are bound
 * to the fields they fill, so one that is not given leaves the field's default in place. Help,
 * version and bad arguments leave the parser as exceptions and become a printed text and a status
 * here.
 */
#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/Version.h"

std::variant<ProgramOptions, int> ParseProgramOptions(int argc, char** argv) {
  ProgramOptions options;
  CLI::App app{"Squadfall: a round-based arena shooter", "squadfall"};
  app.set_version_flag("--version", std::string("squadfall ") + kSquadfallVersion);
  app.add_flag("--headless", options.headless, "Run without window or sound on a fixed 1/60 s frame step");
  app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "Seed of the random source");
  app.add_option("--data-dir", options.dataDir, "Folder for saved preferences and services data");
  app.add_option("--log", options.logFile, "Also write the log to FILE");
  app.add_option("--screenshot", options.screenshot, "Render offscreen (no display needed), write a frame to FILE as PNG, exit");
  app.add_option("--at-frame", options.atFrame, "With --screenshot: the frame to write (default 1)")->check(CLI::PositiveNumber);
  app.add_flag("--stats", options.stats, "Show a line of frame statistics (draw calls, batches, frame time)");
  // Bound by reference, so it must live until parse has run.
  std::string size;
  app.add_option("--size", size, "Pixels of the window or screenshot, WxH (default 1280x720)")
      ->check([](const std::string& text) -> std::string {
        int w = 0, h = 0;
        char end = 0;
        // The extra %c catches trailing text: "1280x720" converts two items and passes,
        // "1280x720p" converts three and "1280" one, so both fail.
        if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) != 2 || w < 1 || h < 1 || w > 16384 || h > 16384)
          return "--size must be WxH with each from 1 to 16384";
        return {};
      });
  app.add_flag("--touch", options.mouseAsTouch, "Play the touch controls with the mouse");
  app.add_option("--audio-capture", options.audioCapture, "Headless: render the sound into FILE.wav")
      ->needs("--headless");
  auto* record = app.add_option("--record-input", options.recordInput, "Write every input event with its frame to FILE");
  app.add_option("--replay-input", options.replayInput, "Feed the input events recorded in FILE back")->excludes(record);
  app.add_flag("--validate-content", options.validateContent,
               "Load every scene, template and asset, print every problem, exit 3 if any");
  app.add_option("--content-dir", options.contentDir, "Content folder (default: the repository's content/)");
  app.add_option("--scene", options.scene, "Start in this scene (name or build index; default: index 0)");
  try {
    // Help and version exceptions derive from ParseError, so their handlers must come before it;
    // otherwise --help would end with status 2.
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
  // The check above has already accepted this text, so both numbers are present. Without --size
  // the defaults 1280 and 720 stay.
  if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height);
  return options;
}
