// The labels of the statistics panel: percents with their arrows, money, month, term number and the
// country-rating medal.
#include <cmath>

#include "core/director/gm.hpp"
#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/leaderboard.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/numbers.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "turn/scenery/ingame_arrow.hpp"
#include "turn/scenery/sky.hpp"
#include "turn/stats/month_end.hpp"
#include "turn/stats/stat_components.hpp"
#include "turn/stats/stat_math.hpp"
#include "turn/stats/statistics.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// A label set beforehand wins over the object's own. With neither, the error is logged once and
// null comes back, which set_text accepts, so the component keeps running without text.
engine::Label* own_label(engine::Component& c, engine::Label* given) {
  if (given != nullptr) return given;
  engine::Label* label = c.object().get_component<engine::Label>();
  if (label == nullptr)
    engine::log_error(std::string(c.type_name()) + ": object '" + c.object().name() + "' has no Label");
  return label;
}

void set_text(engine::Label* label, std::string text) {
  if (label != nullptr) label->text = std::move(text);
}

// The change arrow at child `index` of the label's group: pointed, then switched on.
void point_arrow(engine::Object& label_object, std::size_t index, bool up) {
  engine::Object* group = label_object.parent();
  engine::Object* arrow = group != nullptr ? group->child(index) : nullptr;
  if (arrow == nullptr) return;
  // The direction is set before the arrow is switched on, so it is already in place when the arrow
  // becomes active.
  if (auto* a = arrow->get_component<ingame_arrow>()) a->upbool = up;
  arrow->set_active(true);
}

// The walk has no early exit: it visits the whole scene, and the null test keeps the first match
// from being replaced.
template <class T>
T* first_in_scene(engine::Engine& e) {
  T* found = nullptr;
  e.for_each_object([&](engine::Object& o) {
    if (found == nullptr) found = o.get_component<T>();
  });
  return found;
}

}  // namespace

// ---- Percent labels -------------------------------------------------------------------------------

void ingame_stat_percent::awake() {
  textmesh = own_label(*this, textmesh);
  const engine::Object* parent = object().parent();
  const int barnum = parent != nullptr ? barnum_of_group(parent->name()) : -1;
  // 0_money is refused along with unknown names, since money has no percent. After the error
  // stat_num keeps its value, 0 by default, so the label follows popularity.
  if (barnum < 1) {
    engine::log_error("ingame_stat_percent: object '" + object().name() +
                      "' is not under 1_popularity, 2_power or 3_diplomacy");
  } else {
    stat_num = barnum - 1;
  }
  oldpercent = -1.0f;
}

void ingame_stat_percent::start() { start_sequence(watch()); }

// Polls the record once a frame, so callers need not announce a change. Values are compared after
// rounding to one decimal, so a smaller change moves neither text nor arrow. The starting
// oldpercent of -1 lies below the 0..100 range, which makes the first pass write the text and
// point the arrow up.
engine::Sequence ingame_stat_percent::watch() {
  for (;;) {
    const float value = engine::round1_half_even(stat_field(stat_num + 1));
    percent = value;
    if (value != oldpercent) {
      co_await engine::seconds(0.001);
      set_text(textmesh, engine::float_text(value) + " %");
      point_arrow(object(), 3, value > oldpercent);
      oldpercent = value;
    }
    // Without this wait an unchanged value would keep the loop spinning and never hand control
    // back to the engine.
    co_await engine::next_frame();
  }
}

// ---- Money label ----------------------------------------------------------------------------------

void ingame_money::awake() {
  textmesh = own_label(*this, textmesh);
  // The label takes the saved amount at once, while oldmoney starts at 0. The first update
  // therefore treats a nonzero Global::money as a change: 300 is written, stored and given an
  // upward arrow.
  oldmoney = 0;
  set_text(textmesh, engine::int_text(keys::read_int(engine().store(), keys::money(Global::presidentnum))));
}

