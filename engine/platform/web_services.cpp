// The engine's half of the page's services (the browser build only; the page's half is a JS library).
#include "engine/platform/web_services.hpp"

#include "engine/engine.hpp"

#include <emscripten/emscripten.h>

extern "C" {
void mandate_web_services_started();
void mandate_web_save_committed();
}

namespace engine {
namespace {
WebServices* g_services = nullptr;  // the one the page's callbacks reach
}  // namespace

WebServices::WebServices(Engine& engine) : engine_(engine), entry_(engine) {
  g_services = this;
  // The page writes the folder back a moment later, never two writes at once (see the page's side).
  engine_.store().set_commit_listener([] { mandate_web_save_committed(); });
  mandate_web_services_started();
}

WebServices::~WebServices() {
  engine_.store().set_commit_listener({});
  if (g_services == this) g_services = nullptr;
}

void WebServices::frame() { entry_.frame(); }

void WebServices::graphics_lost() { engine_.renderer().device_lost(); }

void WebServices::graphics_restored() { engine_.renderer().device_restored(); }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void mandate_web_graphics_lost() {
  if (engine::g_services != nullptr) engine::g_services->graphics_lost();
}
extern "C" EMSCRIPTEN_KEEPALIVE void mandate_web_graphics_restored() {
  if (engine::g_services != nullptr) engine::g_services->graphics_restored();
}
