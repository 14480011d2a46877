// The cabinet appointment played through its scene: swaps from queued draws, touches refused until the
// swaps are over, the statistic a right or wrong choice moves, and the way back after five deals.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "appointment/appoint_card.hpp"
#include "appointment/appoint_cardmanager.hpp"
#include "appointment/appoint_texts.hpp"
#include "core/global.hpp"
#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "engine/touch_area.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
using mandate::appoint_card;
using mandate::appoint_cardmanager;

class AppointScene : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    Global::presidentnum = 4;
    Global::month = 7;
    Global::language = 1;
    Global::popularity = Global::power = Global::diplomacy = 30.0f;
    Global::point = 2;
    Global::using_stamina = 1;
  }

  void load() {
    engine().scenes().load("S_appoint");
    step(1);
  }

  appoint_cardmanager& dealer() { return component<appoint_cardmanager>("appoint_cardmanager"); }
  appoint_card& card(int i) { return component<appoint_card>("card_" + std::to_string(i)); }
  bool cards_open() {
    const auto* area = engine().find("card_0")->get_component<engine::TouchArea>();
    return area->touchable();
  }

  // Steps until `done` holds; false after `max_ticks`.
  bool step_until(const std::function<bool()>& done, int max_ticks = 20000) {
    for (int i = 0; i < max_ticks; ++i) {
      if (done()) return true;
      step(1);
    }
    return done();
  }

  // The draws of one deal up to its swaps: competent card, three portraits, three cards' career lines,
  // then r of the swap count (3k + r - 1 swaps in deal k).
  void queue_deal(int competent, int r) {
    auto& rnd = engine().random();
    rnd.queue_int(competent);
    for (int p : {3, 8, 15}) rnd.queue_int(p);
    for (int c = 0; c < 3; ++c) {
      for (int line : {0, 1, 2}) rnd.queue_int(line);
    }
    rnd.queue_int(r);
  }
  void queue_swaps(const std::vector<std::pair<int, int>>& swaps) {
    for (const auto& [a, b] : swaps) {
      engine().random().queue_int(a);
      engine().random().queue_int(b);
    }
  }
  // Twelve swaps, the fewest deal 1 makes.
  static std::vector<std::pair<int, int>> twelve_swaps() {
    return {{0, 1}, {1, 2}, {2, 0}, {0, 2}, {1, 0}, {2, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 0}, {1, 0}, {0, 1}};
  }

 private:
  template <class T>
  T& component(const std::string& path) {
    engine::Object* o = engine().find(path);
    T* c = o != nullptr ? o->get_component<T>() : nullptr;
    if (c == nullptr) throw std::runtime_error("no component on '" + path + "'");
    return *c;
  }
};

TEST_F(AppointScene, SwapsFollowTheQueuedDrawsAndOnlyTheLastOpensTheCards) {
  queue_deal(1, 10);  // deal 1: 3 + 10 - 1 = 12 swaps
  const auto swaps = twelve_swaps();
  queue_swaps(swaps);
  load();

  std::array<float, 3> expected{};
  for (int i = 0; i < 3; ++i) expected[static_cast<std::size_t>(i)] = card(i).object().local_position().y;

  std::vector<std::pair<int, int>> seen;
  std::vector<int> frames_per_swap;
  float last_speed = -1.0f;
  ASSERT_TRUE(step_until([&] {
    auto& d = dealer();
    if (d.gamenum == 1 && d.speed > last_speed) {  // a new swap reset its frame count
      seen.emplace_back(d.cardnum[0], d.cardnum[1]);
      frames_per_swap.push_back(0);
    }
    if (!frames_per_swap.empty() && d.speed != last_speed) ++frames_per_swap.back();
    last_speed = d.speed;
    return cards_open();
  }));

  EXPECT_EQ(seen, swaps);
  // Each swap of deal 1 moves for 27 frames.
  for (int n : frames_per_swap) EXPECT_EQ(n, 27);
  EXPECT_EQ(dealer().mixnum, 0);
  // The heights are exactly exchanged pair by pair.
  for (const auto& [a, b] : swaps)
    std::swap(expected[static_cast<std::size_t>(a)], expected[static_cast<std::size_t>(b)]);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(card(i).object().local_position().y, expected[static_cast<std::size_t>(i)]) << i;
  const auto* area = engine().find("card_2")->get_component<engine::TouchArea>();
  EXPECT_EQ(area->size.x, 6.0f);
  EXPECT_EQ(area->size.y, 3.0f);
}

TEST_F(AppointScene, ATouchBeforeTheSwapsAreOverDoesNothing) {
  queue_deal(0, 10);
  queue_swaps(twelve_swaps());
  load();
  ASSERT_TRUE(step_until([&] { return dealer().gamenum == 1 && dealer().mixnum > 5; }));

  // No card takes a touch during the swaps, not even one aimed at its middle.
  EXPECT_EQ(tap("card_0").rfind("error", 0), 0u);
  const engine::Vec3 at = card(0).object().world_position();
  EXPECT_EQ(drive("tap-at " + std::to_string(at.x) + " " + std::to_string(at.y)), "ok");
  EXPECT_EQ(card(0).turnnum, 2);
  EXPECT_FLOAT_EQ(Global::popularity + Global::power + Global::diplomacy, 90.0f);
  EXPECT_EQ(engine().find("OX")->local_position().z, 2.0f);

  ASSERT_TRUE(step_until([&] { return cards_open(); }));
  EXPECT_EQ(tap("card_0"), "ok");
  EXPECT_EQ(card(0).turnnum, 3);
  EXPECT_FALSE(cards_open()) << "the choice closes the cards again";
}

