// The statistic bars: drawing, the monthly drift with its downfall test, and the changes other parts
// of the game make through them.
#include <cmath>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/leaderboard.hpp"
#include "core/money.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "turn/result/result_components.hpp"
#include "turn/stats/stat_components.hpp"
#include "turn/stats/stat_math.hpp"
#include "turn/stats/statistics.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// Keeps one statistic in step between its value in Global, its stored copy and, except for money,
// the bar on screen. barnum, taken from the parent group's name, selects the statistic, so the
// same code serves all four. awake starts the drift, which changes the value once a month and then
// tests for a downfall. The remaining entry points apply a result, a document, an event or a
// resurrection by changing, clamping and storing the value and then drawing it, some of them a
// frame later.
constexpr float kHalfWidth = 1.075f;  // half the full bar's width

struct DriftRule {
  int ability;
  int skipping_leader;  // this leader's statistic stands still one month in ten
};

DriftRule drift_rule(int barnum) {
  switch (barnum) {
    case 1:
      return {Global::charm, 1};
    case 2:
      return {Global::charisma, 5};
    default:
      return {Global::diplomatic_power, 2};
  }
}

// The result instance of a statistic inside the result popup: on the first child of "3_money", on
// the third child of the other three groups.
result_num* result_of(engine::Object* popup, int barnum) {
  if (popup == nullptr) return nullptr;
  static constexpr const char* kGroups[] = {"3_money", "4_popularity", "5_power", "6_diplomacy"};
  engine::Object* group = popup->find_child(kGroups[barnum]);
  if (group == nullptr) return nullptr;
  engine::Object* holder = group->child(barnum == 0 ? 0 : 2);
  return holder != nullptr ? holder->get_component<result_num>() : nullptr;
}

}  // namespace

void ingame_stat_bar::awake() {
  const engine::Object* parent = object().parent();
  const int n = parent != nullptr ? barnum_of_group(parent->name()) : -1;
  if (n < 0) {
    engine::log_error("ingame_stat_bar: object '" + object().name() +
                      "' is not under a statistic group (0_money, 1_popularity, 2_power, 3_diplomacy)");
  } else {
    barnum = n;
  }
  x = object().local_position().x;
  y = object().local_position().y;
  draw();
  start_sequence(drift());
}

void ingame_stat_bar::start() {
  if (_result == nullptr) _result = engine().find("2_result");
}

void ingame_stat_bar::draw() {
  if (barnum == 0) return;  // money has no bar
  const float v = stat_field(barnum);
  scalex = v;
  object().set_local_scale({v / 100.0f, 1.0f, 1.0f});
  // Scaling shrinks the bar around its centre, so the centre moves left by the lost half width: at
  // 50 it shifts by 0.5375 and the left edge stays at x - 1.075.
  object().set_local_position({x - kHalfWidth + kHalfWidth * v / 100.0f, y, -0.05f});
}

engine::Sequence ingame_stat_bar::drift() {
  engine::Store& store = engine().store();
  // Once a month: coming back to the office (after the hearings, after a restart) does not drift again.
  if (keys::read_int(store, keys::trans(Global::presidentnum)) != 0) co_return;
  co_await engine::seconds(10);
  engine::Random& random = engine().random();
  const int r = random.range(-50, -20);
  rannum = drift_chance_part(r, Global::month);
  if (barnum == 0) {
    const int r1 = random.range(50, 100);
    // The leader is compared first, so only leader 0 uses up this random draw; swapping the
    // operands would shift the later draws for everyone else.
    const bool doubled = Global::presidentnum == 0 && random.range(0, 10) == 0;
    Global::money = money_plus(Global::money, monthly_income(r1, doubled, Global::economic_power));
    store_stat(store, 0);
  } else {
    const DriftRule rule = drift_rule(barnum);
    const bool skipped = Global::presidentnum == rule.skipping_leader && random.range(0, 10) == 0;
    if (!skipped) {
      // v refers to the field itself, so the assignment below changes the value that store_stat
      // saves next.
      float& v = stat_field(barnum);
      v = clamp_stat(v + stat_drift(r, Global::month, rule.ability));
      store_stat(store, barnum);
    }
  }
  draw();
  keys::write_int(store, keys::trans(Global::presidentnum), 1);
  co_await engine::seconds(0.1);
  downfall_test();
}

