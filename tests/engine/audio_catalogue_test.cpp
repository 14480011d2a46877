// Checks the clip catalogue against the build: every clip it lists was rendered and reads back, every
// score is listed, and music stays within the lengths that keep the build quick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/assets.hpp"
#include "engine/audio/openal_audio.hpp"
#include "engine/audio/wav.hpp"

namespace fs = std::filesystem;

namespace {

// The clip names of the catalogue's table rows: "| `music/main_theme` | ...".
std::set<std::string> catalogue_clips() {
  std::ifstream in(engine::asset_root() / "audio" / "catalogue.md");
  std::set<std::string> clips;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::size_t end = line.find('`', 3);
    if (end != std::string::npos) clips.insert(line.substr(3, end - 3));
  }
  return clips;
}

TEST(AudioCatalogue, EveryListedClipWasGeneratedAndEveryScoreIsListed) {
  const std::set<std::string> clips = catalogue_clips();
  ASSERT_GE(clips.size(), 30u) << "catalogue.md could not be read or lost its table";
  for (const std::string& clip : clips) {
    const fs::path path = engine::clip_path(engine::generated_audio_dir(), clip);
    ASSERT_FALSE(path.empty()) << "not a clip name: " << clip;
    ASSERT_TRUE(fs::exists(path)) << clip << " is listed but was not generated at " << path;
    const engine::WavClip wav = engine::load_wav(path);
    EXPECT_EQ(wav.rate, 44100) << clip;
    if (clip.rfind("music/", 0) == 0) {
      EXPECT_GE(wav.seconds(), 8.0f) << clip;
      EXPECT_LE(wav.seconds(), 30.0f) << clip;
    } else {
      EXPECT_GT(wav.seconds(), 0.0f) << clip;
      EXPECT_LT(wav.seconds(), 3.0f) << clip;
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(engine::asset_root() / "audio")) {
    if (entry.path().extension() != ".score") continue;
    const std::string name = fs::relative(entry.path(), engine::asset_root() / "audio").replace_extension().generic_string();
    EXPECT_EQ(clips.count(name), 1u) << entry.path() << " is not listed in catalogue.md";
  }
}

}  // namespace
