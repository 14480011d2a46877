// Editing rules of the one-line text entry; the limit counts code points.
#include "engine/device/text_field.hpp"

#include "engine/engine.hpp"
#include "engine/utf8.hpp"

namespace engine {

void TextField::set_text(std::string s) {
  // One line: control characters (a pasted line break, a tab) are refused, and the limit never cuts
  // a character in half (an emoji from its skin tone, a letter from its mark).
  s = utf8::drop_controls(utf8::sanitize(s));
  text_ = max_chars == 0 ? std::move(s) : utf8::prefix_graphemes(s, max_chars);
}

void TextField::insert(const std::string& s) {
  composition_.clear();
  const std::string before = text_;
  set_text(text_ + s);
  // A mark typed at the limit joins the last letter's cluster, which then no longer fits: the mark
  // is refused rather than the letter taken away.
  if (text_.size() < before.size()) text_ = before;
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
