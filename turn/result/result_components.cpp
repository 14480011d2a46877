// The result popup: each statistic's change is scored once when the popup first shows it, together
// with its arrow and colour, the rank picture and the three counts.
#include "turn/result/result_components.hpp"

#include <optional>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/pending_result.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/numbers.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "turn/result/scoring.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

constexpr engine::Color kUpColour{0.145f, 0.58f, 0.757f, 1.0f};
constexpr engine::Color kDownColour{1.0f, 0.0f, 0.0f, 1.0f};

// Statistic of a result group: 0 "3_money", 1 "4_popularity", 2 "5_power", 3 "6_diplomacy", or -1.
int statistic_of_group(const engine::Object* group) {
  // A null group counts as unknown, so callers can pass an object's parent without testing it.
  if (group == nullptr) return -1;
  const std::string& name = group->name();
  if (name == "3_money") return 0;
  if (name == "4_popularity") return 1;
  if (name == "5_power") return 2;
  if (name == "6_diplomacy") return 3;
  return -1;
}

// The money number is the first child and the others are the third. The result is nullptr for an
// unknown group, a missing child or a child without a `result_num`, and callers have to test for
// it.
result_num* result_in_group(const engine::Object* group) {
  const int statistic = statistic_of_group(group);
  if (statistic < 0) return nullptr;
  engine::Object* holder = group->child(statistic == 0 ? 0 : 2);
  return holder != nullptr ? holder->get_component<result_num>() : nullptr;
}

engine::Color colour_of(bool up) { return up ? kUpColour : kDownColour; }

// Paints the arrow and the number label of a statistic group by its direction.
void paint_group(engine::Object& group, bool up) {
  for (const auto& child : group.children()) {
    // Children are found by their component, not by position. The sprite and the label are looked
    // up here too, because result_num::start() may paint before the arrow's or the label's own
    // start() has run.
    if (auto* arrow = child->get_component<result_arrow>()) {
      const engine::Color c = colour_of(up);
      arrow->R = c.r;
      arrow->G = c.g;
      arrow->B = c.b;
      if (arrow->spriteRenderer == nullptr) arrow->spriteRenderer = child->get_component<engine::Sprite>();
      if (arrow->spriteRenderer != nullptr) arrow->spriteRenderer->color = c;
      // One picture serves both directions: turned by 180 degrees, it points down.
      child->set_local_rotation({0.0f, 0.0f, up ? 0.0f : 180.0f});
    }
    if (auto* colour = child->get_component<result_color>()) {
      const engine::Color c = colour_of(up);
      colour->R = c.r;
      colour->G = c.g;
      colour->B = c.b;
      if (colour->textmesh == nullptr) colour->textmesh = child->get_component<engine::Label>();
      if (colour->textmesh != nullptr) colour->textmesh->color = c;
    }
  }
}

// Once the group's change is known, its arrow and colour follow.
void paint_if_known(engine::Object* group) {
  // The starts of the number, the arrow and the colour all come here, so their order does not
  // matter: a call before the number is scored does nothing, and the scoring then paints the
  // group. The money group is never painted, since its statistic is 0.
  const result_num* num = result_in_group(group);
  const int statistic = statistic_of_group(group);
  if (num == nullptr || !num->computed() || statistic < 1) return;
  // The direction follows from the minigame, the statistic and the draw, not from the sign of the
  // change shown.
  paint_group(*group, arrow_up(Global::minigamenum, statistic, num->winran));
}

}  // namespace

