// What the aides' operations do: the draw of popup 9, the question of popup 6, the waiting
// animation and the outcome that goes through the statistic bars or the money label.
#include "events/self/self_event_components.hpp"

#include "core/global.hpp"
#include "core/money.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/numbers.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "events/self/self_event_texts.hpp"
#include "turn/stats/stat_components.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

// The leaders who do better with one aide: leader 7 with the bodyguard, leader 6 with the secretary.
constexpr int kGuardFavourite = 7;
constexpr int kSecretaryFavourite = 6;
constexpr int kSteps = 14;          // waiting steps before the outcome
// A step lasts 21 frames, so the whole wait takes 14 * 21 = 294 updates.
constexpr int kFramesPerStep = 20;  // a step ends when the frame count exceeds this
const char* const kLastDots = ". . . . . . .";

enum class Field { name, title, question, success, failure };

void fill(AideStrings& out, bool guard, Field f) {
  out.fill({});
  const auto& rows = aide_actions(guard);
  for (std::size_t i = 0; i < rows.size() && i < out.size(); ++i) {
    const AideAction& a = rows[i];
    const engine::LocalText& t = f == Field::name       ? a.name
                                 : f == Field::title    ? a.title
                                 : f == Field::question ? a.question
                                 : f == Field::success  ? a.success
                                                        : a.failure;
    out[i] = t.in(Global::language);
  }
}

// Chooses by the current aide and the drawn operation. It returns a reference, so an operation
// outside 0..9 gets a static empty string, which outlives the call.
const std::string& pick(const AideStrings& guard, const AideStrings& secretary) {
  const int k = Global::self_event_ran;
  static const std::string empty;
  if (k < 0 || k >= kAideEntries) return empty;
  return Global::guard_bool ? guard[static_cast<std::size_t>(k)] : secretary[static_cast<std::size_t>(k)];
}

void set_label(engine::Component& c, const std::string& text) {
  if (auto* l = c.object().get_component<engine::Label>()) l->text = text;
}

void set_label_color(engine::Component& c, engine::Color color) {
  if (auto* l = c.object().get_component<engine::Label>()) l->color = color;
}

// The operation's statistics (raised on success, lowered on failure) of the current aide.
SelfStat stat_of(const std::array<int, kAideEntries>& guard, const std::array<int, kAideEntries>& secretary) {
  const int k = Global::self_event_ran;
  if (k < 0 || k >= kAideEntries) return SelfStat::popularity;
  return static_cast<SelfStat>(Global::guard_bool ? guard[static_cast<std::size_t>(k)]
                                                  : secretary[static_cast<std::size_t>(k)]);
}

void read_stats(bool guard, std::array<int, kAideEntries>& up, std::array<int, kAideEntries>& down) {
  const auto& rows = aide_actions(guard);
  for (std::size_t i = 0; i < rows.size() && i < up.size(); ++i) {
    up[i] = static_cast<int>(rows[i].on_success);
    down[i] = static_cast<int>(rows[i].on_failure);
  }
}

// Whether the object's scene is going away (the scene replaced or the program ending).
bool scene_closing(const engine::Object& o) {
  const engine::Object* top = &o;
  while (top->parent() != nullptr) top = top->parent();
  // The flag of the topmost object decides, so an inactive popup below an active root does not
  // count as closing.
  return !top->active_self();
}

}  // namespace

// ---- Popup 9 --------------------------------------------------------------------------------------

void event_self_select::awake() {
  fill(guard_text, true, Field::name);
  fill(secretary_text, false, Field::name);
}

void event_self_select::on_enable() {
  const int n = Global::guard_bool ? 8 : 9;
  // Stored globally because popup 6 makes no draw of its own: its title, picture, question and
  // result all look up this number. It must be set before pick(), which reads it.
  Global::self_event_ran = engine().random().range(0, n);
  set_label(*this, pick(guard_text, secretary_text));
}

void event_self_go::on_touch_up() { Global::balloonstate = 6; }

// ---- Popup 6 --------------------------------------------------------------------------------------

void event_self_title::awake() {
  fill(guard_text, true, Field::title);
  fill(secretary_text, false, Field::title);
}

void event_self_title::on_enable() {
  set_label(*this, pick(guard_text, secretary_text));
  // Set again at each opening, since event_self_start turns the title white.
  set_color(kSelfTitleRed);
}

void event_self_title::set_color(engine::Color c) { set_label_color(*this, c); }

void event_self_image::on_enable() {
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = pick(guard_image, secretary_image);
}

void event_self_explan::awake() {
  fill(guard_text, true, Field::question);
  fill(guard_success, true, Field::success);
  fill(guard_fail, true, Field::failure);
  fill(secretary_text, false, Field::question);
  fill(secretary_success, false, Field::success);
  fill(secretary_fail, false, Field::failure);
  read_stats(true, guard_up_, guard_down_);
  read_stats(false, secretary_up_, secretary_down_);
}

