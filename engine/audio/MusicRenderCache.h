#pragma once
// A disk cache of songs' rendered instrument notes, one file per song and key in a directory the
// caller chooses (the game: "music" in the user's data directory). A song's key is a hash of
// everything its notes are rendered from, so an edited song gets a new file and the old one is
// never read for it. A file is read only when it is a regular file no larger than kMaxFileBytes
// whose header matches the key and the note count and whose samples match their checksum;
// anything else is logged once and rendered again. Main thread (it logs).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class MusicRenderCache {
 public:
  // Files above this many bytes are never read (the shipped songs' notes take a few MB).
  static constexpr std::uint64_t kMaxFileBytes = 64ull << 20;
  // Bump when SoundSynth renders recipes differently: every cached note is then rendered anew.
  static constexpr std::uint32_t kRenderVersion = 1;

  explicit MusicRenderCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

  // 64-bit key of a song from its canonical text (the parsed JSON written back without comments
  // or layout), the render version and the sample rate. Stable across runs and machines of one
  // byte order.
  static std::uint64_t Key(std::string_view canonicalSong);

  // The file for song `name` with `key`: "<name>-<key in hex>.notes", characters of the name
  // other than letters, digits, '-' and '_' becoming '_'.
  std::filesystem::path FileFor(std::string_view name, std::uint64_t key) const;

  // The `soundCount` notes of song `name` with `key` when a good file holds them, else nullopt
  // (a missing file silently, a damaged or foreign one with one log line).
  std::optional<std::vector<std::vector<float>>> Load(std::string_view name, std::uint64_t key,
                                                      std::size_t soundCount) const;
  // Writes the notes, replacing any file for the same song and key atomically; false with one
  // log line when it cannot (the notes are still good to use).
  bool Store(std::string_view name, std::uint64_t key, const std::vector<std::vector<float>>& sounds) const;

  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
};

}  // namespace engine
