// Editing rules of the one-line text entry; the limit counts code points.
#include "engine/device/text_field.hpp"

#include "engine/engine.hpp"
#include "engine/utf8.hpp"

namespace engine {

void TextField::set_text(std::string s) {
  s = utf8::sanitize(s);
  text_ = max_chars == 0 ? std::move(s) : utf8::prefix(s, max_chars);
}

void TextField::insert(const std::string& s) {
  composition_.clear();
  set_text(text_ + s);
}

void TextField::backspace() { text_ = utf8::drop_last(text_); }

void TextField::focus() {
  focused_ = true;
  engine().set_focused_text_field(this);
}

void TextField::blur() {
  focused_ = false;
  // What the input method still holds is what the player sees in the entry: ending the typing (a touch
  // elsewhere, Enter, the entry going away) keeps it, as far as the limit allows, rather than losing the
  // syllable being composed.
  if (!composition_.empty()) insert(std::string(composition_));
  if (engine().focused_text_field() == this) engine().set_focused_text_field(nullptr);
}

void TextField::on_disable() {
  if (focused_) blur();
}

void TextField::on_destroy() {
  if (focused_) blur();
}

}  // namespace engine