// The word lists follow the aide of this opening, so result() can index them by operation without
// asking which aide is acting.
void event_self_explan::on_enable() {
  const auto& up = Global::guard_bool ? guard_up_ : secretary_up_;
  const auto& down = Global::guard_bool ? guard_down_ : secretary_down_;
  for (std::size_t i = 0; i < success_text.size(); ++i) {
    success_text[i] = self_result_word(static_cast<SelfStat>(up[i]), Global::language);
    fail_text[i] = self_result_word(static_cast<SelfStat>(down[i]), Global::language);
  }
  set_label(*this, pick(guard_text, secretary_text));
}

// Called by event_self_loading::outcome() once Global::self_success_bool is set. It picks the
// statistic that goes with the outcome, draws the size of the change, hands it to the money label
// or a bar, then replaces the question with the result. With a missing receiver the problem is
// logged and the change is still shown, but not applied.
void event_self_explan::result() {
  engine::Random& random = engine().random();
  const int lang = Global::language;
  const bool success = Global::self_success_bool;
  const SelfStat stat = success ? stat_of(guard_up_, secretary_up_) : stat_of(guard_down_, secretary_down_);
  const std::string& sentence = success ? pick(guard_success, secretary_success) : pick(guard_fail, secretary_fail);
  const std::size_t k = static_cast<std::size_t>(Global::self_event_ran) % success_text.size();
  const std::string& word = success ? success_text[k] : fail_text[k];

  std::string change;
  if (stat == SelfStat::money) {
    result_num = success ? static_cast<float>(random.range(700, 1201)) : static_cast<float>(random.range(-600, -299));
    const int amount = static_cast<int>(result_num);
    // The words already tell the direction, so the number is shown without its sign: -450 reads as
    // 450 followed by the "self_down" text, while money_plus() gets -450.
    change = engine::int_text(success ? amount : -amount) + event_label(success ? "self_up" : "self_down", lang);
    if (_money != nullptr) {
      // tempmoney takes what money_plus() makes of the current money and the change, not the
      // change alone, and is set before temptrans() is called.
      _money->tempmoney = money_plus(Global::money, amount);
      _money->temptrans();
    } else {
      engine::log_error("event_self_explan: no money label to hand the change to");
    }
  } else {
    // Drawn in tenths: 125 becomes 12.5 and -40 becomes -4, which is shown as a positive number
    // with the words for a fall but handed to the bar with its sign.
    result_num = success ? 0.1f * static_cast<float>(random.range(100, 151))
                         : 0.1f * static_cast<float>(random.range(-80, -39));
    change = engine::float_text(success ? result_num : -result_num) +
             event_label(success ? "self_percent_up" : "self_percent_down", lang);
    ingame_stat_bar* bar = stat == SelfStat::power ? _power : _popularity;
    if (bar != nullptr) {
      bar->selftrans(result_num);
    } else {
      engine::log_error("event_self_explan: no statistic bar to hand the change to");
    }
  }
  set_label(*this, sentence + "\n" + word + " " + change);
}

void event_self_sf_text::awake() {
  const int lang = Global::language;
  // Index 0 belongs to the success line and index 1 to the failure line, so success is announced
  // as the low chance with a rise and failure as the high chance with a fall.
  chance = {event_label("self_low_chance", lang), event_label("self_high_chance", lang)};
  updown = {event_label("self_rise", lang), event_label("self_fall", lang)};
  const engine::Object* parent = object().parent();
  // The same class serves both lines; the name of the parent at this moment fixes which one this
  // is, so renaming "4_success" would turn both into failure lines.
  successbool = parent != nullptr && parent->name() == "4_success";
}

void event_self_sf_text::on_enable() {
  const auto& rows = aide_actions(Global::guard_bool);
  success_text.fill({});
  fail_text.fill({});
  for (std::size_t i = 0; i < rows.size() && i < success_text.size(); ++i) {
    success_text[i] = self_line_word(rows[i].on_success, Global::language);
    fail_text[i] = self_line_word(rows[i].on_failure, Global::language);
  }
  // The grey colour and the hidden mark clear what show_outcome() left from an earlier attempt.
  set_label_color(*this, kSelfLineGrey);
  if (engine::Object* parent = object().parent()) {
    if (engine::Object* mark = parent->child(1)) mark->set_active(false);
  }
  const std::size_t k = static_cast<std::size_t>(Global::self_event_ran) % success_text.size();
  if (successbool) {
    set_label(*this, chance[0] + success_text[k] + updown[0]);
  } else {
    set_label(*this, chance[1] + fail_text[k] + updown[1]);
  }
}

