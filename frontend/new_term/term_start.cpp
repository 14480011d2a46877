// The set-up of a new term: fresh, re-election with carry-over, and the unlimited mode after a clear.
#include <array>
#include <string>
#include <string_view>

#include "core/global.hpp"
#include "engine/numbers.hpp"
#include "engine/store/store.hpp"
#include "frontend/new_term/inauguration.hpp"
#include "frontend/new_term/leader_key.hpp"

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

constexpr int kDocumentCount = 33;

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
  if (store.has(leader_key("election_", leader))) {
    t.attributes.economic_power = carry_over(base.economic_power, store.get_int(leader_key("economic_power_", leader)));
    t.attributes.charm = carry_over(base.charm, store.get_int(leader_key("charm_", leader)));
    t.attributes.charisma = carry_over(base.charisma, store.get_int(leader_key("charisma_", leader)));
    t.attributes.diplomatic_power =
        carry_over(base.diplomatic_power, store.get_int(leader_key("diplomatic_power_", leader)));
    // Single precision, as the saved value: 6.4 keeps 5 + R(1.12) = 6.1.
    const float stored_stamina = store.get_float(leader_key("stamina_", leader));
    t.stamina = 5.0f + engine::round1_half_even((stored_stamina - 5.0f) * 4.0f / 5.0f);
    t.money = 150 + 50 * store.get_int(leader_key("month_", leader));
    t.election = store.get_int(leader_key("election_", leader)) + 1;
  }
  // A leader who once reached an ending plays on in the unlimited mode.
  if (store.has(leader_key("clear_", leader))) t.month = 61;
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

  store.set_int(leader_key("economic_power_", leader), t.attributes.economic_power);
  store.set_int(leader_key("charm_", leader), t.attributes.charm);
  store.set_int(leader_key("charisma_", leader), t.attributes.charisma);
  store.set_int(leader_key("diplomatic_power_", leader), t.attributes.diplomatic_power);
  store.set_float(leader_key("stamina_", leader), t.stamina);
  store.set_int(leader_key("money_", leader), t.money);
  store.set_int(leader_key("using_stamina_", leader), t.using_stamina);
  store.set_int(leader_key("point_", leader), t.point);
  store.set_float(leader_key("popularity_", leader), t.popularity);
  store.set_float(leader_key("power_", leader), t.power);
  store.set_float(leader_key("diplomacy_", leader), t.diplomacy);
  store.set_int(leader_key("month_", leader), t.month);
  store.set_int(leader_key("election_", leader), t.election);
  store.set_int(leader_key("trans_", leader), 0);  // the first month's drift is still due
  store.set_int(leader_key("die_", leader), 1);    // a term is running
  Global::balloonstate = -1;
  const std::string documents = leader_key("document_", leader) + "_";
  for (int i = 0; i < kDocumentCount; ++i) store.set_int(documents + std::to_string(i), 0);
}

}  // namespace mandate
