// The browser's side of the platform: the page's animation frame drives the same real-time frame as
// the desktop's loop, the driver protocol is served through the page's mandateDrive(line), and the
// page hears when the game has drawn its first frame and when it has quit. Window, events, touch and
// keys are SDL's (engine/platform/sdl_platform.cpp); the page's script (web/shell/pre.js) sizes the
// canvas and turns the browser's back button into the back key.
#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "engine/driver/driver.hpp"
#include "engine/engine.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/web_services.hpp"

namespace engine {
namespace {

// What the page's calls reach. The game's objects live in main()'s frame, which the browser's main
// loop keeps alive (main never returns once the loop has started).
struct WebGame {
  Engine* engine = nullptr;
  Platform* platform = nullptr;
  std::unique_ptr<RealtimeLoop> loop;
  std::unique_ptr<WebServices> services;  // saves to IndexedDB, the name entry's input, WebGL restore
  Driver* driver = nullptr;
  std::string answer;  // the last driver answer, handed to the page as a C string
  bool announced = false;
  int drawn_w = 0, drawn_h = 0;
};

WebGame& game() {
  static WebGame g;
  return g;
}

void announce_first_frame() {
  if (game().announced) return;
  game().announced = true;
  EM_ASM({
    if (Module.mandateFirstFrame) Module.mandateFirstFrame();
  });
}

void finish() {
  emscripten_cancel_main_loop();
  EM_ASM({
    if (Module.mandateQuit) Module.mandateQuit();
  });
}

void realtime_frame(void*) {
  WebGame& g = game();
  if (!g.loop->frame()) {
    finish();
    return;
  }
  g.services->frame();
  announce_first_frame();
}

// In driver mode the game does not run in real time: a frame only lets the browser's events go by
// (the page keeps the canvas sized) and draws again when the canvas has changed size.
void driver_frame(void*) {
  WebGame& g = game();
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  g.services->frame();  // the name entry's input follows the driver's taps too
  int w = 0, h = 0;
  emscripten_get_canvas_element_size("#canvas", &w, &h);
  if (w != g.drawn_w || h != g.drawn_h) {
    g.drawn_w = w;
    g.drawn_h = h;
    g.engine->draw();
  }
  announce_first_frame();
}

}  // namespace

void run_realtime(Engine& engine, Platform& platform) {
  WebGame& g = game();
  g.engine = &engine;
  g.platform = &platform;
  g.loop = std::make_unique<RealtimeLoop>(engine, platform);
  g.services = std::make_unique<WebServices>(engine);
  // 0 frames a second: the browser's animation frame paces the loop; the loop keeps its own 60 Hz
  // tick clock inside it, so a 120 Hz screen draws every other frame and a slow one catches up.
  emscripten_set_main_loop_arg(realtime_frame, nullptr, 0, 1);
}

void run_driver(Engine& engine, Driver& driver, Platform* platform) {
  WebGame& g = game();
  g.engine = &engine;
  g.platform = platform;
  g.driver = &driver;
  g.services = std::make_unique<WebServices>(engine);
  emscripten_set_main_loop_arg(driver_frame, nullptr, 0, 1);
}

}  // namespace engine

// The page's calls (web/shell/pre.js).
extern "C" {

// Runs one driver command and returns its one-line answer, as `mandate --driver` answers it.
EMSCRIPTEN_KEEPALIVE const char* mandate_drive(const char* line) {
  engine::WebGame& g = engine::game();
  if (g.driver == nullptr) {
    g.answer = "error: the page was not opened in driver mode (?driver=1)";
    return g.answer.c_str();
  }
  if (g.driver->quit() || g.engine->quit_requested()) {
    g.answer = "error: the game has quit";
    return g.answer.c_str();
  }
  g.answer = g.driver->execute(line != nullptr ? line : "");
  if (g.driver->draw_each_command) g.engine->draw();
  if (g.driver->quit() || g.engine->quit_requested()) engine::finish();
  return g.answer.c_str();
}

// The browser's back button or gesture: the game's back key (not in driver mode, where only the
// driver's commands reach the game).
EMSCRIPTEN_KEEPALIVE void mandate_back() {
  engine::WebGame& g = engine::game();
  if (g.engine != nullptr && g.driver == nullptr) g.engine->input().back_key();
}

// Ticks the game has run, for the page's status.
EMSCRIPTEN_KEEPALIVE double mandate_ticks() {
  const engine::WebGame& g = engine::game();
  return g.engine != nullptr ? static_cast<double>(g.engine->clock().tick()) : 0.0;
}

// "webgl" when SDL draws through the canvas's WebGL context, "software" otherwise.
EMSCRIPTEN_KEEPALIVE const char* mandate_renderer() {
  return SDL_GL_GetCurrentContext() != nullptr ? "webgl" : "software";
}

}  // extern "C"
