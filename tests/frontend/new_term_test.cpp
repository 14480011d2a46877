// The set-up of a new term and the inauguration group: fresh, re-election, unlimited mode, keys, motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/store/store.hpp"
#include "engine/text/text_table.hpp"
#include "engine/utf8.hpp"
#include "frontend/new_term/inauguration.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
using mandate::Attributes;
using mandate::TermStart;

// Checks how the starting values of a term are worked out and what the inauguration group does
// with them. A table of cases feeds saved values into a bare store and compares the result of
// compute_term_start, with no scene involved. The scene tests then build the group in a headless
// engine and check that such values reach both the store and Global, and follow the leader, the
// shadow and the speech tick by tick up to the loading screen. The set-up runs at the moment the
// group becomes active, so the leader's number and the saved keys must be in place before that.
struct StoredInt {
  std::string key;
  int value;
};
// Kept apart from the integers because the store has a separate setter and getter for each type.
struct StoredFloat {
  std::string key;
  float value;
};

// One row of the table: the saved values go into an empty store, then the start of a term is
// computed for the leader. The name becomes the test's name, so it must be unique and made of
// letters, digits and underscores.
struct TermCase {
  const char* name;
  int leader;
  std::vector<StoredInt> ints;
  std::vector<StoredFloat> floats;
  // Only the values that term() sets are compared with this; the others are the same for every
  // case and are checked against constants.
  TermStart expected;
};

// The defaults are those of a first term, so a case spells out only what differs. The attributes
// stand in the order economic power, charm, charisma, diplomatic power.
TermStart term(Attributes a, float stamina = 5.0f, int money = 150, int election = 1, int month = 1) {
  TermStart t;
  t.attributes = a;
  t.stamina = stamina;
  t.money = money;
  t.election = election;
  t.month = month;
  return t;
}

// A saved election number makes the case a re-election: the number goes up by one and money is 150
// + 50 x the saved month, so month 23 gives 1300 and no saved month gives 150. A clear moves the
// start to month 61 but leaves that sum alone: leader 10 with month 75 gets 3900. The stamina
// seeds 5.3125, 5.9375 and 4.6875 are exact in binary, so they land squarely on a rounding tie.
const std::vector<TermCase> kTermCases = {
    {"fresh_term_takes_the_base_attributes", 1, {}, {}, term({5, 9, 2, 4})},
    // Saved values of an old term do not count without a term number.
    {"fresh_term_ignores_saved_values",
     0,
     {{"charm_0", 9}, {"month_0", 40}},
     {{"stamina_0", 7.0f}},
     term({9, 2, 7, 2})},
    {"fresh_term_after_a_clear_starts_at_month_61",
     11,
     {{"clear_11", 2}},
     {},
     term({3, 7, 8, 2}, 5.0f, 150, 1, 61)},
    // "clear_11" is not "clear_1".
    {"a_clear_of_leader_11_leaves_leader_1_in_month_1", 1, {{"clear_11", 1}}, {}, term({5, 9, 2, 4})},
    // Charm 2 -> 9 keeps 2 + 28 / 5 = 7; economic power 9 -> 14 keeps 13; charisma 7 -> 3 keeps a loss
    // of 16 / 5 = 3.2 as 3, so 4 (the floor would give 3); stamina 6.4 -> 5 + R(1.12) = 6.1.
    {"re_election_carries_four_fifths_truncated_towards_zero",
     0,
     {{"election_0", 3},
      {"economic_power_0", 14},
      {"charm_0", 9},
      {"charisma_0", 3},
      {"diplomatic_power_0", 2},
      {"month_0", 23}},
     {{"stamina_0", 6.4f}},
     term({13, 7, 4, 2}, 6.1f, 1300, 4)},
    // Economic power 10 -> 1 is a loss of 36 / 5 = 7.2, kept as 7: 3 (the floor would give 2).
    {"re_election_loss_truncates_towards_zero",
     6,
     {{"election_6", 1},
      {"economic_power_6", 1},
      {"charm_6", 2},
      {"charisma_6", 6},
      {"diplomatic_power_6", 1}},
     {{"stamina_6", 5.0f}},
     term({3, 2, 6, 1}, 5.0f, 150, 2)},
    // (5.3125 - 5) * 4 / 5 = 0.25 rounds to 0.2; 0.75 rounds to 0.8; -0.25 rounds to -0.2.
    {"re_election_stamina_quarter_rounds_down_to_even",
     3,
     {{"election_3", 1},
      {"economic_power_3", 5},
      {"charm_3", 5},
      {"charisma_3", 5},
      {"diplomatic_power_3", 5}},
     {{"stamina_3", 5.3125f}},
     term({5, 5, 5, 5}, 5.2f, 150, 2)},
    {"re_election_stamina_three_quarters_rounds_up_to_even",
     3,
     {{"election_3", 1},
      {"economic_power_3", 5},
      {"charm_3", 5},
      {"charisma_3", 5},
      {"diplomatic_power_3", 5}},
     {{"stamina_3", 5.9375f}},
     term({5, 5, 5, 5}, 5.8f, 150, 2)},
    {"re_election_stamina_negative_half_goes_to_even",
     3,
     {{"election_3", 1},
      {"economic_power_3", 5},
      {"charm_3", 5},
      {"charisma_3", 5},
      {"diplomatic_power_3", 5}},
     {{"stamina_3", 4.6875f}},
     term({5, 5, 5, 5}, 4.8f, 150, 2)},
    {"re_election_after_a_clear_plays_on_at_month_61",
     10,
     {{"election_10", 2},
      {"clear_10", 3},
      {"economic_power_10", 8},
      {"charm_10", 6},
      {"charisma_10", 2},
      {"diplomatic_power_10", 4},
      {"month_10", 75}},
     {{"stamina_10", 5.0f}},
     term({8, 6, 2, 4}, 5.0f, 3900, 3, 61)},
    // 150 + 50 x a month near the int limit holds at the limit rather than wrapping into a debt.
    {"re_election_money_of_a_huge_month_saturates",
     3,
     {{"election_3", 1},
      {"economic_power_3", 5},
      {"charm_3", 5},
      {"charisma_3", 5},
      {"diplomatic_power_3", 5},
      {"month_3", 2147483647}},
     {{"stamina_3", 5.0f}},
     term({5, 5, 5, 5}, 5.0f, 2147483647, 2)},
};

