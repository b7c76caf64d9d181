/*
 * Keeps a song's rendered notes on disk as one binary file: a fixed header, a table of note
 * lengths, then the raw float samples. Store writes the three in that order and Load takes them
 * apart in the same order, so a layout change must be made in both, with a new kFormatVersion. The
 * key goes into the file name and the header, and one hash covers the table and the samples.
 * Failures come back as nullopt or false with a log line, except a missing file, which is silent.
 */
#include "engine/audio/MusicRenderCache.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic = {'S', 'F', 'N', 'O', 'T', 'E', 'S', '1'};
constexpr std::uint32_t kFormatVersion = 2;

// The fixed-size head of a cache file. After it: `soundCount` lengths (u64, frames), then the
// samples of every note one after the other (f32).
struct FileHeader {
  // The struct goes to disk as raw memory in the machine's byte order. Its members fill 48 bytes
  // with no padding (8 + 4 + 4 + 4 x 8); a reordered or resized member changes the file layout.
  std::array<char, 8> magic;
  std::uint32_t formatVersion;
  std::uint32_t sampleRate;
  std::uint64_t key;  // MusicRenderCache::Key of the song
  std::uint64_t soundCount;
  std::uint64_t payloadSize;  // bytes after the header
  std::uint64_t payloadHash;  // PayloadHash of those bytes
};

// 64-bit FNV-1a over bytes: the key of a song's text.
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = 0xcbf29ce484222325ULL) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Passing an earlier result as `hash` continues it: hashing A, then B from there, equals hashing
  // A and B joined. Key and PayloadHash::value rely on this.
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// FNV-1a taken eight bytes at a time (a last partial word bytewise): fast enough for megabytes of
// samples at start-up, and it tells a damaged file from a good one. The value depends only on the
// bytes, not on how they were split between calls to Add.
class PayloadHash {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // A partial word left by the last call is filled first. Add of 5 bytes then 11 keeps 5
    // pending, takes 3 to finish that word and hashes the other 8 as a second word, just as one
    // Add of 16 would.
    std::size_t i = 0;
    while (pending_ > 0 && pending_ < 8 && i < size) partial_[pending_++] = bytes[i++];
    if (pending_ == 8) {
      Word(partial_.data());
      pending_ = 0;
    }
    for (; i + 8 <= size; i += 8) Word(bytes + i);
    while (i < size) partial_[pending_++] = bytes[i++];
  }
  // The 0 to 7 leftover bytes are mixed into a copy of the hash, so reading the value changes
  // nothing and Add may follow.
  std::uint64_t value() const { return Fnv1a(partial_.data(), pending_, hash_); }

 private:
  void Word(const unsigned char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    hash_ = (hash_ ^ word) * 0x100000001b3ULL;
  }

  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
  std::array<unsigned char, 8> partial_{};
  std::size_t pending_ = 0;
};

}  // namespace

std::uint64_t MusicRenderCache::Key(std::string_view canonicalSong) {
  // Hashed ahead of the text, so a new format, render version or sample rate changes the key and
  // with it the file name.
  const std::uint32_t fields[] = {kFormatVersion, kRenderVersion, static_cast<std::uint32_t>(kAudioSampleRate)};
  return Fnv1a(canonicalSong.data(), canonicalSong.size(), Fnv1a(fields, sizeof fields));
}

std::filesystem::path MusicRenderCache::FileFor(std::string_view name, std::uint64_t key) const {
  std::string stem(name.empty() ? std::string_view("song") : name);
  for (char& c : stem) {
    // Plain ASCII tests do not depend on the locale. Dots and path separators become '_', so the
    // name cannot lead out of the directory: "a/b.c" becomes "a_b_c".
    const bool safe =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!safe) c = '_';
  }
  return directory_ / fmt::format("{}-{:016x}.notes", stem, key);
}

