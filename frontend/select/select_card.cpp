// Leader cards: set-up from the saved progress, and the touch that opens a panel.
#include "frontend/select/select_card.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "frontend/select/saved_term.hpp"
#include "frontend/select/select_roster.hpp"

namespace mandate {

namespace k = keys;
using GlobalMember::Global;

// Sets up the leader cards from the store and turns a touch into the choice of a leader. The card
// finds its leader from its place in the row, its parts through leader_of_card_part, and both read
// that leader's keys in awake, so a later change in the store does not alter what they already
// show. A press records the leader, and the release picks the panel through Global::balloonstate.
void select::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  if (const engine::Object* row = object().parent()) {
    // The bound keeps childnum within 0 to 11 even if the row has further children.
    for (std::size_t i = 0; i < row->child_count() && i < static_cast<std::size_t>(kLeaderCount); ++i) {
      if (row->child(i) == &object()) childnum = static_cast<int>(i);
    }
  }
  const auto& store = engine().store();
  if (keys::read_int(store, k::president_lock(childnum)) == 1) {
    if (engine::Object* lock = object().child(kCardLockChild)) lock->set_active(false);
  }
  if (spriteRenderer == nullptr) return;
  // The tint tells the ending reached: popularity green, dictatorship red, diplomacy blue.
  switch (keys::read_int(store, k::clear(childnum))) {
    case 1:
      // The sprite's own alpha is passed through, so the tint changes only the colour.
      spriteRenderer->color = {0.737f, 1.0f, 0.56f, spriteRenderer->color.a};
      break;
    case 2:
      spriteRenderer->color = {1.0f, 0.706f, 0.706f, spriteRenderer->color.a};
      break;
    case 3:
      spriteRenderer->color = {0.623f, 0.784f, 1.0f, spriteRenderer->color.a};
      break;
    default:
      break;
  }
}

void select::on_touch_down() {
  keys::write_int(engine().store(), k::presidentnum, childnum);
  // Store and record get the same index; the panels look the leader up in Global::presidentnum.
  Global::presidentnum = childnum;
}

void select::on_touch_up() {
  const auto& store = engine().store();
  // The die key only has to be present, whatever its value, so a fallen leader also gets the
  // continue balloon.
  if (keys::read_int(store, k::president_lock(childnum)) == 1 && keys::present(store, k::die(childnum))) {
    // Loaded before the state changes, so the record already holds this term when the balloon is
    // asked for.
    load_saved_term(childnum, store);
    Global::balloonstate = 2;
  } else {
    Global::balloonstate = 1;
  }
}

void select_badge::awake() {
  num = leader_of_card_part(object());
  auto* sprite = object().get_component<engine::Sprite>();
  const auto& store = engine().store();
  const int level = keys::read_int(store, k::clear(num));
  // The range is tested before the array is indexed. Level 0 has an empty path and therefore hides
  // the badge too.
  if (!keys::present(store, k::clear(num)) || level < 0 || level >= static_cast<int>(_badge.size()) ||
      _badge[static_cast<std::size_t>(level)].empty()) {
    object().set_active(false);
    return;
  }
  if (sprite != nullptr) sprite->picture = _badge[static_cast<std::size_t>(level)];
}

void select_medal::awake() {
  num = leader_of_card_part(object());
  // Popularity 45.5, power 50, diplomacy 40 and money 250 give 45.5 + 50 + 40 + 2 = 137.5, cut to
  // 137. That is below 140 but not below 120, so medal 4.
  sum = rating_points(num, engine().store());
  medalnum = medal_of_points(sum);
  if (auto* sprite = object().get_component<engine::Sprite>())
    sprite->picture = medal[static_cast<std::size_t>(medalnum)];
}

void select_month::awake() {
  num = leader_of_card_part(object());
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (textmesh != nullptr) textmesh->text = std::to_string(keys::read_int(engine().store(), k::month(num)));
}

void select_name::awake() {
  num = leader_of_card_part(object());
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (textmesh != nullptr) textmesh->text = keys::read_leader_name(engine().store(), k::president_name(num));
}

}  // namespace mandate
