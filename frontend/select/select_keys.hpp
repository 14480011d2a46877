// The persistent keys the selection and the main menu read and write, until the shared key catalogue lands.
#pragma once

#include <string>
#include <string_view>

namespace mandate::select_keys {

// A per-leader key: the base text followed by the leader index in decimal ("money_" + 7 -> "money_7").
inline std::string leader(std::string_view base, int n) { return std::string(base) + std::to_string(n); }

// Builds the names under which progress is kept in the store. The per-leader functions append the
// index to a fixed base through `leader` and return a string of their own; the constants further
// down are single keys shared by the whole game. The index is not range-checked, so -1 would
// simply give "die_-1". Changing a base text cuts the link to values already saved under the old
// name.
inline std::string president_lock(int n) { return leader("president_lock_", n); }
inline std::string president_name(int n) { return leader("president_name_", n); }
inline std::string die(int n) { return leader("die_", n); }
// Cannot collide with "clear_explain" below, since a decimal index always follows the underscore.
inline std::string clear(int n) { return leader("clear_", n); }
inline std::string month(int n) { return leader("month_", n); }
inline std::string election(int n) { return leader("election_", n); }
inline std::string money(int n) { return leader("money_", n); }
inline std::string popularity(int n) { return leader("popularity_", n); }
inline std::string power(int n) { return leader("power_", n); }
inline std::string diplomacy(int n) { return leader("diplomacy_", n); }
inline std::string economic_power(int n) { return leader("economic_power_", n); }
inline std::string charm(int n) { return leader("charm_", n); }
inline std::string charisma(int n) { return leader("charisma_", n); }
inline std::string diplomatic_power(int n) { return leader("diplomatic_power_", n); }
inline std::string stamina(int n) { return leader("stamina_", n); }
inline std::string luck(int n) { return leader("luck_", n); }
inline std::string using_stamina(int n) { return leader("using_stamina_", n); }
inline std::string point(int n) { return leader("point_", n); }

// These views refer to string literals, which live as long as the program, so they can be kept
// without copying.
inline constexpr std::string_view presidentnum = "presidentnum";
inline constexpr std::string_view key = "key";
inline constexpr std::string_view patch = "patch";
inline constexpr std::string_view clear_explain = "clear_explain";
inline constexpr std::string_view prologue = "prologue";

}  // namespace mandate::select_keys