void event_self_sf_text::show_outcome(bool success) {
  // Both lines are told the outcome; the one that does not match returns at once and stays grey
  // without a mark.
  if (success != successbool) return;
  set_label_color(*this, success ? kSelfLineGreen : kSelfLineRed);
  if (engine::Object* parent = object().parent()) {
    if (engine::Object* mark = parent->child(1)) mark->set_active(true);
  }
}

void event_self_black::on_enable() { uncover(); }

namespace {

// The whitening picture is the overlay's own sprite or, failing that, that of its child 2.
engine::Sprite* overlay_sprite(const engine::Object& o) {
  if (auto* s = o.get_component<engine::Sprite>()) return s;
  const engine::Object* shade = o.child(2);
  return shade != nullptr ? shade->get_component<engine::Sprite>() : nullptr;
}

}  // namespace

// A lower z lies nearer the viewer, so going from 0.01 to -0.3 brings the overlay forward.
// Activating child 1 starts the wait through event_self_loading::on_enable().
void event_self_black::cover() {
  object().set_local_position({0.0f, 1.0f, -0.3f});
  if (auto* s = overlay_sprite(object())) s->color = {1.0f, 1.0f, 1.0f, 1.0f};
  if (engine::Object* waiting = object().child(1)) waiting->set_active(true);
}

void event_self_black::uncover() {
  object().set_local_position({0.0f, 1.0f, 0.01f});
  if (auto* s = overlay_sprite(object())) s->color = {1.0f, 1.0f, 1.0f, 0.7f};
  if (engine::Object* waiting = object().child(1)) waiting->set_active(false);
}

// The start control and the close control share this class and are told apart by name. While the
// popup asks its question, start is in front at z -0.1 and close is behind at 0.1; finish() swaps
// the two.
void event_self_action::on_enable() {
  if (object().name() == "6_action") {
    object().set_local_position({0.0f, 0.0f, -0.1f});
  } else {
    object().set_local_position({0.0f, -3.3f, 0.1f});
  }
}

void event_self_action::finish() {
  if (object().name() == "6_action") {
    object().set_local_position({0.0f, 0.0f, 0.1f});
  } else {
    object().set_local_position({0.0f, -3.3f, -0.1f});
  }
}

// Pressing start decides nothing yet: it only begins the wait, and the draw comes when the wait
// ends.
void event_self_start::on_touch_up() {
  if (_title != nullptr) _title->set_color({1.0f, 1.0f, 1.0f, 1.0f});
  if (_black != nullptr) _black->cover();
}

// The reset is needed for another attempt: with count still at 14, update() would return at once
// and the wait would never end.
void event_self_loading::on_enable() {
  frame = 0;
  count = 0;
  dot = ".";
  set_label(*this, dot);
}

void event_self_loading::update() {
  // Counts displayed frames: the game is paused while the popup is open.
  if (count >= kSteps) return;
  frame += 1;
  if (frame > kFramesPerStep) {
    // Adds a dot per step and starts over after the seventh; the 14 steps run through the cycle
    // twice.
    dot = dot == kLastDots ? std::string(".") : dot + " .";
    set_label(*this, dot);
    count += 1;
    frame = 0;
  }
  if (count >= kSteps) object().set_active(false);
}

void event_self_loading::on_disable() {
  // Leaving the game mid-wait decides nothing; closing the popup some other way does.
  if (scene_closing(object())) return;
  outcome();
}

// The popup is first brought back to its normal look, then the attempt is decided, then the result
// is shown. Global::self_success_bool has to be stored before _explan->result(), which reads it
// instead of taking a parameter. Each link may be null and is then skipped; without _explan no
// change is applied.
void event_self_loading::outcome() {
  if (_title != nullptr) _title->set_color(kSelfTitleRed);
  if (_black != nullptr) _black->uncover();
  if (_action != nullptr) _action->finish();
  if (_result_ok != nullptr) _result_ok->finish();

  rannum = engine().random().range(0, 10);
  const bool favoured = (Global::guard_bool && Global::presidentnum == kGuardFavourite) ||
                        (!Global::guard_bool && Global::presidentnum == kSecretaryFavourite);
  // Draws 0 to 2 succeed, and for a favoured pair of leader and aide 3 succeeds too. With a draw
  // of 3, leader 7 succeeds with the bodyguard but fails with the secretary.
  successnum = favoured ? 4 : 3;
  Global::self_success_bool = rannum < successnum;

  if (_explan != nullptr) _explan->result();
  if (_success != nullptr) _success->show_outcome(Global::self_success_bool);
  if (_fail != nullptr) _fail->show_outcome(Global::self_success_bool);
}

}  // namespace mandate
