// The arithmetic and the table of the random events: policy effects, costs, softened changes, and the
// 23 events with their texts read once from assets/text/random_events.json.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_table.hpp"

namespace mandate {

inline constexpr int kRandomEvents = 23;
inline constexpr int kPolicies = 33;

struct RandomEventInfo {
  engine::LocalText title, body, yes_title, no_title;
  std::array<int, 2> policies{0, 0};
  std::string yes_stat;  // "none", "popularity" or "diplomacy"
  int yes_min = 0, yes_max = 0;
  std::string no_stat;
  int no_min = 0, no_max = 0;  // inclusive range of the base change
  bool disaster = false;
};

// The 23 events; empty (with the problem logged once, naming the file) when the table cannot be read.
const std::vector<RandomEventInfo>& random_events();
// The 33 policy names of the related-policy lines; empty when the table cannot be read.
const std::vector<engine::LocalText>& policy_names();
// A text piece of assets/text/event_labels.json by key, in the language; empty when missing (logged).
std::string event_text_piece(std::string_view key, int language);

// The effect of a related policy in percent: 5 per adopted level, at most 30.
int policy_effect(int level);
// The cost of an event: 100 x the draw (2..5), +100 from month 30, +200 from month 60.
int random_event_cost(int draw, int month);
// A yes cost lowered by the two policy effects (still with its fraction; the integer part is paid).
float softened_cost(float cost, int effect_0, int effect_1);
// A statistic change after the policies' P percent: raised after yes, softened after no, rounded to
// one decimal with halves to even (5 with P = 5 after yes is 5.25, which becomes 5.2).
float policy_adjusted_change(float base, int p, bool yes);
// The picture of an event ("events/disaster_building" ...).
const char* random_event_picture(int event);

}  // namespace mandate
