/*
 * Checks that a mesh cache returns a stored mesh only when the file on disk is intact and belongs
 * to the same geometry and settings, and that it builds a new mesh otherwise. The tests share a
 * pattern: fill the cache or plant something at the cache file's path, load again, and read
 * fromCache to see which way the mesh came. Where a bad file is involved, a LogCapture opened just
 * before the reload checks what was logged. A further load then shows whether the file was
 * replaced. The fixture gives the tests separate directories, so no cache file carries over from
 * one to another.
 */
#include "engine/navigation/NavMeshCache.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/TestArena.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ArenaSettings;
using testing::MakeArena;

// Returns an empty vector when the file cannot be opened, so a missing file looks the same as an
// empty one.
std::vector<char> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, so a shortened vector also shortens the file. Parent directories are
// not created.
void WriteAll(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Owns a scratch path that is cleared before and after the test. It is not created here, so the
// cache has to make the directory itself unless a test does so first.
class NavMeshCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetConsoleLogging(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel runs apart and the test name keeps tests apart. A
    // parameterised test's name contains a slash, as in IsRebuiltWithOneLogLine/Truncated, so its
    // directory lies one level deeper.
    directory_ = fs::temp_directory_path() / ("sf_navcache_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(directory_);
  }
  void TearDown() override {
    fs::remove_all(directory_);
    SetConsoleLogging(true);
  }

  fs::path directory_;
};

TEST_F(NavMeshCacheTest, ASecondLoadReadsTheSameMeshFromDisk) {
  NavMeshCache cache(directory_);
  NavMeshResult first = cache.LoadOrBuild("arena_one", MakeArena(), ArenaSettings());
  ASSERT_TRUE(first) << first.error.Describe();
  EXPECT_FALSE(first.fromCache);
  EXPECT_TRUE(fs::exists(cache.FileFor("arena_one")));

  NavMeshResult second = cache.LoadOrBuild("arena_one", MakeArena(), ArenaSettings());
  ASSERT_TRUE(second) << second.error.Describe();
  EXPECT_TRUE(second.fromCache);
  const auto a = first.mesh->tileData();
  const auto b = second.mesh->tileData();
  // Passing both end iterators makes tiles of different length compare unequal instead of reading
  // past the shorter one.
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
}

struct ChangeCase {
  const char* name;
  std::function<void(NavGeometry&, NavMeshSettings&)> change;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class NavMeshCacheChange : public NavMeshCacheTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(NavMeshCacheChange, RebuildsAndReplacesTheFile) {
  NavMeshCache cache(directory_);
  ASSERT_TRUE(cache.LoadOrBuild("arena", MakeArena(), ArenaSettings()));
  NavGeometry geometry = MakeArena();
  NavMeshSettings settings = ArenaSettings();
  GetParam().change(geometry, settings);
  // Guards the case itself: if the change left the key alone, a cache hit below would be correct
  // and the test would prove nothing.
  ASSERT_NE(NavMeshCache::Key(geometry, settings), NavMeshCache::Key(MakeArena(), ArenaSettings()));

  NavMeshResult changed = cache.LoadOrBuild("arena", geometry, settings);
  ASSERT_TRUE(changed) << changed.error.Describe();
  EXPECT_FALSE(changed.fromCache);
  EXPECT_TRUE(cache.LoadOrBuild("arena", geometry, settings).fromCache) << "the new mesh was cached";
  // Both meshes use the name "arena" and so the same file. Going back to the original inputs must
  // therefore miss, since the file now holds the changed mesh.
  EXPECT_FALSE(cache.LoadOrBuild("arena", MakeArena(), ArenaSettings()).fromCache) << "the old mesh was replaced";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshCacheChange,
    ::testing::Values(ChangeCase{"ExtraBox",
                                 [](NavGeometry& g, NavMeshSettings&) {
                                   testing::AddBox(g, {3.0f, 0.5f, 6.0f}, {0.5f, 0.5f, 0.5f});
                                 }},
                      ChangeCase{"MovedVertex",
                                 [](NavGeometry& g, NavMeshSettings&) {
                                   NavGeometry moved;
                                   std::vector<glm::vec3> vertices;
                                   // Regroups the flat float array into points, three floats at a
                                   // time, so that a single vertex can be edited.
                                   for (std::size_t i = 0; i < g.vertices().size(); i += 3) {
                                     vertices.emplace_back(g.vertices()[i], g.vertices()[i + 1], g.vertices()[i + 2]);
                                   }
                                   // A shift of a thousandth of a unit must be enough to change
                                   // the key, so coordinates cannot be rounded coarsely before
                                   // they are hashed.
                                   vertices.back().x += 0.001f;
                                   std::vector<std::uint32_t> indices(g.indices().begin(), g.indices().end());
                                   moved.AddMesh(vertices, indices);
                                   g = moved;
                                 }},
                      ChangeCase{"AgentRadius", [](NavGeometry&, NavMeshSettings& s) { s.agentRadius = 0.6f; }},
                      ChangeCase{"MaxSlope", [](NavGeometry&, NavMeshSettings& s) { s.maxSlope = 40.0f; }},
                      ChangeCase{"CellSize", [](NavGeometry&, NavMeshSettings& s) { s.cellSize = 0.25f; }}),
    [](const ::testing::TestParamInfo<ChangeCase>& p) { return p.param.name; });

struct DamageCase {
  const char* name;
  std::function<void(std::vector<char>&)> damage;
};

class NavMeshCacheDamage : public NavMeshCacheTest, public ::testing::WithParamInterface<DamageCase> {};

// Damages a file the cache wrote itself, so the damage is the only reason for the reload to refuse
// it.
TEST_P(NavMeshCacheDamage, IsRebuiltWithOneLogLine) {
  NavMeshCache cache(directory_);
  ASSERT_TRUE(cache.LoadOrBuild("arena", MakeArena(), ArenaSettings()));
  const fs::path file = cache.FileFor("arena");
  std::vector<char> bytes = ReadAll(file);
  GetParam().damage(bytes);
  WriteAll(file, bytes);

  // Opened after the first build, so that only lines logged from the reload onwards are counted.
  LogCapture log;
  NavMeshResult result = cache.LoadOrBuild("arena", MakeArena(), ArenaSettings());
  ASSERT_TRUE(result) << result.error.Describe();
  EXPECT_FALSE(result.fromCache);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
  EXPECT_TRUE(cache.LoadOrBuild("arena", MakeArena(), ArenaSettings()).fromCache)
      << "the rebuilt mesh replaced the damaged file";
  // Still one line in total: the hit on the replaced file must not log anything.
  EXPECT_EQ(log.lines().size(), 1u);
}

// Size of the header before the tile bytes. The checksum at offset 32 takes its last 8 bytes, 32 +
// 8 = 40, so a change of the file layout has to be followed here and in the offsets below.
constexpr std::size_t kHeaderSize = 40;

// The cases reach different parts of the file: nothing at all, 20 of the 40 header bytes, a tile 7
// bytes short, one bit in the middle of the tile, the magic at byte 0 and the version at byte 8.
// For a file of 1040 bytes the flipped bit is in byte 40 + 1000 / 2 = 540, which leaves the header
// and the length intact.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshCacheDamage,
    ::testing::Values(DamageCase{"Empty", [](std::vector<char>& b) { b.clear(); }},
                      DamageCase{"CutInsideTheHeader", [](std::vector<char>& b) { b.resize(kHeaderSize / 2); }},
                      DamageCase{"Truncated", [](std::vector<char>& b) { b.resize(b.size() - 7); }},
                      DamageCase{"FlippedTileByte",
                                 [](std::vector<char>& b) { b[kHeaderSize + (b.size() - kHeaderSize) / 2] ^= 0x10; }},
                      DamageCase{"ForeignMagic", [](std::vector<char>& b) { b[0] = 'X'; }},
                      DamageCase{"OtherFormatVersion", [](std::vector<char>& b) { b[8] = 99; }}),
    [](const ::testing::TestParamInfo<DamageCase>& p) { return p.param.name; });

// 64-bit FNV-1a, as the cache file's checksum of its tile.
std::uint64_t Fnv1a(const char* data, std::size_t size) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (std::size_t i = 0; i < size; ++i) {
    // The cast keeps the byte in 0 to 255. Where char is signed, byte 0x80 would otherwise be
    // widened with its sign and flip the upper bits of the hash too.
    hash ^= static_cast<unsigned char>(data[i]);
    // The product is meant to wrap modulo 2^64, which unsigned arithmetic guarantees.
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// A crafted file: the tile's first polygon names a vertex far past the tile's vertices, and the
// checksum is made to match, so only the tile's own checks stand between it and Detour.
TEST_F(NavMeshCacheTest, ACraftedTileWithAMatchingChecksumIsRebuiltWithOneLogLine) {
  NavMeshCache cache(directory_);
  ASSERT_TRUE(cache.LoadOrBuild("arena", MakeArena(), ArenaSettings()));
  const fs::path file = cache.FileFor("arena");
  std::vector<char> bytes = ReadAll(file);
  ASSERT_GT(bytes.size(), kHeaderSize);
  const std::size_t tileHeader = 100;  // sizeof(dtMeshHeader): magic ... bvQuantFactor
  int vertCount = 0;
  // Seven 4-byte fields come before vertCount, hence offset 28. Copying the bytes avoids reading
  // an int through a char buffer that may not be aligned for it.
  std::memcpy(&vertCount, bytes.data() + kHeaderSize + 28, sizeof vertCount);  // dtMeshHeader::vertCount
  // The polygons follow the header and the vertices; a polygon's vertex indices start 4 bytes in.
  const std::size_t firstPolygon = kHeaderSize + tileHeader + static_cast<std::size_t>(vertCount) * 12;
  // Fits the 16-bit index, whose maximum is 65535. A vertex takes three floats, or 12 bytes, so
  // with 50 vertices the first polygon would start at 40 + 100 + 600 = 740 and the index be
  // written at 744.
  const unsigned short farAway = 60000;
  std::memcpy(bytes.data() + firstPolygon + 4, &farAway, sizeof farAway);
  // Has to be computed after the index is patched, and over the tile alone, because the header
  // holds the result.
  const std::uint64_t hash = Fnv1a(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize);
  std::memcpy(bytes.data() + 32, &hash, sizeof hash);  // FileHeader::payloadHash
  WriteAll(file, bytes);

  LogCapture log;
  NavMeshResult result = cache.LoadOrBuild("arena", MakeArena(), ArenaSettings());
  ASSERT_TRUE(result) << result.error.Describe();
  EXPECT_FALSE(result.fromCache);
  ASSERT_EQ(log.lines().size(), 1u);
  // The message must name the planted index, which shows that the tile check refused the file and
  // not the checksum.
  EXPECT_NE(log.lines()[0].find("polygon 0: vertex 0 is 60000"), std::string::npos) << log.lines()[0];
  EXPECT_TRUE(cache.LoadOrBuild("arena", MakeArena(), ArenaSettings()).fromCache)
      << "the rebuilt mesh replaced the crafted file";
}

// Something that is not a regular file where the cache file belongs: nothing is read from it,
// nothing blocks, and the mesh is built.
struct SpecialCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  bool replaced;  // the cache can write its file there afterwards
};
// gtest finds this by argument-dependent lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const SpecialCase& c, std::ostream* out) { *out << c.name; }

class NavMeshCacheSpecialFile : public NavMeshCacheTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(NavMeshCacheSpecialFile, IsNeitherReadNorWaitedOn) {
  NavMeshCache cache(directory_);
  const fs::path file = cache.FileFor("arena");
  // The cache has not run yet, so the directory must exist before a case can put anything in it.
  fs::create_directories(directory_);
  GetParam().make(file);

  LogCapture log;
  NavMeshResult result = cache.LoadOrBuild("arena", MakeArena(), ArenaSettings());
  ASSERT_TRUE(result) << result.error.Describe();
  EXPECT_FALSE(result.fromCache);
  // The number of lines is left open here, unlike in the damage tests; only the first has to name
  // the file.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
  // A second load hits only if the first could put a regular file at this path.
  EXPECT_EQ(cache.LoadOrBuild("arena", MakeArena(), ArenaSettings()).fromCache, GetParam().replaced);
}

// The folder has an entry inside, so a plain remove cannot clear it and no file can take its
// place. Opening a pipe for reading normally blocks until a writer appears, so a cache that tried
// it would hang the test. The ASSERT in the pipe case leaves only the lambda, not the test.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshCacheSpecialFile,
    ::testing::Values(SpecialCase{"Folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, false},
                      SpecialCase{"NamedPipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                                  true},
                      // Sparse: a file that claims more than any tile, without filling the disk.
                      SpecialCase{"Oversize",
                                  [](const fs::path& f) {
                                    WriteAll(f, {'S', 'F', 'N', 'A', 'V', 'M', 'S', 'H'});
                                    // Grows the file to 65 * 1048576 = 68157440 bytes, and the
                                    // added part reads as zeros.
                                    fs::resize_file(f, 65ull << 20);
                                  },
                                  true}),
    [](const ::testing::TestParamInfo<SpecialCase>& p) { return p.param.name; });

TEST_F(NavMeshCacheTest, AnUnwritableCacheStillGivesTheMeshWithOneLogLine) {
  // A plain file where the directory should be: nothing can be created inside it.
  WriteAll(directory_, {'x'});
  // The cache's directory would lie below a plain file, so creating it fails whatever the user's
  // permissions are.
  NavMeshCache cache(directory_ / "nested");
  LogCapture log;
  NavMeshResult result = cache.LoadOrBuild("arena", MakeArena(), ArenaSettings());
  ASSERT_TRUE(result) << result.error.Describe();
  EXPECT_FALSE(result.fromCache);
  EXPECT_EQ(log.lines().size(), 1u);
  fs::remove(directory_);
}

TEST_F(NavMeshCacheTest, AFailedBuildWritesNothing) {
  NavMeshCache cache(directory_);
  NavMeshSettings bad = ArenaSettings();
  // An invalid setting makes the build itself fail, and the cache has to pass that error on
  // unchanged.
  bad.cellSize = -1.0f;
  NavMeshResult result = cache.LoadOrBuild("arena", MakeArena(), bad);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error.code, NavMeshErrorCode::kInvalidSettings);
  EXPECT_FALSE(fs::exists(cache.FileFor("arena")));
}

TEST_F(NavMeshCacheTest, NamesBecomeSafeFileNames) {
  NavMeshCache cache(directory_);
  EXPECT_EQ(cache.FileFor("World1/Arena 3").filename(), "World1_Arena_3.navmesh");
  // A name made of dots must stay a file name inside the cache directory and not climb to its
  // parent.
  EXPECT_EQ(cache.FileFor("..").parent_path(), directory_);
  EXPECT_EQ(cache.FileFor("").filename(), "navmesh.navmesh");
}

}  // namespace
}  // namespace engine
