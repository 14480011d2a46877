// What the random event popups 4 and 7 do when they open and when the player answers.
#include "events/random/random_event_components.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/leaderboard.hpp"
#include "core/money.hpp"
#include "core/popups/balloonstate.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/engine.hpp"
#include "engine/numbers.hpp"
#include "engine/object.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "events/random/random_event_rules.hpp"
#include "turn/stats/stat_components.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

constexpr engine::Color kGrey{0.6f, 0.6f, 0.6f, 1.0f};
constexpr engine::Color kGreen{0.12f, 0.69f, 0.15f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
// A result line that has nothing to show is moved this far to the right instead of being
// deactivated; its next on_enable puts it back at rest_.
constexpr float kOffScreenX = 8.0f;

void set_text(engine::Object& o, const std::string& text) {
  if (auto* l = o.get_component<engine::Label>()) l->text = text;
}

void set_color(engine::Object& o, engine::Color c) {
  if (auto* l = o.get_component<engine::Label>()) l->color = c;
}

const RandomEventInfo* event_info(int event) {
  const auto& events = random_events();
  // An index outside the table gives nullptr, which callers must test before reading any field.
  if (event < 0 || event >= static_cast<int>(events.size())) return nullptr;
  return &events[static_cast<std::size_t>(event)];
}

// Adds one to a global counter and, the first time it passes `above`, flags and reports it.
template <typename Report>
void count_answer(engine::Store& store, const char* counter, int above, const char* flag, Report report) {
  const int n = keys::read_int(store, counter) + 1;
  keys::write_int(store, counter, n);
  // With `above` 9 the report comes at the tenth count. The presence of the flag, not its value,
  // blocks repeats, so the counter can keep rising without a second report.
  if (n > above && !store.has(flag)) {
    keys::write_int(store, flag, 1);
    report();
  }
}

}  // namespace

engine::Object* find_event_ran(engine::Object& from) { return find_popup_near(from, "4_event_ran"); }

int current_random_event(engine::Object& from) { return popup_draw(from, "4_event_ran"); }

// ---- Popup 4 --------------------------------------------------------------------------------------

void event_ran_title::awake() {
  const auto& events = random_events();
  // Texts are copied once, in the language set at awake. The double bound keeps a table longer
  // than the 23 slots from writing past the array.
  for (std::size_t i = 0; i < events.size() && i < _title.size(); ++i) _title[i] = events[i].title.in(Global::language);
}

void event_ran_title::on_enable() {
  const int e = current_random_event(object());
  // 23 is the size of _title; an index outside it leaves the label's current text alone.
  if (e >= 0 && e < 23) set_text(object(), _title[static_cast<std::size_t>(e)]);
}

void event_ani_explan::awake() {
  const auto& events = random_events();
  for (std::size_t i = 0; i < events.size() && i < _explan.size(); ++i) _explan[i] = events[i].body.in(Global::language);
}

void event_ani_explan::on_enable() {
  const int e = current_random_event(object());
  if (e >= 0 && e < 23) set_text(object(), _explan[static_cast<std::size_t>(e)]);
}

void event_ran_image::awake() {
  for (std::size_t i = 0; i < _image.size(); ++i) _image[i] = random_event_picture(static_cast<int>(i));
}

void event_ran_image::on_enable() {
  const int e = current_random_event(object());
  auto* sprite = object().get_component<engine::Sprite>();
  if (sprite != nullptr && e >= 0 && e < 23) sprite->picture = _image[static_cast<std::size_t>(e)];
}

void event_ran_cost::on_enable() {
  // The draw gives 2 to 5, which random_event_cost turns into the sum for the current month. The
  // result is kept in cost because the money line of popup 7 charges this same value after a yes.
  cost = random_event_cost(engine().random().range(2, 6), Global::month);
  costname = event_text_piece("random_cost", Global::language);
  set_text(object(), costname + engine::int_text(cost));
}

void event_ran_add::awake() {
  _event_ran = find_event_ran(object());
  const auto& names = policy_names();
  for (std::size_t i = 0; i < names.size() && i < _effect.size(); ++i) _effect[i] = names[i].in(Global::language);
  effecttext = {event_text_piece("random_effect", Global::language), "%"};
  engine::Object* line = object().parent();
  // The parent's name decides which of the event's two policies this label stands for; policy()
  // then picks by num.
  num = (line != nullptr && line->name() == "1_Add_effect_0") ? 0 : 1;
}