class TermStartTable : public ::testing::TestWithParam<TermCase> {};

TEST_P(TermStartTable, ComputesTheStartValues) {
  const TermCase& c = GetParam();
  // A new store for each case, so a key that the case does not list is truly absent and the
  // fallback for it is tested too.
  engine::MemoryStore store;
  for (const auto& i : c.ints) store.set_int(i.key, i.value);
  for (const auto& f : c.floats) store.set_float(f.key, f.value);
  const TermStart got = mandate::compute_term_start(c.leader, store);
  EXPECT_EQ(got.attributes, c.expected.attributes);
  EXPECT_FLOAT_EQ(got.stamina, c.expected.stamina);
  EXPECT_EQ(got.money, c.expected.money);
  EXPECT_EQ(got.election, c.expected.election);
  EXPECT_EQ(got.month, c.expected.month);
  // From here on the values do not depend on the case: fresh terms and re-elections start alike.
  EXPECT_EQ(got.point, 1);
  EXPECT_EQ(got.using_stamina, 0);
  EXPECT_FLOAT_EQ(got.popularity, 30.0f);
  EXPECT_FLOAT_EQ(got.power, 30.0f);
  EXPECT_FLOAT_EQ(got.diplomacy, 30.0f);
}

INSTANTIATE_TEST_SUITE_P(NewTerm, TermStartTable, ::testing::ValuesIn(kTermCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 12 and -1 lie just outside the roster of leaders 0 to 11. There are no base attributes for them,
// so the ones passed as the third argument come back.
TEST(NewTermStart, LeaderOutsideTheRosterKeepsTheRecordsAttributes) {
  engine::MemoryStore store;
  const Attributes current{4, 4, 4, 4};
  EXPECT_EQ(mandate::compute_term_start(12, store, current).attributes, current);
  EXPECT_EQ(mandate::compute_term_start(-1, store, current).attributes, current);
}

class NewTermScene : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
  }

  // A stand-in selection scene holding the group, as "2_select" does.
  void open_selection() {
    // The group belongs to the scene built here, so story_ is valid only while "test_select" is
    // loaded.
    load_scene("test_select", [this](engine::Engine& e, engine::Object& root) {
      story_ = &mandate::build_inauguration_group(e, root);
    });
  }
  // This and the accessors below look their objects up through story_, so they can be used only
  // after open_selection and before the scene changes.
  engine::Object& story() { return *story_; }
  engine::Object& leader() { return *story_->find("stage/main_0"); }
  engine::Object& shadow() { return *story_->find("stage/main_1"); }
  engine::Label& speech() { return *story_->find("balloon/text")->get_component<engine::Label>(); }
  engine::Store& store() { return engine().store(); }

  engine::Object* story_ = nullptr;
};

