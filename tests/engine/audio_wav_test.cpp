// Tests of the WAVE reader and writer: a round trip, and damaged files reported by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets.hpp"
#include "engine/audio/wav.hpp"

namespace fs = std::filesystem;

namespace {

// A rate other than the usual 44100 shows that the reader takes it from the header and does not
// assume it.
TEST(AudioWav, WrittenClipReadsBackTheSame) {
  engine::WavClip clip;
  clip.rate = 22050;
  clip.channels = 1;
  // Steps of 977 wrapped at 65536 sweep the signed 16-bit range about every 67 samples, starting
  // at -32768, so sign and byte order errors show up. The largest product, 977000, fits an int.
  for (int i = 0; i < 1001; ++i) clip.samples.push_back(static_cast<std::int16_t>((i * 977) % 65536 - 32768));
  const fs::path path = fs::path(testing::TempDir()) / "audio_wav_round_trip.wav";
  engine::write_wav(path, clip);
  const engine::WavClip back = engine::load_wav(path);
  EXPECT_EQ(back.rate, 22050);
  EXPECT_EQ(back.channels, 1);
  EXPECT_EQ(back.samples, clip.samples);
  EXPECT_NEAR(back.seconds(), 1001.0f / 22050.0f, 1e-6f);
  fs::remove(path);
}

// Builds the 44 bytes that precede the samples, with numbers stored lowest byte first. The size is
// only declared; the caller appends the data, which is how a truncated file is made. The braces
// keep zero bytes that a C string would end at.
std::string header(int format, int channels, int bits, std::uint32_t data_bytes) {
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](int v) { return std::string{char(v), char(v >> 8)}; };
  return "RIFF" + u32(36 + data_bytes) + "WAVEfmt " + u32(16) + u16(format) + u16(channels) + u32(44100) +
         u32(44100 * 2) + u16(2) + u16(bits) + "data" + u32(data_bytes);
}

// Each case is parsed from memory, so the path is just the label that must open the message. The
// truncated case declares 100 bytes and supplies 10.
TEST(AudioWav, DamagedFilesAreReportedByName) {
  const struct {
    std::string bytes;
    std::string why;
  } cases[] = {
      {"", "not a RIFF/WAVE file"},
      {"RIFF....AVI LIST", "not a RIFF/WAVE file"},
      {header(1, 1, 16, 100) + std::string(10, '\0'), "truncated"},
      {header(1, 1, 8, 4) + "abcd", "only 16"},
      {header(3, 1, 16, 4) + "abcd", "only PCM"},
      {header(1, 6, 16, 12) + std::string(12, '\0'), "channels"},
  };
  for (const auto& c : cases) {
    try {
      engine::parse_wav(c.bytes, "sfx/broken.wav");
      ADD_FAILURE() << "accepted a file that should fail with: " << c.why;
    } catch (const engine::AssetError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("sfx/broken.wav: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.why), std::string::npos) << what;
    }
  }
  // A file that cannot be opened raises the same error type as a damaged one, so callers need one
  // handler.
  EXPECT_THROW(engine::load_wav(fs::path(testing::TempDir()) / "no_such_clip.wav"), engine::AssetError);
}

}  // namespace
