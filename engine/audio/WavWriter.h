#pragma once
// Writes 16-bit PCM WAV files (an offline render of the game's sound). Samples are floats in
// -1..1, clipped to full scale; the header's sizes are fixed when the file is closed.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace engine {

class WavWriter {
 public:
  // Creates (or truncates) `path`; nullptr, with a log line, when it cannot be written.
  static std::unique_ptr<WavWriter> Create(const std::string& path, int sampleRate, int channels);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Appends interleaved samples (a multiple of the channel count).
  void Write(std::span<const float> samples);
  // Finishes the header and closes; further writes are ignored. Returns false on a write error.
  bool Close();
  std::int64_t FramesWritten() const { return samples_ / channels_; }

 private:
  WavWriter(std::FILE* file, std::string path, int sampleRate, int channels);
  void WriteHeader();

  std::FILE* file_ = nullptr;
  std::string path_;
  int sampleRate_ = 0;
  int channels_ = 1;
  std::int64_t samples_ = 0;
  bool failed_ = false;
};

}  // namespace engine