// Seeds the store with values that differ from the expected ones where a key must be rewritten,
// and with recognisable ones where it must survive, so both a missed write and one too many show
// up. With no election number saved for leader 11 this is a fresh term, and the saved clear makes
// it begin at month 61.
TEST_F(NewTermScene, StatWritesEveryKeyAndLeavesTheRestAlone) {
  Global::presidentnum = 11;
  Global::luck = 6;
  // Any value but -1 would do: the check further down wants to see it reset.
  Global::balloonstate = 1;
  auto& s = store();
  // Left from the previous term and meant to stay.
  s.set_string("president_name_11", "Lorri");
  s.set_int("clear_11", 2);
  s.set_int("president_lock_11", 1);
  s.set_int("luck_11", 6);
  s.set_int("key", 3);
  s.set_int("month_Achievement", 2);
  s.set_int("minigame_count_0", 14);
  s.set_int("money_1", 999);  // another leader
  for (int i = 0; i < 33; ++i) s.set_int("document_11_" + std::to_string(i), 4);
  // Both flags start as the opposite of what the set-up must leave: trans goes to 0 and die to 1.
  s.set_int("trans_11", 1);
  s.set_int("die_11", 0);
  open_selection();
  ASSERT_FALSE(story().active_self());
  EXPECT_FALSE(s.has("economic_power_11")) << "nothing is set up before the group is switched on";

  story().set_active(true);

  const std::vector<StoredInt> ints = {
      {"economic_power_11", 3}, {"charm_11", 7},         {"charisma_11", 8}, {"diplomatic_power_11", 2},
      {"money_11", 150},        {"using_stamina_11", 0}, {"point_11", 1},    {"month_11", 61},
      {"election_11", 1},       {"trans_11", 0},         {"die_11", 1}};
  // The odd default makes a missing key fail; with a default of 0, using_stamina_11 and trans_11
  // would pass without ever being written.
  for (const auto& i : ints) EXPECT_EQ(s.get_int(i.key, -999), i.value) << i.key;
  const std::vector<StoredFloat> floats = {
      {"stamina_11", 5.0f}, {"popularity_11", 30.0f}, {"power_11", 30.0f}, {"diplomacy_11", 30.0f}};
  for (const auto& f : floats) EXPECT_FLOAT_EQ(s.get_float(f.key, -999.0f), f.value) << f.key;
  for (int i = 0; i < 33; ++i) EXPECT_EQ(s.get_int("document_11_" + std::to_string(i), -1), 0) << i;
  // The 33 documents are numbered 0 to 32, so the clearing must stop before this key.
  EXPECT_FALSE(s.has("document_11_33"));

  EXPECT_EQ(s.get_string("president_name_11"), "Lorri");
  EXPECT_EQ(s.get_int("clear_11"), 2);
  EXPECT_EQ(s.get_int("president_lock_11"), 1);
  EXPECT_EQ(s.get_int("luck_11"), 6);
  EXPECT_EQ(s.get_int("key"), 3);
  EXPECT_EQ(s.get_int("month_Achievement"), 2);
  EXPECT_EQ(s.get_int("minigame_count_0"), 14);
  EXPECT_EQ(s.get_int("money_1"), 999);

  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_EQ(Global::luck, 6);
  // The same start values have to be live in Global, not just saved.
  EXPECT_EQ(Global::economic_power, 3);
  EXPECT_EQ(Global::charm, 7);
  EXPECT_EQ(Global::charisma, 8);
  EXPECT_EQ(Global::diplomatic_power, 2);
  EXPECT_EQ(Global::money, 150);
  EXPECT_EQ(Global::month, 61);
  EXPECT_EQ(Global::election, 1);
  EXPECT_EQ(Global::point, 1);
  EXPECT_EQ(Global::using_stamina, 0);
  EXPECT_FLOAT_EQ(Global::stamina, 5.0f);
  EXPECT_FLOAT_EQ(Global::popularity, 30.0f);
  EXPECT_FLOAT_EQ(Global::power, 30.0f);
  EXPECT_FLOAT_EQ(Global::diplomacy, 30.0f);
}

// Everything the group shows, tick by tick, from its activation to the scene change.
struct Timeline {
  // Entry i holds the state after tick i + 1. The tick that changes the scene adds no entry, so
  // there is one entry fewer than ticks_to_loading.
  std::vector<float> rise;  // leader height above its start after each tick
  std::vector<float> sink;  // shadow height below its start
  std::vector<std::string> speech;
  // Stays -1 if the loading screen is not reached within the limit.
  long ticks_to_loading = -1;
};

