// The key catalogue: the one place that spells every persistent key of the game (the save format),
// with its type, and the checked accessors that read and write them.
//
// A per-leader key is a base text followed by the leader index in decimal without leading zeros:
// money(7) is "money_7", money(11) is "money_11". Keys are compared whole, so "money_1" and
// "money_11" never meet. A missing key reads as 0, 0.0 or the empty string.
//
// Every per-leader function takes the leader explicitly; call it with Global::presidentnum for the
// leader being played (keys::money(Global::presidentnum)).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Store;
}

namespace mandate::keys {

inline constexpr int kLeaders = 12;    // leader indices 0..11
inline constexpr int kDocuments = 33;  // document event numbers 0..32
inline constexpr int kCategories = 3;  // 0 policy, 1 management, 2 power
inline constexpr int kStatistics = 4;  // as `dienum`: 0 money, 1 popularity, 2 power, 3 diplomacy

// ---- Per-leader keys ------------------------------------------------------------------------------

// int: 1 once the leader has been unlocked with a key; missing or 0 = locked.
std::string president_lock(int leader);
// string: the name the player gave the leader.
std::string president_name(int leader);
// int: 1 = a term is in progress, 0 = the leader has fallen; missing = no term ever started (presence
// is what the selection tests).
std::string die(int leader);
// int: 1 = this month's drift has been applied, 0 = it is still due.
std::string trans(int leader);
// int: month of the term, from 1 (61 on in the unlimited mode).
std::string month(int leader);
// int: term number, 1 for the first; its presence when a term begins makes it a re-election.
std::string election(int leader);
// int: grade of the completed term (1 popularity, 2 power, 3 diplomacy); presence marks a cleared leader.
std::string clear(int leader);
// int: national money, may be negative.
std::string money(int leader);
// float, 0..100 each.
std::string popularity(int leader);
std::string power(int leader);
std::string diplomacy(int leader);
// int: the four abilities.
std::string economic_power(int leader);
std::string charm(int leader);
std::string charisma(int leader);
std::string diplomatic_power(int leader);
// float: actions per month, one decimal; only its whole part counts.
std::string stamina(int leader);
// int: shown and raised with status points, written only.
std::string luck(int leader);
// int: actions already taken this month.
std::string using_stamina(int leader);
// int: unspent status points.
std::string point(int leader);
// int: how often document event `number` (0..32) was decided in this term: "document_3_12".
std::string document(int leader, int number);
// The month's result from the end of its minigame until the result popup's OK applies it, so that a
// game quit or killed on the result shows the same result again (core/pending_result.hpp).
// int: the minigame played (0..11); its presence marks a result still to be applied.
std::string result_game(int leader);
// int: the frame's counters of that play.
std::string result_perfect(int leader);
std::string result_miss(int leader);
std::string result_combo(int leader);
std::string result_fever(int leader);
// int: the public-works draws (0..9) of the money and the popularity change, once drawn.
std::string result_money_draw(int leader);
std::string result_popularity_draw(int leader);

// ---- Keys common to all leaders -------------------------------------------------------------------

// int: 1 once the main menu has been reached; from then on the logo skips the prologue.
inline constexpr const char* prologue = "prologue";
// int: 1 once the in-game tutorial is finished.
inline constexpr const char* tutorial = "tutorial";
// int: leader last touched in the selection screen, 0..11.
inline constexpr const char* presidentnum = "presidentnum";
// int: the player's keys, the currency that unlocks leaders; never below 0.
inline constexpr const char* key = "key";
// int: completed rewarded advertisements, modulo 10.
inline constexpr const char* viewnum = "viewnum";
// int: 1 once the review prompt has been raised.
inline constexpr const char* review = "review";
// int: in-game scene entries counted towards the review prompt, 0..9.
inline constexpr const char* reviewnum = "reviewnum";
// int: number of the patch notes last shown.
inline constexpr const char* patch = "patch";
// int: 1 = explain the cleared term at the next main menu.
inline constexpr const char* clear_explain = "clear_explain";
// int: minigames started in `category` 0..2, all leaders together: "minigame_count_2".
std::string minigame_count(int category);
// int: tier 0..3 of the play-count achievement of a category.
inline constexpr const char* policy_achievement = "policy_Achievement";
inline constexpr const char* management_achievement = "management_Achievement";
inline constexpr const char* power_achievement = "power_Achievement";
// The play-count achievement key of `category` 0..2 (one of the three above).
std::string category_achievement(int category);
// int: tier 0..4 of the months-served achievement.
inline constexpr const char* month_achievement = "month_Achievement";
// int: tier 0..4 of the re-election achievement.
inline constexpr const char* election_achievement = "election_Achievement";
// int: 1 once the downfall achievement of `statistic` (as `dienum`, 0..3) was reported: "die_Achievement_2".
std::string die_achievement(int statistic);
// int: 1 once the ending achievement of `grade` (as the clear grade, 1..3) was reported.
std::string ending_achievement(int grade);
// int: investments made, all leaders together.
inline constexpr const char* invest_count = "invest_count";
// int: tier 0..3 of the investment achievement.
inline constexpr const char* investment_achievement = "investment_Achievement";
// int: document events decided, all leaders together.
inline constexpr const char* document_count = "document_count";
// int, presence only: the 100th document was decided and reported.
inline constexpr const char* document_achievement = "document_Achievement";
// int: disaster-type random events met (either answer).
inline constexpr const char* disaster_count = "disaster_count";
// int, presence only: reported once more than 9 were met.
inline constexpr const char* disaster_achievement = "disaster_Achievement";
// int: disaster-type random events answered with no.
inline constexpr const char* manmade_disaster_count = "manmade_disaster_count";
// int, presence only: reported once more than 4.
inline constexpr const char* manmade_disaster_achievement = "manmade_disaster_Achievement";
// int: times random event 4 was answered with yes.
inline constexpr const char* olympic_count = "olympic_count";
// int, presence only: reported once more than 1.
inline constexpr const char* olympic_achievement = "olympic_Achievement";

// ---- The catalogue as data ------------------------------------------------------------------------

enum class KeyType { integer, real, text };

// How a key's full text is formed from its base.
enum class KeyForm {
  plain,            // the base itself: "prologue"
  leader,           // base + leader 0..11: "money_11"
  leader_document,  // base + leader + "_" + number 0..32: "document_3_12"
  category,         // base + category 0..2: "minigame_count_0"
  statistic,        // base + statistic 0..3: "die_Achievement_3"
  grade,            // base + grade 1..3: "ending_Achievement_1"
};

struct KeySpec {
  std::string_view base;
  KeyType type;
  KeyForm form;
  bool presence_only;  // its readers test only whether it exists
};

// Every key family of the save, per-leader ones first, in the order of the functions above.
std::span<const KeySpec> catalogue();

// The family a full key belongs to ("money_11" -> the "money_" row), or nullptr when the key is not
// one of the game's (also for an index out of range or with a leading zero, "money_07").
const KeySpec* find_spec(std::string_view key);

// ---- Checked accessors ----------------------------------------------------------------------------
// The store's own calls with the catalogue's type checked: a key read or written with another type
// than the catalogue gives (or not in the catalogue at all) is logged as an error naming the key,
// because such a read silently sees a missing value.

int read_int(const engine::Store& store, std::string_view key);
float read_float(const engine::Store& store, std::string_view key);
std::string read_string(const engine::Store& store, std::string_view key);
bool present(const engine::Store& store, std::string_view key);
void write_int(engine::Store& store, std::string_view key, int value);
void write_float(engine::Store& store, std::string_view key, float value);
void write_string(engine::Store& store, std::string_view key, std::string_view value);
void erase(engine::Store& store, std::string_view key);

// ---- Mended reads ---------------------------------------------------------------------------------
// Values read back from a save that may have been edited by hand or damaged: what the game could
// never have written is mended on the way in, with a warning naming the key.

// The value a 0..100 statistic takes when a term begins (and when the save holds NaN).
inline constexpr float kStatisticAtTermStart = 30.0f;
// A 0..100 statistic ("popularity_4"): kept within 0..100; NaN becomes kStatisticAtTermStart. A
// missing key still reads as 0.
float read_statistic(const engine::Store& store, std::string_view key);

// The most characters (code points) a leader's name has: the name entry's limit.
inline constexpr std::size_t kNameMaxChars = 9;
// A leader's name ("president_name_4"): malformed bytes shown as U+FFFD, control characters
// dropped, cut to kNameMaxChars code points without splitting a character (grapheme cluster).
std::string read_leader_name(const engine::Store& store, std::string_view key);

}  // namespace mandate::keys
