// Where each statistic lives in the record and in the save.
#include "turn/stats/statistics.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"

namespace mandate {

using GlobalMember::Global;

int barnum_of_group(std::string_view name) {
  if (name == "0_money") return 0;
  if (name == "1_popularity") return 1;
  if (name == "2_power") return 2;
  if (name == "3_diplomacy") return 3;
  return -1;
}

// Returns a reference into the record, so writing through it changes the statistic itself. Money
// is an int and has no field here: barnum 0 would land on popularity.
float& stat_field(int barnum) {
  switch (barnum) {
    case 2:
      return Global::power;
    case 3:
      return Global::diplomacy;
    default:
      return Global::popularity;
  }
}

std::string stat_key(int barnum) {
  const int leader = Global::presidentnum;
  switch (barnum) {
    case 0:
      return keys::money(leader);
    case 1:
      return keys::popularity(leader);
    case 2:
      return keys::power(leader);
    default:
      return keys::diplomacy(leader);
  }
}

// Money is saved as an int and the others as floats, so each key must be read back with the
// matching type.
void store_stat(engine::Store& store, int barnum) {
  if (barnum == 0) {
    keys::write_int(store, stat_key(0), Global::money);
  } else {
    keys::write_float(store, stat_key(barnum), stat_field(barnum));
  }
}

void add_to_stat(engine::Store& store, int barnum, float change) {
  float& v = stat_field(barnum);
  v += change;
  // The limits are applied before storing, so the save gets the bounded value: 95 + 10 is stored
  // as 100.
  if (v < 0.0f) v = 0.0f;
  if (v > 100.0f) v = 100.0f;
  store_stat(store, barnum);
}

}  // namespace mandate
