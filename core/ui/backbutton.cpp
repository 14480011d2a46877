// The back key, acting on the frame in which it goes down.
#include "core/ui/backbutton.hpp"

#include <algorithm>
#include <string>

#include "core/keys.hpp"
#include "core/global.hpp"
#include "core/scene_names.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/engine.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

bool is_minigame(std::string_view name) {
  return std::find(scene::minigames.begin(), scene::minigames.end(), name) != scene::minigames.end();
}

void close_any(engine::Engine& e) {
  e.set_time_scale(1.0f);
  Global::balloonstate = -1;
}

}  // namespace

void backbutton::update() {
  engine::Engine& e = engine();
  if (!e.input().back_key_down()) return;
  const std::string& scene_name = e.scenes().active_name();
  // A minigame pauses on the back key through its own frame; the popup number there is the menu's,
  // left open on purpose, and must not be closed from under the play.
  if (is_minigame(scene_name)) return;
  const bool tutorial_done = keys::read_int(e.store(), keys::tutorial) == 1;
  if (Global::balloonstate != -1) {
    if (scene_name == scene::ingame) {
      close_popup_in_ingame();
    } else if (scene_name == scene::select) {
      if (!close_unlock_dialog()) close_any(e);
    } else {
      close_any(e);
    }
    return;
  }
  if (scene_name == scene::main_menu) {
    e.request_quit();
  } else if (scene_name == scene::select) {
    e.scenes().load(std::string(scene::main_menu));
  } else if (scene_name == scene::ingame && tutorial_done) {
    e.scenes().load(std::string(scene::main_menu));
  }
}

void backbutton::close_popup_in_ingame() {
  engine::Engine& e = engine();
  if (keys::read_int(e.store(), keys::tutorial) != 1) return;
  switch (Global::balloonstate) {
    case 2:   // the result: its OK is the month end
    case 11:  // the downfall and what follows it
    case 12:
    case 14:
    case 20:  // the yearly announcement: closing it would skip the hearings or the appointment
    case 9:   // the aide's proposal and the quiz: the stamina is spent, their own buttons answer them
    case 13:
      return;
    case 6:
      // While the attempt is running its outcome is only being decided: closing now would apply it
      // unseen. The waiting dots show exactly as long as it runs.
      if (engine::Object* dots = e.find("6_event_self/7_black/loading");
          dots != nullptr && dots->active_in_tree())
        return;
      break;
    default:
      break;
  }
  if (Global::balloonstate == 7) {
    // The random event's result is closed only once it has been applied, as its OK button does.
    engine::Object* popup = e.find("7_event_ran_result");
    auto* ok = popup != nullptr ? popup->get_component_in_children<ingame_balloon_x>() : nullptr;
    if (ok == nullptr || !ok->ran_bool) return;
    ok->ran_bool = false;
  }
  close_any(e);
}

bool backbutton::close_unlock_dialog() {
  // The unlock dialog is the eighth child of the third child; -0.5 deep means it is showing.
  engine::Object* panel = object().child(2);
  engine::Object* dialog = panel != nullptr ? panel->child(7) : nullptr;
  if (dialog == nullptr || dialog->local_position().z != -0.5f) return false;
  engine::Vec3 p = dialog->local_position();
  p.z = 0.5f;
  dialog->set_local_position(p);
  return true;
}

}  // namespace mandate
