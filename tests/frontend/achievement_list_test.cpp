// The achievements the service lists are exactly the ones the game reports, each named and described
// in both languages, with the count and goal of the play-count, investment, document and Olympic ones.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "frontend/achievements/achievement_list.hpp"
#include "core/leaderboard.hpp"

namespace {

TEST(AchievementList, ListsEveryReportedAchievementOnceWithNamesDescriptionsAndCounts) {
  // Every step of every family that sends a report (the two hidden disaster ones send nothing).
  std::set<std::string> reported;
  for (const char* family :
       {"election_Achievement", "month_Achievement", "ending_Achievement", "die_Achievement",
        "policy_Achievement", "management_Achievement", "power_Achievement", "investment_Achievement",
        "document_Achievement", "olympic_Achievement"}) {
    for (int step = 0; step <= 5; ++step) {
      // The settings file names no identifiers of its own, so each is its setting's name.
      if (auto setting = mandate::Leaderboard::setting_of(family, step)) reported.insert(*setting);
    }
  }
  ASSERT_EQ(reported.size(), 29u);

  const auto entries = mandate::achievement_entries();
  std::set<std::string> listed;
  std::map<std::string, std::pair<std::string, int>> counts;
  for (const auto& e : entries) {
    EXPECT_TRUE(listed.insert(e.id).second) << e.id << " is listed twice";
    for (const std::string* text : {&e.name_ko, &e.name_en, &e.description_ko, &e.description_en}) {
      EXPECT_FALSE(text->empty()) << e.id;
    }
    if (!e.count_key.empty()) counts[e.id] = {e.count_key, e.goal};
  }
  EXPECT_EQ(listed, reported);

  // The thresholds at which the callers report these steps.
  const std::map<std::string, std::pair<std::string, int>> expected = {
      {"achievement_policy_beginner", {"minigame_count_0", 5}},
      {"achievement_policy_veteran", {"minigame_count_0", 10}},
      {"achievement_policy_king", {"minigame_count_0", 20}},
      {"achievement_management_beginner", {"minigame_count_1", 5}},
      {"achievement_management_veteran", {"minigame_count_1", 10}},
      {"achievement_management_king", {"minigame_count_1", 20}},
      {"achievement_power_beginner", {"minigame_count_2", 5}},
      {"achievement_power_veteran", {"minigame_count_2", 10}},
      {"achievement_power_king", {"minigame_count_2", 20}},
      {"achievement_investment_beginner", {"invest_count", 5}},
      {"achievement_investment_veteran", {"invest_count", 10}},
      {"achievement_investment_king", {"invest_count", 20}},
      {"achievement_document_king", {"document_count", 100}},
      {"achievement_powerful_nation_of_sports", {"olympic_count", 2}},
  };
  EXPECT_EQ(counts, expected);
}

}  // namespace
