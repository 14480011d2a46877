// The real binary plays the tax increase through the driver: it reads each form, takes the right
// stamps, and the play ends in the in-game loading screen with the result popup chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/driver_process.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using testing_support::run_driver;

const char* const kAnimals[3] = {"pig", "rabbit", "cat"};

// A term of leader 5 in the store and the record, as the selection would load it, then the minigame.
std::vector<std::string> set_up() {
  return {"set-key die_5 int 1",
          "set-key month_5 int 7",
          "set-key trans_5 int 1",
          "set-key using_stamina_5 int 1",
          "set-key point_5 int 2",
          "set-global presidentnum 5",
          "set-global month 7",
          "set-global point 2",
          "set-global using_stamina 1",
          "set-global balloonstate -1",
          "set-global minigamenum 0",
          "load 4_0_TaxUp",
          "wait 3"};
}

// Questions that read both forms: which one is in front, and the animal shown in each slot.
std::vector<std::string> read_forms() {
  std::vector<std::string> q = {"global documentnum"};
  for (int f = 0; f < 2; ++f) {
    for (int s = 0; s < 3; ++s) {
      for (const char* a : kAnimals)
        q.push_back("active document_" + std::to_string(f) + "/stamp_" + std::to_string(s) + "/" + a);
    }
  }
  return q;
}

TEST(TaxUpFlowE2E, TheRightStampsPlayedToTheEndLeadToTheInGameLoadingWithTheResult) {
  testing_support::TempDir dir;
  const std::vector<std::string> args = {"--headless",        "--driver", "--data-dir",
                                         dir.path().string(), "--seed",   "11"};
  // The run is repeatable for a seed, so each round replays the play so far and reads the next form.
  std::vector<std::string> play;
  constexpr int kForms = 4;
  for (int round = 0; round < kForms; ++round) {
    std::vector<std::string> commands = set_up();
    commands.insert(commands.end(), play.begin(), play.end());
    const std::size_t first = commands.size();
    const auto questions = read_forms();
    commands.insert(commands.end(), questions.begin(), questions.end());
    const auto run = run_driver(args, commands);
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    ASSERT_EQ(run.answers.size(), commands.size()) << run.stderr_text;
    for (std::size_t i = 0; i < first; ++i) ASSERT_EQ(run.answers[i], "ok") << commands[i];
    const int front = std::stoi(run.answers[first]);
    for (int s = 0; s < 3; ++s) {
      int shown = -1;
      for (int a = 0; a < 3; ++a) {
        if (run.answers[first + 1 + static_cast<std::size_t>(front * 9 + s * 3 + a)] == "true") {
          EXPECT_EQ(shown, -1) << "one animal a slot";
          shown = a;
        }
      }
      ASSERT_NE(shown, -1) << "round " << round << " slot " << s;
      play.push_back(std::string("tap stamp_") + kAnimals[shown]);
    }
    play.push_back("wait 0.7");  // the approved form flies off and comes back behind the other
  }

  std::vector<std::string> commands = set_up();
  commands.insert(commands.end(), play.begin(), play.end());
  commands.insert(commands.end(), {"global perfect", "global miss", "global combo", "wait 30"});
  const std::size_t counters = commands.size() - 4;
  const std::size_t polls = commands.size();
  for (int i = 0; i < 40; ++i) commands.insert(commands.end(), {"wait 0.5", "scene", "popup"});
  commands.insert(commands.end(), {"key point_5", "key trans_5", "key using_stamina_5", "global point"});
  const auto run = run_driver(args, commands);
  ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
  ASSERT_EQ(run.answers.size(), commands.size()) << run.stderr_text;
  EXPECT_EQ(run.answers[counters], std::to_string(3 * kForms));
  EXPECT_EQ(run.answers[counters + 1], "0");
  EXPECT_EQ(run.answers[counters + 2], std::to_string(3 * kForms));
  // The minigame scene holds until the time is over, then the loading screen follows with popup 2.
  std::size_t switched = 0;
  for (std::size_t i = polls; i + 2 < commands.size(); i += 3) {
    const std::string& scene = run.answers[i + 1];
    if (scene == "4_0_TaxUp") continue;
    EXPECT_EQ(scene, "S_ingame_loading");
    EXPECT_EQ(run.answers[i + 2], "2");
    switched = i;
    break;
  }
  ASSERT_NE(switched, 0u) << "the play never ended";
  const std::size_t keys = commands.size() - 4;
  EXPECT_EQ(run.answers[keys], "3");
  EXPECT_EQ(run.answers[keys + 1], "0");
  EXPECT_EQ(run.answers[keys + 2], "0");
  EXPECT_EQ(run.answers[keys + 3], "3");
}

}  // namespace
