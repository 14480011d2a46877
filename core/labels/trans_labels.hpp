// Every text label component of the game: fixed screen texts in the player's language.
#pragma once

#include "core/labels/localised_label.hpp"

namespace mandate {

// Main menu: start button, patch note ("title" and its body), clear explanation ("title" and body).
using trans_main_button = TableLabel<"trans_main_button", ChooseBy::fixed>;
using trans_main_patch = TableLabel<"trans_main_patch", ChooseBy::own_name>;
using trans_main_infinity = TableLabel<"trans_main_infinity", ChooseBy::own_name>;

// Leader selection: start and unlock, continue/new game balloon buttons (by the button's name),
// card captions ("2_class", "4_term", months) and attribute bar captions (by the bar's name).
using trans_select_start = TableLabel<"trans_select_start", ChooseBy::fixed>;
using trans_select_open = TableLabel<"trans_select_open", ChooseBy::fixed>;
using trans_select_play = TableLabel<"trans_select_play", ChooseBy::parent_name>;
using trans_select_select = TableLabel<"trans_select_select", ChooseBy::own_name>;
using trans_select_bar = TableLabel<"trans_select_bar", ChooseBy::parent_name>;

// In-game: menu categories, status panel captions, status balloon, result captions.
using trans_ingame_select = TableLabel<"trans_ingame_select", ChooseBy::parent_name>;
using trans_ingame_state_0 = TableLabel<"trans_ingame_state_0", ChooseBy::own_name>;
using trans_ingame_state_1 = TableLabel<"trans_ingame_state_1", ChooseBy::parent_name>;
using trans_ingame_status_balloon = TableLabel<"trans_ingame_status_balloon", ChooseBy::parent_name>;
using trans_ingame_result = TableLabel<"trans_ingame_result", ChooseBy::parent_name>;

// In-game popups: investment, review request, self-initiated events, downfall and revival.
using trans_ingame_invest_start = TableLabel<"trans_ingame_invest_start", ChooseBy::fixed>;
using trans_ingame_invest_explain = TableLabel<"trans_ingame_invest_explain", ChooseBy::own_name>;
using trans_ingame_review = TableLabel<"trans_ingame_review", ChooseBy::own_name>;
using trans_ingame_self = TableLabel<"trans_ingame_self", ChooseBy::parent_name>;
using trans_ingame_self_buttontext = TableLabel<"trans_ingame_self_buttontext", ChooseBy::fixed>;
using trans_ingame_die = TableLabel<"trans_ingame_die", ChooseBy::own_name>;
using trans_resurrection = TableLabel<"trans_resurrection", ChooseBy::fixed>;

// Buttons used on many screens.
using trans_ok = TableLabel<"trans_ok", ChooseBy::fixed>;
using trans_ingame_yes = TableLabel<"trans_ingame_yes", ChooseBy::fixed>;
using trans_ingame_no = TableLabel<"trans_ingame_no", ChooseBy::fixed>;

// The quest line of a minigame's intro balloon, by the minigame's root object (the label's parent).
// Media manipulation and news conference are not in the table: they set their quest line themselves.
class trans_minigame_quest final : public LocalisedLabel {
 public:
  trans_minigame_quest() : LocalisedLabel(ChooseBy::parent_name) {}
  ENGINE_COMPONENT("trans_minigame_quest")

 private:
  const LabelRows* rows() const override { return LabelTexts::shared().quests(); }
};

// A title of the game list popup, from the "games" settings: the label named kGamesFirstTitle shows
// the first game, kGamesThirdTitle the third, any other name the second.
class trans_ingame_games_title final : public LocalisedLabel {
 public:
  trans_ingame_games_title() : LocalisedLabel(ChooseBy::own_name) {}
  ENGINE_COMPONENT("trans_ingame_games_title")

 private:
  const LabelRows* rows() const override { return LabelTexts::shared().games(); }
};

}  // namespace mandate
