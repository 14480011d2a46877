// Reading the aides' operation tables and the event text pieces, with every problem logged by file.
#include "events/self/self_event_texts.hpp"

#include <map>
#include <memory>

#include "engine/assets.hpp"
#include "engine/log.hpp"

namespace mandate {

namespace {

// A missing or non-string value becomes an empty name and so takes the same path as a misspelt
// one: it is logged with its table and row, then read as popularity. Nothing is thrown for it, so
// a bad statistic does not cost the operation its place in the list.
SelfStat stat_named(const std::string& table, std::size_t row, const nlohmann::json& v) {
  const std::string name = v.is_string() ? v.get<std::string>() : std::string();
  if (name == "popularity") return SelfStat::popularity;
  if (name == "power") return SelfStat::power;
  if (name == "money") return SelfStat::money;
  engine::log_error("assets/text/" + table + ".json: entry " + std::to_string(row) +
                    ": statistic '" + name + "' is not popularity, power or money");
  return SelfStat::popularity;
}

std::vector<AideAction> read_actions(std::string_view name) {
  std::vector<AideAction> out;
  const engine::TextTable* t = load_table_logged(name);
  if (t == nullptr) return out;
  const std::string table(name);
  try {
    for (std::size_t i = 0; i < t->size(); ++i) {
      AideAction a;
      a.name = t->text(i, "name");
      a.title = t->text(i, "title");
      a.question = t->text(i, "question");
      a.success = t->text(i, "success");
      a.failure = t->text(i, "failure");
      // An absent field arrives as a JSON null, which stat_named reports with the row number
      // instead of ending the whole read here.
      a.on_success = stat_named(table, i, t->row(i).value("on_success", nlohmann::json()));
      a.on_failure = stat_named(table, i, t->row(i).value("on_failure", nlohmann::json()));
      out.push_back(std::move(a));
    }
  } catch (const std::exception& e) {
    engine::log_error(std::string("self-initiated events: ") + e.what());
    // The table is read whole or not at all: an exception in row 5 also drops rows 0 to 4, so
    // callers get the complete list or an empty one.
    out.clear();
  }
  return out;
}

// event_label returns a reference, so its fallback must outlive the call; a static string does.
const std::string& empty_text() {
  static const std::string empty;
  return empty;
}

}  // namespace

// A failed load is cached as a null table, so each name is tried and logged once, and later calls
// get nullptr without touching the file again. Entries are not removed, so callers may keep the
// pointer.
const engine::TextTable* load_table_logged(std::string_view name) {
  static std::map<std::string, std::unique_ptr<engine::TextTable>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  std::unique_ptr<engine::TextTable> table;
  try {
    table = std::make_unique<engine::TextTable>(engine::TextTable::load(name));
  } catch (const std::exception& e) {
    engine::log_error(std::string("text table ") + std::string(name) + ": " + e.what());
  }
  return cache.emplace(std::string(name), std::move(table)).first->second.get();
}

// The first call reads both tables, whichever aide is asked for, so problems in either are logged
// then. An empty list is possible and has to be checked before picking a row.
const std::vector<AideAction>& aide_actions(bool guard) {
  static const std::vector<AideAction> guard_rows = read_actions("guard_actions");
  static const std::vector<AideAction> secretary_rows = read_actions("secretary_actions");
  return guard ? guard_rows : secretary_rows;
}

const std::string& event_label(std::string_view key, int language) {
  const engine::TextTable* t = load_table_logged("event_labels");
  if (t != nullptr) {
    for (std::size_t i = 0; i < t->size(); ++i) {
      const nlohmann::json& row = t->row(i);
      // A row with the right key but no text is passed over and the search goes on; the first row
      // that has both wins.
      if (row.value("key", std::string()) == key && t->has_text(i)) return t->text(i).in(language);
    }
  }
  engine::log_error("assets/text/event_labels.json: no entry with key '" + std::string(key) + "'");
  return empty_text();
}

// Money is answered after the switch, so every path returns a word.
const std::string& self_result_word(SelfStat s, int language) {
  switch (s) {
    case SelfStat::popularity: return event_label("self_word_popularity", language);
    case SelfStat::power: return event_label("self_word_power", language);
    case SelfStat::money: break;
  }
  return event_label("self_word_money", language);
}

const std::string& self_line_word(SelfStat s, int language) {
  switch (s) {
    case SelfStat::popularity: return event_label("self_line_popularity", language);
    case SelfStat::power: return event_label("self_line_power", language);
    case SelfStat::money: break;
  }
  return event_label("self_line_money", language);
}

}  // namespace mandate
