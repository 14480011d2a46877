// The headless test fixture: a fresh engine with silent audio, a memory store (or a save folder),
// a seeded random source with queued draws, and helpers that drive it as the driver would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/global_fields.hpp"
#include "engine/driver/driver.hpp"
#include "engine/engine.hpp"

namespace testing_support {

// A temporary folder removed when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class HeadlessEngine : public ::testing::Test {
 protected:
  explicit HeadlessEngine(std::uint64_t seed = 7);
  void SetUp() override;
  void TearDown() override;
  // The renderer the engine draws with; the null renderer unless a fixture draws real pixels.
  virtual std::unique_ptr<engine::Renderer> make_renderer() { return nullptr; }

  engine::Engine& engine() { return *engine_; }
  engine::NullRenderer& renderer() { return *renderer_; }  // only with the null renderer
  engine::SilentAudio& audio() { return *audio_; }
  engine::HeadlessDevice& device() { return *device_; }

  // Registers a scene built by `build`, loads it and runs the tick that switches to it.
  void load_scene(const std::string& name, engine::SceneBuilder build);
  void step(long ticks = 1);
  void wait(double seconds);
  // A driver command, answered as the driver would ("ok", "covered by ...", "error: ...").
  std::string drive(const std::string& command);
  std::string tap(const std::string& name) { return drive("tap " + name); }
  std::string text(const std::string& name) { return drive("text " + name); }

  // Installs the whole game instead of an empty engine (for scene tests).
  void install_game();

  // The object at `path` (as the driver finds it), or the component T on it; a missing one throws,
  // which fails the test with the path named.
  engine::Object& obj(const std::string& path) {
    engine::Object* o = engine().find(path);
    if (o == nullptr) throw std::runtime_error("no object '" + path + "'");
    return *o;
  }
  template <class T>
  T& part(const std::string& path) {
    engine::Object* o = engine().find(path);
    T* c = o != nullptr ? o->get_component<T>() : nullptr;
    if (c == nullptr) throw std::runtime_error("no component on '" + path + "'");
    return *c;
  }

 private:
  std::uint64_t seed_;
  std::unique_ptr<engine::Engine> engine_;
  engine::NullRenderer* renderer_ = nullptr;
  engine::SilentAudio* audio_ = nullptr;
  engine::HeadlessDevice* device_ = nullptr;
  mandate::GlobalFields fields_;
  std::unique_ptr<engine::Driver> driver_;
};

}  // namespace testing_support
