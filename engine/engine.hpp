// The engine context: one object owning the clock, random source, input, scenes, templates, physics,
// sequences and the platform backends. A test creates a fresh one; nothing of it is global.
//
// One logic tick, in this order (the game relies on it):
//   1. game time advances by 1/60 s times the time scale;
//   2. input: presses, releases and the back key, in the order they came;
//   3. physics and contacts, only while the time scale is above 0;
//   4. pending `start`s;
//   5. `update` of every active component;
//   6. sequences whose wait is over resume;
//   7. deferred destruction, then a due scene switch; the store commits what the tick wrote;
// and then the frame is drawn (draw() is called by the loop, not by tick()).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/device/device.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene.hpp"
#include "engine/sequence_runner.hpp"
#include "engine/services/services.hpp"
#include "engine/store/store.hpp"
#include "engine/templates.hpp"
#include "engine/time.hpp"

namespace engine {

class TextField;

struct Backends {
  std::unique_ptr<Store> store;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<AudioBackend> audio;
  std::unique_ptr<Device> device;
  std::unique_ptr<AdService> ads;
  std::unique_ptr<GameService> game_service;
};

// Backends for tests and headless runs: memory store, null renderer, silent audio, headless device,
// and no services unless given.
Backends null_backends();

class Engine {
 public:
  explicit Engine(Backends backends, std::uint64_t seed = 1);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // Runs one logic tick (see the order above).
  void tick();
  // Draws the current state through the renderer.
  void draw();

  GameClock& clock() { return clock_; }
  const GameClock& clock() const { return clock_; }
  float time_scale() const { return clock_.time_scale(); }
  void set_time_scale(float s) { clock_.set_time_scale(s); }
  float delta_time() const { return clock_.delta_time(); }

  Random& random() { return random_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Scenes& scenes() { return scenes_; }
  const Scenes& scenes() const { return scenes_; }
  Templates& templates() { return templates_; }
  SequenceRunner& sequences() { return sequences_; }
  Store& store() { return *backends_.store; }
  Renderer& renderer() { return *backends_.renderer; }
  AudioBackend& audio() { return *backends_.audio; }
  Device& device() { return *backends_.device; }
  AdService* ads() { return backends_.ads.get(); }
  GameService* game_service() { return backends_.game_service.get(); }
  void set_ads(std::unique_ptr<AdService> ads) { backends_.ads = std::move(ads); }
  void set_game_service(std::unique_ptr<GameService> gs) { backends_.game_service = std::move(gs); }

  // The root of the active scene, and the root holding objects that survive scene loads.
  Object& scene_root() { return *scene_root_; }
  const Object& scene_root() const { return *scene_root_; }
  Object& persistent_root() { return *persistent_root_; }
  const Object& persistent_root() const { return *persistent_root_; }

  // Builds a subtree with hooks held back, then runs awake/on_enable through it as one activation.
  void construct(Object& root, const std::function<void(Object&)>& build);
  bool constructing() const { return constructing_ > 0; }

  // Looks an object up by path suffix below both roots ("parent/child", "2_explain/#4"); with
  // several matches the front-most (smallest world z, later in tree order on ties) wins.
  Object* find(std::string_view path) const;
  std::vector<Object*> find_all(std::string_view path) const;
  Object* object_by_id(ObjectId id) const;
  // Every live object in tree order (scene first, then the survivors).
  void for_each_object(const std::function<void(Object&)>& fn) const;

  // The touch area that a press at `p` would hit, or nullptr.
  Object* touch_target(Vec2 p) const;
  // The object a press went to and whose release is still due.
  Object* pressed_object() const { return object_by_id(pressed_); }

  // The text field that typed text goes to.
  TextField* focused_text_field() const { return focused_field_; }
  void set_focused_text_field(TextField* f);

  bool quit_requested() const { return quit_; }
  void request_quit() { quit_ = true; }

 private:
  friend class Object;
  friend class Component;
  friend class Scenes;
  void register_object(Object& o);
  void unregister_object(Object& o);
  void schedule_start(Component& c);
  void queue_destroy(Object& o);
  void destroy_now(std::unique_ptr<Object> o);
  void run_input();
  void run_starts();
  void run_updates();
  void run_destruction();
  void replace_scene(const std::string& name, const SceneInfo& info);

  Backends backends_;
  GameClock clock_;
  Random random_;
  Input input_;
  Scenes scenes_{*this};
  Templates templates_{*this};
  SequenceRunner sequences_;
  Physics physics_;
  std::unordered_map<ObjectId, Object*> objects_;
  ObjectId next_id_ = 1;
  std::unique_ptr<Object> scene_root_;
  std::unique_ptr<Object> persistent_root_;
  std::vector<Component*> pending_starts_;
  std::vector<ObjectId> destroy_queue_;
  std::vector<Component*> update_list_;
  std::vector<Object*> live_list_;
  ObjectId pressed_ = 0;
  TextField* focused_field_ = nullptr;
  int constructing_ = 0;
  int physics_components_ = 0;  // bodies and colliders alive: the physics phase is skipped without any
  bool quit_ = false;
  bool tearing_down_ = false;
};

}  // namespace engine
