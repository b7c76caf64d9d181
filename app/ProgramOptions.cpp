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
  return options;
}
