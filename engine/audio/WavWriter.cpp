/*
 * Streams float samples to disk as 16-bit PCM when the final length is not known in advance.
 * Create writes a header with zero data size to reserve its 44 bytes, Write appends behind it and
 * counts samples, and Close writes the header again with the real sizes. A null `file_` means
 * closed, and `failed_` stays set after the first detected error.
 */
#include "engine/audio/WavWriter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
// Put16 and Put32 store the low byte first whatever the host's byte order, and advance the
// caller's pointer.
void Put16(std::uint8_t*& p, std::uint16_t v) {
  *p++ = static_cast<std::uint8_t>(v & 0xff);
  *p++ = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t*& p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
}
}  // namespace

std::unique_ptr<WavWriter> WavWriter::Create(const std::string& path, int sampleRate, int channels) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    LogError(fmt::format("audio: cannot write {}", path));
    return nullptr;
  }
  // At least one channel is kept because FramesWritten divides by the count.
  std::unique_ptr<WavWriter> writer(new WavWriter(file, path, sampleRate, std::max(1, channels)));
  writer->WriteHeader();
  return writer;
}

WavWriter::WavWriter(std::FILE* file, std::string path, int sampleRate, int channels)
    : file_(file), path_(std::move(path)), sampleRate_(sampleRate), channels_(channels) {}

WavWriter::~WavWriter() { Close(); }

void WavWriter::WriteHeader() {
  // `samples_` counts single values, not frames, at two bytes each. The cap leaves room for the 36
  // added below: 0xffffffd3 + 36 still fits in 32 bits.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(std::min<std::int64_t>(samples_ * 2, 0xffffffd3));
  std::array<std::uint8_t, 44> h{};
  std::uint8_t* p = h.data();
  for (char c : {'R', 'I', 'F', 'F'}) *p++ = static_cast<std::uint8_t>(c);
  Put32(p, 36 + dataBytes);
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) *p++ = static_cast<std::uint8_t>(c);
  Put32(p, 16);
  Put16(p, 1);  // PCM
  Put16(p, static_cast<std::uint16_t>(channels_));
  Put32(p, static_cast<std::uint32_t>(sampleRate_));
  Put32(p, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
  Put16(p, static_cast<std::uint16_t>(channels_ * 2));
  Put16(p, 16);
  for (char c : {'d', 'a', 't', 'a'}) *p++ = static_cast<std::uint8_t>(c);
  Put32(p, dataBytes);
  std::fseek(file_, 0, SEEK_SET);
  failed_ = failed_ || std::fwrite(h.data(), 1, h.size(), file_) != h.size();
  // Back to the end, so that samples written next land after the header.
  std::fseek(file_, 0, SEEK_END);
}

void WavWriter::Write(std::span<const float> samples) {
  if (!file_) return;
  std::array<std::uint8_t, 2048> bytes;
  size_t used = 0;
  for (float s : samples) {
    const float clipped = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps the range symmetric: -1 becomes -32767.
    const auto v = static_cast<std::int16_t>(std::lrint(clipped * 32767.0f));
    bytes[used++] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xff);
    bytes[used++] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
    // Samples take two bytes and the buffer size is even, so it fills exactly, after 1024 samples.
    if (used == bytes.size()) {
      failed_ = failed_ || std::fwrite(bytes.data(), 1, used, file_) != used;
      used = 0;
    }
  }
  if (used) failed_ = failed_ || std::fwrite(bytes.data(), 1, used, file_) != used;
  samples_ += static_cast<std::int64_t>(samples.size());
}

bool WavWriter::Close() {
  if (!file_) return !failed_;
  WriteHeader();
  // fclose comes first in the test so that the file is closed even after an earlier failure; it
  // can also report an error in flushing buffered data.
  failed_ = std::fclose(file_) != 0 || failed_;
  file_ = nullptr;
  if (failed_) LogError(fmt::format("audio: writing {} failed", path_));
  return !failed_;
}

}  // namespace engine
