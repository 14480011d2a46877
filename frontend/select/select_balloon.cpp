// Continuing or restarting a saved term.
#include "frontend/select/select_balloon.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/pending_result.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "frontend/select/select_labels.hpp"

namespace mandate {

namespace k = keys;
using GlobalMember::Global;

// Handles the choice between continuing and restarting a saved term, and fills the balloon with
// the leader's picture, name and months. Everything here follows Global::presidentnum, so that
// must be set before the balloon is enabled. The parts look the leader up again on each enable,
// while awake prepares what does not depend on the leader. The button hands its outcome on through
// Global::balloonstate, the scene loader or the story object.
void select_balloon_button::on_touch_up() {
  auto& store = engine().store();
  const int n = Global::presidentnum;
  if (object().name() == "3_play") {
    // Set before the branches, because a restored result replaces it with 2.
    Global::balloonstate = -1;
    die = keys::read_int(store, k::die(n));
    if (die == 1) {
      // A result left on screen when the game was last closed opens again, to be applied once.
      if (pending_result::restore(store, n)) Global::balloonstate = 2;
      engine().scenes().load(std::string(scene::ingame_loading));
    } else if (_story != nullptr) {
      _story->set_active(true);  // the fallen leader runs again: a re-election keeps the term number
    }
    return;
  }
  // Only the election key is erased here; the leader's other saved values stay in the store.
  keys::erase(store, k::election(n));
  Global::balloonstate = 1;
}

void select_balloon_image::awake() {
  for (std::size_t i = 0; i < _image.size(); ++i) {
    // Only empty entries get the default path, so a picture assigned beforehand is kept.
    if (_image[i].empty()) _image[i] = "leaders/leader_" + std::to_string(i);
  }
}

void select_balloon_image::on_enable() {
  const int n = Global::presidentnum;
  auto* sprite = object().get_component<engine::Sprite>();
  if (sprite != nullptr && n >= 0 && n < static_cast<int>(_image.size()))
    sprite->picture = _image[static_cast<std::size_t>(n)];
}

void select_balloon_name::on_enable() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (textmesh != nullptr)
    textmesh->text = keys::read_leader_name(engine().store(), k::president_name(Global::presidentnum));
}

void select_balloon_month::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  // The words are fetched once, in the language current at awake; the number is read on each
  // enable.
  term = select_label("balloon_term", Global::language);
  month = select_label("balloon_month", Global::language);
}

void select_balloon_month::on_enable() {
  if (textmesh != nullptr)
    textmesh->text =
        term + std::to_string(keys::read_int(engine().store(), k::month(Global::presidentnum))) + month;
}

}  // namespace mandate