class InaugurationRun : public NewTermScene {
 protected:
  // Switches the group on and records it after each tick until the scene changes; the limit of
  // 2000 ticks, about 33 seconds, keeps a stuck group from hanging the test.
  Timeline run(long limit = 2000) {
    Timeline tl;
    // Both heights are read before the switch-on, because the first step of the motion already
    // runs inside set_active.
    const float y0 = leader().local_position().y;
    const float s0 = shadow().local_position().y;
    story().set_active(true);
    for (long t = 1; t <= limit; ++t) {
      step();
      // Checked before anything is read: once the scene has changed, the group's objects are no
      // longer there to be asked.
      if (engine().scenes().active_name() != "test_select") {
        tl.ticks_to_loading = t;
        break;
      }
      tl.rise.push_back(leader().local_position().y - y0);
      tl.sink.push_back(s0 - shadow().local_position().y);
      tl.speech.push_back(speech().text);
    }
    return tl;
  }
};

TEST_F(InaugurationRun, FirstTermRisesTypesSpeechZeroAndOpensTheLoadingScreen) {
  Global::presidentnum = 4;
  Global::language = 0;
  open_selection();
  const Timeline tl = run();

  ASSERT_GT(tl.ticks_to_loading, 0);
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  // Index 204 is read below, and the last entries show that the motion has stopped.
  ASSERT_GT(tl.rise.size(), 205u);
  // The first step runs at the switch-on, then one per tick: 201 steps after 200 ticks.
  EXPECT_NEAR(tl.rise[198], 200 * 0.005f, 1e-4f);
  // Entry 199 comes after 200 ticks, so 201 steps x 0.005 = 1.005; five ticks later the height is
  // unchanged.
  EXPECT_NEAR(tl.rise[199], 1.005f, 1e-4f);
  EXPECT_NEAR(tl.rise[204], 1.005f, 1e-4f);
  // The shadow sinks twice as fast as the leader rises: 201 x 0.01 = 2.01.
  EXPECT_NEAR(tl.sink[199], 2.01f, 1e-4f);
  EXPECT_NEAR(tl.sink[204], 2.01f, 1e-4f);

  const std::string expected = engine::TextTable::load("inauguration_speeches").text(0).ko;
  std::size_t shown = 0;
  for (std::size_t t = 0; t < tl.speech.size(); ++t) {
    // Counted in characters, not bytes, since a Korean syllable takes three bytes in UTF-8 and a
    // cut by bytes could split one.
    const std::size_t now = engine::utf8::length(tl.speech[t]);
    ASSERT_LE(now, shown + 1) << "more than one character in one step at tick " << t;
    ASSERT_EQ(tl.speech[t], engine::utf8::prefix(expected, now));
    shown = now;
  }
  EXPECT_EQ(tl.speech.back(), expected);
  // 0.025 s a character takes two ticks; then 1.5 s before the loading screen.
  const long typed = static_cast<long>(engine::utf8::length(expected)) * 2;
  // A speech of 100 characters, for example, would give 200 + 90 = 290 ticks, with three ticks
  // allowed either way.
  EXPECT_NEAR(static_cast<double>(tl.ticks_to_loading), static_cast<double>(typed + 90), 3.0);
}

TEST_F(InaugurationRun, ReplayRunsAtOnceAsReElectionWithARandomSpeech) {
  Global::presidentnum = 2;
  Global::language = 1;
  Global::diebool = true;
  auto& s = store();
  s.set_int("election_2", 1);
  s.set_int("month_2", 17);
  s.set_int("die_2", 0);
  // Fixes the random choice to speech 7. It must be queued before open_selection, because with
  // diebool set the group starts along with the scene.
  engine().random().queue_int(7);
  open_selection();
  // The group switched itself on with the scene: the set-up has already run.
  EXPECT_TRUE(story().active_in_tree());
  EXPECT_EQ(s.get_int("election_2"), 2);
  // Month 17 gives 150 + 850 = 1000, by the same rule as in the table.
  EXPECT_EQ(s.get_int("money_2"), 150 + 50 * 17);
  EXPECT_EQ(s.get_int("die_2"), 1);
  const std::string expected = engine::TextTable::load("inauguration_speeches").text(7).en;
  // At two ticks a character, 600 ticks are enough for 300 characters; the loop ends early once
  // the whole speech stands there.
  for (int t = 0; t < 600 && speech().text != expected; ++t) step();
  EXPECT_EQ(speech().text, expected);
}

}  // namespace
