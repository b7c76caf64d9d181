/*
 * Plays a batch of bot runs one after another on a headless game, prints progress, and turns their
 * records into one report. The report's text is also reduced to a digest, which ties recording and
 * replay together: the tags written around the runs are what TakeAutoplayRecording reads back into
 * the options and what RunAutoplay compares its own result with. TakeAutoplayRecording therefore
 * has to run before the options are used to seed or build anything, and RunAutoplay needs the
 * game's input service already recording or replaying.
 */
#include "app/AutoplayRunner.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/GameStack.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "game/bot/AutoplayPilot.h"
#include "game/bot/AutoplayReport.h"
#include "game/run/InstanceSessionManager.h"

namespace {

// Each tick advances the game by this fixed amount, however long the frame took to compute, so the
// machine's speed does not enter into the step.
constexpr double kStep = 1.0 / 60.0;

// The tags of an autoplay recording.
constexpr const char* kWorldTag = "autoplay-world";
// This tag also marks a recording as one of autoplay: both functions below test for its presence
// before they treat a replay as autoplay.
constexpr const char* kRunsTag = "autoplay-runs";
constexpr const char* kSkillTag = "autoplay-bot-skill";
constexpr const char* kSeedTag = "autoplay-seed";
constexpr const char* kReportTag = "autoplay-report";  // digest of the report's text
constexpr const char* kRoundsTag = "autoplay-rounds";  // each run's last round, for people reading

// The value is padded to 16 hex digits and compared as text, prefix included, so a change to this
// format makes existing recordings compare as different.
std::string ReportDigest(const std::string& report) {
  engine::Fnv1a hash;
  hash.Add(report);
  return fmt::format("fnv1a64:{:016x}", hash.value());
}

// The text written here must stay readable by the parsers in TakeAutoplayRecording, which takes
// the four values back from these tags.
void TagParameters(engine::InputRecorder& recorder, const ProgramOptions& options) {
  recorder.Tag(kWorldTag, options.autoplayWorld);
  recorder.Tag(kRunsTag, std::to_string(options.autoplayRuns));
  recorder.Tag(kSkillTag, fmt::format("{}", options.botSkill));  // shortest form that reads back exactly
  recorder.Tag(kSeedTag, std::to_string(options.seed));
}

void TagEnd(engine::InputRecorder& recorder, const std::string& report,
            const std::vector<InputSystem::RunRecord>& records) {
  // Rounds are joined by single spaces in run order: runs that reached 5, 7 and 4 give "5 7 4".
  std::string rounds;
  for (const InputSystem::RunRecord& record : records)
    rounds += fmt::format("{}{}", rounds.empty() ? "" : " ", record.roundsReached);
  recorder.Tag(kRoundsTag, rounds);
  recorder.Tag(kReportTag, ReportDigest(report));
}

// Rounds to the nearest mark: with a width of 20, 0.125 gives 2.5 + 0.5, so 3 marks and 17 dots.
// The share must lie from 0 to 1, since a negative count would turn into a huge length in the
// casts.
std::string Bar(double done, int width) {
  const int filled = static_cast<int>(done * width + 0.5);
  return std::string(static_cast<std::size_t>(filled), '#') + std::string(static_cast<std::size_t>(width - filled), '.');
}

// Takes the run's number counted from 1. The minimum field widths keep the columns in place while
// the line is redrawn.
std::string RunLine(int run, int runs, const InputSystem::AutoplayPilot& pilot) {
  return fmt::format("run {}/{} {:<10} round {:>2}  kills {:>3}  health {:>3.0f}%", run, runs,
                     pilot.record().world, pilot.round(), pilot.record().Kills(), pilot.healthShare() * 100.0f);
}

// The program's resident memory in MiB (Linux), or -1 where it cannot be read. The terminal
// line shows it so long autoplay sessions (the soak) can watch for growth across runs; it is not
// in the report, which stays the same text for the same runs.
long ResidentMiB() {
  // The first two fields of statm are the total and the resident size, both in pages. With
  // 4096-byte pages, 25600 resident pages come out as 100 MiB.
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return -1;
  return resident * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// Flushing before the stream is tested lets a failed write show in the result; without it, text
// still in the buffer would count as written. A file that did not open gives false too.
bool WriteReport(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

int RunAutoplay(GameStack& game, const ProgramOptions& options) {
  engine::World& world = game.world();
  const std::vector<int> worlds = AutoplayWorldIndices(options.autoplayWorld);
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  // The game's own log (state changes, content notes) would bury the progress lines.
  engine::SetConsoleLogging(false);
  std::vector<InputSystem::RunRecord> records;
  int status = 0;
  engine::InputService& input = game.input();
  // The pointer is tested first because there is no replay to ask when the game runs without one.
  const bool replaying = input.Replay() && input.Replay()->Tag(kRunsTag);
  if (engine::InputRecorder* recorder = input.Recorder()) TagParameters(*recorder, options);
  if (replaying) {
    std::printf("replaying %s: %d run%s of %s at skill %g from seed %llu\n", options.replayInput.c_str(),
                options.autoplayRuns, options.autoplayRuns == 1 ? "" : "s", options.autoplayWorld.c_str(),
                static_cast<double>(options.botSkill), static_cast<unsigned long long>(options.seed));
  }
  const auto playedBy = replaying ? InputSystem::AutoplayPilot::Player::Recording : InputSystem::AutoplayPilot::Player::Bot;
  if (!game.EnterScene("MainMenu")) return 1;
  for (int run = 0; run < options.autoplayRuns && !world.quitRequested(); ++run) {
    // Worlds are taken in turn: three worlds and five runs give the indices 0, 1, 2, 0, 1. The
    // list must not be empty, as the remainder divides by its size. The seed moves with the run,
    // so from seed 40 the third run plays with 42.
    const int worldIndex = worlds[static_cast<std::size_t>(run) % worlds.size()];
    InputSystem::AutoplayPilot pilot(world, worldIndex, InstanceSessionManager::WorldName(worldIndex),
                                     options.botSkill, options.seed + static_cast<std::uint64_t>(run), playedBy);
    int frame = 0;
    while (!pilot.Finished() && !world.quitRequested()) {
      world.Tick(kStep);
      pilot.AfterFrame();
      // Redraws once in 30 ticks, half a second of game time. The count advances only on a
      // terminal, because the first test cuts the second short.
      if (terminal && ++frame % 30 == 0) {
        // The run in progress counts as half done: the second of four gives 1.5 / 4 = 0.375, or 8
        // marks of 20. Once finished it counts whole, 2 / 4, and the bar below shows 10.
        const double done = (run + 0.5) / options.autoplayRuns;
        // The carriage return overwrites the previous line and the trailing spaces cover what a
        // slightly longer one left behind. No newline is printed, so the flush is what makes the
        // line appear.
        std::printf("\r[%s] %s   ", Bar(done, 20).c_str(), RunLine(run + 1, options.autoplayRuns, pilot).c_str());
        std::fflush(stdout);
      }
    }
    const std::string line = RunLine(run + 1, options.autoplayRuns, pilot);
    if (terminal) std::printf("\r[%s] ", Bar(static_cast<double>(run + 1) / options.autoplayRuns, 20).c_str());
    if (pilot.stage() == InputSystem::AutoplayPilot::Stage::Failed) {
      std::printf("%s  FAILED: %s\n", line.c_str(), pilot.failure().c_str());
      status = 1;
    } else {
      std::printf("%s  %.0f s of play  %ld MiB%s\n", line.c_str(), pilot.record().gameSeconds, ResidentMiB(),
                  pilot.record().stuckRound ? "  (stuck round)" : "");
    }
    std::fflush(stdout);
    // Stored before the failure check so that a failed run is also in the summary and the report.
    records.push_back(pilot.record());
    if (pilot.stage() == InputSystem::AutoplayPilot::Stage::Failed) break;  // the game is in no known place
  }
  engine::SetConsoleLogging(true);
  std::fputs(InputSystem::AutoplayReport::Summary(records).c_str(), stdout);
  // One string serves the recorded digest, the replay check and the report file, so all three
  // speak of the same text.
  const std::string report = InputSystem::AutoplayReport::Text(records);
  // The recorder is still open here: RunAutoplayGame calls FinishOutputs only after this function
  // returns.
  if (engine::InputRecorder* recorder = input.Recorder()) TagEnd(*recorder, report, records);
  if (replaying) {
    const std::optional<std::string> recorded = input.Replay()->Tag(kReportTag);
    const std::string digest = ReportDigest(report);
    // A missing end tag leaves the status as the runs set it; only a digest that differs turns it
    // to 1.
    if (!recorded) {
      std::printf("replay: the recording ends before its runs did, so there is no end to compare with\n");
    } else if (*recorded == digest) {
      std::printf("replay: the same end as the recording (report %s)\n", digest.c_str());
    } else {
      std::printf("replay: a different end from the recording (report %s, recorded %s)\n", digest.c_str(),
                  recorded->c_str());
      status = 1;
    }
  }
  // Reached after a failed run or a differing replay as well, so the report is there to look at in
  // those cases.
  if (!options.autoplayReport.empty()) {
    if (WriteReport(options.autoplayReport, report)) {
      std::printf("report: %s\n", options.autoplayReport.c_str());
    } else {
      engine::Log(fmt::format("squadfall: writing the report {} failed", options.autoplayReport));
      status = 1;
    }
  }
  return status;
}

// An empty result means either that the options were filled in or that there was nothing to take;
// options.autoplay tells the caller which way to go on.
std::optional<std::string> TakeAutoplayRecording(ProgramOptions& options) {
  if (options.replayInput.empty()) return std::nullopt;
  engine::InputReplay::Load load = engine::InputReplay::Read(options.replayInput);
  if (!load.replay) return std::nullopt;
  const engine::InputReplay& replay = *load.replay;
  // Without the tag the file is left to play as ordinary recorded input, unless autoplay was asked
  // for.
  if (!replay.Tag(kRunsTag)) {
    if (!options.autoplay) return std::nullopt;
    return fmt::format("squadfall: {} is not a recording of autoplay runs, so --autoplay cannot replay it",
                       options.replayInput);
  }
  const auto bad = [&options](const char* tag, const std::string& value, const char* expected) {
    return fmt::format("squadfall: {}: the tag {} is \"{}\", expected {}", options.replayInput, tag, value, expected);
  };
  // A missing tag becomes empty text and goes through the same checks as a malformed one.
  const std::string world = replay.Tag(kWorldTag).value_or("");
  const std::string runs = replay.Tag(kRunsTag).value_or("");
  const std::string skill = replay.Tag(kSkillTag).value_or("");
  const std::string seed = replay.Tag(kSeedTag).value_or("");
  // Read by the same rules as the command line's --world, --runs, --bot-skill and --seed.
  if (AutoplayWorldIndices(world).empty()) return bad(kWorldTag, world, "a world's name or all");
  const std::optional<int> runCount = WholeNumber<int>(runs, 1);
  if (!runCount) return bad(kRunsTag, runs, "1 or more runs");
  const std::optional<float> botSkill = BotSkillValue(skill);
  if (!botSkill) return bad(kSkillTag, skill, "a skill from 0 to 1");
  const std::optional<std::uint64_t> firstSeed = WholeNumber<std::uint64_t>(seed, 0);
  if (!firstSeed) return bad(kSeedTag, seed, "a whole number");
  // Options change only after all four values have parsed, so a refused recording leaves them as
  // they were given.
  options.autoplayWorld = world;
  options.autoplayRuns = *runCount;
  options.botSkill = *botSkill;
  options.seed = *firstSeed;
  options.autoplay = true;
  options.headless = true;
  return std::nullopt;
}
