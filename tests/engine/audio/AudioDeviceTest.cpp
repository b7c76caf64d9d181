// A real OpenAL output device, played in real time. OpenAL Soft's "wave" driver stands in for
// a sound card: it mixes on its own thread like any device and writes what it hears to a file.
// Skips when no device can be opened.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "AudioTestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <thread>

namespace engine::test {
namespace {

// Reads the first channel of a 16-bit PCM or 32-bit float WAV file.
std::vector<float> ReadWavFirstChannel(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u16 = [&](size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
  std::vector<float> out;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return out;
  unsigned format = 0, channels = 1, bits = 16;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned size = u32(at + 4);
    const size_t body = at + 8;
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
      format = u16(body);
      channels = u16(body + 2);
      bits = u16(body + 14);
      if (format == 0xFFFE) format = u16(body + 24);  // extensible: the sub-format's tag
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      const size_t frameBytes = channels * bits / 8;
      const size_t end = std::min(bytes.size(), body + (size ? size : bytes.size()));
      for (size_t p = body; p + frameBytes <= end; p += frameBytes) {
        if (format == 3 && bits == 32) {
          float v;
          std::memcpy(&v, &bytes[p], 4);
          out.push_back(v);
        } else if (format == 1 && bits == 16) {
          out.push_back(static_cast<float>(static_cast<std::int16_t>(u16(p))) / 32768.0f);
        }
      }
      break;
    }
    at = body + size + (size & 1);
  }
  return out;
}

TEST(AudioDevice, aClipPlaysOnARealDeviceInRealTime) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sf_audio_device_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string wav = (dir / "out.wav").string(), conf = (dir / "alsoft.conf").string();
  std::filesystem::remove(wav);
  std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wav << "\n";
  // OpenAL Soft reads its configuration once, when first used; this test runs first in its
  // own process under CTest.
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);

  SetConsoleLogging(false);
  std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::Open(OpenAlBackend::Mode::Device, 8);
  SetConsoleLogging(true);
  if (!backend) GTEST_SKIP() << "no OpenAL output device could be opened";
  OpenAlBackend* device = backend.get();
  {
    AudioSystem audio(std::move(backend));
    AudioSourceId s = audio.CreateSource();
    audio.SetClip(s, ToneClip({440}, 0.6, 0.5f));
    audio.Play(s);
    auto last = std::chrono::steady_clock::now();
    auto runFor = [&](double seconds) {
      const auto until = last + std::chrono::duration<double>(seconds);
      while (last < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = std::chrono::steady_clock::now();
        audio.Update(std::chrono::duration<double>(now - last).count());
        last = now;
      }
    };
    runFor(0.2);
    EXPECT_TRUE(audio.IsPlaying(s));
    EXPECT_EQ(device->SourceState(0), AL_PLAYING);
    audio.Pause(s);
    EXPECT_EQ(device->SourceState(0), AL_PAUSED);
    runFor(0.1);
    audio.Play(s);
    EXPECT_EQ(device->SourceState(0), AL_PLAYING);
    runFor(0.6);
    EXPECT_FALSE(audio.IsPlaying(s));
  }
  const std::vector<float> heard = ReadWavFirstChannel(wav);
  ASSERT_GT(heard.size(), static_cast<size_t>(kAudioSampleRate / 2))
      << "the device wrote " << heard.size() << " frames";
  double best = 0.0;
  for (size_t at = 0; at + 4800 <= heard.size(); at += 2400) {
    best = std::max(best, ToneAmplitude(std::span<const float>(heard.data() + at, 4800), 440));
  }
  EXPECT_GT(best, 0.2);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
