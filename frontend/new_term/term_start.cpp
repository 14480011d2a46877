// The set-up of a new term: fresh, re-election with carry-over, and the unlimited mode after a clear.
#include <array>
#include <string>
#include <string_view>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/money.hpp"
#include "core/pending_result.hpp"
#include "engine/numbers.hpp"
#include "engine/store/store.hpp"
#include "frontend/new_term/inauguration.hpp"

namespace mandate {

namespace {

using GlobalMember::Global;

constexpr std::array<Attributes, 12> kBaseAttributes = {{
    {9, 2, 7, 2},
    {5, 9, 2, 4},
    {4, 3, 4, 9},
    {5, 5, 5, 5},
    {9, 2, 3, 6},
    {4, 4, 9, 3},
    {10, 2, 6, 1},
    {2, 1, 8, 9},
    {6, 10, 1, 3},
    {1, 8, 10, 1},
    {8, 6, 2, 4},
    {3, 7, 8, 2},
}};

// Four fifths of what an ability gained over its base, truncated towards zero as C++ integer
// division does: a gain of 7 keeps 5 (5.6), a loss of 8 keeps a loss of 6 (-6.4).
int carry_over(int base, int stored) { return base + (stored - base) * 4 / 5; }

}  // namespace

std::optional<Attributes> base_attributes(int leader) {
  if (leader < 0 || leader >= static_cast<int>(kBaseAttributes.size())) return std::nullopt;
  return kBaseAttributes[static_cast<std::size_t>(leader)];
}

TermStart compute_term_start(int leader, const engine::Store& store, const Attributes& current) {
  TermStart t;
  const Attributes base = base_attributes(leader).value_or(current);
  t.attributes = base;
  if (keys::present(store, keys::election(leader))) {
    t.attributes.economic_power =
        carry_over(base.economic_power, keys::read_int(store, keys::economic_power(leader)));
    t.attributes.charm = carry_over(base.charm, keys::read_int(store, keys::charm(leader)));
    t.attributes.charisma = carry_over(base.charisma, keys::read_int(store, keys::charisma(leader)));
    t.attributes.diplomatic_power =
        carry_over(base.diplomatic_power, keys::read_int(store, keys::diplomatic_power(leader)));
    // Single precision, as the saved value: 6.4 keeps 5 + R(1.12) = 6.1.
    const float stored_stamina = keys::read_float(store, keys::stamina(leader));
    t.stamina = 5.0f + engine::round1_half_even((stored_stamina - 5.0f) * 4.0f / 5.0f);
    t.money = money_plus(150, 50 * static_cast<std::int64_t>(keys::read_int(store, keys::month(leader))));
    t.election = keys::read_int(store, keys::election(leader)) + 1;
  }
  // A leader who once reached an ending plays on in the unlimited mode.
  if (keys::present(store, keys::clear(leader))) t.month = 61;
  return t;
}

void apply_term_start(int leader, const TermStart& t, engine::Store& store) {
  Global::economic_power = t.attributes.economic_power;
  Global::charm = t.attributes.charm;
  Global::charisma = t.attributes.charisma;
  Global::diplomatic_power = t.attributes.diplomatic_power;
  Global::point = t.point;
  Global::money = t.money;
  Global::popularity = t.popularity;
  Global::power = t.power;
  Global::diplomacy = t.diplomacy;
  Global::stamina = t.stamina;
  Global::month = t.month;
  Global::using_stamina = t.using_stamina;
  Global::election = t.election;

  keys::write_int(store, keys::economic_power(leader), t.attributes.economic_power);
  keys::write_int(store, keys::charm(leader), t.attributes.charm);
  keys::write_int(store, keys::charisma(leader), t.attributes.charisma);
  keys::write_int(store, keys::diplomatic_power(leader), t.attributes.diplomatic_power);
  keys::write_float(store, keys::stamina(leader), t.stamina);
  keys::write_int(store, keys::money(leader), t.money);
  keys::write_int(store, keys::using_stamina(leader), t.using_stamina);
  keys::write_int(store, keys::point(leader), t.point);
  keys::write_float(store, keys::popularity(leader), t.popularity);
  keys::write_float(store, keys::power(leader), t.power);
  keys::write_float(store, keys::diplomacy(leader), t.diplomacy);
  keys::write_int(store, keys::month(leader), t.month);
  keys::write_int(store, keys::election(leader), t.election);
  keys::write_int(store, keys::trans(leader), 0);  // the first month's drift is still due
  keys::write_int(store, keys::die(leader), 1);    // a term is running
  pending_result::drop(store, leader);             // a result of the last term is not this term's
  Global::balloonstate = -1;
  for (int i = 0; i < keys::kDocuments; ++i) keys::write_int(store, keys::document(leader, i), 0);
}

}  // namespace mandate
