// The texts of the localised labels, read once per process from the label tables and the games settings.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings.hpp"
#include "engine/text/text_table.hpp"

namespace mandate {

// Which name a label component looks up: none (one text), its own object's or its parent's.
enum class ChooseBy { fixed, own_name, parent_name };

// Object names of the game list popup's title labels: the first and the third entry; the second
// entry's title goes under any other name.
inline constexpr std::string_view kGamesFirstTitle = "games_title_0";
inline constexpr std::string_view kGamesThirdTitle = "games_title_2";

// The rows of one label component: a text per key, and the "other" text for any other name (for a
// component without keys, its one text).
struct LabelRows {
  ChooseBy chosen_by = ChooseBy::fixed;
  std::map<std::string, engine::LocalText, std::less<>> by_key;
  std::optional<engine::LocalText> other;

  // The text for `name`, or nullptr when no row matches and there is no "other" row.
  const engine::LocalText* pick(std::string_view name) const;
};

class LabelTexts final {
 public:
  // Loaded on first use. A source that cannot be read is logged once, and its labels keep the
  // text the scene gave them.
  static const LabelTexts& shared();

  // The rows of "labels" by component, in table order. Throws AssetError naming the entry when a row
  // lacks "component", "chosen_by" or "key", a component mixes rules, or a key repeats.
  static std::vector<std::pair<std::string, LabelRows>> parse_labels(const engine::TextTable& table);
  // The quest lines of "minigame_quests" by minigame root name. Throws AssetError like parse_labels.
  static LabelRows parse_quests(const engine::TextTable& table);
  // The three titles of the "games" settings section by title object name. Throws AssetError.
  static LabelRows parse_games(const engine::Settings& settings);

  // The rows of a component of the labels table, nullptr when unknown or the table is unreadable.
  const LabelRows* component(std::string_view name) const;
  const LabelRows* quests() const { return quests_ ? &*quests_ : nullptr; }
  const LabelRows* games() const { return games_ ? &*games_ : nullptr; }

 private:
  std::map<std::string, LabelRows, std::less<>> components_;
  std::optional<LabelRows> quests_;
  std::optional<LabelRows> games_;
};

}  // namespace mandate