// Expected successes come first, since both multipliers depend on them, then the raw change, the
// applied change and the label. The `computed_` guard matters because `moneytrans` is also an
// input of raw_change(): a second run would begin from the first result instead of 0.
void result_num::start() {
  if (computed_) return;
  engine::Object* group = object().parent();
  const int statistic = statistic_of_group(group);
  if (statistic < 0) {
    engine::log_error("result_num: object '" + object().name() +
                      "' is not in 3_money, 4_popularity, 5_power or 6_diplomacy; nothing scored");
    return;
  }
  if (textMesh == nullptr) textMesh = object().get_component<engine::Label>();

  const int game = Global::minigamenum;
  const bool cleared = keys::present(engine().store(), keys::clear(Global::presidentnum));
  maxperfect = expected_successes(game, cleared, Global::month);
  maxcombo = maxperfect * 0.5f;
  perfectscore = 1.0f;
  comboscore = 1.0f;
  comboscore = combo_multiplier(Global::combo, maxcombo);
  perfectscore = quality_multiplier(Global::perfect, Global::miss, maxperfect);

  // Each of the four instances works out the multipliers for itself, but only the money one ranks
  // the play, so the picture is set once.
  if (statistic == 0) {
    ranknum = rank_of_play(Global::perfect, maxperfect);
    // `_rank` is tried first; if it is unset or carries no `result_rank`, the popup around the
    // group is searched.
    result_rank* picture = _rank != nullptr ? _rank->get_component<result_rank>() : nullptr;
    if (picture == nullptr && group->parent() != nullptr) {
      picture = group->parent()->get_component_in_children<result_rank>();
    }
    if (picture != nullptr) picture->show(ranknum);
  }
  // Public works is a gamble of its own for money and for popularity.
  // A result shown again after the game was closed on it keeps the draws it was shown with.
  if (game == 3 && (statistic == 0 || statistic == 1)) {
    engine::Store& store = engine().store();
    // The test is for a kept draw, not for its value, so a kept 0 is used again and not drawn
    // anew. Money and popularity are kept under their own statistic and can differ.
    if (const std::optional<int> kept = pending_result::draw(store, Global::presidentnum, statistic)) {
      winran = *kept;
    } else {
      winran = engine().random().range(0, 10);
      pending_result::keep_draw(store, Global::presidentnum, statistic, winran);
    }
  }

  const float raw =
      raw_change(game, statistic, perfectscore, comboscore, Global::fever, maxperfect, winran, moneytrans);
  // Each instance puts the raw change only into the field of its own statistic, so a reader has to
  // ask the instance in the matching group.
  switch (statistic) {
    case 0:
      // The cast drops the fraction before the doubling below: a raw 12.7 becomes 12 and then 24,
      // not 25, while -12.7 becomes -12 and stays so.
      moneytrans = static_cast<int>(raw);
      break;
    case 1:
      popularitytrans = raw;
      break;
    case 2:
      powertrans = raw;
      break;
    default:
      diplomacytrans = raw;
      break;
  }
  // Every gain counts twice; the player sees the change that is applied.
  if (moneytrans > 0) moneytrans *= 2;
  popularitytrans = applied_change(popularitytrans);
  powertrans = applied_change(powertrans);
  diplomacytrans = applied_change(diplomacytrans);

  if (textMesh != nullptr) {
    textMesh->text = statistic == 0 ? engine::int_text(moneytrans) : engine::float_text(change_of(statistic));
  }
  // This has to be set before the painting, which returns at once while computed() is false.
  computed_ = true;
  paint_if_known(group);
}

// Before start() has scored, the fields still hold 0, so only computed() tells a real zero from an
// unscored one. An unknown `barnum` also gives 0.
float result_num::change_of(int barnum) const {
  switch (barnum) {
    case 0:
      return static_cast<float>(moneytrans);
    case 1:
      return popularitytrans;
    case 2:
      return powertrans;
    case 3:
      return diplomacytrans;
    default:
      return 0.0f;
  }
}

// If the number was scored earlier, this repeats the same painting; if not, it changes nothing and
// result_num::start() paints later.
void result_arrow::start() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  paint_if_known(object().parent());
}

void result_color::start() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  paint_if_known(object().parent());
}

void result_rank::show(int rank) {
  // The class has no start() of its own, so the sprite is looked up at the first show().
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  // Ranks outside the four pictures take the nearest one: -1 shows picture 0 and 7 shows picture
  // 3.
  imagenum = rank < 0 ? 0 : (rank > 3 ? 3 : rank);
  if (spriteRenderer != nullptr) spriteRenderer->picture = _image[static_cast<std::size_t>(imagenum)];
}

void result_pmc::start() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  obname = object().name();
  // The counts are read once, when the label starts; later changes do not reach it.
  int count = 0;
  if (obname == "0_perfect") {
    count = Global::perfect;
  } else if (obname == "1_miss") {
    count = Global::miss;
  } else if (obname == "2_combo") {
    count = Global::combo;
  } else {
    engine::log_error("result_pmc: object '" + obname + "' is not 0_perfect, 1_miss or 2_combo");
    // An unknown name leaves the label's text as it was instead of showing a misleading 0.
    return;
  }
  if (textmesh != nullptr) textmesh->text = engine::int_text(count);
}

}  // namespace mandate
