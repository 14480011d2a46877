// What the page adds around the game in the browser, on the engine's side: the save store tells the
// page after each commit (which copies the save folder to IndexedDB), the page's own input over the
// name entry, and the drawing device given back after the browser took the WebGL context away.
// The page's side is web/services/mandate_services.js; see docs/web.md.
#pragma once

#include "engine/device/web_text_field.hpp"

namespace engine {

class Engine;

class WebServices {
 public:
  // Once the engine and its store exist, before the first tick.
  explicit WebServices(Engine& engine);
  ~WebServices();
  WebServices(const WebServices&) = delete;
  WebServices& operator=(const WebServices&) = delete;

  // Once per display frame, after the events have been pumped.
  void frame();
  // The browser took the WebGL context away (nothing is drawn meanwhile), and gave it back.
  void graphics_lost();
  void graphics_restored();

 private:
  Engine& engine_;
  WebTextEntry entry_;
};

}  // namespace engine
