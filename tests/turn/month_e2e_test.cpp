// The monthly drift through the real binary: a term set up in the save, the office visited, left
// early, and visited again until the drift has come, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/driver_process.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using testing_support::run_driver;

// Leader 3 in month 7, every ability 5: each 0..100 statistic moves by 0.1 r + 1.0 - 0.7 with r in
// [-50, -20), the money by an income of 50..99 + 100.
constexpr float kDriftMin = -5.0f + 1.0f - 0.7f;
constexpr float kDriftMax = -2.1f + 1.0f - 0.7f;
constexpr int kIncomeMin = 150;
constexpr int kIncomeMax = 199;

std::vector<std::string> set_up_term() {
  std::vector<std::string> c = {"set-key tutorial int 1",     "set-key review int 1",
                                "set-key patch int 25",       "set-key prologue int 1",
                                "set-key presidentnum int 3", "set-global presidentnum 3"};
  const std::vector<std::pair<std::string, std::string>> ints = {
      {"die", "1"},      {"month", "7"},    {"money", "400"},          {"economic_power", "5"},
      {"charm", "5"},    {"charisma", "5"}, {"diplomatic_power", "5"}, {"trans", "0"},
      {"election", "1"}, {"point", "1"},    {"using_stamina", "0"}};
  for (const auto& [base, value] : ints) {
    c.push_back("set-key " + base + "_3 int " + value);
    if (base != "die" && base != "trans" && base != "election")
      c.push_back("set-global " + base + " " + value);
  }
  const std::vector<std::pair<std::string, std::string>> floats = {
      {"popularity", "40"}, {"power", "35.5"}, {"diplomacy", "45"}, {"stamina", "5"}};
  for (const auto& [base, value] : floats) {
    c.push_back("set-key " + base + "_3 float " + value);
    c.push_back("set-global " + base + " " + value);
  }
  return c;
}

// Enters the office with no popup open and plays 5.2 s, past the director's event roll. Whatever the
// roll raised, the options popup and its close button leave the game running with no popup open.
void enter_past_the_event_roll(std::vector<std::string>& c) {
  for (const char* s : {"set-global balloonstate -1", "load 3_ingame", "step 1", "wait 5.2",
                        "set-global balloonstate 1", "step 2", "tap 1_option/x", "step 1"}) {
    c.push_back(s);
  }
}

const char* kStatKeys[] = {"key money_3", "key popularity_3", "key power_3", "key diplomacy_3",
                           "key trans_3"};

void read_stats(std::vector<std::string>& c) {
  for (const char* k : kStatKeys) c.push_back(k);
}

TEST(MonthDriftE2E, DriftComesOnceAfterTenSecondsAndLeavingEarlyLeavesItDue) {
  testing_support::TempDir dir;
  std::vector<std::string> c = set_up_term();
  const std::size_t setup = c.size();
  // A first visit left after 4 s.
  for (const char* s : {"set-global balloonstate -1", "load 3_ingame", "step 1", "scene", "wait 4",
                        "load 1_main", "step 2", "scene"}) {
    c.push_back(s);
  }
  read_stats(c);  // [setup + 8 .. + 12]
  // The next visit: still due at about 9 s, applied by 10.5 s.
  enter_past_the_event_roll(c);
  c.push_back("timescale");
  c.push_back("popup");
  c.push_back("wait 3.5");
  c.push_back("key trans_3");
  c.push_back("wait 1.5");
  read_stats(c);
  // Half a minute later, and on a third visit, nothing more.
  c.push_back("wait 30");
  read_stats(c);
  for (const char* s : {"load 1_main", "step 2"}) c.push_back(s);
  enter_past_the_event_roll(c);
  c.push_back("wait 12");
  read_stats(c);

  const auto run =
      run_driver({"--headless", "--driver", "--data-dir", dir.path().string(), "--seed", "11"}, c);
  ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
  ASSERT_EQ(run.answers.size(), c.size()) << run.stderr_text;
  const auto& a = run.answers;
  for (std::size_t i = 0; i < setup; ++i) ASSERT_EQ(a[i], "ok") << c[i];

  std::size_t at = setup;
  EXPECT_EQ(a[at + 3], "3_ingame");
  EXPECT_EQ(a[at + 7], "1_main");
  at += 8;
  // Left early: the drift is still due and nothing moved.
  EXPECT_EQ(a[at], "400");
  EXPECT_EQ(a[at + 1], "40");
  EXPECT_EQ(a[at + 2], "35.5");
  EXPECT_EQ(a[at + 3], "45");
  EXPECT_EQ(a[at + 4], "0");
  at += 5;

  at += 8;  // the second entry
  EXPECT_EQ(a[at], "1") << "the game runs again";
  EXPECT_EQ(a[at + 1], "-1");
  EXPECT_EQ(a[at + 3], "0") << "still due before ten seconds of play";
  at += 5;
  const int money = std::stoi(a[at]);
  EXPECT_GE(money - 400, kIncomeMin);
  EXPECT_LE(money - 400, kIncomeMax);
  const float start[] = {40.0f, 35.5f, 45.0f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(c[at + 1 + static_cast<std::size_t>(i)]);
    const float delta = std::stof(a[at + 1 + static_cast<std::size_t>(i)]) - start[i];
    EXPECT_GE(delta, kDriftMin - 1e-4f);
    EXPECT_LE(delta, kDriftMax + 1e-4f);
  }
  EXPECT_EQ(a[at + 4], "1");
  const std::vector<std::string> after(a.begin() + static_cast<long>(at),
                                       a.begin() + static_cast<long>(at + 5));

  at += 5 + 1;  // wait 30
  EXPECT_EQ(
      std::vector<std::string>(a.begin() + static_cast<long>(at), a.begin() + static_cast<long>(at + 5)),
      after);
  at += 5 + 2 + 8 + 1;  // back to the menu, a third visit, wait 12
  EXPECT_EQ(
      std::vector<std::string>(a.begin() + static_cast<long>(at), a.begin() + static_cast<long>(at + 5)),
      after);
}

}  // namespace
