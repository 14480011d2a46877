// Starting a new term from the explanation panel.
#include "frontend/select/selectstart.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "frontend/select/naming.hpp"
#include "frontend/select/select_panels.hpp"

namespace mandate {

namespace k = keys;
using GlobalMember::Global;

// select_balloonstate switches this button off and on with the panel, so the look is chosen anew
// for the current leader at each opening.
void selectstart::on_enable() {
  engine::Object& o = object();
  engine::Object* start_look = o.child(0);
  engine::Object* unlock_look = o.child(1);
  if (start_look != nullptr) start_look->set_active(false);
  if (unlock_look != nullptr) unlock_look->set_active(false);
  const bool unlocked = keys::read_int(engine().store(), k::president_lock(Global::presidentnum)) == 1;
  if (engine::Object* look = unlocked ? start_look : unlock_look) look->set_active(true);
}

void selectstart::on_touch_up() {
  auto& store = engine().store();
  if (keys::read_int(store, k::president_lock(Global::presidentnum)) == 1) {
    // The running test stops a second release, during the one-frame wait, from erasing and saving
    // again.
    if (_naming == nullptr || sequence_running(beginning_)) return;
    if (_naming->_text == default_leader_name(Global::language)) {
      if (_warning != nullptr) _warning->go();
      return;
    }
    // Must precede the erase, because the term's key is built from this number.
    Global::presidentnum = keys::read_int(store, k::presidentnum);
    keys::erase(store, k::election(Global::presidentnum));  // a fresh first term, not a re-election
    _naming->namesave();
    beginning_ = start_sequence(begin());
    return;
  }
  // With no key owned the release does nothing.
  if (keys::read_int(store, k::key) == 0) return;
  if (engine::Object* panel = object().parent()) {
    if (engine::Object* dialog = panel->child(kExplainOpenDialogChild))
      dialog->set_local_position({0.0f, 0.0f, -0.5f});
  }
}

engine::Sequence selectstart::begin() {
  co_await engine::next_frame();
  // Closing and showing the story happen in one step, with no wait between them, before the
  // panel's next update switches this button off.
  Global::balloonstate = -1;
  if (_story != nullptr) _story->set_active(true);
}

}  // namespace mandate