void ingame_money::update() {
  if (Global::money == oldmoney) return;
  // Every change of the money, wherever it was made, is shown and stored here.
  set_text(textmesh, engine::int_text(Global::money));
  keys::write_int(engine().store(), keys::money(Global::presidentnum), Global::money);
  // The arrow needs the previous amount, so oldmoney is replaced only afterwards.
  show_arrow(oldmoney < Global::money);
  oldmoney = Global::money;
}

void ingame_money::show_arrow(bool up) { point_arrow(object(), 1, up); }

void ingame_money::temptrans() { start_sequence(apply_tempmoney()); }

// The target is copied before the wait, so a later write to tempmoney cannot alter this change.
// The save gets the new amount at once, the record after the wait. The arrow is chosen while
// Global::money still holds the old amount; the text follows in update, which notices the
// difference.
engine::Sequence ingame_money::apply_tempmoney() {
  const int target = tempmoney;
  keys::write_int(engine().store(), keys::money(Global::presidentnum), target);
  co_await engine::seconds(0.001);
  show_arrow(target > Global::money);
  Global::money = target;
}

// ---- Month label ----------------------------------------------------------------------------------

void ingame_month::awake() {
  textmesh = own_label(*this, textmesh);
  month = keys::read_int(engine().store(), keys::month(Global::presidentnum));
  show();
  install_month_end(engine());
}

void ingame_month::show() { set_text(textmesh, engine::int_text(month)); }

// The record is raised and saved first, then the label's month is read back from the save. The
// music and the park are refreshed only after that, so they run with the new month in place.
// Either may be absent from the scene.
void ingame_month::advance() {
  engine::Engine& e = engine();
  Global::month += 1;
  keys::write_int(e.store(), keys::month(Global::presidentnum), Global::month);
  month = keys::read_int(e.store(), keys::month(Global::presidentnum));
  show();
  if (GM* director = first_in_scene<GM>(e)) director->set_month_music();
  if (ingame_park* park = first_in_scene<ingame_park>(e)) park->refresh();
  start_sequence(month_achievement_later());
}

// Grants at most one tier per month end, because the stored tier moves up by one and is not tested
// again. With tier 0 at month 30, this call grants tier 1 and the next month's call grants tier 2.
engine::Sequence ingame_month::month_achievement_later() {
  co_await engine::seconds(3);
  engine::Store& store = engine().store();
  const int tier = keys::read_int(store, keys::month_achievement);
  if (const std::optional<int> next = month_achievement_tier(tier, month)) {
    keys::write_int(store, keys::month_achievement, *next);
    leaderboard_for(object()).month_Achievement(*next);
  }
}

// ---- Term-number label ----------------------------------------------------------------------------

void ingame_reelection::awake() {
  textmesh = own_label(*this, textmesh);
  engine::Store& store = engine().store();
  election = keys::read_int(store, keys::election(Global::presidentnum));
  set_text(textmesh, engine::int_text(election));
  const int tier = keys::read_int(store, keys::election_achievement);
  // The new tier is saved before it is reported, so creating the label again in the same term does
  // not report it twice.
  if (const std::optional<int> next = election_achievement_tier(tier, election)) {
    keys::write_int(store, keys::election_achievement, *next);
    leaderboard_for(object()).election_Achievement(*next);
  }
}

// ---- Country-rating medal -------------------------------------------------------------------------

void ingame_medal::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  if (spriteRenderer == nullptr)
    engine::log_error("ingame_medal: object '" + object().name() + "' has no Sprite");
  const engine::Store& store = engine().store();
  const int leader = Global::presidentnum;
  // The rating uses the saved statistics rather than the record and is worked out once, so later
  // changes do not alter the medal until it is created again.
  sum = rating_sum(
      keys::read_statistic(store, keys::popularity(leader)), keys::read_statistic(store, keys::power(leader)),
      keys::read_statistic(store, keys::diplomacy(leader)), keys::read_int(store, keys::money(leader)));
  medalnum = medal_index(sum, tum);
  if (spriteRenderer != nullptr) spriteRenderer->picture = medal[static_cast<std::size_t>(medalnum)];
}

}  // namespace mandate
