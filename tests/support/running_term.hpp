// A term in progress for tests and benchmarks that load a play scene straight: leader `leader` in
// month 14 with 500 money, 50 of each statistic and 5 stamina, tutorial and review already done.
#pragma once

#include <string>

#include "core/global.hpp"
#include "engine/store/store.hpp"

namespace testing_support {

inline void seed_running_term(engine::Store& store, int leader, int minigame) {
  using GlobalMember::Global;
  const std::string n = std::to_string(leader);
  store.set_int("tutorial", 1);
  store.set_int("review", 1);
  store.set_int("die_" + n, 1);
  store.set_int("month_" + n, 14);
  store.set_int("money_" + n, 500);
  store.set_string("president_name_" + n, "Arvandel");
  Global::presidentnum = leader;
  Global::language = 1;
  Global::month = 14;
  Global::money = 500;
  Global::popularity = Global::power = Global::diplomacy = 50.0f;
  Global::stamina = 5.0f;
  Global::balloonstate = -1;
  Global::minigamenum = minigame < 0 ? 0 : minigame;
}

}  // namespace testing_support
