// Reading the label tables and the games settings into rows by key, once per process.
#include "core/labels/label_texts.hpp"

#include <algorithm>
#include <iterator>

#include "engine/assets.hpp"
#include "engine/log.hpp"

namespace mandate {
namespace {

// Turns the label table, the quest table and the games settings into LabelRows, which hold texts
// by object name. The parsers throw at the first bad entry, so a source is taken whole or not at
// all. shared() runs them once and catches failures per source, so an unreadable quest table still
// leaves the other labels working. A label then fetches its rows through component(), quests() or
// games() and calls pick() with a name.
std::string entry(const engine::TextTable& table, std::size_t i) {
  return "text table " + table.name() + ": entry " + std::to_string(i);
}

std::string string_field(const engine::TextTable& table, std::size_t i, const char* field) {
  const nlohmann::json& row = table.row(i);
  const auto found = row.find(field);
  if (found == row.end() || !found->is_string()) {
    throw engine::AssetError(entry(table, i) + ": \"" + field + "\" must be a string");
  }
  return found->get<std::string>();
}

ChooseBy rule_of(const engine::TextTable& table, std::size_t i, const std::string& chosen_by) {
  if (chosen_by.empty()) return ChooseBy::fixed;
  if (chosen_by == "own") return ChooseBy::own_name;
  if (chosen_by == "parent") return ChooseBy::parent_name;
  throw engine::AssetError(entry(table, i) + ": \"chosen_by\" must be \"\", \"own\" or \"parent\", not \"" +
                           chosen_by + "\"");
}

// Adds one row; "other" (or no key, for a component with one text) is the row for any name.
void add_row(LabelRows& rows, const std::string& key, const engine::LocalText& text,
             const std::string& where) {
  // Rows of a fixed component have empty keys, so a second row for such a component ends in this
  // error.
  if (key.empty() || key == "other") {
    if (rows.other) throw engine::AssetError(where + ": a second \"other\" row");
    rows.other = text;
    return;
  }
  // emplace keeps the first text and reports false for a key already present, which is how a
  // repeat is noticed.
  if (!rows.by_key.emplace(key, text).second)
    throw engine::AssetError(where + ": key \"" + key + "\" repeats");
}

// Loads one source, logging (not throwing) when it cannot be read: a label then keeps its scene text.
template <class Load>
auto load_logged(Load load) -> std::optional<decltype(load())> {
  // Exceptions of other types pass through; inside shared() that leaves the static unset, and the
  // next call tries again.
  try {
    return load();
  } catch (const engine::AssetError& e) {
    engine::log_error(std::string("localised labels: ") + e.what());
  } catch (const nlohmann::json::exception& e) {
    engine::log_error(std::string("localised labels: ") + e.what());
  }
  return std::nullopt;
}

}  // namespace

const engine::LocalText* LabelRows::pick(std::string_view name) const {
  // A fixed component ignores the name. Otherwise an unmatched name, including an empty one, falls
  // through to the "other" text. The pointer refers into this object and lives as long as its rows
  // do.
  if (chosen_by != ChooseBy::fixed) {
    if (const auto found = by_key.find(name); found != by_key.end()) return &found->second;
  }
  return other ? &*other : nullptr;
}

std::vector<std::pair<std::string, LabelRows>> LabelTexts::parse_labels(const engine::TextTable& table) {
  std::vector<std::pair<std::string, LabelRows>> out;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string component = string_field(table, i, "component");
    const ChooseBy rule = rule_of(table, i, string_field(table, i, "chosen_by"));
    const std::string key = string_field(table, i, "key");
    if (component.empty()) throw engine::AssetError(entry(table, i) + ": empty \"component\"");
    // Rule and key must be both absent or both present: "own" with key "title" gives false !=
    // false and passes, while "own" with an empty key gives false != true and throws.
    if ((rule == ChooseBy::fixed) != key.empty()) {
      throw engine::AssetError(entry(table, i) +
                               ": a key needs a \"chosen_by\" rule, and a rule needs a key");
    }
    // A linear search over a vector keeps the components in table order, and the rows of one
    // component need not be adjacent.
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == component; });
    if (it == out.end()) {
      out.emplace_back(component, LabelRows{rule, {}, std::nullopt});
      // emplace_back invalidates the old end iterator, so `it` is taken again before the row is
      // added through it.
      it = std::prev(out.end());
    } else if (it->second.chosen_by != rule) {
      throw engine::AssetError(entry(table, i) + ": \"" + component + "\" is chosen by two rules");
    }
    add_row(it->second, key, table.text(i), entry(table, i));
  }
  return out;
}

LabelRows LabelTexts::parse_quests(const engine::TextTable& table) {
  LabelRows rows{ChooseBy::parent_name, {}, std::nullopt};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string key = string_field(table, i, "key");
    // The quest table has no "other" row: a minigame not listed sets its own quest line.
    if (key.empty() || key == "other")
      throw engine::AssetError(entry(table, i) + ": a quest needs a minigame name");
    add_row(rows, key, table.text(i), entry(table, i));
  }
  return rows;
}

LabelRows LabelTexts::parse_games(const engine::Settings& settings) {
  auto title = [&](int n) {
    // For n = 0 this reads "games.0.title.ko" and "games.0.title.en", Korean first.
    const std::string base = "games." + std::to_string(n) + ".title.";
    return engine::LocalText{settings.text(base + "ko"), settings.text(base + "en")};
  };
  // The second game sits in `other`, so a label under an unlisted name still gets a title.
  LabelRows rows{ChooseBy::own_name, {}, title(1)};
  rows.by_key.emplace(std::string(kGamesFirstTitle), title(0));
  rows.by_key.emplace(std::string(kGamesThirdTitle), title(2));
  return rows;
}

const LabelTexts& LabelTexts::shared() {
  static const LabelTexts texts = [] {
    LabelTexts t;
    if (auto labels = load_logged([] { return parse_labels(engine::TextTable::load("labels")); })) {
      // parse_labels has already merged the rows of each component, so no name arrives twice and
      // emplace drops nothing.
      for (auto& [name, rows] : *labels) t.components_.emplace(std::move(name), std::move(rows));
    }
    t.quests_ = load_logged([] { return parse_quests(engine::TextTable::load("minigame_quests")); });
    t.games_ = load_logged([] { return parse_games(engine::Settings::load()); });
    return t;
  }();
  return texts;
}

const LabelRows* LabelTexts::component(std::string_view name) const {
  // std::less<> on the map allows the search by string_view without building a std::string.
  const auto found = components_.find(name);
  return found == components_.end() ? nullptr : &found->second;
}

}  // namespace mandate
