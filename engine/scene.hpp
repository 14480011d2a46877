// Scenes by name: a builder function per scene, loaded at the end of the frame, or in the background
// with a progress value and held-back activation (the scene's pictures are prepared off the main thread).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Engine;
class Object;

// Builds a scene's object tree under `root` (named after the scene).
using SceneBuilder = std::function<void(Engine&, Object& root)>;

struct SceneInfo {
  SceneBuilder build;
  std::vector<std::string> pictures;  // prepared in the background before activation
};

// A background load. Progress runs 0..0.9 while preparing, stays at 0.9 while activation is held
// back, and becomes 1 once the scene has replaced the current one.
class AsyncLoad {
 public:
  explicit AsyncLoad(std::string scene) : scene_(std::move(scene)) {}
  ~AsyncLoad();
  const std::string& scene() const { return scene_; }
  float progress() const { return done_ ? 1.0f : 0.9f * prepared_.load(); }
  bool is_done() const { return done_; }
  bool allow_activation = false;

 private:
  friend class Scenes;
  std::string scene_;
  std::atomic<float> prepared_{0.0f};
  std::atomic<bool> ready_{false};
  bool done_ = false;
  std::thread worker_;
  // Without threads (the browser) the pictures are prepared in a frame of their own instead: the tick
  // after the request, so that the screen asking for the load is drawn first.
  std::vector<std::string> deferred_pictures_;
  std::int64_t requested_tick_ = -1;
};

class Scenes {
 public:
  explicit Scenes(Engine& engine) : engine_(engine) {}
  ~Scenes();

  void add(const std::string& name, SceneBuilder build, std::vector<std::string> pictures = {});
  bool exists(const std::string& name) const { return registry_.count(name) != 0; }
  std::vector<std::string> names() const;
  const SceneInfo* info(const std::string& name) const;

  // Asks for `name` to replace the current scene at the end of this frame. Unknown names are refused.
  bool load(const std::string& name);
  // Starts preparing `name` in the background; it replaces the current scene at the end of the first
  // frame in which it is prepared and `allow_activation` is true.
  std::shared_ptr<AsyncLoad> load_async(const std::string& name);

  const std::string& active_name() const { return active_; }
  // Called by the engine at the end of the frame: performs a due switch. True when it switched.
  bool apply_pending();

  // When true, the end of every frame waits for a background load still preparing, so a load takes
  // the same number of ticks on any machine (the driver sets it: its runs must be repeatable; a real
  // window keeps it false so that loading never stalls a frame).
  bool wait_for_background_loads = false;

  // Called once after each switch with the new scene's name.
  std::vector<std::function<void(const std::string&)>> on_loaded;

 private:
  void switch_to(const std::string& name);
  Engine& engine_;
  std::map<std::string, SceneInfo> registry_;
  std::string active_;
  std::optional<std::string> pending_;
  std::shared_ptr<AsyncLoad> async_;
};

}  // namespace engine
