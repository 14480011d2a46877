// The headless fixture's set-up and helpers.
#include "tests/support/headless_game.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>

#include "app/game.hpp"
#include "core/global.hpp"

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // The counter keeps two folders apart even when both are made within the same clock reading.
  path_ = std::filesystem::temp_directory_path() /
          ("mandate-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failed removal instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

HeadlessEngine::HeadlessEngine(std::uint64_t seed) : seed_(seed) {}

void HeadlessEngine::SetUp() {
  GlobalMember::Global::reset();
  engine::Backends b = engine::null_backends();
  // Asked for here and not in the constructor, where a virtual call would not reach a derived
  // fixture's override. Null keeps the default renderer.
  if (auto r = make_renderer()) b.renderer = std::move(r);
  // Gives null when a fixture supplies another kind of renderer. All three raw pointers are taken
  // before b is moved into the engine.
  renderer_ = dynamic_cast<engine::NullRenderer*>(b.renderer.get());
  audio_ = static_cast<engine::SilentAudio*>(b.audio.get());
  device_ = static_cast<engine::HeadlessDevice*>(b.device.get());
  engine_ = std::make_unique<engine::Engine>(std::move(b), seed_);
  driver_ = std::make_unique<engine::Driver>(*engine_, fields_);
}

void HeadlessEngine::TearDown() {
  // The driver was built on a reference to the engine, so it goes first.
  driver_.reset();
  engine_.reset();
}

void HeadlessEngine::load_scene(const std::string& name, engine::SceneBuilder build) {
  engine_->scenes().add(name, std::move(build));
  engine_->scenes().load(name);
  engine_->tick();
}

void HeadlessEngine::step(long ticks) {
  for (long i = 0; i < ticks; ++i) engine_->tick();
}

// Rounds up at 60 ticks a second: 0.51 s is 30.6, so 31 ticks. The small subtraction stops a
// floating-point excess from adding a tick.
void HeadlessEngine::wait(double seconds) { step(static_cast<long>(std::ceil(seconds * 60.0 - 1e-6))); }

std::string HeadlessEngine::drive(const std::string& command) { return driver_->execute(command); }

void HeadlessEngine::install_game() { mandate::install_game(*engine_); }

}  // namespace testing_support
