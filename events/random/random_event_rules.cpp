// Random-event arithmetic and the event, policy-name and label tables.
#include "events/random/random_event_rules.hpp"

#include <algorithm>
#include <exception>

#include "engine/log.hpp"
#include "engine/numbers.hpp"

namespace mandate {

namespace {

// The result is all or nothing: either kRandomEvents complete entries or an empty vector. A
// missing key or a value of the wrong type makes the JSON access throw, and the catch below drops
// the events already read.
std::vector<RandomEventInfo> load_events() {
  std::vector<RandomEventInfo> out;
  try {
    const engine::TextTable table = engine::TextTable::load("random_events");
    for (std::size_t i = 0; i < table.size(); ++i) {
      const nlohmann::json& row = table.row(i);
      RandomEventInfo e;
      e.title = table.text(i, "title");
      e.body = table.text(i, "body");
      e.yes_title = table.text(i, "yes_title");
      e.no_title = table.text(i, "no_title");
      const nlohmann::json& p = row.at("policies");
      e.policies = {p.at(0).get<int>(), p.at(1).get<int>()};
      e.yes_stat = row.at("yes_stat").get<std::string>();
      e.yes_min = row.at("yes_min").get<int>();
      e.yes_max = row.at("yes_max").get<int>();
      e.no_stat = row.at("no_stat").get<std::string>();
      e.no_min = row.at("no_min").get<int>();
      e.no_max = row.at("no_max").get<int>();
      e.disaster = row.at("disaster").get<bool>();
      for (int policy : e.policies) {
        // Valid numbers are 0 to 32, so 33 is already refused; one bad number rejects the whole
        // table.
        if (policy < 0 || policy >= kPolicies) {
          engine::log_error("random_events.json: event " + std::to_string(i) + " names policy " +
                            std::to_string(policy) + ", not one of 0..32");
          return {};
        }
      }
      out.push_back(std::move(e));
    }
    // An event is known by its position, as in random_event_picture(), so a table with a different
    // count is refused.
    if (out.size() != kRandomEvents) {
      engine::log_error("random_events.json: " + std::to_string(out.size()) + " events instead of 23");
      return {};
    }
  } catch (const std::exception& ex) {
    engine::log_error(std::string("random_events.json: ") + ex.what());
    return {};
  }
  return out;
}

std::vector<engine::LocalText> load_policy_names() {
  std::vector<engine::LocalText> out;
  try {
    const engine::TextTable table = engine::TextTable::load("policy_names");
    for (std::size_t i = 0; i < table.size(); ++i) out.push_back(table.text(i));
  } catch (const std::exception& ex) {
    engine::log_error(std::string("policy_names.json: ") + ex.what());
    return {};
  }
  return out;
}

// Unlike the two loaders above, this one keeps the rows read before a failure, so a damaged row
// costs only its own label and the later ones.
std::vector<std::pair<std::string, engine::LocalText>> load_labels() {
  std::vector<std::pair<std::string, engine::LocalText>> out;
  try {
    const engine::TextTable table = engine::TextTable::load("event_labels");
    for (std::size_t i = 0; i < table.size(); ++i) {
      out.emplace_back(table.row(i).at("key").get<std::string>(), table.text(i));
    }
  } catch (const std::exception& ex) {
    engine::log_error(std::string("event_labels.json: ") + ex.what());
  }
  return out;
}

}  // namespace

// Loaded on the first call and kept until the program ends. An empty result is kept as well, so a
// failed load is neither retried nor logged again.
const std::vector<RandomEventInfo>& random_events() {
  static const std::vector<RandomEventInfo> events = load_events();
  return events;
}

const std::vector<engine::LocalText>& policy_names() {
  static const std::vector<engine::LocalText> names = load_policy_names();
  return names;
}

// Searches in file order, so with duplicate keys the first one wins. A miss is logged at every
// call, not just once.
std::string event_text_piece(std::string_view key, int language) {
  static const auto labels = load_labels();
  for (const auto& [k, text] : labels) {
    if (k == key) return text.in(language);
  }
  engine::log_error("event_labels.json: no text with the key '" + std::string(key) + "'");
  return {};
}

// Level 4 gives 20, level 6 reaches the ceiling of 30 and level 9 stays there; a negative level
// gives 0.
int policy_effect(int level) { return std::clamp(5 * level, 0, 30); }

// With a draw of 3 the cost is 300 in month 29, 400 in month 30 and 500 from month 60; the two
// surcharges replace each other and do not add up.
int random_event_cost(int draw, int month) {
  int cost = 100 * draw;
  if (month >= 30) cost += month < 60 ? 100 : 200;
  return cost;
}

// The effects are summed before they are applied: 300 with effects of 10 and 20 becomes 300 / 100
// * 70 = 210. Two effects from policy_effect() total at most 60, so at least 40 percent of the
// cost remains.
float softened_cost(float cost, int effect_0, int effect_1) {
  return cost / 100.0f * static_cast<float>(100 - effect_0 - effect_1);
}

// The factor scales the size and keeps the sign: a base of -10 with p = 20 becomes -8 after no and
// -12 after yes. After no, a p above 100 would turn the sign round.
float policy_adjusted_change(float base, int p, bool yes) {
  const float factor = static_cast<float>(yes ? 100 + p : 100 - p);
  return engine::round1_half_even(base / 100.0f * factor);
}

const char* random_event_picture(int event) {
  // The position in the list is the event number. Too many entries do not compile, while too few
  // would leave null pointers at the end, so the list must grow together with kRandomEvents.
  static constexpr std::array<const char*, kRandomEvents> pictures = {
      "events/collapse",     // 0 building
      "events/economy",      // 1 market panic
      "events/celebration",  // 2 festival
      "events/diplomacy",    // 3 conference
      "events/sports",       // 4 Olympics
      "events/storm",        // 5 hurricane
      "events/economy",      // 6 oil shock
      "events/diplomacy",    // 7 military provocation
      "events/economy",      // 8 economic difficulty
      "events/outbreak",     // 9 pandemic
      "events/fire",         // 10 fire
      "events/celebration",  // 11 culture abroad
      "events/celebration",  // 12 Nobel prize
      "events/collapse",     // 13 tunnel
      "events/celebration",  // 14 new technology
      "events/protest",      // 15 mass protests
      "events/outbreak",     // 16 smog
      "events/economy",      // 17 logistics
      "events/collapse",     // 18 terror
      "events/diplomacy",    // 19 good country to live
      "events/celebration",  // 20 historic site
      "events/diplomacy",    // 21 centre of the world
      "events/celebration",  // 22 centre of culture
  };
  if (event < 0 || event >= kRandomEvents) return "events/celebration";
  return pictures[static_cast<std::size_t>(event)];
}

}  // namespace mandate
