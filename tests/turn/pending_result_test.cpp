// The month's result through the real binary: a game killed or quit on the result popup shows the
// same result again when the term is continued, applies it once with its OK, and never again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/global.hpp"
#include "core/pending_result.hpp"
#include "engine/store/store.hpp"
#include "tests/soak/driver_session.hpp"
#include "tests/support/driver_process.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using testing_support::run_driver;

// Leader 3 in month 5 with 500 money; the office is entered through the selection's continue.
const std::vector<std::string> kTerm = {
    "set-key prologue int 1",       "set-key tutorial int 1",         "set-key review int 1",
    "set-key patch int 25",         "set-key president_lock_3 int 1", "set-key die_3 int 1",
    "set-key month_3 int 5",        "set-key trans_3 int 1",          "set-key election_3 int 1",
    "set-key money_3 int 500",      "set-key popularity_3 float 50",  "set-key power_3 float 50",
    "set-key diplomacy_3 float 50", "set-key stamina_3 float 5",
};
const std::vector<std::string> kContinue = {"load 2_select", "step 2", "tap 3_Dovetch", "tap 3_play",
                                            "wait 6"};
// Public works: its result holds draws of its own, which must come back the same too.
const std::vector<std::string> kPlay = {
    "set-global minigamenum 3", "load S_minigame_loading", "wait 6",  "wait 3", "tap downbutton",
    "tap downbutton",           "tap downbutton",          "wait 14", "wait 6"};
// What the result popup shows.
const std::vector<std::string> kShown = {"text 3_money/num",    "text 4_popularity/#2", "text 5_power/#2",
                                         "text 6_diplomacy/#2", "text 0_perfect",       "text 2_combo"};

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(PendingResultE2E, AResultLeftOnScreenComesBackOnceWhetherTheGameWasKilledOrQuit) {
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed" : "quit");
    testing_support::TempDir dir;
    std::vector<std::string> shown;
    {
      quality::DriverSession game(quality::driver_args(dir.path(), 4), dir.path() / "first.err");
      ASSERT_TRUE(game.started());
      for (const std::string& c : concat({kTerm, kContinue, kPlay})) {
        ASSERT_EQ(game.ask(c), std::optional<std::string>("ok")) << c << "\n" << game.recent_commands();
      }
      ASSERT_EQ(game.ask("scene"), std::optional<std::string>("3_ingame"));
      ASSERT_EQ(game.ask("popup"), std::optional<std::string>("2"));
      for (const std::string& c : kShown) shown.push_back(game.ask(c).value_or("<none>"));
      EXPECT_EQ(game.ask("key month_3"), std::optional<std::string>("5"));
      if (killed) {
        game.kill_now();
      } else {
        EXPECT_EQ(game.ask("quit"), std::optional<std::string>("ok"));
        EXPECT_EQ(game.finish(), 0);
      }
    }
    const int money = std::stoi(shown[0]);

    // Another seed: the draws of public works must come from the save, not be made again.
    const auto again = run_driver(
        quality::driver_args(dir.path(), 9),
        concat({kContinue,
                {"popup"},
                kShown,
                {"tap 2_result/ok", "step 2", "popup", "key money_3", "key month_3", "key result_game_3"}}));
    ASSERT_EQ(again.exit_code, 0) << again.stderr_text;
    ASSERT_EQ(again.answers.size(), kContinue.size() + 1 + kShown.size() + 6);
    std::size_t i = kContinue.size();
    EXPECT_EQ(again.answers[i++], "2") << "the result opens again";
    for (const std::string& s : shown) EXPECT_EQ(again.answers[i++], s);
    i += 2;
    EXPECT_EQ(again.answers[i++], "-1");
    EXPECT_EQ(again.answers[i++], std::to_string(500 + money));
    EXPECT_EQ(again.answers[i++], "6");
    EXPECT_EQ(again.answers[i++], "missing");

    // Applied once: the next visit opens no result and changes nothing.
    const auto later = run_driver(quality::driver_args(dir.path(), 9),
                                  concat({kContinue, {"popup", "key money_3", "key month_3"}}));
    ASSERT_EQ(later.exit_code, 0) << later.stderr_text;
    const std::vector<std::string> tail(later.answers.end() - 3, later.answers.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"-1", std::to_string(500 + money), "6"}));
  }
}

// A result read back from the save is scored only as far as it can be: the counts within their bound,
// and a minigame that does not exist dropped rather than scored as some other one.
TEST(PendingResult, RestoresWhatCanBeScoredAndDropsWhatCannot) {
  using GlobalMember::Global;
  namespace pending = mandate::pending_result;
  struct Case {
    int game;
    int perfect;
    int fever;
    bool restored;
    int perfect_after;
    int fever_after;
  };
  const std::vector<Case> cases = {
      {3, 12, 4, true, 12, 4},  {11, -5, 2000000000, true, 0, pending::kMaxCount},
      {0, 0, 0, true, 0, 0},    {12, 12, 4, false, 0, 0},
      {-1, 12, 4, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    engine::MemoryStore store;
    Global::minigamenum = 7;
    Global::perfect = c.perfect;
    Global::fever = c.fever;
    Global::miss = 1;
    Global::combo = 2;
    pending::keep(store, 5);
    store.set_int("result_game_5", c.game);
    Global::perfect = Global::fever = Global::miss = Global::combo = 0;
    EXPECT_TRUE(pending::waiting(store, 5));
    EXPECT_FALSE(pending::waiting(store, 6));
    EXPECT_EQ(pending::restore(store, 5), c.restored);
    EXPECT_EQ(pending::waiting(store, 5), c.restored);
    if (!c.restored) continue;
    EXPECT_EQ(Global::minigamenum, c.game);
    EXPECT_EQ(Global::perfect, c.perfect_after);
    EXPECT_EQ(Global::fever, c.fever_after);
    EXPECT_EQ(Global::miss, 1);
    EXPECT_EQ(Global::combo, 2);
    pending::drop(store, 5);
    EXPECT_FALSE(pending::waiting(store, 5));
    EXPECT_TRUE(store.keys().empty());
  }
}

}  // namespace
