// Sound switch, review, game list and credits of the option popup.
#include "frontend/main_menu/option_button.hpp"

#include <array>
#include <string_view>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "frontend/main_menu/main_panels.hpp"

namespace mandate {

using GlobalMember::Global;

void option_button::awake() {
  constexpr std::array<std::string_view, 4> kNames = {"0_sound", "1_review", "2_games", "3_credits"};
  // A name outside the list leaves num at -1, and on_touch_up() then falls to the default case and
  // does nothing.
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (object().name() == kNames[i]) num = static_cast<int>(i);
  }
  // Shows the present state of the switch at once; otherwise the knob would keep its built
  // position until the first touch.
  if (num == 0) place_knob();
}

void option_button::on_touch_up() {
  switch (num) {
    case 0:
      Global::soundbool = !Global::soundbool;
      place_knob();
      break;
    case 1:
      open_store_page(engine());
      break;
    case 2:
      Global::balloonstate = 15;
      break;
    case 3:
      Global::balloonstate = 16;
      break;
    default:
      break;
  }
}

void option_button::place_knob() {
  // Without a child 2 the move is skipped, though a touch has still flipped the switch.
  if (engine::Object* knob = object().child(2))
    knob->set_local_position({0.0f, 0.0f, Global::soundbool ? 0.02f : -0.02f});
}

}  // namespace mandate