struct ChoiceCase {
  int leader;
  int language;
  bool right;
  int stat;  // 0 popularity, 1 power, 2 diplomacy
  int r;     // amount r x 0.1
  float change;
  const char* key;
  const char* line;
};

class AppointChoice : public AppointScene, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AppointChoice, MovesOneStatisticAndStoresIt) {
  const ChoiceCase& c = GetParam();
  Global::presidentnum = c.leader;
  Global::language = c.language;
  queue_deal(1, 10);
  queue_swaps(twelve_swaps());
  load();
  ASSERT_TRUE(step_until([&] { return cards_open(); }));

  engine().random().queue_int(c.stat);
  engine().random().queue_int(c.r);
  EXPECT_EQ(tap(c.right ? "card_1" : "card_2"), "ok");

  const std::array<float*, 3> stats = {&Global::popularity, &Global::power, &Global::diplomacy};
  for (int s = 0; s < 3; ++s) {
    EXPECT_FLOAT_EQ(*stats[static_cast<std::size_t>(s)], s == c.stat ? 30.0f + c.change : 30.0f) << s;
  }
  EXPECT_FLOAT_EQ(mandate::keys::read_float(engine().store(), c.key), 30.0f + c.change);
  EXPECT_EQ(text("result"), c.line);
  EXPECT_EQ(engine().find("OX")->local_position().z, -2.0f);
  EXPECT_EQ(card(1).Obool, c.right);

  // A right choice is stamped, a wrong one is not; either way the deal goes on to the next one.
  step(31);
  EXPECT_EQ(engine().find("stamp")->active_self(), c.right);
  ASSERT_TRUE(
      step_until([&] { return dealer().ran >= 0 && card(0).turnnum == 1 && dealer().gamenum == 1; }, 600));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppointChoice,
    ::testing::Values(ChoiceCase{4, 1, true, 0, 15, 1.5f, "popularity_4", "popularity + 1.5%"},
                      ChoiceCase{4, 0, false, 1, 30, -3.0f, "power_4", "세력 - 3%"},
                      // Leader 10 doubles a gain, never a loss; leader 8's doubling belongs to the hearings.
                      ChoiceCase{10, 1, true, 1, 30, 6.0f, "power_10", "power + 6%"},
                      ChoiceCase{10, 1, false, 2, 10, -1.0f, "diplomacy_10", "diplomacy - 1%"},
                      ChoiceCase{8, 1, true, 2, 20, 2.0f, "diplomacy_8", "diplomacy + 2%"}));

TEST_F(AppointScene, FiveDealsThenTheBannerLeadsToTheInGameLoadingScreen) {
  load();
  engine().store().set_int("trans_4", 1);
  int choices = 0;
  for (int deal = 1; deal <= appoint_cardmanager::kDeals; ++deal) {
    ASSERT_TRUE(step_until([&] { return cards_open(); })) << deal;
    EXPECT_EQ(dealer().gamenum, deal);
    // Right in odd deals (the stamp path), wrong in even ones.
    int pick = dealer().ran;
    if (deal % 2 == 0) pick = (pick + 1) % 3;
    ASSERT_EQ(tap("card_" + std::to_string(pick)), "ok");
    ++choices;
    EXPECT_EQ(engine().scenes().active_name(), "S_appoint");
  }
  EXPECT_EQ(choices, 5);
  ASSERT_TRUE(step_until([&] { return engine().scenes().active_name() != "S_appoint"; }));
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_EQ(engine().time_scale(), 1.0f);
  EXPECT_EQ(Global::point, 3);
  EXPECT_EQ(Global::using_stamina, 0);
  EXPECT_EQ(mandate::keys::read_int(engine().store(), "point_4"), 3);
  EXPECT_EQ(mandate::keys::read_int(engine().store(), "trans_4"), 0);
  EXPECT_EQ(mandate::keys::read_int(engine().store(), "using_stamina_4"), 0);
}

TEST(AppointTitle, CountsTheYearsOfTheTerm) {
  struct Row {
    int month;
    const char* en;
    const char* ko;
  };
  for (const Row& r : {Row{7, "appointment of 1st minister", "제 1차 장관 임명"},
                       Row{19, "appointment of 2nd minister", "제 2차 장관 임명"},
                       Row{31, "appointment of 3rd minister", "제 3차 장관 임명"},
                       Row{43, "appointment of 4th minister", "제 4차 장관 임명"},
                       Row{55, "appointment of 5th minister", "제 5차 장관 임명"}}) {
    EXPECT_EQ(mandate::appoint::intro_title(r.month, 1), r.en);
    EXPECT_EQ(mandate::appoint::intro_title(r.month, 0), r.ko);
  }
}

}  // namespace

namespace {

TEST_F(AppointScene, AGainNearTheTopStopsAtOneHundred) {
  Global::presidentnum = 10;  // doubles the gain: 3.0 becomes 6.0
  queue_deal(1, 10);
  queue_swaps(twelve_swaps());
  load();
  ASSERT_TRUE(step_until([&] { return cards_open(); }));
  Global::power = 97.0f;
  engine().random().queue_int(1);
  engine().random().queue_int(30);
  EXPECT_EQ(tap("card_1"), "ok");
  EXPECT_FLOAT_EQ(Global::power, 100.0f);
  EXPECT_FLOAT_EQ(mandate::keys::read_float(engine().store(), "power_10"), 100.0f);
}

}  // namespace
