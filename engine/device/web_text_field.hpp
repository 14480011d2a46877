// The page's own <input> over the focused one-line entry in the browser: a phone opens its on-screen
// keyboard for it and its input method composes Korean there; its whole value goes to the entry.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

class Engine;
class TextField;

class WebTextEntry {
 public:
  // The page's input events go to this engine's focused entry.
  explicit WebTextEntry(Engine& engine);
  ~WebTextEntry();
  WebTextEntry(const WebTextEntry&) = delete;
  WebTextEntry& operator=(const WebTextEntry&) = delete;

  // Once per display frame, after the events: opens the input over a newly focused entry, keeps it
  // over the entry as the page is resized, and closes it once no entry has the focus.
  void frame();
  // From the page: the input holds `value`, of which the code points [composition_begin,
  // composition_end) are being composed; `submit` when the player pressed Enter.
  void changed(std::string_view value, std::size_t composition_begin, std::size_t composition_end,
               bool submit);

 private:
  Engine& engine_;
  const TextField* open_ = nullptr;  // compared only, never followed: the field may be gone
  float rect_[4] = {0, 0, 0, 0};
};

}  // namespace engine
