// Showing a quiz statement, judging the answer, paying the reward and closing after the mark.
#include "events/quiz/quiz_components.hpp"

#include "core/global.hpp"
#include "core/hooks.hpp"
#include "core/keys.hpp"
#include "core/money.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/numbers.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "events/self/self_event_texts.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

constexpr engine::Vec2 kAnswerArea{2.2f, 2.2f};
constexpr int kMarkFrames = 60;
constexpr int kLuckyLeader = 3;  // a right answer pays twice one time in ten

void set_label(engine::Component& c, const std::string& text) {
  if (auto* l = c.object().get_component<engine::Label>()) l->text = text;
}

std::size_t statement() {
  // A number outside 0..133 falls back to statement 0, so every lookup in _text and _oxnum stays
  // in bounds: 133 is used as it is, while -1 and 134 both give 0.
  return Global::ox_num >= 0 && Global::ox_num < kQuizStatements ? static_cast<std::size_t>(Global::ox_num) : 0;
}

}  // namespace

void OX_explan::awake() {
  // Entries the table does not fill stay empty, so a missing or short table leads to a blank
  // statement rather than an old one.
  _text.fill({});
  const engine::TextTable* t = load_table_logged("quiz");
  if (t == nullptr) return;
  for (std::size_t i = 0; i < _text.size() && i < t->size(); ++i) {
    if (t->has_text(i)) _text[i] = t->text(i).in(Global::language);
  }
}

void OX_explan::on_enable() {
  oxnum = Global::ox_num;
  set_label(*this, _text[statement()]);
}

void OX_quiz_reward::on_enable() {
  // The upper bound is exclusive, so the reward is 30 to 80. It is drawn again at each opening and
  // kept in money, because on_touch_up pays from this field and must match the amount on the
  // label.
  money = engine().random().range(30, 81);
  set_label(*this, event_label("quiz_reward", Global::language) + engine::int_text(money));
}

void OX_quiz_decision::awake() {
  if (audiosource == nullptr) audiosource = object().get_component<engine::AudioPlayer>();
}

void OX_quiz_decision::on_enable() {
  frame = 0;
  counting_ = false;
  // At z 0.5 the mark waits behind the panel, which lies at z 0; show() brings it forward to -0.5.
  object().set_local_position({0.0f, 0.0f, 0.5f});
}

void OX_quiz_decision::show(bool right) {
  // Index 0 means right in both _OX and sound, so the two arrays must keep the same order.
  const std::size_t i = right ? 0 : 1;
  if (auto* s = object().get_component<engine::Sprite>()) s->picture = _OX[i];
  if (Global::soundbool && audiosource != nullptr) {
    audiosource->set_clip(sound[i]);
    audiosource->play();
  }
  object().set_local_position({0.0f, 0.0f, -0.5f});
  frame = 0;
  counting_ = true;
}

void OX_quiz_decision::update() {
  // Counts displayed frames: the game stays paused while the mark shows.
  if (!counting_) return;
  // Frames 1 to 59 after show() return here and the 60th goes on to close.
  if (++frame < kMarkFrames) return;
  // Clearing the flag first makes the closing steps run once per answer.
  counting_ = false;
  engine::Engine& e = engine();
  if (keys::read_int(e.store(), keys::tutorial) == 1) {
    e.set_time_scale(1.0f);
  } else if (PopupHooks& hooks = popup_hooks(e); hooks.tutorial_step) {
    hooks.tutorial_step(_touch != nullptr ? *_touch : object());
  } else {
    engine::log_info("OX_quiz_decision: no tutorial step is installed");
  }
  Global::balloonstate = -1;
}

void OX_quiz_button::awake() {
  if (boxcollider == nullptr) boxcollider = object().get_component<engine::TouchArea>();
  oxnum = object().name() == "3_O_button" ? 0 : 1;
  _oxnum.fill(0);
  const engine::TextTable* t = load_table_logged("quiz");
  if (t == nullptr) return;
  for (std::size_t i = 0; i < _oxnum.size() && i < t->size(); ++i) {
    const auto& answer = t->row(i).value("answer", nlohmann::json());
    // A missing answer arrives as a null JSON value, fails the integer test and is logged; the
    // entry then keeps the 0 set above.
    if (answer.is_number_integer() && (answer.get<int>() == 0 || answer.get<int>() == 1)) {
      _oxnum[i] = answer.get<int>();
    } else {
      engine::log_error("assets/text/quiz.json: entry " + std::to_string(i) + ": answer is not 0 or 1");
    }
  }
}

void OX_quiz_button::on_enable() {
  // The popup builder creates the area with zero size, so the button takes touches only from here
  // until close_touch().
  if (boxcollider != nullptr) boxcollider->size = kAnswerArea;
}

void OX_quiz_button::close_touch() {
  if (boxcollider != nullptr) boxcollider->size = {0.0f, 0.0f};
}

void OX_quiz_button::on_touch_up() {
  // Only the first release counts: both buttons stop taking touches at once.
  if (boxcollider == nullptr || !boxcollider->touchable()) return;
  const bool right = oxnum == _oxnum[statement()];
  if (right) {
    // Without a linked reward line a right answer pays 0, but the mark still shows.
    const int reward = _reward != nullptr ? _reward->money : 0;
    int paid = reward;
    if (Global::presidentnum == kLuckyLeader) {
      // Only leader 3 draws. With a reward of 50, a draw of 0 pays 100 and 1 to 9 pay 50; the
      // label keeps showing 50.
      featureran = engine().random().range(0, 10);
      if (featureran == 0) paid = 2 * reward;
    }
    Global::money = money_plus(Global::money, paid);
  }
  if (_decision != nullptr) _decision->show(right);
  close_touch();
  if (_other != nullptr) _other->close_touch();
}

}  // namespace mandate
