// The start-up scene: screen set-up, the language choice and the studio logo.
#pragma once

#include <string>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

// What the command line may decide about the start-up in place of the device.
struct StartupOptions {
  std::string language_override;  // "ko" or "en"; empty uses the device's language
  bool fullscreen = false;        // on a desktop the window is kept unless full screen was asked for
};

// Builds the start-up scene with the given options (the two-argument builder uses the defaults).
void build_startup_scene(engine::Engine& e, engine::Object& root, const StartupOptions& options);

}  // namespace mandate
