#include "engine/navigation/NavMeshCache.h"

#include "engine/core/FileReader.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic = {'S', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kFormatVersion = 1;
// Far above any arena's tile (a few hundred kilobytes); a bigger file is damage, not a mesh.
constexpr std::uint64_t kMaxFileBytes = 64ull << 20;

// The fixed-size head of a cache file; the Detour tile follows it.
struct FileHeader {
  std::array<char, 8> magic;
  std::uint32_t formatVersion;
  std::uint32_t reserved;
  std::uint64_t key;          // NavMeshCache::Key of what the tile was built from
  std::uint64_t payloadSize;  // bytes of tile data after the header
  std::uint64_t payloadHash;  // FNV-1a of the tile data, to detect damage
};

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes) {
  Fnv1a hash;
  hash.Add(bytes.data(), bytes.size());
  return hash.value();
}

// Writes to a temporary file beside `path` and renames it over `path`, so a crash leaves
// either the old file or the new one. Returns an empty string or the reason for failure.
std::string WriteFileAtomically(const std::filesystem::path& path, const FileHeader& header,
                                std::span<const std::uint8_t> payload) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return "cannot create the directory (" + ec.message() + ")";
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    // The enclosing block closes the stream before the rename below, because Windows does not
    // rename a file that is still open for writing.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot open a temporary file for writing";
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    // Buffered bytes can fail as late as this flush, so it has to come before the check; otherwise
    // a full disk could go unnoticed and the rename would install a short file.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return "writing failed";
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // A separate code keeps the cleanup from overwriting ec, whose message explains the failed
    // rename.
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return "cannot replace the file (" + ec.message() + ")";
  }
  return {};
}

// The cached mesh at `path` when the file holds a sound tile built for `key`. Otherwise nullopt,
// with `damage` set when the file is there but unusable (left empty for a missing file or one
// built from other input, which is not damage). The header is checked before the tile is read,
// and nothing but a regular file of at most kMaxFileBytes is read.
std::optional<NavMeshResult> ReadCached(const std::filesystem::path& path, std::uint64_t key, std::string& damage) {
  FileReader::Opened opened = FileReader::Open(path, kMaxFileBytes);
  if (!opened.reader) {
    if (opened.error->kind != FileErrorKind::kNotFound) damage = opened.error->reason;
    return std::nullopt;
  }
  FileReader& reader = *opened.reader;
  std::vector<std::uint8_t> bytes;
  FileHeader header{};
  if (std::optional<FileError> error = reader.ReadUpTo(sizeof header, bytes)) {
    damage = error->reason;
    return std::nullopt;
  }
  if (bytes.size() < sizeof header) {
    damage = "shorter than its header";
    return std::nullopt;
  }
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.magic != kMagic) {
    damage = "not a navigation cache file";
    return std::nullopt;
  }
  if (header.formatVersion != kFormatVersion) {
    damage = "written in another format version";
    return std::nullopt;
  }
  if (header.key != key) return std::nullopt;  // out of date: rebuilt without a word
  if (header.payloadSize != reader.size() - sizeof header) {
    damage = "truncated or padded";
    return std::nullopt;
  }
  bytes.clear();
  if (std::optional<FileError> error = reader.ReadRest(bytes)) {
    damage = error->reason;
    return std::nullopt;
  }
  if (header.payloadSize != bytes.size()) {
    damage = "truncated or padded";
    return std::nullopt;
  }
  if (header.payloadHash != HashBytes(bytes)) {
    damage = "checksum mismatch";
    return std::nullopt;
  }
  NavMeshResult loaded = NavMesh::FromTileData(bytes);
  if (!loaded) {
    damage = loaded.error.reason;
    return std::nullopt;
  }
  loaded.fromCache = true;
  return loaded;
}

}  // namespace

std::uint64_t NavMeshCache::Key(const NavGeometry& geometry, const NavMeshSettings& s) {
  Fnv1a hash;
  hash.AddValue(kFormatVersion);
  hash.AddValue(DT_NAVMESH_VERSION);
  const float fields[] = {s.agentRadius,   s.agentHeight,   s.maxClimb,
                          s.maxSlope,      s.cellSize,      s.cellHeight,
                          s.minRegionArea, s.maxEdgeLength, s.maxSimplificationError};
  hash.Add(fields, sizeof fields);
  hash.AddValue(static_cast<std::uint64_t>(geometry.vertices().size()));
  hash.Add(geometry.vertices().data(), geometry.vertices().size() * sizeof(float));
  hash.AddValue(static_cast<std::uint64_t>(geometry.indices().size()));
  hash.Add(geometry.indices().data(), geometry.indices().size() * sizeof(int));
  return hash.value();
}

std::filesystem::path NavMeshCache::FileFor(std::string_view name) const {
  std::string stem(name.empty() ? std::string_view("navmesh") : name);
  for (char& c : stem) {
    const bool safe =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!safe) c = '_';
  }
  return directory_ / (stem + ".navmesh");
}

NavMeshResult NavMeshCache::LoadOrBuild(std::string_view name, const NavGeometry& geometry,
                                        const NavMeshSettings& settings) const {
  const std::filesystem::path path = FileFor(name);
  const std::uint64_t key = Key(geometry, settings);

  std::string damage;
  if (std::optional<NavMeshResult> loaded = ReadCached(path, key, damage)) return std::move(*loaded);
  if (!damage.empty()) LogWarning("navigation cache " + path.string() + ": " + damage + "; rebuilding");

  NavMeshResult built = BuildNavMesh(geometry, settings);
  if (!built) return built;
  const std::span<const std::uint8_t> tile = built.mesh->tileData();
  FileHeader header{kMagic, kFormatVersion, 0, key, tile.size(), HashBytes(tile)};
  const std::string failure = WriteFileAtomically(path, header, tile);
  if (!failure.empty()) {
    LogWarning("navigation cache " + path.string() + ": " + failure + "; the mesh is not cached");
  }
  return built;
}

}  // namespace engine
