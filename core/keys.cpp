// The key catalogue: how each persistent key is spelled, the table of key families and the checked
// store accessors.
#include "core/keys.hpp"

#include <array>
#include <cmath>
#include <optional>

#include "engine/log.hpp"
#include "engine/numbers.hpp"
#include "engine/store/store.hpp"
#include "engine/utf8.hpp"

namespace mandate::keys {
namespace {

// The bases of the formed keys, spelled once here and used by the functions and the table alike.
constexpr std::string_view kPresidentLock = "president_lock_";
constexpr std::string_view kPresidentName = "president_name_";
constexpr std::string_view kDie = "die_";
constexpr std::string_view kTrans = "trans_";
constexpr std::string_view kMonth = "month_";
constexpr std::string_view kElection = "election_";
constexpr std::string_view kClear = "clear_";
constexpr std::string_view kMoney = "money_";
constexpr std::string_view kPopularity = "popularity_";
constexpr std::string_view kPower = "power_";
constexpr std::string_view kDiplomacy = "diplomacy_";
constexpr std::string_view kEconomicPower = "economic_power_";
constexpr std::string_view kCharm = "charm_";
constexpr std::string_view kCharisma = "charisma_";
constexpr std::string_view kDiplomaticPower = "diplomatic_power_";
constexpr std::string_view kStamina = "stamina_";
constexpr std::string_view kLuck = "luck_";
constexpr std::string_view kUsingStamina = "using_stamina_";
constexpr std::string_view kPoint = "point_";
// Shares its opening with the plain keys `document_count` and `document_Achievement`; those fail
// the leader and number test of this family and are found by their own rows.
constexpr std::string_view kDocument = "document_";
constexpr std::string_view kResultGame = "result_game_";
constexpr std::string_view kResultPerfect = "result_perfect_";
constexpr std::string_view kResultMiss = "result_miss_";
constexpr std::string_view kResultCombo = "result_combo_";
constexpr std::string_view kResultFever = "result_fever_";
constexpr std::string_view kResultMoneyDraw = "result_money_draw_";
constexpr std::string_view kResultPopularityDraw = "result_popularity_draw_";
constexpr std::string_view kMinigameCount = "minigame_count_";
// Begins with the base "die_" as well. "die_Achievement_2" is not taken for a leader's key because
// "Achievement_2" is no index.
constexpr std::string_view kDieAchievement = "die_Achievement_";
constexpr std::string_view kEndingAchievement = "ending_Achievement_";

using enum KeyType;
using enum KeyForm;

// The size is deduced, so a new family needs only its row. Row order does not affect lookup, since
// no key fits two rows, but `catalogue` hands the rows out in this order.
constexpr std::array kTable = std::to_array<KeySpec>({
    // Per leader.
    {kPresidentLock, integer, leader, false},
    {kPresidentName, text, leader, false},
    {kDie, integer, leader, false},
    {kTrans, integer, leader, false},
    {kMonth, integer, leader, false},
    {kElection, integer, leader, false},
    {kClear, integer, leader, false},
    {kMoney, integer, leader, false},
    {kPopularity, real, leader, false},
    {kPower, real, leader, false},
    {kDiplomacy, real, leader, false},
    {kEconomicPower, integer, leader, false},
    {kCharm, integer, leader, false},
    {kCharisma, integer, leader, false},
    {kDiplomaticPower, integer, leader, false},
    {kStamina, real, leader, false},
    {kLuck, integer, leader, false},
    {kUsingStamina, integer, leader, false},
    {kPoint, integer, leader, false},
    {kDocument, integer, leader_document, false},
    {kResultGame, integer, leader, false},
    {kResultPerfect, integer, leader, false},
    {kResultMiss, integer, leader, false},
    {kResultCombo, integer, leader, false},
    {kResultFever, integer, leader, false},
    {kResultMoneyDraw, integer, leader, false},
    {kResultPopularityDraw, integer, leader, false},
    // Common to all leaders.
    {prologue, integer, plain, false},
    {tutorial, integer, plain, false},
    {presidentnum, integer, plain, false},
    {key, integer, plain, false},
    {viewnum, integer, plain, false},
    {review, integer, plain, false},
    {reviewnum, integer, plain, false},
    {patch, integer, plain, false},
    {clear_explain, integer, plain, false},
    {kMinigameCount, integer, category, false},
    {policy_achievement, integer, plain, false},
    {management_achievement, integer, plain, false},
    {power_achievement, integer, plain, false},
    {month_achievement, integer, plain, false},
    {election_achievement, integer, plain, false},
    {kDieAchievement, integer, statistic, false},
    {kEndingAchievement, integer, grade, false},
    {invest_count, integer, plain, false},
    {investment_achievement, integer, plain, false},
    {document_count, integer, plain, false},
    {document_achievement, integer, plain, true},
    {disaster_count, integer, plain, false},
    {disaster_achievement, integer, plain, true},
    {manmade_disaster_count, integer, plain, false},
    {manmade_disaster_achievement, integer, plain, true},
    {olympic_count, integer, plain, false},
    {olympic_achievement, integer, plain, true},
});

// Does not check the index: 12 on "money_" gives "money_12", which the accessors then log as
// unknown. `to_string` writes no leading zeros, which is the spelling `parse_index` demands.
std::string formed(std::string_view base, int index) { return std::string(base) + std::to_string(index); }

// A decimal index without sign or leading zeros, within [lo, hi]; nullopt otherwise.
std::optional<int> parse_index(std::string_view digits, int lo, int hi) {
  // "0" passes but "07" does not, so each index has exactly one spelling. Two digits at most keep
  // the sum below from overflowing; an index range reaching 100 would need this limit raised.
  if (digits.empty() || digits.size() > 2 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  int v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// Decides whether the text after a base completes a key of that form, with the ranges taken from
// the constants in the header.
bool suffix_fits(KeyForm form, std::string_view suffix) {
  switch (form) {
    case plain:
      return suffix.empty();
    case leader:
      return parse_index(suffix, 0, kLeaders - 1).has_value();
    case leader_document: {
      // Cut at the first underscore: "3_12" gives leader 3 and number 12. In "3_1_2" the second
      // part is "1_2", which `parse_index` refuses.
      const std::size_t cut = suffix.find('_');
      if (cut == std::string_view::npos) return false;
      return parse_index(suffix.substr(0, cut), 0, kLeaders - 1) &&
             parse_index(suffix.substr(cut + 1), 0, kDocuments - 1);
    }
    case category:
      return parse_index(suffix, 0, kCategories - 1).has_value();
    case statistic:
      return parse_index(suffix, 0, kStatistics - 1).has_value();
    case grade:
      // Grades start at 1, so "ending_Achievement_0" is not a key.
      return parse_index(suffix, 1, 3).has_value();
  }
  return false;
}

// The words carry their article because `check` sets them straight into its message.
const char* type_word(KeyType t) {
  switch (t) {
    case integer:
      return "an int";
    case real:
      return "a float";
    case text:
      return "a string";
  }
  return "?";
}

// Only logs; the accessor goes on with its store call whatever the outcome. `read_float` on
// "money_3" reports that the key holds an int but is read as a float, and then still asks the
// store for the float.
void check(std::string_view key, KeyType used, const char* what) {
  const KeySpec* entry = find_spec(key);
  if (entry == nullptr) {
    engine::log_error("store key \"" + std::string(key) + "\" is not one of the game's keys (" + what + ")");
  } else if (entry->type != used) {
    engine::log_error("store key \"" + std::string(key) + "\" holds " + type_word(entry->type) + " but is " +
                      what + " as " + type_word(used));
  }
}

// For testing and deleting, where no value is passed and so no type can disagree.
void check_known(std::string_view key, const char* what) {
  if (find_spec(key) == nullptr) {
    engine::log_error("store key \"" + std::string(key) + "\" is not one of the game's keys (" + what + ")");
  }
}

}  // namespace

// These functions only build the text and never touch the store; an index out of range is noticed
// when the key reaches an accessor.
std::string president_lock(int n) { return formed(kPresidentLock, n); }
std::string president_name(int n) { return formed(kPresidentName, n); }
std::string die(int n) { return formed(kDie, n); }
std::string trans(int n) { return formed(kTrans, n); }
std::string month(int n) { return formed(kMonth, n); }
std::string election(int n) { return formed(kElection, n); }
std::string clear(int n) { return formed(kClear, n); }
std::string money(int n) { return formed(kMoney, n); }
std::string popularity(int n) { return formed(kPopularity, n); }
std::string power(int n) { return formed(kPower, n); }
std::string diplomacy(int n) { return formed(kDiplomacy, n); }
std::string economic_power(int n) { return formed(kEconomicPower, n); }
std::string charm(int n) { return formed(kCharm, n); }
std::string charisma(int n) { return formed(kCharisma, n); }
std::string diplomatic_power(int n) { return formed(kDiplomaticPower, n); }
std::string stamina(int n) { return formed(kStamina, n); }
std::string luck(int n) { return formed(kLuck, n); }
std::string using_stamina(int n) { return formed(kUsingStamina, n); }
std::string point(int n) { return formed(kPoint, n); }
// Leader 3 and number 12 give "document_3", then "_" and "12".
std::string document(int n, int number) { return formed(kDocument, n) + "_" + std::to_string(number); }
std::string result_game(int n) { return formed(kResultGame, n); }
std::string result_perfect(int n) { return formed(kResultPerfect, n); }
std::string result_miss(int n) { return formed(kResultMiss, n); }
std::string result_combo(int n) { return formed(kResultCombo, n); }
std::string result_fever(int n) { return formed(kResultFever, n); }
std::string result_money_draw(int n) { return formed(kResultMoneyDraw, n); }
std::string result_popularity_draw(int n) { return formed(kResultPopularityDraw, n); }

std::string minigame_count(int category) { return formed(kMinigameCount, category); }
std::string category_achievement(int category) {
  switch (category) {
    case 0:
      return policy_achievement;
    case 1:
      return management_achievement;
    // Takes every category but 0 and 1, so an index out of range also yields the power key.
    default:
      return power_achievement;
  }
}
std::string die_achievement(int statistic) { return formed(kDieAchievement, statistic); }
std::string ending_achievement(int grade) { return formed(kEndingAchievement, grade); }

// The span views the constant table, so it stays valid for the whole run.
std::span<const KeySpec> catalogue() { return kTable; }

// Goes through the rows until both base and suffix fit. The pointer returned leads into the
// constant table and is not the caller's to free.
const KeySpec* find_spec(std::string_view key) {
  for (const KeySpec& spec : kTable) {
    // A key shorter than the base gives a shorter `substr` and simply compares unequal. A match
    // also guarantees that the `substr` for the suffix starts within the key.
    if (key.substr(0, spec.base.size()) != spec.base) continue;
    // A matching base alone is not enough: "power_Achievement" also starts with "power_", fails
    // there on its suffix, and the search goes on to its own row.
    if (suffix_fits(spec.form, key.substr(spec.base.size()))) return &spec;
  }
  return nullptr;
}

// The check comes first, so the log names the key before the store is asked; the store's answer is
// returned unchanged. The other typed accessors follow the same pattern.
int read_int(const engine::Store& store, std::string_view key) {
  check(key, integer, "read");
  return store.get_int(key);
}

float read_float(const engine::Store& store, std::string_view key) {
  check(key, real, "read");
  return store.get_float(key);
}

std::string read_string(const engine::Store& store, std::string_view key) {
  check(key, text, "read");
  return store.get_string(key);
}

bool present(const engine::Store& store, std::string_view key) {
  check_known(key, "tested");
  return store.has(key);
}

// A key of the wrong type or outside the catalogue is logged but still written.
void write_int(engine::Store& store, std::string_view key, int value) {
  check(key, integer, "written");
  store.set_int(key, value);
}

void write_float(engine::Store& store, std::string_view key, float value) {
  check(key, real, "written");
  store.set_float(key, value);
}

void write_string(engine::Store& store, std::string_view key, std::string_view value) {
  check(key, text, "written");
  store.set_string(key, value);
}

// Mends only the value returned. The store is const here, so a bad value stays in the save and
// warns again at each read until something writes the key.
float read_statistic(const engine::Store& store, std::string_view key) {
  const float v = read_float(store, key);
  // NaN fails both comparisons and so falls through to the mending.
  if (v >= 0.0f && v <= 100.0f) return v;
  // NaN must be tested first: it is not below 0, so the second choice would turn it into 100.
  // Otherwise -5 becomes 0, and 150 or infinity becomes 100.
  const float mended = std::isnan(v) ? kStatisticAtTermStart : (v < 0.0f ? 0.0f : 100.0f);
  engine::log_warning("save: statistic \"" + std::string(key) + "\" holds " + engine::float_text(v) +
                      ", outside 0..100; using " + engine::float_text(mended));
  return mended;
}

// Like `read_statistic`, it corrects the returned copy and leaves the save as it is.
std::string read_leader_name(const engine::Store& store, std::string_view key) {
  const std::string stored = read_string(store, key);
  // The innermost call runs first: bytes are made valid UTF-8 before control characters are looked
  // for, and the cut comes last so that dropped characters do not use up any of the allowed
  // length.
  std::string name = engine::utf8::prefix_graphemes(
      engine::utf8::drop_controls(engine::utf8::sanitize(stored)), kNameMaxChars);
  // Any difference means something was mended, including malformed bytes that were replaced. The
  // size logged is in bytes, so it can be well above the character limit even for a name of
  // allowed length.
  if (name != stored) {
    engine::log_warning("save: name \"" + std::string(key) + "\" (" + std::to_string(stored.size()) +
                        " bytes) is longer than " + std::to_string(kNameMaxChars) +
                        " characters or holds control characters; shown as \"" + name + "\"");
  }
  return name;
}

// An unknown key is logged, yet the removal is still passed to the store.
void erase(engine::Store& store, std::string_view key) {
  check_known(key, "deleted");
  store.remove(key);
}

}  // namespace mandate::keys