void event_ran_add::set_scale() {
  // s is measured against a resting value of 0.025, so 0.025 gives scale 1.0 and 0.03 gives 1.2.
  const float k = s / 0.025f;
  object().set_local_scale({k, k, 1.0f});
}

void event_ran_add::on_enable() {
  // A highlight left from an earlier opening must stop before the reset, or two sequences would
  // change the same s and plusbool.
  if (running_.valid()) stop_sequence(running_);
  running_ = {};
  s = 0.025f;
  frame = 0;
  plusbool = true;
  set_scale();
  const int e = _event_ran != nullptr ? current_random_event(*_event_ran) : 0;
  if (const RandomEventInfo* info = event_info(e)) {
    effectnum_0 = info->policies[0];
    effectnum_1 = info->policies[1];
  }
  set_color(object(), kGrey);
  engine::Object* line = object().parent();
  // The mark is hidden at every opening, since an earlier event may have left it on; highlight()
  // shows it again for an adopted policy.
  if (line != nullptr && line->child(1) != nullptr) line->child(1)->set_active(false);
  const int level = keys::read_int(engine().store(), keys::document(Global::presidentnum, policy()));
  // The effect is stored at once, though the label still says 0, so popup 7 reads the right number
  // even if the player answers before the highlight has finished.
  effectnum = policy_effect(level);
  const std::string& name = _effect[static_cast<std::size_t>(policy())];
  set_text(object(), name + effecttext[0] + "0" + effecttext[1]);
  // A policy at level 0 gets no animation and stays grey at +0%.
  if (level > 0) running_ = start_sequence(highlight());
}

engine::Sequence event_ran_add::highlight() {
  co_await engine::frames(15);
  while (plusbool) {
    s += 0.0005f;
    set_scale();
    // From 0.025 in steps of 0.0005 the peak comes after about ten frames. Colour, mark and real
    // percentage change together there, at the largest size.
    if (s > 0.03f) {
      plusbool = false;
      set_color(object(), kGreen);
      if (engine::Object* line = object().parent(); line != nullptr && line->child(1) != nullptr) {
        line->child(1)->set_active(true);
      }
      set_text(object(), _effect[static_cast<std::size_t>(policy())] + effecttext[0] + engine::int_text(effectnum) +
                             effecttext[1]);
    }
    co_await engine::next_frame();
  }
  while (s >= 0.025f) {
    s -= 0.0005f;
    set_scale();
    co_await engine::next_frame();
  }
  // The loop ends one step below the resting size, so s is set back exactly and no rounding error
  // remains.
  s = 0.025f;
  set_scale();
  running_ = {};
}

void event_ran_ox::awake() { yesbool = object().name() == "5_yes"; }

void event_ran_ox::on_touch_up() {
  engine::Engine& e = engine();
  engine::Store& store = e.store();
  eventnum = current_random_event(object());
  tempnum = eventnum;
  const RandomEventInfo* info = event_info(eventnum);
  disaster = info != nullptr && info->disaster;
  // A disaster counts as man-made only when the player answers no to it.
  manmade_disaster = disaster && !yesbool;
  Leaderboard& board = leaderboard_for(object());
  // Disasters count on either answer, and the achievement is due at the tenth.
  if (disaster) {
    count_answer(store, keys::disaster_count, 9, keys::disaster_achievement,
                 [&] { board.disaster_Achievement(); });
  }
  if (yesbool) {
    Global::event_ran_bool = true;
    // Event 4 counts only after a yes; with `above` 1 the second yes earns the achievement.
    if (eventnum == 4) {
      count_answer(store, keys::olympic_count, 1, keys::olympic_achievement, [&] { board.olympic_Achievement(); });
    }
  } else {
    Global::event_ran_bool = false;
    if (disaster) {
      // With `above` 4, the fifth refused disaster earns this one.
      count_answer(store, keys::manmade_disaster_count, 4, keys::manmade_disaster_achievement,
                   [&] { board.manmade_disaster_Achievement(); });
    }
  }
  e.set_time_scale(1.0f);
  // This comes last because the components of popup 7 read event_ran_bool as they open, so the
  // answer must already be stored.
  Global::balloonstate = 7;
}

// The start height is taken once, in awake, so that reopening in mid-swing cannot shift the centre
// of the movement.
void event_ani::awake() { tempy = object().local_position().y; }

