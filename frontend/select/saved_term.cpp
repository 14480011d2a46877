// Reading a leader's saved term back from the store.
#include "frontend/select/saved_term.hpp"

#include "core/global.hpp"
#include "engine/store/store.hpp"
#include "frontend/select/select_keys.hpp"

namespace mandate {

namespace k = select_keys;
using GlobalMember::Global;

void load_saved_term(int leader, const engine::Store& store) {
  Global::economic_power = store.get_int(k::economic_power(leader));
  Global::charm = store.get_int(k::charm(leader));
  Global::charisma = store.get_int(k::charisma(leader));
  Global::diplomatic_power = store.get_int(k::diplomatic_power(leader));
  Global::using_stamina = store.get_int(k::using_stamina(leader));
  Global::point = store.get_int(k::point(leader));
  Global::money = store.get_int(k::money(leader));
  Global::stamina = store.get_float(k::stamina(leader));
  Global::popularity = store.get_float(k::popularity(leader));
  Global::power = store.get_float(k::power(leader));
  Global::diplomacy = store.get_float(k::diplomacy(leader));
  Global::month = store.get_int(k::month(leader));
  // Luck is raised with status points and saved like the other abilities; without this the record
  // would keep the luck of whichever leader was played before.
  Global::luck = store.get_int(k::luck(leader));
}

int rating_points(int leader, const engine::Store& store) {
  const float total = store.get_float(k::popularity(leader)) + store.get_float(k::power(leader)) +
                      store.get_float(k::diplomacy(leader)) + static_cast<float>(store.get_int(k::money(leader)) / 100);
  return static_cast<int>(total);
}

int medal_of_points(int points) {
  if (points < 60) return 0;
  for (int k = 1; k <= 7; ++k) {
    if (points < 60 + 20 * k) return k;
  }
  return 8;
}

}  // namespace mandate
