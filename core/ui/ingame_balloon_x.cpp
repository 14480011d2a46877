// What the close and OK buttons of the in-game popups do when released.
#include "core/ui/ingame_balloon_x.hpp"

#include "core/keys.hpp"
#include "core/global.hpp"
#include "core/hooks.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// Both effects belong together: time runs at normal speed again and `next` becomes the balloon
// state, -1 unless the caller names a follow-up.
void close_popup(engine::Engine& e, int next = -1) {
  e.set_time_scale(1.0f);
  Global::balloonstate = next;
}

void say_unset(const char* hook, const std::string& button) {
  engine::log_info(std::string("ingame_balloon_x: no ") + hook + " is installed (button '" + button + "')");
}

}  // namespace

void ingame_balloon_x::awake() {
  // Read once, so a later change of parent goes unnoticed. A button without a parent keeps the
  // default empty name and ends in the last branch of on_touch_up.
  if (object().parent() != nullptr) parent_name = object().parent()->name();
}

void ingame_balloon_x::on_touch_up() {
  engine::Engine& e = engine();
  PopupHooks& hooks = popup_hooks(e);
  const std::string& name = object().name();
  if (parent_name == "2_result") {
    if (name == "ads") {
      if (hooks.result_ads) {
        hooks.result_ads(object());
      } else {
        say_unset("result advertisement", name);
      }
    } else if (hooks.month_end) {
      // An installed hook takes over entirely; nothing here closes the popup or restores time
      // after it.
      hooks.month_end(object());
    } else {
      say_unset("month end", name);
      close_popup(e);
    }
  } else if (parent_name == "7_event_ran_result") {
    // Closing before the event's result has been applied would lose it.
    if (!ran_bool) return;
    close_popup(e);
    // Lowered again, so the next result has to raise it before its OK works.
    ran_bool = false;
  } else if (parent_name == "3_status") {
    if (keys::read_int(e.store(), keys::tutorial) == 1) {
      e.set_time_scale(1.0f);
    } else if (hooks.tutorial_step) {
      hooks.tutorial_step(object());
    } else {
      say_unset("tutorial step", name);
    }
    // Runs after the hook too, so a balloon state set inside the hook is overwritten here.
    Global::balloonstate = -1;
  } else if (parent_name == "11_die") {
    if (name == "ok") {
      close_popup(e, 12);
    } else if (hooks.resurrection_ads) {
      hooks.resurrection_ads(object());
    } else {
      say_unset("resurrection advertisement", name);
    }
  } else {
    close_popup(e);
  }
}

}  // namespace mandate
