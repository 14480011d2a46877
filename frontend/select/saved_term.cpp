// Reading a leader's saved term back from the store.
#include "frontend/select/saved_term.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/store/store.hpp"

namespace mandate {

namespace k = keys;
using GlobalMember::Global;

void load_saved_term(int leader, const engine::Store& store) {
  Global::economic_power = keys::read_int(store, k::economic_power(leader));
  Global::charm = keys::read_int(store, k::charm(leader));
  Global::charisma = keys::read_int(store, k::charisma(leader));
  Global::diplomatic_power = keys::read_int(store, k::diplomatic_power(leader));
  Global::using_stamina = keys::read_int(store, k::using_stamina(leader));
  Global::point = keys::read_int(store, k::point(leader));
  Global::money = keys::read_int(store, k::money(leader));
  Global::stamina = keys::read_float(store, k::stamina(leader));
  // A hand-edited or damaged save may hold NaN or values off the bars; they are mended here so the
  // term never plays on with them.
  Global::popularity = keys::read_statistic(store, k::popularity(leader));
  Global::power = keys::read_statistic(store, k::power(leader));
  Global::diplomacy = keys::read_statistic(store, k::diplomacy(leader));
  Global::month = keys::read_int(store, k::month(leader));
  // Luck is raised with status points and saved like the other abilities; without this the record
  // would keep the luck of whichever leader was played before.
  Global::luck = keys::read_int(store, k::luck(leader));
}

int rating_points(int leader, const engine::Store& store) {
  const float total = keys::read_statistic(store, k::popularity(leader)) +
                      keys::read_statistic(store, k::power(leader)) +
                      keys::read_statistic(store, k::diplomacy(leader)) +
                      static_cast<float>(keys::read_int(store, k::money(leader)) / 100);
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
