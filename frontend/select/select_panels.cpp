// Showing and hiding the selection's panels.
#include "frontend/select/select_panels.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"

namespace mandate {

using GlobalMember::Global;

void select_popup::awake() { Global::balloonstate = -1; }

void select_balloonstate::awake() { obname = object().name(); }

void select_balloonstate::update() {
  state = Global::balloonstate;
  // oldstate starts at -2, so the first update with popup -1 still passes this test and puts the
  // panel in its hidden place.
  if (state == oldstate) return;
  oldstate = state;
  engine::Object& o = object();
  const bool explain = obname == "2_explain";
  const int own = explain ? 1 : 2;
  const float z = explain ? -0.5f : -1.5f;
  const int count = explain ? kExplainToggledChildren : kBalloonToggledChildren;
  const bool shown = state == own;
  o.set_local_position({shown ? 0.0f : 8.0f, 0.0f, z});
  // Of the balloon only children 0 to 2 are switched; its buttons, board and close stay active and
  // just move away with it.
  for (int i = 0; i < count; ++i) {
    if (engine::Object* c = o.child(static_cast<std::size_t>(i))) c->set_active(shown);
  }
  // A leader still locked cannot be named yet.
  if (shown && explain && keys::read_int(engine().store(), keys::president_lock(Global::presidentnum)) != 1) {
    // Has to follow the loop, which has just switched this child on with the others.
    if (engine::Object* naming = o.child(kExplainNamingChild)) naming->set_active(false);
  }
}

void explain_x::on_touch_up() {
  if (engine::Object* panel = object().parent()) panel->set_local_position({0.0f, 0.0f, 1.0f});
  // The changed number lets the panel's update() move it on to x 8.
  Global::balloonstate = -1;
}

}  // namespace mandate