// The file is checked before anything large is read: what it is (only a regular file is read),
// its size, then its header; the rest is read only when the header's sizes add up to exactly the
// file's size.
std::optional<std::vector<std::vector<float>>> MusicRenderCache::Load(std::string_view name, std::uint64_t key,
                                                                      std::size_t soundCount) const {
  const std::filesystem::path path = FileFor(name, key);
  auto damaged = [&](const std::string& why) -> std::optional<std::vector<std::vector<float>>> {
    LogWarning(fmt::format("music cache {}: {}; the song is rendered again", path.string(), why));
    return std::nullopt;
  };
  FileReader::Opened opened = FileReader::Open(path, kMaxFileBytes);
  if (!opened.reader) {
    if (opened.error->kind == FileErrorKind::kNotFound) return std::nullopt;
    return damaged(opened.error->reason);
  }
  FileReader& reader = *opened.reader;
  std::vector<std::uint8_t> bytes;
  if (std::optional<FileError> error = reader.ReadUpTo(sizeof(FileHeader), bytes)) return damaged(error->reason);
  if (bytes.size() < sizeof(FileHeader)) return damaged("shorter than its header");
  FileHeader header{};
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.magic != kMagic) return damaged("not a music cache file");
  if (header.formatVersion != kFormatVersion) return damaged("written in another format version");
  if (header.key != key || header.sampleRate != static_cast<std::uint32_t>(kAudioSampleRate))
    return damaged("written for another song");
  if (header.soundCount != soundCount) return damaged("holds another number of notes");
  if (header.payloadSize != reader.size() - sizeof header) return damaged("truncated or padded");
  // Keeps the copy of the table below inside the payload: 10 notes need at least 80 bytes.
  if (header.payloadSize < soundCount * sizeof(std::uint64_t)) return damaged("shorter than its note table");

  bytes.clear();
  if (std::optional<FileError> error = reader.ReadRest(bytes)) return damaged(error->reason);
  if (bytes.size() != header.payloadSize) return damaged("truncated or padded");
  PayloadHash hash;
  hash.Add(bytes.data(), bytes.size());
  if (hash.value() != header.payloadHash) return damaged("checksum mismatch");

  std::vector<std::uint64_t> lengths(soundCount);
  std::memcpy(lengths.data(), bytes.data(), soundCount * sizeof(std::uint64_t));
  std::uint64_t frames = 0;
  for (std::uint64_t length : lengths) {
    // Bounds each length (16777216 frames) before it is added, so that huge values cannot wrap the
    // sum round to a total that passes the size test.
    if (length > kMaxFileBytes / sizeof(float)) return damaged("a note is longer than the file");
    frames += length;
  }
  // Exact equality keeps every copy below within `bytes`: notes of 100 and 50 frames need 16 + 600
  // = 616 bytes.
  if (header.payloadSize != soundCount * sizeof(std::uint64_t) + frames * sizeof(float))
    return damaged("its note table does not match its size");
  std::vector<std::vector<float>> sounds(soundCount);
  std::size_t offset = soundCount * sizeof(std::uint64_t);
  for (std::size_t i = 0; i < soundCount; ++i) {
    sounds[i].resize(static_cast<std::size_t>(lengths[i]));
    const std::size_t size = sounds[i].size() * sizeof(float);
    // An empty vector's data() may be null, which memcpy does not allow even for zero bytes.
    if (size > 0) std::memcpy(sounds[i].data(), bytes.data() + offset, size);
    offset += size;
  }
  // The checksum shows only that the bytes are the ones hashed; a NaN or infinity written with
  // them would pass it.
  for (const std::vector<float>& sound : sounds)
    for (float s : sound)
      if (!std::isfinite(s)) return damaged("holds samples that are not numbers");
  return sounds;
}

bool MusicRenderCache::Store(std::string_view name, std::uint64_t key,
                             const std::vector<std::vector<float>>& sounds) const {
  const std::filesystem::path path = FileFor(name, key);
  auto failed = [&](const std::string& why) {
    LogWarning(fmt::format("music cache {}: {}; the song is not cached", path.string(), why));
    return false;
  };
  std::vector<std::uint64_t> lengths;
  lengths.reserve(sounds.size());
  PayloadHash hash;
  std::uint64_t payload = sounds.size() * sizeof(std::uint64_t);
  for (const std::vector<float>& sound : sounds) {
    lengths.push_back(sound.size());
    payload += sound.size() * sizeof(float);
  }
  // Table first, then samples, as they lie in the file: Load hashes the whole payload in one go.
  hash.Add(lengths.data(), lengths.size() * sizeof(std::uint64_t));
  for (const std::vector<float>& sound : sounds) hash.Add(sound.data(), sound.size() * sizeof(float));
  // Load refuses larger files, so one would be written and rejected on each run.
  if (payload + sizeof(FileHeader) > kMaxFileBytes) return failed("the notes are too large to cache");
  const FileHeader header{kMagic,  kFormatVersion, static_cast<std::uint32_t>(kAudioSampleRate), key, sounds.size(),
                          payload, hash.value()};

  std::error_code ec;
  std::filesystem::create_directories(directory_, ec);
  if (ec) return failed("cannot create the directory (" + ec.message() + ")");
  std::filesystem::path temp = path;
  // Beside the target, so the rename stays within one file system.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return failed("cannot open a temporary file for writing");
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(lengths.data()),
              static_cast<std::streamsize>(lengths.size() * sizeof(std::uint64_t)));
    for (const std::vector<float>& sound : sounds)
      out.write(reinterpret_cast<const char*>(sound.data()),
                static_cast<std::streamsize>(sound.size() * sizeof(float)));
    // Pushes buffered bytes out now, so that a full disk shows in the stream state tested next.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return failed("writing failed");
    }
  }
  // The stream was closed at the end of the block above, so the complete file is what takes the
  // final name.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // A separate code keeps the rename's message in `ec` for the log.
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return failed("cannot replace the file (" + ec.message() + ")");
  }
  return true;
}

}  // namespace engine
