// Spending a key on a locked leader.
#include "frontend/select/select_open.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "frontend/select/select_panels.hpp"

namespace mandate {

namespace k = keys;
using GlobalMember::Global;

// Trades one key for the current leader's unlock, either from the dialog's answer or directly from
// the open button. Both paths go through this function, which returns false and changes nothing
// when no key is owned; with 3 keys it stores 2, sets the lock key to 1 and hides the lock mark.
// Callers touch their own display only after it returns true. The open button also polls the lock
// key, so it disappears when the dialog did the unlocking.
bool spend_key_on_current_leader(engine::Engine& e, const std::array<engine::Object*, 12>& lock_marks) {
  auto& store = e.store();
  const int owned = keys::read_int(store, k::key);
  if (owned <= 0) return false;
  keys::write_int(store, k::key, owned - 1);
  e.set_time_scale(1.0f);
  const int n = Global::presidentnum;
  keys::write_int(store, k::president_lock(n), 1);
  if (n >= 0 && n < static_cast<int>(lock_marks.size())) {
    if (engine::Object* mark = lock_marks[static_cast<std::size_t>(n)]) mark->set_active(false);
  }
  return true;
}

bool current_leader_locked(engine::Engine& e) {
  return keys::read_int(e.store(), k::president_lock(Global::presidentnum)) != 1;
}

void select_open_answer::on_touch_up() {
  engine::Object* dialog = object().parent();
  if (object().name() != "yes") {
    if (dialog != nullptr) dialog->set_local_position({0.0f, 0.0f, 0.5f});
    return;
  }
  if (!spend_key_on_current_leader(engine(), _president)) return;  // no key: the dialog stays open
  // Read back after spending, so the field holds the reduced count.
  key = keys::read_int(engine().store(), k::key);
  if (dialog == nullptr) return;
  dialog->set_local_position({0.0f, 0.0f, 0.5f});
  if (engine::Object* panel = dialog->parent()) {
    // Switching the start button off and on again makes it show its start look.
    if (engine::Object* start = panel->child(kExplainStartChild)) {
      start->set_active(false);
      start->set_active(true);
    }
    if (engine::Object* naming = panel->child(kExplainNamingChild)) naming->set_active(true);
  }
}

void select_open::awake() {
  sprite_ = object().get_component<engine::Sprite>();
  area_ = object().get_component<engine::TouchArea>();
  if (area_ != nullptr) {
    // The full size is kept because show(false) sets the area to zero and show(true) has to
    // restore it.
    area_width_ = area_->size.x;
    area_height_ = area_->size.y;
  }
}

void select_open::on_enable() {
  show(keys::read_int(engine().store(), k::president_lock(Global::presidentnum)) != 1);
}

void select_open::update() {
  // The dialog may have unlocked the leader meanwhile.
  if (area_ != nullptr && area_->touchable() && !current_leader_locked(engine())) show(false);
}

void select_open::on_touch_up() {
  // The lock is checked before spending, so no key is lost on a leader who is already open.
  if (!current_leader_locked(engine()) || !spend_key_on_current_leader(engine(), _president)) return;
  key = keys::read_int(engine().store(), k::key);
  Global::balloonstate = -1;
  show(false);
}

void select_open::show(bool on) {
  // Hiding uses alpha and area size instead of deactivating the object.
  if (sprite_ != nullptr) sprite_->color.a = on ? 1.0f : 0.0f;
  if (area_ != nullptr) area_->size = on ? engine::Vec2{area_width_, area_height_} : engine::Vec2{};
}

}  // namespace mandate
