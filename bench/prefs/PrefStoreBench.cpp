// Costs of the preference store on a real file: one committed int write, one read, and a save
// (checkpoint with fsync) after one write. The file lives in $SF_BENCH_DIR when set (point it
// at the disk the game would use), else in the system temp folder, which may be in memory.
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("SF_BENCH_DIR");
    fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
    std::string pattern = (root / "sf-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_WriteIntCommitted(benchmark::State& state) {
  engine::SetConsoleLogging(false);
  BenchFolder folder;
  auto store = engine::PrefStore::Open(folder.path());
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("Sensitivity", ++value));
  if (!store->persistent()) state.SkipWithError("no file store");
}
BENCHMARK(BM_WriteIntCommitted);

void BM_ReadInt(benchmark::State& state) {
  engine::SetConsoleLogging(false);
  BenchFolder folder;
  auto store = engine::PrefStore::Open(folder.path());
  for (int i = 0; i < 200; ++i) store->SetInt("Weapon" + std::to_string(i) + "Skin", i);
  store->Save();
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Weapon117Skin"));
}
BENCHMARK(BM_ReadInt);

void BM_WriteThenSave(benchmark::State& state) {
  engine::SetConsoleLogging(false);
  BenchFolder folder;
  auto store = engine::PrefStore::Open(folder.path());
  int value = 0;
  for (auto _ : state) {
    store->SetInt("XP", ++value);
    benchmark::DoNotOptimize(store->Save());
  }
  if (!store->persistent()) state.SkipWithError("no file store");
}
BENCHMARK(BM_WriteThenSave);

}  // namespace

BENCHMARK_MAIN();
