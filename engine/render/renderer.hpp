// What the engine asks of a drawing backend; the null renderer serves tests and machines with no display.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class Engine;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the current state of every live scene object.
  virtual void draw(const Engine& engine) = 0;
  // Writes the last drawn frame as a PNG; false with a reason when it cannot.
  virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
  // Prepares pictures ahead of their first use. Called on a worker thread during background scene
  // loads, so it must be thread-safe; `progress` receives the fraction done (0..1).
  virtual void prepare_pictures(const std::vector<std::string>& pictures,
                                const std::function<void(float)>& progress) = 0;
  // The natural size of a picture in scene units, {0, 0} when unknown.
  virtual Vec2 picture_size(std::string_view picture) = 0;
  // A new scene has replaced the old one: what the next frame does not draw may be let go.
  virtual void scene_changed() {}
  // The drawing device has lost everything it held (the browser took the WebGL context away): nothing
  // is drawn until it is restored, so no picture is taken for missing meanwhile.
  virtual void device_lost() {}
  // The device is back and empty (a WebGL context given back, or SDL's device reset): every texture is
  // made again as it is next drawn; the game's state is untouched.
  virtual void device_restored() {}
};

class NullRenderer final : public Renderer {
 public:
  void draw(const Engine&) override { ++frames_drawn; }
  bool screenshot(const std::filesystem::path&, std::string& error) override {
    error = "no renderer in this run";
    return false;
  }
  void prepare_pictures(const std::vector<std::string>& pictures,
                        const std::function<void(float)>& progress) override {
    if (prepare_hook) prepare_hook(pictures);
    progress(1.0f);
  }
  Vec2 picture_size(std::string_view) override { return {}; }

  int frames_drawn = 0;
  // Tests slow a load down or observe it here (runs on the loading thread).
  std::function<void(const std::vector<std::string>&)> prepare_hook;
};

}  // namespace engine
