// Reading and writing the game's sound clips: RIFF/WAVE files of 16-bit PCM samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WavClip {
  std::vector<std::int16_t> samples;  // interleaved when `channels` is 2
  int rate = 0;                       // samples a second per channel
  int channels = 1;

  float seconds() const {
    return rate > 0 && channels > 0 ? static_cast<float>(samples.size()) / static_cast<float>(channels * rate)
                                    : 0.0f;
  }
};

// Reads a 16-bit PCM WAVE file (mono or stereo); throws AssetError naming the file when it is missing,
// truncated or of another format.
WavClip load_wav(const std::filesystem::path& path);

// The same from bytes already in memory; `name` is used in error messages.
WavClip parse_wav(std::string_view bytes, const std::string& name);

// Writes a 16-bit PCM WAVE file; throws AssetError naming the file when it cannot be written.
void write_wav(const std::filesystem::path& path, const WavClip& clip);

}  // namespace engine
