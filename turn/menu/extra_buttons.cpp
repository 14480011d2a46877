// Extra buttons, status points, options and the service popup's buttons.
#include "turn/menu/extra_buttons.hpp"

#include <array>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/leaderboard.hpp"
#include "engine/engine.hpp"
#include "engine/numbers.hpp"
#include "engine/render/label.hpp"
#include "turn/status/stamina_display.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {
// The order is a contract: the index becomes `obnum`, on which on_touch_up() switches, so moving a
// name would give its button another effect.
constexpr std::array<std::string_view, 5> kExtraNames = {"0_document", "1_achieve", "2_guard", "3_secretary",
                                                         "4_quiz"};
bool tutorial_finished(engine::Engine& e) { return e.store().get_int(keys::tutorial) == 1; }
}  // namespace

int extra_button_of(std::string_view name) {
  for (std::size_t i = 0; i < kExtraNames.size(); ++i) {
    if (kExtraNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void active_button::awake() { obnum = extra_button_of(object().name()); }

// The press stops the clock for any button, even one with an unknown name. on_touch_up() starts it
// again except after a paid document touch, or an adviser touch during the tutorial.
void active_button::on_touch_down() { engine().set_time_scale(0.0f); }

// It makes no check of its own: on_touch_up() must have found stamina left. The count is raised
// first, so that the saved value and the redrawn display follow the new one.
void active_button::spend_stamina() {
  ++Global::using_stamina;
  engine().store().set_int(keys::using_stamina(Global::presidentnum), Global::using_stamina);
  refresh_stamina(_stamina_text, _stamina_bar);
}

void active_button::adviser(bool guard) {
  spend_stamina();
  rannum = engine().random().range(0, 2);
  engine().set_time_scale(1.0f);
  // A draw of 1 sets 10 for the knowledge card, and 0 sets 9 for the self-initiated event. Both
  // advisers share these two states, so `guard_bool` records which one was asked.
  Global::balloonstate = rannum == 1 ? 10 : 9;
  Global::guard_bool = guard;
}

void active_button::on_touch_up() {
  engine::Engine& e = engine();
  // Handled before the stamina test, so the achievements open even with no stamina left.
  if (obnum == 1) {
    e.set_time_scale(1.0f);
    Global::balloonstate = 19;
    return;
  }
  // The advisers wait for the end of the tutorial; the pause of the touch stays meanwhile.
  if ((obnum == 2 || obnum == 3) && !tutorial_finished(e)) return;
  if (stamina_left() == 0) {
    e.set_time_scale(1.0f);
    return;
  }
  switch (obnum) {
    // The clock is not restarted here, so the pause of the press lasts into the popup.
    case 0:
      spend_stamina();
      Global::balloonstate = 5;
      break;
    case 2:
      adviser(true);
      break;
    case 3:
      adviser(false);
      break;
    case 4:
      spend_stamina();
      e.set_time_scale(1.0f);
      Global::balloonstate = 13;
      break;
    default:
      e.set_time_scale(1.0f);
      return;
  }
  // Reached only after stamina was spent, so a touch refused for lack of stamina leaves the hand
  // where it is.
  if ((obnum == 0 || obnum == 4) && !tutorial_finished(e) && _hand != nullptr) {
    _hand->set_local_position({0.0f, 0.0f, 3.0f});
  }
}

void ingame_ap::awake() {
  if (textMesh == nullptr) textMesh = object().get_component<engine::Label>();
}

void ingame_ap::update() {
  ap = Global::point;
  // `oldap` starts at -1, so the first update draws even a count of 0; after that the label is
  // rewritten only on a change.
  if (ap == oldap) return;
  if (textMesh != nullptr) textMesh->text = engine::int_text(ap);
  oldap = ap;
}

void ingame_ap_open::on_touch_down() {
  if (tutorial_finished(engine())) Global::balloonstate = 3;
}

void ingame_option::on_touch_down() { Global::balloonstate = 1; }

void ingame_GP_button::on_touch_up() {
  Leaderboard* board = find_leaderboard(object());
  if (board == nullptr) return;
  if (object().name() == "leaderboard") {
    board->ShowLeaderBoard();
  } else {
    board->ShowAchievement();
  }
}

}  // namespace mandate
