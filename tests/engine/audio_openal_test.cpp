// Tests of the OpenAL Soft backend: clips play, end, loop, pause and resume; a missing clip is reported
// once and plays nothing. Machines without a sound device skip these tests with the reason.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/openal_audio.hpp"
#include "engine/audio/wav.hpp"
#include "engine/log.hpp"

namespace fs = std::filesystem;

namespace {

class AudioOpenAL : public testing::Test {
 protected:
  // Each test has a folder of its own: ctest runs the tests of this file in parallel processes, and
  // one test's clean-up must not remove the clip another is loading.
  void SetUp() override {
    // Tests make no noise: unless a developer picked a driver, OpenAL Soft mixes into its null output.
    setenv("ALSOFT_DRIVERS", "null", 0);
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(testing::TempDir()) /
           ("audio_openal_test-" + std::to_string(getpid()) + "-" + info->name());
    fs::create_directories(dir_ / "sfx");
    engine::WavClip beep;
    beep.rate = 44100;
    for (int i = 0; i < 44100 / 10; ++i) beep.samples.push_back(static_cast<std::int16_t>(i % 100 < 50 ? 8000 : -8000));
    engine::write_wav(dir_ / "sfx" / "beep.wav", beep);
    std::string error;
    audio_ = engine::create_openal_audio(error, dir_);
    if (!audio_) GTEST_SKIP() << "no OpenAL output here: " << error;
  }
  void TearDown() override {
    audio_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Waits (up to a generous bound) until the voice's playing state is `want`.
  bool settles(engine::VoiceId v, bool want) {
    for (int i = 0; i < 500; ++i) {
      if (audio_->is_playing(v) == want) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  fs::path dir_;
  std::unique_ptr<engine::AudioBackend> audio_;
};

TEST_F(AudioOpenAL, ClipPlaysToItsEndAndRestartsFromTheStart) {
  EXPECT_TRUE(audio_->audible());
  EXPECT_NEAR(audio_->clip_seconds("sfx/beep"), 0.1f, 1e-4f);
  const engine::VoiceId v = audio_->create_voice();
  engine::VoiceState s;
  s.clip = "sfx/beep";
  s.playing = true;
  audio_->apply(v, s, true);
  EXPECT_TRUE(audio_->is_playing(v));
  EXPECT_TRUE(settles(v, false)) << "a clip that does not loop never ended";
  s.volume = 0.5f;
  audio_->apply(v, s, false);  // changing the volume of an ended clip does not start it again
  EXPECT_FALSE(audio_->is_playing(v));
  audio_->apply(v, s, true);
  EXPECT_TRUE(audio_->is_playing(v));
  audio_->destroy_voice(v);
  EXPECT_FALSE(audio_->is_playing(v));
}

TEST_F(AudioOpenAL, LoopingClipPausesResumesAndStops) {
  const engine::VoiceId v = audio_->create_voice();
  engine::VoiceState s;
  s.clip = "sfx/beep";
  s.loop = true;
  s.playing = true;
  s.pitch = 0.85f;
  audio_->apply(v, s, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // three times the clip
  EXPECT_TRUE(audio_->is_playing(v));
  s.paused = true;
  audio_->apply(v, s, false);
  EXPECT_FALSE(audio_->is_playing(v));
  s.paused = false;
  audio_->apply(v, s, false);
  EXPECT_TRUE(audio_->is_playing(v));
  s.playing = false;
  audio_->apply(v, s, false);
  EXPECT_FALSE(audio_->is_playing(v));
}

TEST_F(AudioOpenAL, MissingClipIsReportedOnceAndPlaysNothing) {
  std::vector<std::string> lines;
  auto old = engine::set_log_sink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
  const engine::VoiceId v = audio_->create_voice();
  engine::VoiceState s;
  s.clip = "music/nowhere";
  s.playing = true;
  audio_->apply(v, s, true);
  audio_->apply(v, s, true);
  EXPECT_FALSE(audio_->is_playing(v));
  EXPECT_EQ(audio_->clip_seconds("music/nowhere"), 0.0f);
  s.clip = "../secret";
  audio_->apply(v, s, true);
  engine::set_log_sink(old);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find((dir_ / "music" / "nowhere.wav").string()), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("not a clip name"), std::string::npos) << lines[1];
}

TEST(AudioClipPath, NamesThatCouldLeaveTheFolderAreRefused) {
  EXPECT_EQ(engine::clip_path("/a", "music/main_theme"), fs::path("/a/music/main_theme.wav"));
  for (const char* bad : {"", "../x", "music/../x", "/etc/x", "Music/Main", "music//x", "music/x.wav", "sfx/"}) {
    EXPECT_TRUE(engine::clip_path("/a", bad).empty()) << bad;
  }
}

}  // namespace
