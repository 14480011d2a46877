// Entering the leader's name, and the warning when it was not entered.
#include "frontend/select/naming.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/device/text_field.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "frontend/select/select_labels.hpp"

namespace mandate {

using GlobalMember::Global;

// Supplies the default name that the rest of the code measures input against. naming copies the
// field into _text every frame and puts the default back when the field is left empty; name_given
// reports whether anything else was entered. The warning relies on that: go shows and shakes it,
// and update withdraws it once a name is there. Its z position is its visibility state, negative
// for shown and positive for hidden.
std::string default_leader_name(int language) { return select_label("name_default", language); }

void naming::awake() {
  default_text_ = default_leader_name(Global::language);
  field = object().get_component<engine::TextField>();
  if (field == nullptr) return;
  field->max_chars = kMaxChars;
  field->font_px = myStyle.font_px;
  field->color = myStyle.color;
}

void naming::on_enable() {
  _text = default_text_;
  if (field != nullptr) field->set_text(_text);
}

void naming::update() {
  if (field == nullptr) return;
  // A press anywhere else ends the typing.
  if (field->focused() && engine().input().pointer_held() && engine().pressed_object() != &object())
    field->blur();
  // Text still being composed is not yet part of text(), so it is checked separately before the
  // default returns.
  if (!field->focused() && field->text().empty() && field->composition().empty()) {
    field->set_text(default_text_);
  }
  _text = field->text();
}

void naming::on_touch_down() {
  if (field == nullptr) return;
  // Clears only the default, so a name already entered can be edited further.
  if (field->text() == default_text_) field->set_text("");
  field->focus();
}

bool naming::name_given() const {
  if (field == nullptr) return false;
  const std::string shown = field->text() + field->composition();
  return !shown.empty() && shown != default_text_;
}

void naming::namesave() {
  keys::write_string(engine().store(), keys::president_name(Global::presidentnum), _text);
}

void select_name_warning::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (textmesh != nullptr) textmesh->text = select_label("name_warning", Global::language);
}

void select_name_warning::on_enable() { object().set_local_position({x, kY, 0.1f}); }

bool select_name_warning::showing() const { return object().local_position().z < 0.0f; }

void select_name_warning::update() {
  if (_naming == nullptr || !showing() || !_naming->name_given()) return;
  // Stopped before the move, because each step of the shake sets z back to -0.1 and would show the
  // warning again.
  if (shaking_.valid()) stop_sequence(shaking_);
  object().set_local_position({x, kY, 0.1f});
}

void select_name_warning::go() {
  if (shaking_.valid()) stop_sequence(shaking_);
  object().set_local_position({0.0f, kY, -0.1f});
  x = 0.0f;
  // The counter is a member and stands at 20 after a full shake; without the reset the next one
  // would end at once.
  frame = 0;
  shaking_ = start_sequence(shake());
}

engine::Sequence select_name_warning::shake() {
  while (frame < 20) {
    // Turns round after passing 0.05 either way: upwards from 0 it goes 0.02, 0.04, 0.06, then
    // back down to about -0.06. The direction in vibe carries over to the next shake.
    x += vibe ? 0.02f : -0.02f;
    if (vibe && x > 0.05f)
      vibe = false;
    else if (!vibe && x < -0.05f)
      vibe = true;
    object().set_local_position({x, kY, -0.1f});
    ++frame;
    co_await engine::next_frame();
  }
}

}  // namespace mandate
