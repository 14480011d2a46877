// The verdict's result line: draws the statistic and the amount, changes it through add_to_stat (which
// keeps it within 0..100, as every other change does) and saves the key, then floats up and fades.
#include "events/hearings/hearings_result.hpp"

#include <exception>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "turn/stats/statistics.hpp"
#include "engine/log.hpp"
#include "engine/numbers.hpp"
#include "engine/render/label.hpp"
#include "engine/text/text_table.hpp"

namespace mandate {

using GlobalMember::Global;

// Turns one verdict into a change of a statistic and a short animation. awake prepares the three
// names, remembers the starting height and hides the object; show stores the verdict's sign and
// activates the object, upon which on_enable draws, applies and prints the change and starts rise.
// When the line has faded, rise hides the object again, ready for the next show.
void hearings_result::awake() {
  static constexpr const char* kKeys[3] = {"stat_popularity", "stat_power", "stat_diplomacy"};
  static constexpr const char* kEnglish[3] = {"popularity", "power", "diplomacy"};
  static constexpr const char* kKorean[3] = {"인기", "세력", "외교"};
  // Set before the table is read, so that a failed load or a missing key still leaves a name to
  // print.
  for (std::size_t i = 0; i < 3; ++i) _text[i] = Global::language == 0 ? kKorean[i] : kEnglish[i];
  try {
    const engine::TextTable labels = engine::TextTable::load("event_labels");
    for (std::size_t r = 0; r < labels.size(); ++r) {
      const std::string key = labels.row(r).value("key", std::string());
      for (std::size_t i = 0; i < 3; ++i) {
        if (key == kKeys[i]) _text[i] = labels.text(r).in(Global::language);
      }
    }
  } catch (const std::exception& error) {
    engine::log_error(std::string("hearings result: ") + error.what());
  }
  tempy = object().local_position().y;
  y = tempy;
  object().set_active(false);
}

bool hearings_result::doubled() const {
  const engine::Object* p = object().parent();
  const bool hearing = p != nullptr && p->name() == "hearings";
  return hearing ? Global::presidentnum == 8 : Global::presidentnum == 10;
}

void hearings_result::show(bool plus) {
  // Must be set before the activation below, because on_enable reads it. Switching off first lets
  // on_enable run again even if an earlier line is still rising.
  plus_ = plus;
  object().set_active(false);
  object().set_active(true);
}

void hearings_result::on_enable() {
  a = 1.0f;
  y = tempy;
  engine::Random& random = engine().random();
  statran = random.range(0, 3);
  // The upper bound is excluded, so 10..30 becomes 1.0 to 3.0: a draw of 25 is 2.5, or 5.0 when a
  // gain is doubled. Losses are never doubled.
  numran = 0.1f * static_cast<float>(random.range(10, 31));
  if (plus_ && doubled()) numran *= 2.0f;
  const float change = plus_ ? numran : -numran;

  // statran 0 popularity, 1 power, 2 diplomacy: bars 1 to 3.
  add_to_stat(engine().store(), statran + 1, change);
  if (plus_) {
    R = 0.0f;
    G = 0.66f;
    B = 0.2f;
  } else {
    R = 1.0f;
    G = 0.0f;
    B = 0.0f;
  }
  if (auto* label = object().get_component<engine::Label>()) {
    label->text =
        _text[static_cast<std::size_t>(statran)] + (plus_ ? " + " : " - ") + engine::float_text(numran) + "%";
    label->color = {R, G, B, a};
  }
  start_sequence(rise());
}

engine::Sequence hearings_result::rise() {
  auto* label = object().get_component<engine::Label>();
  // Each frame takes 0.01 off the opacity and adds 0.01 to the height, so the line climbs about 1
  // unit in roughly a hundred frames, however long a frame lasts.
  while (a >= 0.0f) {
    const engine::Vec3 at = object().local_position();
    object().set_local_position({at.x, y, -2.5f});
    if (label != nullptr) label->color = {R, G, B, a};
    co_await engine::next_frame();
    y += 0.01f;
    a -= 0.01f;
  }
  if (label != nullptr) label->color.a = 0.0f;
  object().set_active(false);
}

}  // namespace mandate
