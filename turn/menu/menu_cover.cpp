// Cover and pointer timing of the monthly menu.
#include "turn/menu/menu_cover.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "turn/status/portrait.hpp"

namespace mandate {

void ingame_select_black::awake() {
  // The flag is kept per president. When it is set, the object goes off without starting the timed
  // sequence.
  if (engine().store().get_int(keys::trans(GlobalMember::Global::presidentnum)) == 1) {
    object().set_active(false);
    return;
  }
  start_sequence(lift());
}

engine::Sequence ingame_select_black::lift() {
  co_await engine::seconds(kMenuOpensAfter);
  object().set_active(false);
}

void ingame_select_point::awake() {
  x = object().local_position().x;
  // `tempy` keeps the resting height, because `y` itself moves with every step of the bobbing.
  tempy = object().local_position().y;
  y = tempy;
  object().set_local_position({x, y, 1.0f});
  start_sequence(appear());
}

engine::Sequence ingame_select_point::appear() {
  co_await engine::seconds(kMenuOpensAfter);
  bobbing_ = true;
}

void ingame_select_point::update() {
  if (!bobbing_) return;
  y = bob_step(y, tempy, upbool);
  // Until appear() sets `bobbing_` the pointer stays at the depth 1 given in awake(); the first
  // step after that also brings it forward to -0.01.
  object().set_local_position({x, y, -0.01f});
}

}  // namespace mandate
