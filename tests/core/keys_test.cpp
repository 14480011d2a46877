// The key catalogue: exact spellings of the save format, no two keys alike, types and presence.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/keys.hpp"
#include "engine/log.hpp"
#include "engine/store/store.hpp"

namespace {

namespace keys = mandate::keys;

// Every key the game can form, for every leader, document, category, statistic and grade.
std::vector<std::string> every_key() {
  // Grows in catalogue order but callers don't rely on it. They need completeness: a family left
  // out here makes the family count in the distinctness test fall short of the catalogue.
  std::vector<std::string> out;
  using Fn = std::string (*)(int);
  // Plain function pointers, so a key former fits here only if the leader's number is its single
  // argument. A document key takes two numbers and is formed in its own inner loop.
  const Fn per_leader[] = {keys::president_lock, keys::president_name, keys::die,
                           keys::trans,          keys::month,          keys::election,
                           keys::clear,          keys::money,          keys::popularity,
                           keys::power,          keys::diplomacy,      keys::economic_power,
                           keys::charm,          keys::charisma,       keys::diplomatic_power,
                           keys::stamina,        keys::luck,           keys::using_stamina,
                           keys::point,          keys::result_game,    keys::result_perfect,
                           keys::result_miss,    keys::result_combo,   keys::result_fever,
                           keys::result_money_draw, keys::result_popularity_draw};
  for (int n = 0; n < keys::kLeaders; ++n) {
    for (Fn f : per_leader) out.push_back(f(n));
    for (int d = 0; d < keys::kDocuments; ++d) out.push_back(keys::document(n, d));
  }
  // Keys without a number are constants and have to be listed by hand.
  for (const char* k : {keys::prologue,
                        keys::tutorial,
                        keys::presidentnum,
                        keys::key,
                        keys::viewnum,
                        keys::review,
                        keys::reviewnum,
                        keys::patch,
                        keys::clear_explain,
                        keys::month_achievement,
                        keys::election_achievement,
                        keys::invest_count,
                        keys::investment_achievement,
                        keys::document_count,
                        keys::document_achievement,
                        keys::disaster_count,
                        keys::disaster_achievement,
                        keys::manmade_disaster_count,
                        keys::manmade_disaster_achievement,
                        keys::olympic_count,
                        keys::olympic_achievement}) {
    out.emplace_back(k);
  }
  // A count carries the category's number, while an achievement turns it into a word: category 0
  // gives "policy_Achievement", not a numbered key.
  for (int c = 0; c < keys::kCategories; ++c) {
    out.push_back(keys::minigame_count(c));
    out.push_back(keys::category_achievement(c));
  }
  for (int s = 0; s < keys::kStatistics; ++s) out.push_back(keys::die_achievement(s));
  // Endings count from 1, unlike the zero-based families above; "ending_Achievement_0" is among
  // the keys rejected below.
  for (int g = 1; g <= 3; ++g) out.push_back(keys::ending_achievement(g));
  return out;
}

// The right-hand side is written out as literals. A changed spelling therefore fails here even if
// the code that writes a key and the code that reads it still agree with each other.
TEST(KeyCatalogue, SpellsTheSaveFormat) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {keys::money(7), "money_7"},
      {keys::money(10), "money_10"},
      {keys::president_lock(11), "president_lock_11"},
      {keys::president_name(0), "president_name_0"},
      {keys::diplomatic_power(4), "diplomatic_power_4"},
      {keys::using_stamina(2), "using_stamina_2"},
      {keys::document(3, 12), "document_3_12"},
      {keys::document(11, 0), "document_11_0"},
      {keys::minigame_count(2), "minigame_count_2"},
      {keys::category_achievement(0), "policy_Achievement"},
      {keys::category_achievement(1), "management_Achievement"},
      {keys::category_achievement(2), "power_Achievement"},
      {keys::die_achievement(3), "die_Achievement_3"},
      {keys::ending_achievement(1), "ending_Achievement_1"},
      {keys::manmade_disaster_achievement, "manmade_disaster_Achievement"},
  };
  for (const auto& [made, expected] : rows) EXPECT_EQ(made, expected);
}

// Families are told apart by the address of their spec, so this relies on find_spec giving the
// same pointer for every key of one catalogue row.
TEST(KeyCatalogue, EveryKeyIsDistinctAndBelongsToOneFamilyOfTheCatalogue) {
  const std::vector<std::string> all = every_key();
  const std::set<std::string> unique(all.begin(), all.end());
  // The set drops repeats, so equal sizes mean that no two keys coincide.
  EXPECT_EQ(unique.size(), all.size());
  std::set<const keys::KeySpec*> families;
  for (const std::string& k : all) {
    const keys::KeySpec* spec = keys::find_spec(k);
    // Stops the test on an unknown key, because the next line dereferences the spec.
    ASSERT_NE(spec, nullptr) << k;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // key begins with the base of its family.
    EXPECT_EQ(k.rfind(std::string(spec->base), 0), 0u) << k;
    families.insert(spec);
  }
  EXPECT_EQ(families.size(), keys::catalogue().size());  // no row of the table is unreachable
}

