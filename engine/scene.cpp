// Scene registry, end-of-frame switches and background loads.
#include "engine/scene.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace engine {

// Switches scenes at one point, apply_pending, whichever way they were asked for. load only
// records a name, while load_async has the pictures prepared first, on a worker thread or, in the
// browser, inside a later apply_pending. The worker writes through a raw pointer to its load, so
// the load's destructor joins it before the fields go away.
AsyncLoad::~AsyncLoad() {
  if (worker_.joinable()) worker_.join();
}

// A caller may still hold the shared load, so dropping async_ alone might not end a worker that
// uses the renderer.
Scenes::~Scenes() {
  if (async_ && async_->worker_.joinable()) async_->worker_.join();
}

void Scenes::add(const std::string& name, SceneBuilder build, std::vector<std::string> pictures) {
  registry_[name] = SceneInfo{std::move(build), std::move(pictures)};
}

std::vector<std::string> Scenes::names() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : registry_) out.push_back(name);
  return out;
}

const SceneInfo* Scenes::info(const std::string& name) const {
  auto it = registry_.find(name);
  return it == registry_.end() ? nullptr : &it->second;
}

bool Scenes::load(const std::string& name) {
  if (!exists(name)) {
    log_error("no scene named '" + name + "'");
    return false;
  }
  pending_ = name;
  return true;
}

std::shared_ptr<AsyncLoad> Scenes::load_async(const std::string& name) {
  auto load = std::make_shared<AsyncLoad>(name);
  const SceneInfo* si = info(name);
  if (si == nullptr) {
    log_error("no scene named '" + name + "'");
    return load;  // never becomes ready
  }
  // One background load is tracked at a time: a newer one blocks here until the old worker ends,
  // and the replaced load never becomes done.
  if (async_ && async_->worker_.joinable()) async_->worker_.join();
  async_ = load;
  AsyncLoad* raw = load.get();
  Renderer& renderer = engine_.renderer();
  std::vector<std::string> pictures = si->pictures;
#ifdef __EMSCRIPTEN__
  raw->deferred_pictures_ = std::move(pictures);
  raw->requested_tick_ = engine_.clock().tick();
  (void)renderer;
#else
  raw->worker_ = std::thread([raw, &renderer, pictures = std::move(pictures)] {
    renderer.prepare_pictures(pictures, [raw](float f) { raw->prepared_.store(f < 0 ? 0 : f > 1 ? 1 : f); });
    raw->prepared_.store(1.0f);
    raw->ready_.store(true);
  });
#endif
  return load;
}

bool Scenes::apply_pending() {
  // A request made at tick 100 is prepared from tick 101 on, or without that delay when waiting is
  // on; a threaded load keeps -1 here and skips this block.
  if (async_ && async_->requested_tick_ >= 0 && !async_->ready_.load() &&
      (wait_for_background_loads || engine_.clock().tick() > async_->requested_tick_)) {
    AsyncLoad* raw = async_.get();
    engine_.renderer().prepare_pictures(raw->deferred_pictures_,
                                        [raw](float f) { raw->prepared_.store(f < 0 ? 0 : f > 1 ? 1 : f); });
    raw->deferred_pictures_.clear();
    raw->prepared_.store(1.0f);
    raw->ready_.store(true);
  }
  if (async_ && wait_for_background_loads && !async_->ready_.load() && async_->worker_.joinable()) {
    async_->worker_.join();
  }
  if (async_ && async_->ready_.load() && async_->allow_activation && !pending_) {
    if (async_->worker_.joinable()) async_->worker_.join();
    // async_ is emptied before the switch, so a load_async called by the builder or a hook is kept
    // for a later call.
    std::shared_ptr<AsyncLoad> done = std::move(async_);
    switch_to(done->scene_);
    done->done_ = true;
    return true;
  }
  if (!pending_) return false;
  const std::string name = std::move(*pending_);
  // Cleared before the switch, so a load requested while the scene is being built stays pending
  // for the next call.
  pending_.reset();
  if (async_) {
    // A plain load supersedes a background one that has not activated.
    if (async_->worker_.joinable()) async_->worker_.join();
    async_.reset();
  }
  switch_to(name);
  return true;
}

void Scenes::switch_to(const std::string& name) {
  const SceneInfo* si = info(name);
  if (si == nullptr) return;
  active_ = name;
  engine_.replace_scene(name, *si);
  for (auto& fn : on_loaded) fn(name);
}

}  // namespace engine
