// The twelve minigames by index: root object names and time limits, and small helpers every piece shares.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/engine.hpp"

namespace mandate {

// Index = `minigamenum`; the minigame's root object bears this name.
inline constexpr std::array<std::string_view, 12> kMinigameRoots = {
    "1_TaxUp",           "2_TaxDown", "3_Welfare",       "4_Public_work", "5_Media_manipulation",
    "6_News_conference", "7_Tv",      "8_Foreign_visit", "9_Protest",     "10_Purge",
    "11_Lobby",          "12_Dinner"};

// The index of a root name, or -1 for any other name.
inline int minigame_index(std::string_view root_name) {
  for (std::size_t i = 0; i < kMinigameRoots.size(); ++i) {
    if (kMinigameRoots[i] == root_name) return static_cast<int>(i);
  }
  return -1;
}

// Public works is a ten-second dash; every other minigame lasts forty seconds.
inline int minigame_time_limit_s(std::string_view root_name) {
  return root_name == "4_Public_work" ? 10 : 40;
}

// Most per-frame motion of a minigame advances only while the game runs at full speed.
inline bool running_at_full_speed(const engine::Engine& e) { return e.time_scale() == 1.0f; }

// Whether the leader being played has finished a term (the cleared-leader settings apply).
bool leader_cleared(engine::Engine& e);

// Plays `clip` once on the object's audio player when the sound setting is on.
void play_sound(engine::Object& o, const std::string& clip);

}  // namespace mandate
