// The month end: popularity, power, diplomacy and then money take the result, the hearings or the
// appointment are announced once a year, and the month label moves on.
#include "turn/stats/month_end.hpp"

#include <array>

#include "core/global.hpp"
#include "core/hooks.hpp"
#include "core/keys.hpp"
#include "core/pending_result.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "turn/stats/stat_components.hpp"
#include "turn/stats/stat_math.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

template <class T>
T* first_in_scene(engine::Engine& e) {
  T* found = nullptr;
  e.for_each_object([&](engine::Object& o) {
    if (found == nullptr && o.active_in_tree()) found = o.get_component<T>();
  });
  return found;
}

ingame_stat_bar* bar_in_scene(engine::Engine& e, int barnum) {
  ingame_stat_bar* found = nullptr;
  e.for_each_object([&](engine::Object& o) {
    if (found != nullptr) return;
    if (auto* bar = o.get_component<ingame_stat_bar>(); bar != nullptr && bar->barnum == barnum) found = bar;
  });
  return found;
}

ingame_stat_bar* bar_under(engine::Object* group) {
  return group != nullptr ? group->get_component_in_children<ingame_stat_bar>() : nullptr;
}

}  // namespace

void month_end(engine::Object& button) {
  engine::Engine& e = button.engine();
  const ingame_balloon_x* x = button.get_component<ingame_balloon_x>();
  engine::Object* state1 = x != nullptr ? x->_state1 : nullptr;
  engine::Object* state2 = x != nullptr ? x->_state2 : nullptr;
  engine::Object* month_object = x != nullptr ? x->_month : nullptr;

  // The result is applied in this tick: from now on it is no longer waiting in the save.
  pending_result::drop(e.store(), Global::presidentnum);

  // Popularity, power and diplomacy first, money last: a doubled result goes to the first one.
  std::array<ingame_stat_bar*, 4> bars{};
  for (int i = 0; i < 3; ++i) {
    bars[static_cast<std::size_t>(i)] =
        bar_under(state1 != nullptr ? state1->child(static_cast<std::size_t>(i)) : nullptr);
  }
  bars[3] = bar_under(state2);
  constexpr std::array<int, 4> kOrder = {1, 2, 3, 0};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (bars[i] == nullptr) bars[i] = bar_in_scene(e, kOrder[i]);
    if (bars[i] == nullptr) {
      engine::log_error("month end: no statistic bar " + std::to_string(kOrder[i]) + " in the scene");
      continue;
    }
    bars[i]->resulttrans();
  }

  // The yearly event follows the result of months 6, 12, 18, ...
  if (const std::optional<int> yearly = yearly_event_after(Global::month)) {
    Global::S_mininum = *yearly;
    Global::balloonstate = 20;
  } else {
    e.set_time_scale(1.0f);
    Global::balloonstate = -1;
  }

  ingame_month* label = month_object != nullptr ? month_object->get_component<ingame_month>() : nullptr;
  if (label == nullptr) label = first_in_scene<ingame_month>(e);
  if (label != nullptr) {
    label->advance();
  } else {
    engine::log_error("month end: no month label in the scene; the month advances unseen");
    Global::month += 1;
    keys::write_int(e.store(), keys::month(Global::presidentnum), Global::month);
  }
}

void install_month_end(engine::Engine& engine) {
  popup_hooks(engine).month_end = [](engine::Object& button) { month_end(button); };
}

}  // namespace mandate