void event_ani::on_enable() {
  y = tempy;
  upbool = true;
  object().set_local_position({0.0f, y, -0.1f});
}

void event_ani::update() {
  y += upbool ? 0.01f : -0.01f;
  // The direction turns only after the limit is passed, so the picture may overshoot 0.1 by up to
  // one step. Steps are per update, not scaled by elapsed time.
  if (y > tempy + 0.1f) upbool = false;
  if (y < tempy - 0.1f) upbool = true;
  object().set_local_position({0.0f, y, -0.1f});
}

// ---- Popup 7 --------------------------------------------------------------------------------------

void event_ran_result_title::awake() {
  _event_ran = find_event_ran(object());
  const auto& events = random_events();
  for (std::size_t i = 0; i < events.size() && i < 23; ++i) {
    _yestext[i] = events[i].yes_title.in(Global::language);
    _notext[i] = events[i].no_title.in(Global::language);
  }
}

void event_ran_result_title::on_enable() {
  const int e = _event_ran != nullptr ? current_random_event(*_event_ran) : 0;
  if (e < 0 || e >= 23) return;
  set_text(object(), Global::event_ran_bool ? _yestext[static_cast<std::size_t>(e)] : _notext[static_cast<std::size_t>(e)]);
}

void event_ran_result_cost::awake() {
  money_text = event_text_piece("random_money", Global::language);
  // The resting place must be read here, before on_enable can push the line off screen; otherwise
  // the shift would add up from one opening to the next.
  rest_ = object().local_position();
}

void event_ran_result_cost::show() {
  set_text(object(), money_text + engine::int_text(static_cast<int>(cost)));
  const float k = s / 0.04f;
  object().set_local_scale({k, k, 1.0f});
}

namespace {
// A result line shaped by the related policies: after 40 frames it grows (0.0005 a frame) to its peak,
// takes its new value there, and shrinks back to its resting size.
template <class Show, class AtPeak>
engine::Sequence pulse_to_new_value(int& frame, bool& plusbool, float& s, Show show, AtPeak at_peak) {
  for (frame = 0; frame < 40; ++frame) co_await engine::next_frame();
  while (plusbool) {
    s += 0.0005f;
    if (s > 0.045f) {
      plusbool = false;
      // The new value is set before show(), so it first appears at the peak: s 0.045 against the
      // resting 0.04 is a scale of about 1.125.
      at_peak();
    }
    show();
    co_await engine::next_frame();
  }
  while (s >= 0.04f) {
    s -= 0.0005f;
    show();
    co_await engine::next_frame();
  }
  s = 0.04f;
  show();
}
}  // namespace

void event_ran_result_cost::on_enable() {
  // A line counts as applied until it has work to do, so a line that leaves early never holds back
  // the OK button.
  applied = true;
  if (running_.valid()) stop_sequence(running_);
  running_ = {};
  frame = 0;
  s = 0.04f;
  plusbool = true;
  object().set_local_position(rest_);
  object().set_local_scale({1.0f, 1.0f, 1.0f});
  if (!Global::event_ran_bool) {
    // No money is spent after no: the line is not shown.
    object().set_local_position({rest_.x + kOffScreenX, rest_.y, rest_.z});
    return;
  }
  // Cost and policy effects are taken from the components of popup 4, which must have been enabled
  // first for this event.
  cost = _event_cost != nullptr ? static_cast<float>(_event_cost->cost) : 0.0f;
  effectnum_0 = _effect_0 != nullptr ? _effect_0->effectnum : 0;
  effectnum_1 = _effect_1 != nullptr ? _effect_1->effectnum : 0;
  // Both flags drop before the sequence starts, so the OK stays locked until apply() has run.
  applied = false;
  if (_ok != nullptr) _ok->ran_bool = false;
  show();
  running_ = start_sequence(run());
}

engine::Sequence event_ran_result_cost::run() {
  // One effective policy is enough for the pulse, which replaces cost by its softened value. With
  // none, the full cost is charged on the next frame.
  if (effectnum_0 > 0 || effectnum_1 > 0) {
    co_await pulse_to_new_value(frame, plusbool, s, [this] { show(); },
                                [this] { cost = softened_cost(cost, effectnum_0, effectnum_1); });
  } else {
    co_await engine::next_frame();
  }
  apply();
  running_ = {};
}

