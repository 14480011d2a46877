// The real binary in driver mode: every command answers one line, errors go on, values persist.
#include <gtest/gtest.h>

#include "tests/support/driver_process.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using testing_support::run_driver;

TEST(DriverE2E, AnswersEveryCommandAndGoesOnAfterErrors) {
  testing_support::TempDir dir;
  const auto run = run_driver({"--headless", "--driver", "--data-dir", dir.path().string(), "--seed", "3"},
                              {"step 2", "wait 0.5", "frobnicate", "tap nothing_here", "text nothing_here",
                               "set-key money_7 int 150", "key money_7", "set-key popularity_7 float 30.5",
                               "key popularity_7", "set-key president_name_7 string 한국 이름", "key president_name_7",
                               "del-key money_7", "key money_7", "set-global month 12", "global month",
                               "set-global month twelve", "global nofield", "timescale", "seed 9", "step x",
                               "count nothing_here", "quit", "step 1"});
  EXPECT_EQ(run.exit_code, 0) << run.stderr_text;
  const std::vector<std::string> expected = {"ok",
                                             "ok",
                                             "error: unknown command 'frobnicate'",
                                             "error: no active touchable object named 'nothing_here'",
                                             "error: no object named 'nothing_here'",
                                             "ok",
                                             "150",
                                             "ok",
                                             "30.5",
                                             "ok",
                                             "한국 이름",
                                             "ok",
                                             "missing",
                                             "ok",
                                             "12",
                                             "error: 'twelve' does not fit field month",
                                             "error: no field named 'nofield'",
                                             "1",
                                             "ok",
                                             "error: usage: step N (ticks, N >= 0)",
                                             "0",
                                             "ok"};
  EXPECT_EQ(run.answers, expected);
}

TEST(DriverE2E, AValueWrittenByOneProcessIsReadBackByTheNext) {
  testing_support::TempDir dir;
  const std::vector<std::string> args = {"--headless", "--driver", "--data-dir", dir.path().string()};
  const auto first = run_driver(args, {"set-key key int 2", "set-key stamina_3 float 5.4"});
  EXPECT_EQ(first.exit_code, 0);  // the end of the input ends the run cleanly
  const auto second = run_driver(args, {"key key", "key stamina_3", "key stamina_4"});
  EXPECT_EQ(second.answers, (std::vector<std::string>{"2", "5.4", "missing"}));
}

TEST(DriverE2E, BadFlagsAreRefusedWithTheUsage) {
  const auto run = run_driver({"--lang", "fr"}, {});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.stderr_text.find("--lang must be ko or en"), std::string::npos);
  const auto help = run_driver({"--help"}, {});
  EXPECT_EQ(help.exit_code, 0);
  ASSERT_FALSE(help.answers.empty());
  EXPECT_EQ(help.answers[0].rfind("usage: mandate", 0), 0u);
}

}  // namespace
