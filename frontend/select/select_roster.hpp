// The twelve leaders of the selection: card object names, and the leader index a card's parts find by name.
#pragma once

#include <array>
#include <string_view>

namespace engine {
class Object;
}

namespace mandate {

inline constexpr int kLeaderCount = 12;

// Index = leader index (`presidentnum`).
inline constexpr std::array<std::string_view, kLeaderCount> kCardNames = {
    "0_Arvandel", "1_Borsquith", "2_Cindral",   "3_Dovetch",  "4_Eskarro",   "5_Folquay",
    "6_Grenlow",  "7_Hastimo",   "8_Iverlaine", "9_Joskerel", "10_Kelvathy", "11_Lorrivale"};

// The leader of a card name; a name that matches none gives 0.
int leader_of_card_name(std::string_view name);

// The leader of the card that `part` belongs to (its parent), by the card's name.
int leader_of_card_part(const engine::Object& part);

}  // namespace mandate