void event_ran_result_cost::apply() {
  // The cast drops any fraction just as show() does, so the amount taken equals the amount shown:
  // 287.5 is shown and charged as 287.
  const int balance = money_plus(Global::money, -static_cast<std::int64_t>(cost));
  if (_money != nullptr) {
    // When the money label is linked it receives the new balance and carries out the change; the
    // global is written directly only without it.
    _money->tempmoney = balance;
    _money->temptrans();
  } else {
    Global::money = balance;
  }
  applied = true;
  // The result may be closed only once every line has reached the statistics; closing earlier would
  // stop a line's sequence and lose its change.
  if (_ok != nullptr) _ok->ran_bool = _stat_line == nullptr || _stat_line->applied;
}

void event_ran_result_effect::awake() {
  _event_ran = find_event_ran(object());
  rest_ = object().local_position();
}

void event_ran_result_effect::show() {
  const std::string value = engine::float_text(statnum);
  // After a yes the plus sign is added here; after a no the value brings its own minus, as in
  // "diplomacy -3%".
  set_text(object(), yes_ ? stat + " +" + value + "%" : stat + " " + value + "%");
  const float k = s / 0.04f;
  object().set_local_scale({k, k, 1.0f});
}

void event_ran_result_effect::on_enable() {
  applied = true;
  // The OK first follows the money line alone, which is the final state if this line has nothing
  // to apply; otherwise it is locked again below.
  if (_ok != nullptr) _ok->ran_bool = _money_line == nullptr || _money_line->applied;
  if (running_.valid()) stop_sequence(running_);
  running_ = {};
  frame = 0;
  s = 0.04f;
  plusbool = true;
  object().set_local_position(rest_);
  object().set_local_scale({1.0f, 1.0f, 1.0f});
  rannum = _event_ran != nullptr ? current_random_event(*_event_ran) : 0;
  effectnum_0 = _effect_0 != nullptr ? _effect_0->effectnum : 0;
  effectnum_1 = _effect_1 != nullptr ? _effect_1->effectnum : 0;
  const RandomEventInfo* info = event_info(rannum);
  yes_ = Global::event_ran_bool;
  // An unknown event is treated like one without an effect, so info is never null past the return
  // below.
  const std::string which = info == nullptr ? "none" : (yes_ ? info->yes_stat : info->no_stat);
  if (which == "none") {
    // Events without an effect after yes change no statistic: the line is not shown.
    object().set_local_position({rest_.x + kOffScreenX, rest_.y, rest_.z});
    return;
  }
  engine::Random& random = engine().random();
  // The table's limits are inclusive and range() excludes its upper end, hence the + 1: limits 3
  // and 5 call range(3, 6) and give 3, 4 or 5.
  statnum = static_cast<float>(yes_ ? random.range(info->yes_min, info->yes_max + 1)
                                    : random.range(info->no_min, info->no_max + 1));
  set_color(object(), yes_ ? kGreen : kRed);
  stat = event_text_piece("stat_" + which, Global::language);
  applied = false;
  if (_ok != nullptr) _ok->ran_bool = false;
  show();
  running_ = start_sequence(run());
}

engine::Sequence event_ran_result_effect::run() {
  if (effectnum_0 > 0 || effectnum_1 > 0) {
    // Here the two policy effects are added into one number, while the cost line passes them
    // separately; yes_ tells the rule which answer the change belongs to.
    co_await pulse_to_new_value(frame, plusbool, s, [this] { show(); },
                                [this] { statnum = policy_adjusted_change(statnum, effectnum_0 + effectnum_1, yes_); });
  } else {
    co_await engine::next_frame();
  }
  apply();
  running_ = {};
}

void event_ran_result_effect::apply() {
  const int language = Global::language;
  ingame_stat_bar* bar = nullptr;
  // The bar is found by comparing the localised name stored in on_enable, so the language must be
  // the same at both moments and the three names must differ.
  if (stat == event_text_piece("stat_popularity", language)) {
    bar = _popularity;
  } else if (stat == event_text_piece("stat_power", language)) {
    bar = _power;
  } else if (stat == event_text_piece("stat_diplomacy", language)) {
    bar = _diplomacy;
  }
  if (bar != nullptr) bar->rantrans(statnum);
  // This is set even when no bar matched, so a missing bar cannot keep the popup locked. Whichever
  // line finishes second finds the other applied and releases the OK.
  applied = true;
  if (_ok != nullptr) _ok->ran_bool = _money_line == nullptr || _money_line->applied;
}

}  // namespace mandate
