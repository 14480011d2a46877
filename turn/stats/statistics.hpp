// The four national statistics as the bars see them: by bar number 0 money, 1 popularity, 2 power,
// 3 diplomacy, with their fields in the record and their keys in the save.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Store;
}

namespace mandate {

// Bar number of a statistic group's name ("0_money" .. "3_diplomacy"), or -1.
int barnum_of_group(std::string_view name);
// The record's field of a 0..100 statistic (barnum 1..3).
float& stat_field(int barnum);
// The per-leader key of a statistic for the leader being played.
std::string stat_key(int barnum);
// Writes the record's value of the statistic to its key.
void store_stat(engine::Store& store, int barnum);
// Adds `change` to a 0..100 statistic (barnum 1..3), keeps it within 0..100 and stores it: for the
// yearly scenes, which change a statistic without its bar.
void add_to_stat(engine::Store& store, int barnum, float change);

}  // namespace mandate
