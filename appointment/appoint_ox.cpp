// The O/X mark shown for a second, and the result line that changes and stores one statistic.
#include "appointment/appoint_ox.hpp"

#include "appointment/appoint_texts.hpp"
#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "turn/stats/statistics.hpp"
#include "engine/numbers.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "minigames/frame/minigame_table.hpp"

namespace mandate {

using GlobalMember::Global;

// Shows the answer to a choice and applies its effect. show places the mark, uses one index for
// both picture and sound, passes the outcome to appoint_result and starts a one-second timer that
// moves the mark back behind the room. appoint_result draws a statistic and an amount, stores the
// change, then lets its line rise and fade. Both classes keep a handle to their running sequence
// and stop it before starting another, so a second choice restarts the display.
void appoint_OX::awake() {
  spriteRenderer = object().get_component<engine::Sprite>();
  audiosource = object().get_component<engine::AudioPlayer>();
}

void appoint_OX::Otrans() { show(0); }
void appoint_OX::Xtrans() { show(1); }

void appoint_OX::show(int which) {
  const auto i = static_cast<std::size_t>(which);
  object().set_local_position({0.0f, -1.0f, -2.0f});
  if (spriteRenderer != nullptr) spriteRenderer->picture = _OX[i];
  play_sound(object(), _OXsound[i]);
  if (auto* r = _result != nullptr ? _result->get_component<appoint_result>() : nullptr) {
    if (which == 0) {
      r->plus();
    } else {
      r->minus();
    }
  }
  // An older timer left running would put the new mark away before its second is over.
  stop_sequence(away_);
  away_ = start_sequence(put_away());
}

engine::Sequence appoint_OX::put_away() {
  co_await engine::seconds(1.0);
  object().set_local_position({0.0f, -1.0f, 2.0f});
}

void appoint_result::awake() {
  textmesh = object().get_component<engine::Label>();
  // The resting height is kept because rise leaves the line higher; apply starts from it again.
  tempy = y = object().local_position().y;
  a = 0.0f;
  if (textmesh != nullptr) textmesh->color.a = 0.0f;
}

void appoint_result::plus() { apply(true); }
void appoint_result::minus() { apply(false); }

void appoint_result::apply(bool up) {
  a = 1.0f;
  y = tempy;
  engine::Random& rnd = engine().random();
  statran = rnd.range(0, 3);
  // The amount comes in whole tenths: a draw of 24 gives 2.4, or 4.8 when a gain is doubled.
  numran = 0.1f * static_cast<float>(rnd.range(10, 31));
  // Only a gain is doubled by the trait, never a loss.
  if (up && Global::presidentnum == kDoublingLeader) numran *= 2.0f;
  const float change = up ? numran : -numran;
  // statran 0 popularity, 1 power, 2 diplomacy: bars 1 to 3.
  add_to_stat(engine().store(), statran + 1, change);
  if (up) {
    R = 0.0f, G = 0.66f, B = 0.2f;
  } else {
    R = 1.0f, G = 0.0f, B = 0.0f;
  }
  // The change is already stored by now, so a missing label loses only the text.
  if (textmesh != nullptr) {
    textmesh->text =
        std::string(appoint::kStatisticNames[static_cast<std::size_t>(statran)].in(Global::language)) +
        (up ? " + " : " - ") + engine::float_text(numran) + "%";
    textmesh->color = {R, G, B, a};
  }
  stop_sequence(rising_);
  rising_ = start_sequence(rise());
}

engine::Sequence appoint_result::rise() {
  for (;;) {
    y += 0.01f;
    a -= 0.01f;
    object().set_local_position({0.0f, y, -2.5f});
    // The last step takes a below zero, so the colour gets 0 instead; by then the line has risen
    // by about 1 unit.
    if (textmesh != nullptr) textmesh->color = {R, G, B, a < 0.0f ? 0.0f : a};
    if (a < 0.0f) break;
    co_await engine::next_frame();
  }
}

}  // namespace mandate
