// Input pushed in as queued events (pointer, back key, text) and read by the engine's input phase.
// Mouse and finger are the same pointer; positions are in scene units.
#pragma once

#include <deque>
#include <string>

#include "engine/math.hpp"

namespace engine {

// text_replace sets the whole committed text of the focused entry (a native input over it, as in the
// browser, holds the text itself and hands over all of it at each change).
enum class InputKind {
  pointer_down,
  pointer_up,
  pointer_move,
  back_key,
  text_input,
  text_editing,
  text_backspace,
  text_submit,
  text_replace
};

struct InputEvent {
  InputKind kind;
  Vec2 point{};        // scene coordinates, for pointer events
  std::string text{};  // for text events (UTF-8); the composition for text_editing
};

class Input {
 public:
  void push(InputEvent e) { queue_.push_back(std::move(e)); }
  void pointer_down(Vec2 p) { push({InputKind::pointer_down, p, {}}); }
  void pointer_up(Vec2 p) { push({InputKind::pointer_up, p, {}}); }
  void pointer_move(Vec2 p) { push({InputKind::pointer_move, p, {}}); }
  void back_key() { push({InputKind::back_key, {}, {}}); }

  // State seen by components during the tick.
  Vec2 pointer() const { return pointer_; }
  bool pointer_held() const { return held_; }
  // True in the tick in which the back key went down.
  bool back_key_down() const { return back_down_; }

 private:
  friend class Engine;
  std::deque<InputEvent> queue_;
  Vec2 pointer_{};
  bool held_ = false;
  bool back_down_ = false;
};

}  // namespace engine
