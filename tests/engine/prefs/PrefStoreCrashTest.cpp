#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

std::string KeyOf(int i) { return "key'" + std::to_string(i); }
std::string TextOf(int i) { return "value \"" + std::to_string(i) + "\""; }

// The child writes int, float and string values in turn and reports each index on the pipe
// only after its write has returned, so every reported index is a committed write.
[[noreturn]] void WriteBurst(const std::filesystem::path& dir, int reportFd) {
  SetConsoleLogging(false);
  auto store = PrefStore::Open(dir);
  for (int i = 0;; ++i) {
    bool ok = false;
    switch (i % 3) {
      case 0: ok = store->SetInt(KeyOf(i), i); break;
      case 1: ok = store->SetFloat(KeyOf(i), static_cast<float>(i) * 0.5f); break;
      case 2: ok = store->SetString(KeyOf(i), TextOf(i)); break;
    }
    // Rewrite an early key too, so pages already in the log are touched again.
    if (ok) ok = store->SetInt("counter", i);
    if (!ok || write(reportFd, &i, sizeof i) != sizeof i) _exit(2);
  }
}

TEST(PrefStoreCrashTest, a_process_killed_during_a_burst_of_writes_keeps_every_committed_value) {
  testing::TempDir dir;
  { PrefStore::Open(dir.path())->SetString("before", "kept"); }

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    WriteBurst(dir.path(), fds[1]);
  }
  close(fds[1]);
  int last = -1, index = 0;
  while (last < 3000 && read(fds[0], &index, sizeof index) == sizeof index) last = index;
  kill(child, SIGKILL);
  while (read(fds[0], &index, sizeof index) == sizeof index) last = index;
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early: " << status;
  ASSERT_GE(last, 3000);

  LogCapture log;
  auto store = PrefStore::Open(dir.path());
  ASSERT_EQ(store->origin(), StoreOrigin::Existing);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(store->GetString("before"), "kept");
  EXPECT_GE(store->GetInt("counter"), last);
  int missing = 0;
  for (int i = 0; i <= last; ++i) {
    bool same = false;
    switch (i % 3) {
      case 0: same = store->GetInt(KeyOf(i), -1) == i; break;
      case 1: same = store->GetFloat(KeyOf(i), -1.0f) == static_cast<float>(i) * 0.5f; break;
      case 2: same = store->GetString(KeyOf(i)) == TextOf(i); break;
    }
    if (!same) ++missing;
  }
  EXPECT_EQ(missing, 0) << "of " << last + 1 << " committed writes";
}

}  // namespace
}  // namespace engine
