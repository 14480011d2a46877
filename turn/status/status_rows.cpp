// Spending status points: stamina rises by 0.2 (one decimal, halves to even), any other ability by 1.
#include "turn/status/status_rows.hpp"

#include <array>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "engine/numbers.hpp"
#include "engine/render/label.hpp"
#include "turn/status/stamina_display.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {
// The position in this list is the ability number used by ability_value and raise, so the order
// must match their cases.
constexpr std::array<std::string_view, 6> kRows = {"0_economic_power", "1_charm", "2_charisma",
                                                   "3_diplomatic_power", "4_stamina", "5_luck"};
}  // namespace

int ability_of_row(std::string_view row_name) {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (kRows[i] == row_name) return static_cast<int>(i);
  }
  return -1;
}

float ability_value(int statusnum) {
  switch (statusnum) {
    case 0: return static_cast<float>(Global::economic_power);
    case 1: return static_cast<float>(Global::charm);
    case 2: return static_cast<float>(Global::charisma);
    case 3: return static_cast<float>(Global::diplomatic_power);
    case 4: return Global::stamina;
    case 5: return static_cast<float>(Global::luck);
    default: return 0.0f;
  }
}

void ingame_status_num::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (object().parent() != nullptr) statusnum = ability_of_row(object().parent()->name());
}

// The flag makes the record be read once, whether raise or the engine calls this first. From then
// on status is the working copy that raise increases and writes back.
void ingame_status_num::start() {
  if (read_) return;
  read_ = true;
  status = ability_value(statusnum);
  show();
}

void ingame_status_num::raise() {
  // A touch can arrive in the tick before the label's first update; it reads the record first.
  start();
  engine::Store& store = engine().store();
  const int leader = Global::presidentnum;
  if (statusnum == kStaminaAbility) {
    // Rounding removes the float error of repeated 0.2 steps. Without it 5.8 + 0.2 could end just
    // under 6, and stamina_left, which cuts the fraction, would show one action too few.
    status = engine::round1_half_even(status + 0.2f);
    Global::stamina = status;
    store.set_float(keys::stamina(leader), Global::stamina);
    // Comes after the record is updated, because both displays compute from Global::stamina.
    refresh_stamina(_stamina_text, _stamina_bar);
  } else {
    status += 1.0f;
    const int whole = static_cast<int>(status);
    // Stamina has no case here because the branch above handles it. Each case updates the record
    // and the save together so that they agree.
    switch (statusnum) {
      case 0:
        Global::economic_power = whole;
        store.set_int(keys::economic_power(leader), whole);
        break;
      case 1:
        Global::charm = whole;
        store.set_int(keys::charm(leader), whole);
        break;
      case 2:
        Global::charisma = whole;
        store.set_int(keys::charisma(leader), whole);
        break;
      case 3:
        Global::diplomatic_power = whole;
        store.set_int(keys::diplomatic_power(leader), whole);
        break;
      case 5:
        Global::luck = whole;
        store.set_int(keys::luck(leader), whole);
        break;
      default:
        break;
    }
  }
  show();
}

void ingame_status_num::show() {
  if (textmesh != nullptr) textmesh->text = engine::float_text(status);
}

void ingame_status_plus::awake() {
  if (object().parent() != nullptr) statusnum = ability_of_row(object().parent()->name());
}

// The value label must be the third child of the button's row. A point is spent only when that
// label is found and raised, and the remaining count is saved at once because ingame_point reads
// it from there. The tutorial hand is moved even when no point was spent.
void ingame_status_plus::on_touch_up() {
  engine::Engine& e = engine();
  if (Global::point > 0) {
    engine::Object* row = object().parent();
    engine::Object* value = row != nullptr ? row->child(2) : nullptr;
    if (auto* num = value != nullptr ? value->get_component<ingame_status_num>() : nullptr) {
      num->raise();
      --Global::point;
      e.store().set_int(keys::point(Global::presidentnum), Global::point);
    }
  }
  if (e.store().get_int(keys::tutorial) != 1 && _hand != nullptr) {
    _hand->set_local_position({0.0f, -5.0f, -1.5f});
  }
}

}  // namespace mandate
