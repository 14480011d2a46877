// The real binary in driver mode: every command answers one line, errors go on, values persist.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/soak/driver_session.hpp"
#include "tests/support/driver_process.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using testing_support::run_driver;

// Answers are compared as one ordered list, so each command must give exactly one line, error or
// not; a missing or extra line would shift every later answer. The last command, "step 1", comes
// after "quit" and has no entry in the expected list: 23 commands go in and 22 answers come out,
// which shows that nothing after "quit" is answered.
TEST(DriverE2E, AnswersEveryCommandAndGoesOnAfterErrors) {
  testing_support::TempDir dir;
  // The temporary folder keeps keys saved by other runs out of this one, so "missing" after the
  // del-key can only come from the deletion. The Korean name with a space in it checks that a
  // string value runs to the end of the line and that its UTF-8 bytes come back unchanged.
  const auto run = run_driver({"--headless", "--driver", "--data-dir", dir.path().string(), "--seed", "3"},
                              {"step 2", "wait 0.5", "frobnicate", "tap nothing_here", "text nothing_here",
                               "set-key money_7 int 150", "key money_7", "set-key popularity_7 float 30.5",
                               "key popularity_7", "set-key president_name_7 string 한국 이름", "key president_name_7",
                               "del-key money_7", "key money_7", "set-global month 12", "global month",
                               "set-global month twelve", "global nofield", "timescale", "seed 9", "step x",
                               "count nothing_here", "quit", "step 1"});
  // The rejected commands in the script must not affect the exit code, which stays 0 after an
  // orderly quit. The captured error text is printed on failure because the answers alone may not
  // explain a crash.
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

// Both limits describe the same hour: 216000 ticks over 3600 seconds is 60 ticks a second. The
// inputs sit just past the limit (3600.1 and 216001), below zero, and far beyond what an integer
// holds, such as 2147483648, one more than a signed 32-bit maximum. Zero is accepted by both
// commands. The valid commands at the end show that the refusals left the driver working.
TEST(DriverE2E, StepsAndWaitsBeyondAnHourAreRefusedAndTheDriverGoesOn) {
  testing_support::TempDir dir;
  const auto run =
      run_driver({"--headless", "--driver", "--data-dir", dir.path().string()}, {"scene",
                                                                                 "wait 1e30",
                                                                                 "wait 1e17",
                                                                                 "wait 3600.1",
                                                                                 "wait -1",
                                                                                 "wait -0.5",
                                                                                 "wait nan",
                                                                                 "wait inf",
                                                                                 "wait -inf",
                                                                                 "wait 1e",
                                                                                 "step 2147483648",
                                                                                 "step 216001",
                                                                                 "step -1",
                                                                                 "step 99999999999999999999",
                                                                                 "step 1.5",
                                                                                 "step 0",
                                                                                 "wait 0",
                                                                                 "wait 0.1",
                                                                                 "global month",
                                                                                 "step 1",
                                                                                 "scene"});
  EXPECT_EQ(run.exit_code, 0) << run.stderr_text;
  // The range message ends with the rejected text in quotes, exactly as it was typed, so each case
  // below adds only its own argument.
  const std::string wait_range = "error: wait S takes 0 to 3600 seconds (one hour of game time), not ";
  const std::string step_range = "error: step N takes 0 to 216000 ticks (one hour of game time), not ";
  // Two kinds of refusal are told apart here. Text that does not read as a number of the right
  // kind ("nan", "1e", or "1.5" for a tick count) gets the usage line, while a readable number
  // outside the range gets the range line. Infinity counts as readable, and so does the
  // twenty-digit tick count, although it does not fit a 64-bit integer.
  const std::vector<std::string> expected = {"0_startup",  // before the first tick: the scene being started
                                             wait_range + "'1e30'",
                                             wait_range + "'1e17'",
                                             wait_range + "'3600.1'",
                                             wait_range + "'-1'",
                                             wait_range + "'-0.5'",
                                             "error: usage: wait S (seconds, S >= 0)",
                                             wait_range + "'inf'",
                                             wait_range + "'-inf'",
                                             "error: usage: wait S (seconds, S >= 0)",
                                             step_range + "'2147483648'",
                                             step_range + "'216001'",
                                             step_range + "'-1'",
                                             step_range + "'99999999999999999999'",
                                             "error: usage: step N (ticks, N >= 0)",
                                             "ok",
                                             "ok",
                                             "ok",
                                             "0",
                                             "ok",
                                             "0_startup"};
  EXPECT_EQ(run.answers, expected);
}

// Runs the same short session at three log settings and looks at what reaches standard error.
// Unlike the other tests it talks to the driver one command at a time, so a failure points at the
// command that caused it.
TEST(DriverE2E, ANormalStartIsQuietOnStandardErrorUnlessMoreIsAskedFor) {
  struct Case {
    const char* log;  // MANDATE_LOG, empty for unset
    // Every text in this list must appear somewhere in standard error, and no text in the next
    // list may. They are searched for as substrings, so the rest of a log line can change freely.
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // The middle case shows that the sign-in line is really produced at info level, so its absence
  // in the other two means it was filtered out. The last case shows that an unknown level earns a
  // warning but does not turn info messages on.
  const Case cases[] = {
      {"", {}, {"game service", "로그인"}},
      {"info", {"info: game service: signed in"}, {"로그인"}},
      {"loud", {"warning: MANDATE_LOG='loud' is not error, warning, info or debug"}, {"game service"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    // Declared before the session so that it is destroyed after it: the folder holds both the save
    // data and the stderr file the session uses.
    testing_support::TempDir dir;
    std::vector<std::string> env;
    // For the empty case the variable is not added at all, which is different from passing it with
    // an empty value.
    if (*c.log != '\0') env.push_back(std::string("MANDATE_LOG=") + c.log);
    quality::DriverSession game(quality::driver_args(dir.path(), 3), dir.path() / "stderr.txt", env);
    for (const char* command : {"step 1", "wait 3", "load 1_main", "wait 2", "quit"}) {
      // A fatal assertion, since later commands would mean little once one has failed. Comparing
      // with an optional lets a session that gives no answer fail here as a mismatch.
      ASSERT_EQ(game.ask(command), std::optional<std::string>("ok")) << command << game.stderr_text();
    }
    // The session is finished before its error text is read, so messages written while shutting
    // down are checked as well.
    EXPECT_EQ(game.finish(), 0);
    const std::string err = game.stderr_text();
    // The quiet case is stricter than its list of absent texts: not one byte may be written, so
    // any new message at the default level fails here.
    if (*c.log == '\0') {
      EXPECT_EQ(err, "");
    }
    for (const std::string& p : c.present) EXPECT_NE(err.find(p), std::string::npos) << err;
    for (const std::string& a : c.absent) EXPECT_EQ(err.find(a), std::string::npos) << err;
  }
}

// Two separate processes share one data folder, so the second can only know the values through
// what the first left on disk. The first script has no "quit", so saving must also work when the
// input simply ends. The key named "key" checks that a key may share its name with a command, and
// stamina_4, which is never set, shows that absent keys are still told apart from stored ones.
TEST(DriverE2E, AValueWrittenByOneProcessIsReadBackByTheNext) {
  testing_support::TempDir dir;
  const std::vector<std::string> args = {"--headless", "--driver", "--data-dir", dir.path().string()};
  const auto first = run_driver(args, {"set-key key int 2", "set-key stamina_3 float 5.4"});
  EXPECT_EQ(first.exit_code, 0);  // the end of the input ends the run cleanly
  const auto second = run_driver(args, {"key key", "key stamina_3", "key stamina_4"});
  EXPECT_EQ(second.answers, (std::vector<std::string>{"2", "5.4", "missing"}));
}

// A refusal goes to standard error with exit code 2, while the requested help goes to standard
// output with exit code 0.
TEST(DriverE2E, BadFlagsAreRefusedWithTheUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // An empty save folder is refused before anything runs, so it never falls back on the player's own.
  const Case cases[] = {
      {{"--lang", "fr"}, "--lang must be ko or en"},
      {{"--headless", "--driver", "--data-dir", ""}, "--data-dir needs a folder, not an empty value"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Valid commands are supplied on purpose: the empty answer list then proves that the program
    // stopped at its flags and never began to serve them.
    const auto run = run_driver(c.args, {"step 1", "quit"});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.answers.empty());
    EXPECT_NE(run.stderr_text.find(c.message), std::string::npos) << run.stderr_text;
  }
  const auto help = run_driver({"--help"}, {});
  EXPECT_EQ(help.exit_code, 0);
  // Must stay fatal, because the next check reads the first line without testing that there is
  // one.
  ASSERT_FALSE(help.answers.empty());
  // A result of 0 from rfind with start position 0 means the line begins with this text; it is a
  // prefix test, not a search.
  EXPECT_EQ(help.answers[0].rfind("usage: mandate", 0), 0u);
}

}  // namespace