TEST(KeyCatalogue, TypesAndPresenceOnlyFlags) {
  const std::vector<std::pair<std::string, keys::KeyType>> rows = {
      {keys::president_name(5), keys::KeyType::text},  {keys::popularity(11), keys::KeyType::real},
      {keys::power(1), keys::KeyType::real},           {keys::diplomacy(0), keys::KeyType::real},
      {keys::stamina(3), keys::KeyType::real},         {keys::money(3), keys::KeyType::integer},
      {keys::document(0, 32), keys::KeyType::integer}, {keys::key, keys::KeyType::integer},
  };
  // The spec is dereferenced without a null check, so a row added here must be a key the catalogue
  // knows. Document 32 is the last one accepted; 33 is refused in the next test.
  for (const auto& [k, type] : rows) EXPECT_EQ(keys::find_spec(k)->type, type) << k;
  for (const char* k : {keys::document_achievement, keys::disaster_achievement,
                        keys::manmade_disaster_achievement, keys::olympic_achievement}) {
    EXPECT_TRUE(keys::find_spec(k)->presence_only) << k;
  }
  // The counter beside a presence-only achievement does hold a value, so the flag must not spread
  // to it.
  EXPECT_FALSE(keys::find_spec(keys::document_count)->presence_only);
}

// The near misses cover a leading zero, a leader past 11, an empty or negative number, a missing
// or too large second number, a category and a statistic past their ends, an ending below 1, wrong
// capitals and a trailing underscore.
TEST(KeyCatalogue, RejectsKeysTheGameNeverForms) {
  for (const char* k :
       {"money_07", "money_12", "money_", "money_-1", "document_3", "document_3_33", "document_12_0",
        "minigame_count_3", "die_Achievement_4", "ending_Achievement_0", "Prologue", "prologue_"}) {
    EXPECT_EQ(keys::find_spec(k), nullptr) << k;
  }
}

// "money_1" is the beginning of "money_11", and documents (1, 11) and (11, 1) use the same digits
// in a different split. A lookup by prefix or by joined digits would mix these values up.
TEST(KeyCatalogue, LeaderOneAndLeaderElevenKeepTheirOwnValues) {
  engine::MemoryStore store;
  keys::write_int(store, keys::money(1), 150);
  keys::write_int(store, keys::document(1, 1), 4);
  keys::write_float(store, keys::popularity(11), 42.5f);
  // An absent integer reads as 0. The presence check comes after the read, so it also shows that
  // reading does not create the key.
  EXPECT_EQ(keys::read_int(store, keys::money(11)), 0);
  EXPECT_FALSE(keys::present(store, keys::money(11)));
  EXPECT_EQ(keys::read_int(store, keys::document(11, 1)), 0);
  EXPECT_EQ(keys::read_int(store, keys::document(1, 11)), 0);
  EXPECT_FLOAT_EQ(keys::read_float(store, keys::popularity(1)), 0.0f);
  EXPECT_EQ(keys::read_int(store, keys::money(1)), 150);
}

// A stored 0 and an absent key read alike, so code that must tell them apart has to ask for
// presence.
TEST(KeyCatalogue, PresenceIsNotTheValue) {
  engine::MemoryStore store;
  EXPECT_FALSE(keys::present(store, keys::die(3)));  // no term was ever started
  keys::write_int(store, keys::die(3), 0);           // the leader fell
  EXPECT_TRUE(keys::present(store, keys::die(3)));
  EXPECT_EQ(keys::read_int(store, keys::die(3)), 0);
  keys::write_int(store, keys::election(3), 2);
  keys::write_int(store, keys::month(3), 17);
  // Erasing takes away one key of leader 3 and leaves the leader's other values in place.
  keys::erase(store, keys::election(3));
  EXPECT_FALSE(keys::present(store, keys::election(3)));
  EXPECT_EQ(keys::read_int(store, keys::month(3)), 17);
}

TEST(KeyCatalogue, AWrongTypeOrAnUnknownKeyIsReportedByName) {
  std::vector<std::string> errors;
  // The sink copies each message, since it receives a view, and keeps errors only. It refers to
  // the local vector, so the previous sink must be back before this test returns.
  const engine::LogSink previous = engine::set_log_sink([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::error) errors.emplace_back(m);
  });
  engine::MemoryStore store;
  // Money is an integer key, so the float write is the first error and the misspelt read the
  // second. The correct write that follows must add none, which keeps the count at two.
  keys::write_float(store, keys::money(2), 1.5f);
  (void)keys::read_int(store, "monney_2");
  keys::write_int(store, keys::money(2), 3);
  // Restored before the assertions, because a failing ASSERT leaves the function at once and would
  // skip it.
  engine::set_log_sink(previous);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("\"money_2\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("float"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"monney_2\""), std::string::npos) << errors[1];
}

}  // namespace
