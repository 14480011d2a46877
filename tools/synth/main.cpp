// mandate_synth: renders one text score into a 16-bit mono 44.1 kHz WAVE file at build time.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/assets.hpp"
#include "engine/audio/synth.hpp"
#include "engine/audio/wav.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mandate_synth SCORE OUTPUT.wav\n");
    return 2;
  }
  const fs::path score_path = argv[1];
  const fs::path out_path = argv[2];
  try {
    const engine::synth::Score score = engine::synth::load_score(score_path);
    float peak = 0.0f;
    const engine::WavClip clip = engine::synth::render(score, engine::synth::kSampleRate, &peak);
    if (peak > 0.98f) {
      std::fprintf(stderr, "note: %s peaks at %.2f and was turned down; lower its gain for a steady level\n",
                   score_path.string().c_str(), static_cast<double>(peak));
    }
    std::error_code ec;
    fs::create_directories(out_path.parent_path(), ec);
    if (ec) throw engine::AssetError(out_path.parent_path().string() + ": cannot be created: " + ec.message());
    // Written beside the target and renamed, so that a failed run never leaves half a clip behind.
    const fs::path temp = fs::path(out_path).concat(".part");
    engine::write_wav(temp, clip);
    fs::rename(temp, out_path, ec);
    if (ec) throw engine::AssetError(out_path.string() + ": cannot be replaced: " + ec.message());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  return 0;
}