void ingame_stat_bar::downfall_test() {
  const std::optional<int> chance =
      barnum == 0 ? money_downfall_chance(Global::money) : stat_downfall_chance(stat_field(barnum));
  if (!chance) return;
  // The chance is in percent: with 30, draws 0 to 29 bring the downfall and 30 to 99 return here.
  if (engine().random().range(0, 100) >= *chance) return;
  Global::dienum = barnum;
  Global::balloonstate = 14;
  engine::Store& store = engine().store();
  const std::string flag = keys::die_achievement(barnum);
  // The stored flag lets the leaderboard hear of each kind of downfall once, while the popup set
  // above comes with every fall.
  if (keys::read_int(store, flag) == 0) {
    keys::write_int(store, flag, 1);
    leaderboard_for(object()).die_Achievement(barnum);
  }
}

engine::Sequence ingame_stat_bar::redraw_later() {
  co_await engine::next_frame();
  co_await engine::seconds(0.001);
  draw();
}

void ingame_stat_bar::resulttrans() {
  rewardMul = 1;
  if (Global::resultAdsBool) {
    rewardMul = 2;
    Global::resultAdsBool = false;  // only the first statistic applied is doubled
  }
  if (_result == nullptr) _result = engine().find("2_result");
  const result_num* result = result_of(_result, barnum);
  if (result == nullptr) {
    engine::log_error("ingame_stat_bar: no result_num for statistic " + std::to_string(barnum) +
                      " in the result popup; nothing applied");
  }
  engine::Store& store = engine().store();
  if (barnum == 0) {
    // Without a result the change is 0, and the unchanged value is still stored and drawn.
    std::int64_t change = result != nullptr ? result->moneytrans : 0;
    if (change > 0) change *= rewardMul;
    Global::money = money_plus(Global::money, change);
  } else {
    float change = result != nullptr ? result->change_of(barnum) : 0.0f;
    // The reward doubles gains only, so a loss of 2.7 stays 2.7.
    if (change > 0.0f) change *= static_cast<float>(rewardMul);
    float& v = stat_field(barnum);
    v = clamp_stat(v + change);
  }
  store_stat(store, barnum);
  draw();
}

void ingame_stat_bar::documenttrans(float document_rannum) {
  float value = document_rannum;
  // Leader 4 turns one document in ten into a double success.
  if (Global::presidentnum == 4 && engine().random().range(0, 10) == 0) value *= 2.0f;
  if (barnum == 0) {
    // The cast drops the fraction, so 12.5 adds 12. The field only carries the new total to the
    // sequence; Global::money keeps the old amount until that sequence ends.
    document_money_ = money_plus(Global::money, static_cast<std::int64_t>(value));
    start_sequence(store_document_money());
    return;
  }
  float& v = stat_field(barnum);
  v = clamp_stat(v + value);
  store_stat(engine().store(), barnum);
  start_sequence(redraw_later());
}

engine::Sequence ingame_stat_bar::store_document_money() {
  // The total is copied before the first wait, so a document that overwrites the field while this
  // sequence waits does not alter it.
  const int target = document_money_;
  co_await engine::next_frame();
  keys::write_int(engine().store(), stat_key(0), target);
  co_await engine::seconds(0.001);
  Global::money = target;
}

void ingame_stat_bar::rantrans(float statnum) { apply_event_change(statnum); }

void ingame_stat_bar::selftrans(float result_num) { apply_event_change(result_num); }

void ingame_stat_bar::apply_event_change(float change) {
  // Money is refused before stat_field is reached, so neither the value nor the store changes.
  if (barnum == 0) {
    engine::log_error("ingame_stat_bar: event changes of money go through the money label");
    return;
  }
  float& v = stat_field(barnum);
  v = clamp_stat(v + change);
  store_stat(engine().store(), barnum);
  start_sequence(redraw_later());
}

void ingame_stat_bar::resurrectionTrans() {
  if (barnum == 0) {
    Global::money = money_plus(Global::money, 1000);
  } else {
    float& v = stat_field(barnum);
    v = clamp_stat(v + 20.0f);
  }
  store_stat(engine().store(), barnum);
  draw();
}

}  // namespace mandate
