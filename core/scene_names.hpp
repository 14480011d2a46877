// Every scene name of the game, and the minigame scene of each `minigamenum`.
#pragma once

#include <array>
#include <string_view>

namespace mandate::scene {

// Gives scene loading and scene checks one spelling of each name: `logo` loads by these constants
// and `backbutton` compares the active scene with them. In `minigames` the position counts, since
// `minigamenum` 3 must give "4_3_Public_work"; a name inserted in the middle would shift those
// after it, and the size of 12 has to grow with the list.
inline constexpr std::string_view prologue = "S_prologue";
inline constexpr std::string_view main_menu = "1_main";
inline constexpr std::string_view select = "2_select";
inline constexpr std::string_view ingame_loading = "S_ingame_loading";
inline constexpr std::string_view ingame = "3_ingame";
inline constexpr std::string_view minigame_loading = "S_minigame_loading";
inline constexpr std::string_view hearings_loading = "S_hearings_loading";
inline constexpr std::string_view hearings = "S_hearings";
inline constexpr std::string_view appoint_loading = "S_appoint_loading";
inline constexpr std::string_view appoint = "S_appoint";
inline constexpr std::string_view ending = "S_ending";

// Index = `minigamenum`.
inline constexpr std::array<std::string_view, 12> minigames = {
    "4_0_TaxUp",   "4_1_TaxDown", "4_2_Welfare", "4_3_Public_work", "4_4_Media_manipulation",
    "4_5_News_conference", "4_6_Tv", "4_7_Foreign_visit", "4_8_Protest", "4_9_Purge", "4_10_Lobby",
    "4_11_Dinner"};

}  // namespace mandate::scene
