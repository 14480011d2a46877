// A one-line text entry: default text, a limit in characters (code points), IME composition.
#pragma once

#include <cstddef>
#include <string>

#include "engine/component.hpp"
#include "engine/render/label.hpp"

namespace engine {

class TextField final : public Component {
 public:
  TextField() = default;
  TextField(std::string default_text, std::size_t max_chars) : max_chars(max_chars) { set_text(std::move(default_text)); }
  ENGINE_COMPONENT("TextField")

  std::size_t max_chars = 0;  // 0 means no limit
  float font_px = 36.0f;
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  Vec2 size{4.0f, 0.7f};      // the box in local units

  const std::string& text() const { return text_; }
  // The text being composed by an input method (shown after the text, not yet part of it).
  const std::string& composition() const { return composition_; }
  // Replaces the whole text without its control characters, cut to the limit at a character
  // (grapheme cluster) boundary.
  void set_text(std::string s);
  // Adds typed (or committed) text at the end, as far as the limit allows.
  void insert(const std::string& s);
  void backspace();
  void set_composition(std::string s) { composition_ = std::move(s); }

  bool focused() const { return focused_; }
  void focus();
  // Ends the typing; the composition, if any, is committed to the text first.
  void blur();

  void on_disable() override;
  void on_destroy() override;

 private:
  std::string text_;
  std::string composition_;
  bool focused_ = false;
};

}  // namespace engine
