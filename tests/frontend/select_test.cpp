// The leader selection: cards and pages, unlocking with keys, the name entry, continuing a saved term,
// the back key, and one whole first visit through the real binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.hpp"
#include "engine/device/text_field.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/store/store.hpp"
#include "engine/utf8.hpp"
#include "frontend/select/saved_term.hpp"
#include "tests/support/driver_process.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// The tests put saved values into the store, load the selection, tap through it, and read the
// outcome from the store, Global and the object tree. balloonstate tells which panel is open: -1
// none, 1 the leader's panel "2_explain", 2 the continue balloon "4_select_balloon".
class SelectTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
  }
  void open_selection() {
    // Also called while the selection is already open: loading it again gives a test fresh cards
    // and panels over the same store.
    engine().scenes().load("2_select");
    step(2);
  }
  engine::Store& store() { return engine().store(); }
  engine::Object& obj(const std::string& path) {
    engine::Object* o = engine().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Depth shows whether the unlock dialog and the warning are forward: a negative z is in front, a
  // positive one is put back. The dialog moves between -0.5 and 0.5, the warning between -0.1 and
  // 0.1.
  float z_of(const std::string& path) { return obj(path).local_position().z; }
  std::string picture(const std::string& path) { return obj(path).get_component<engine::Sprite>()->picture; }
  engine::TextField& name_entry() { return *obj("2_explain/2_naming").get_component<engine::TextField>(); }
  // This just queues the text. The entry takes it in on a later step, so a test must step before
  // it reads the entry.
  void type(const std::string& text) { engine().input().push({engine::InputKind::text_input, {}, text}); }

  // A leader with a running term: unlocked, "die_" 1 and saved values.
  void save_term(int n, int month, float popularity, int money, int die = 1) {
    const std::string i = std::to_string(n);
    store().set_int("president_lock_" + i, 1);
    // 1 is a running term, which can be continued; 0 is a fallen leader, who is re-elected
    // instead.
    store().set_int("die_" + i, die);
    store().set_int("month_" + i, month);
    store().set_float("popularity_" + i, popularity);
    // Power and diplomacy are fixed at 30 each, so a saved leader's rating is popularity + 60 +
    // money / 100.
    store().set_float("power_" + i, 30.0f);
    store().set_float("diplomacy_" + i, 30.0f);
    store().set_int("money_" + i, money);
  }
};

// The cases stand on both sides of the band edges at 60, 80, 100 and 200 points. Fractions are cut
// off, not rounded: 19.9 + 40 gives 59 and no medal. Money counts in whole hundreds, so 99 adds
// nothing and 100 adds one point. The top medal has no upper end: 1040 points still give 8.
TEST(SelectMedal, RatingBandsAndTheMoneyTruncation) {
  struct Case {
    float popularity;
    int money;
    int points;
    int medal;
  };
  // power and diplomacy are 20 each, so the points are popularity + 40 + money / 100.
  const std::vector<Case> cases = {{19.9f, 0, 59, 0},
                                   {20.0f, 0, 60, 1},
                                   {39.0f, 0, 79, 1},
                                   {40.0f, 0, 80, 2},
                                   {59.0f, 99, 99, 2},
                                   {59.0f, 100, 100, 3},
                                   {99.0f, 6000, 199, 7},
                                   {100.0f, 6000, 200, 8},
                                   {100.0f, 90000, 1040, 8},
                                   // -150 / 100 truncates toward zero to -1.
                                   {21.0f, -150, 60, 1},
                                   {20.0f, -150, 59, 0}};
  for (const Case& c : cases) {
    // A new store for each case, so no value is left from the one before. The keys end in the
    // leader's number, here 4.
    engine::MemoryStore store;
    store.set_float("popularity_4", c.popularity);
    store.set_float("power_4", 20.0f);
    store.set_float("diplomacy_4", 20.0f);
    store.set_int("money_4", c.money);
    EXPECT_EQ(mandate::rating_points(4, store), c.points) << c.popularity << " " << c.money;
    // The medal is taken from the expected points, not from the computed ones, so a mistake in the
    // rating doesn't show up as a wrong medal too.
    EXPECT_EQ(mandate::medal_of_points(c.points), c.medal) << c.points;
  }
}

TEST_F(SelectTest, PagesShowTheRightCardsWithTheirSavedProgress) {
  save_term(7, 23, 80.0f, 1500);  // 80 + 30 + 30 + 15 = 155 points: medal 5
  store().set_string("president_name_7", "한나래");
  store().set_int("clear_7", 2);
  // Leader 1 has a clear value but no saved term, which shows that the badge and the tint don't
  // depend on a term being under way.
  store().set_int("clear_1", 3);
  open_selection();

  const std::string card7 = "character/7_Hastimo/";
  EXPECT_EQ(text(card7 + "5_month"), "23");
  EXPECT_EQ(text(card7 + "1_name"), "한나래");
  EXPECT_EQ(picture(card7 + "3_medal"), "medals/medal_5");
  EXPECT_EQ(picture(card7 + "8_badge"), "badges/clear_2");
  // The tint follows the clear value: 2 colours the card reddish, 3 bluish, and a leader without
  // one stays white.
  EXPECT_EQ(obj("character/7_Hastimo").get_component<engine::Sprite>()->color,
            (engine::Color{1.0f, 0.706f, 0.706f, 1.0f}));
  EXPECT_EQ(drive("active " + card7 + "7_lock"), "false");
  EXPECT_EQ(drive("active character/1_Borsquith/8_badge"), "true");
  EXPECT_EQ(obj("character/1_Borsquith").get_component<engine::Sprite>()->color,
            (engine::Color{0.623f, 0.784f, 1.0f, 1.0f}));
  // An untouched leader: month 0, no name, medal 0, no badge, no tint, locked.
  EXPECT_EQ(text("character/8_Iverlaine/5_month"), "0");
  EXPECT_EQ(text("character/8_Iverlaine/1_name"), "");
  EXPECT_EQ(picture("character/8_Iverlaine/3_medal"), "medals/medal_0");
  EXPECT_EQ(drive("active character/8_Iverlaine/8_badge"), "false");
  EXPECT_EQ(drive("active character/8_Iverlaine/7_lock"), "true");
  EXPECT_EQ(obj("character/8_Iverlaine").get_component<engine::Sprite>()->color, (engine::Color{1, 1, 1, 1}));

  auto on_screen = [&](const std::string& card) {
    // Turning a page moves the whole row by 7.2, so a card belongs to the visible page when its
    // centre lies within half of that, 3.6, of the middle.
    return std::abs(obj("character/" + card).world_position().x) < 3.6f;
  };
  EXPECT_TRUE(on_screen("0_Arvandel"));
  EXPECT_FALSE(on_screen("7_Hastimo"));
  EXPECT_EQ(tap("arrow_left"), "ok");  // nothing before the first page
  EXPECT_FLOAT_EQ(obj("character").local_position().x, 0.0f);

  EXPECT_EQ(tap("arrow_right"), "ok");
  EXPECT_EQ(text("page"), "2 / 2");
  // The row slides to its new place over several ticks, while the page label has already changed.
  // Positions are compared after the slide has ended.
  step(12);
  EXPECT_FLOAT_EQ(obj("character").local_position().x, -7.2f);
  EXPECT_FLOAT_EQ(obj("character").local_position().y, -0.35f);
  for (int n = 0; n < 12; ++n) {
    const std::string names[] = {"0_Arvandel",  "1_Borsquith", "2_Cindral",   "3_Dovetch",
                                 "4_Eskarro",   "5_Folquay",   "6_Grenlow",   "7_Hastimo",
                                 "8_Iverlaine", "9_Joskerel",  "10_Kelvathy", "11_Lorrivale"};
    // Six cards to a page: with the row at -7.2, leaders 6 to 11 are in view and 0 to 5 are not.
    EXPECT_EQ(on_screen(names[n]), n >= 6) << names[n];
  }
  EXPECT_EQ(tap("arrow_right"), "ok");  // nothing after the last page
  step(12);
  EXPECT_FLOAT_EQ(obj("character").local_position().x, -7.2f);

  EXPECT_EQ(tap("7_Hastimo"), "ok");
  EXPECT_EQ(Global::presidentnum, 7);
  // The choice is kept both in Global and in the store.
  EXPECT_EQ(store().get_int("presidentnum"), 7);
  EXPECT_EQ(Global::balloonstate, 2);  // unlocked with a saved term: the continue balloon
  ASSERT_EQ(tap("4_select_balloon/6_x"), "ok");

  EXPECT_EQ(tap("arrow_left"), "ok");
  step(12);
  EXPECT_FLOAT_EQ(obj("character").local_position().x, 0.0f);
  EXPECT_EQ(text("page"), "1 / 2");
}

TEST_F(SelectTest, UnlockSpendsOneKeyAndNeverGoesBelowZero) {
  store().set_int("key", 1);
  open_selection();
  ASSERT_EQ(tap("0_Arvandel"), "ok");
  step();
  EXPECT_EQ(Global::balloonstate, 1);
  EXPECT_EQ(drive("active 2_explain/2_naming"), "false");  // a locked leader cannot be named
  EXPECT_EQ(drive("active 2_explain/4_start/open_look"), "true");
  ASSERT_EQ(tap("2_explain/4_start"), "ok");
  // With a key in hand, Start on a locked leader brings the dialog forward. The key is spent by
  // "yes", not here.
  EXPECT_FLOAT_EQ(z_of("2_explain/7_open"), -0.5f);

  ASSERT_EQ(tap("7_open/yes"), "ok");
  // One tap on "yes" has to change the key count, the saved lock, the card, the dialog and the
  // panel's button together. No step comes between, so the changes must be made within the tap.
  EXPECT_EQ(store().get_int("key"), 0);
  EXPECT_EQ(store().get_int("president_lock_0"), 1);
  EXPECT_EQ(drive("active character/0_Arvandel/7_lock"), "false");
  EXPECT_FLOAT_EQ(z_of("2_explain/7_open"), 0.5f);
  EXPECT_EQ(drive("active 2_explain/4_start/start_look"), "true");
  EXPECT_EQ(drive("active 2_explain/4_start/open_look"), "false");
  EXPECT_EQ(drive("active 2_explain/2_naming"), "true");
  // The one-touch lock over the picture has gone with the lock: it cannot spend a second key.
  store().set_int("key", 1);
  step();
  // rfind with position 0 looks at the start of the answer alone, so this tests for the prefix
  // "error" whatever message follows. The key given just before would drop to 0 if the touch still
  // worked.
  EXPECT_EQ(tap("quick_unlock").rfind("error", 0), 0u) << "it takes no touch once unlocked";
  EXPECT_EQ(store().get_int("key"), 1);
  store().set_int("key", 0);

  // With no key left: the start button of a locked leader does nothing, and "yes" leaves the dialog.
  ASSERT_EQ(tap("2_explain/8_x"), "ok");
  ASSERT_EQ(tap("3_Dovetch"), "ok");
  step();
  ASSERT_EQ(tap("2_explain/4_start"), "ok");
  EXPECT_FLOAT_EQ(z_of("2_explain/7_open"), 0.5f);
  // Without a key the start button doesn't open the dialog, so the test moves it forward by hand
  // to reach "yes".
  obj("2_explain/7_open").set_local_position({0, 0, -0.5f});
  ASSERT_EQ(tap("7_open/yes"), "ok");
  EXPECT_FLOAT_EQ(z_of("2_explain/7_open"), -0.5f);
  // The count has to stay at 0 here; a "yes" that subtracted without looking would leave -1.
  EXPECT_EQ(store().get_int("key"), 0);
  EXPECT_EQ(store().get_int("president_lock_3"), 0);
  ASSERT_EQ(tap("7_open/no"), "ok");
  EXPECT_FLOAT_EQ(z_of("2_explain/7_open"), 0.5f);

  // The one-touch unlock: spends the key and closes the panel; with none it does nothing.
  ASSERT_EQ(tap("quick_unlock"), "ok");
  EXPECT_EQ(store().get_int("president_lock_3"), 0);
  EXPECT_EQ(Global::balloonstate, 1);
  store().set_int("key", 1);
  ASSERT_EQ(tap("quick_unlock"), "ok");
  EXPECT_EQ(store().get_int("key"), 0);
  EXPECT_EQ(store().get_int("president_lock_3"), 1);
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_EQ(drive("active character/3_Dovetch/7_lock"), "false");
  EXPECT_EQ(text("header/key/count"), "0");
}

TEST_F(SelectTest, NameEntryHoldsNineCodePointsOfKoreanAndRefusesTheDefault) {
  struct Case {
    int language;
    int leader;
    std::string card;
    std::string default_text;
  };
  // The store lives on through the loop, so each language takes its own leader. With the same one,
  // the name saved in the first round would break the second round's check that no name is stored
  // yet.
  for (const Case& c : {Case{0, 2, "2_Cindral", "이름을 입력하세요"}, Case{1, 3, "3_Dovetch", "No-Name"}}) {
    SCOPED_TRACE(c.language);
    const std::string n = std::to_string(c.leader);
    Global::language = c.language;
    store().set_int("president_lock_" + n, 1);
    // A term number left from earlier shows the difference between the two starts: the refused one
    // keeps it, the accepted one removes it.
    store().set_int("election_" + n, 4);
    open_selection();
    ASSERT_EQ(tap(c.card), "ok");
    step();
    EXPECT_EQ(name_entry().text(), c.default_text);
    // The Korean default is itself nine code points, three and five around a space, so it just
    // fits the entry's limit and its length can't tell it from a real name.
    EXPECT_EQ(engine::utf8::length("이름을 입력하세요"), 9u);

    // Leaving the default refuses the start and brings the warning forward.
    EXPECT_FLOAT_EQ(z_of("0_board/warning"), 0.1f);
    ASSERT_EQ(tap("2_explain/4_start"), "ok");
    EXPECT_FLOAT_EQ(z_of("0_board/warning"), -0.1f);
    EXPECT_FALSE(store().has("president_name_" + n));
    EXPECT_TRUE(store().has("election_" + n));

    // Touching the entry makes way for typing; an input method composes before it commits.
    ASSERT_EQ(tap("2_naming"), "ok");
    EXPECT_TRUE(name_entry().focused());
    EXPECT_EQ(name_entry().text(), "");
    engine().input().push({engine::InputKind::text_editing, {}, "ㅎ"});
    step();
    EXPECT_EQ(name_entry().composition(), "ㅎ");
    // Committed text also ends the composition, which is why the syllable composed before is gone
    // and takes up none of the nine places.
    type("한나래가나다라마바");  // nine syllables
    type("사아");                // beyond the limit
    step();
    EXPECT_EQ(name_entry().text(), "한나래가나다라마바");
    EXPECT_EQ(name_entry().composition(), "");
    // Backspace removes a whole code point, not a byte: the last syllable goes and makes room for
    // exactly one more character, the Z.
    engine().input().push({engine::InputKind::text_backspace, {}, {}});
    type("Z");
    step();
    EXPECT_EQ(name_entry().text(), "한나래가나다라마Z");

    ASSERT_EQ(tap("2_explain/4_start"), "ok");
    // The touch on Start first ends the typing and then saves, so the name is complete without a
    // separate confirmation.
    EXPECT_FALSE(name_entry().focused());
    EXPECT_EQ(store().get_string("president_name_" + n), "한나래가나다라마Z");
    EXPECT_FALSE(store().has("election_" + n));  // a fresh first term
    // The start removes the term number at once, and the story's set-up writes it on the next
    // tick. Counting from nothing it arrives at 1, not at 5 as it would from the old 4.
    step();
    EXPECT_EQ(Global::balloonstate, -1);
    EXPECT_EQ(drive("active story"), "true");
    EXPECT_EQ(store().get_int("election_" + n), 1);
  }
}

TEST_F(SelectTest, AnEntryLeftEmptyShowsTheDefaultAgain) {
  store().set_int("president_lock_2", 1);
  open_selection();
  ASSERT_EQ(tap("2_Cindral"), "ok");
  step();
  ASSERT_EQ(tap("2_naming"), "ok");
  EXPECT_EQ(name_entry().text(), "");
  ASSERT_EQ(tap("2_explain/4_start"), "ok");  // pressing elsewhere ends the typing
  EXPECT_EQ(name_entry().text(), "이름을 입력하세요");
  // The default that came back isn't taken for a name: the start is refused and nothing is stored.
  EXPECT_FALSE(store().has("president_name_2"));
}

// A native input over the entry (the browser's) holds the text itself and hands over its whole value
// at each change; before a touch elsewhere it hands over what it holds with the composed syllable
// committed, so Start saves the name as the player saw it.
TEST_F(SelectTest, AnInputOverTheEntryHandsOverItsWholeValueAndStartKeepsTheComposedSyllable) {
  store().set_int("president_lock_2", 1);
  open_selection();
  ASSERT_EQ(tap("2_Cindral"), "ok");
  step();
  ASSERT_EQ(tap("2_naming"), "ok");
  // Unlike type(), which adds to the text, this replaces all of it. Both wait in the same queue,
  // so events are handled in the order they were pushed.
  auto replace = [&](const std::string& text) {
    engine().input().push({engine::InputKind::text_replace, {}, text});
  };
  replace("김정");
  engine().input().push({engine::InputKind::text_editing, {}, "으"});
  step();
  // The syllable being composed is kept apart from the text, so an unfinished one doesn't appear
  // in text() yet.
  EXPECT_EQ(name_entry().text(), "김정");
  EXPECT_EQ(name_entry().composition(), "으");
  replace("김");  // deleted in the input: the whole value replaces the text and the composition
  step();
  EXPECT_EQ(name_entry().text(), "김");
  EXPECT_EQ(name_entry().composition(), "");
  // A value that is too long is cut to the first nine code points rather than refused as a whole.
  replace("김정은가나다라마바사");  // ten syllables: the entry keeps nine
  step();
  EXPECT_EQ(name_entry().text(), "김정은가나다라마바");
  // After this step the last syllable exists as a composition alone. It can reach the saved name
  // just through the replacement that follows.
  replace("김정은");
  engine().input().push({engine::InputKind::text_editing, {}, "ㅎ"});
  step();
  replace("김정은ㅎ");  // the page's commit, queued before the touch on Start
  ASSERT_EQ(tap("2_explain/4_start"), "ok");
  EXPECT_FALSE(name_entry().focused());
  EXPECT_EQ(store().get_string("president_name_2"), "김정은ㅎ");
}

TEST_F(SelectTest, ContinueResumesTheSavedValuesIncludingLuck) {
  save_term(5, 23, 55.5f, -320);
  store().set_int("economic_power_5", 6);
  store().set_int("charm_5", 5);
  store().set_int("charisma_5", 11);
  store().set_int("diplomatic_power_5", 4);
  store().set_float("stamina_5", 6.1f);
  store().set_int("using_stamina_5", 2);
  store().set_int("point_5", 3);
  store().set_int("luck_5", 7);
  store().set_int("election_5", 2);
  store().set_string("president_name_5", "Winifred");
  // Both globals get values that differ from the saved 7 and 2, so the checks below can tell a
  // value that was loaded from one that was left alone.
  Global::luck = 3;  // left by the leader played before
  Global::election = 9;
  Global::language = 1;
  open_selection();

  ASSERT_EQ(tap("5_Folquay"), "ok");
  // The tap on the card already loads the saved term into Global, before the player presses play.
  EXPECT_EQ(Global::balloonstate, 2);
  EXPECT_EQ(Global::economic_power, 6);
  EXPECT_EQ(Global::charm, 5);
  EXPECT_EQ(Global::charisma, 11);
  EXPECT_EQ(Global::diplomatic_power, 4);
  EXPECT_FLOAT_EQ(Global::stamina, 6.1f);
  EXPECT_EQ(Global::using_stamina, 2);
  EXPECT_EQ(Global::point, 3);
  // Debt has to survive as a negative number.
  EXPECT_EQ(Global::money, -320);
  EXPECT_FLOAT_EQ(Global::popularity, 55.5f);
  EXPECT_FLOAT_EQ(Global::power, 30.0f);
  EXPECT_FLOAT_EQ(Global::diplomacy, 30.0f);
  EXPECT_EQ(Global::month, 23);
  EXPECT_EQ(Global::luck, 7);
  EXPECT_EQ(Global::election, 9);  // the in-game scene reads the term number itself

  // The balloon's picture and texts are filled in on the tick after it opens.
  step();
  EXPECT_EQ(picture("4_select_balloon/0_image"), "leaders/leader_5");
  EXPECT_EQ(text("4_select_balloon/1_name"), "Winifred");
  EXPECT_EQ(text("4_select_balloon/2_month"), "term 23month");
  ASSERT_EQ(tap("3_play"), "ok");
  EXPECT_EQ(engine().scenes().active_name(), "S_ingame_loading");
  EXPECT_EQ(Global::balloonstate, -1);
  // Continuing keeps the term number for the next scene, whereas a new game removes it.
  EXPECT_TRUE(store().has("election_5"));
}

TEST_F(SelectTest, AFallenLeaderIsReElectedAndNewGameStartsAfresh) {
  save_term(9, 14, 10.0f, 150, 0);
  store().set_int("election_9", 3);
  open_selection();
  // Leader 9 is on the second page, so the row has to turn and come to rest before the card can be
  // tapped.
  ASSERT_EQ(tap("arrow_right"), "ok");
  step(12);
  ASSERT_EQ(tap("9_Joskerel"), "ok");
  step();
  EXPECT_EQ(text("4_select_balloon/2_month"), "임기 14개월");
  ASSERT_EQ(tap("3_play"), "ok");
  // A fallen leader doesn't go on to the loading scene as a running term does. The selection stays
  // and the story opens over it, where the term number rises from 3 to 4.
  EXPECT_EQ(engine().scenes().active_name(), "2_select");
  EXPECT_EQ(drive("active story"), "true");
  step(2);
  EXPECT_EQ(store().get_int("election_9"), 4);  // the set-up saw the kept term number

  open_selection();
  ASSERT_EQ(tap("arrow_right"), "ok");
  step(12);
  ASSERT_EQ(tap("9_Joskerel"), "ok");
  step();
  ASSERT_EQ(tap("4_new"), "ok");
  EXPECT_FALSE(store().has("election_9"));
  // "4_new" leads to the leader's panel instead of starting at once. The leader stays unlocked, so
  // the name entry is active and a new name can be given.
  EXPECT_EQ(Global::balloonstate, 1);
  step();
  EXPECT_FLOAT_EQ(obj("2_explain").local_position().x, 0.0f);
  EXPECT_EQ(drive("active 2_explain/2_naming"), "true");
}

TEST_F(SelectTest, AReplayFromTheDownfallScreenReElectsTheFallenLeaderAtOnce) {
  save_term(3, 17, 12.0f, -600, 0);
  store().set_int("election_3", 2);
  // These two have to be set before the scene loads: the selection reads them as it opens and
  // starts the re-election without a tap on a card.
  Global::presidentnum = 3;
  Global::diebool = true;
  open_selection();
  EXPECT_EQ(drive("active story"), "true");
  EXPECT_EQ(store().get_int("election_3"), 3);
  // The re-election marks the term as running again, from 0 to 1, along with raising its number
  // from 2 to 3.
  EXPECT_EQ(store().get_int("die_3"), 1);
  EXPECT_EQ(Global::balloonstate, -1);
}

TEST_F(SelectTest, BackKeyClosesTheUnlockDialogThenThePanelThenLeaves) {
  store().set_int("key", 2);
  open_selection();
  EXPECT_EQ(Global::balloonstate, -1);
  // The back key finds the dialog as the eighth child of the third child of its own object.
  engine::Object& back_key_object = obj("Canvas");
  ASSERT_EQ(back_key_object.child(2)->child(7), &obj("2_explain/7_open"));

  ASSERT_EQ(tap("4_Eskarro"), "ok");
  ASSERT_EQ(tap("2_explain/4_start"), "ok");
  ASSERT_FLOAT_EQ(z_of("2_explain/7_open"), -0.5f);
  // Time is stopped to tell the two presses apart: closing the dialog leaves the scale at 0, and
  // closing the panel sets it back to 1.
  engine().set_time_scale(0.0f);
  EXPECT_EQ(drive("back"), "ok");
  EXPECT_FLOAT_EQ(z_of("2_explain/7_open"), 0.5f);
  EXPECT_EQ(Global::balloonstate, 1);
  EXPECT_FLOAT_EQ(engine().time_scale(), 0.0f);  // only the dialog closed
  EXPECT_EQ(store().get_int("key"), 2);

  EXPECT_EQ(drive("back"), "ok");
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_FLOAT_EQ(engine().time_scale(), 1.0f);
  // The panel moves off to x = 8 on the tick after balloonstate changes.
  step();
  EXPECT_FLOAT_EQ(obj("2_explain").local_position().x, 8.0f);
  EXPECT_EQ(engine().scenes().active_name(), "2_select");

  // With neither a dialog nor a panel open, the third press leaves for the main menu.
  EXPECT_EQ(drive("back"), "ok");
  EXPECT_EQ(engine().scenes().active_name(), "1_main");
}

// The real binary: the first visit after the prologue, from the patch note's key to the inauguration.
TEST(SelectE2E, FirstVisitUnlocksNamesAndInauguratesALeader) {
  // The run gets a data directory of its own, so the keys read later were written by these
  // commands and not by an earlier run.
  testing_support::TempDir dir;
  // Each command gives one answer, and the two lists match by position: adding a command means
  // adding its answer at the same place. The key count goes from 1 to 2 with the patch note and
  // back to 1 with "yes". Of the eleven syllables typed, nine are kept.
  const auto run = testing_support::run_driver(
      {"--headless", "--driver", "--data-dir", dir.path().string(), "--seed", "5", "--lang", "ko"},
      {"set-global language 0",
       "set-key key int 1",
       "load 1_main",
       "step 3",
       "popup",
       "tap patch_ok",
       "key key",
       "tap new_game",
       "step 2",
       "scene",
       "tap 0_Arvandel",
       "tap 2_explain/#4",
       "tap yes",
       "key key",
       "key president_lock_0",
       "tap 2_naming",
       "type 가나다라마바사아자차카",
       "text 2_naming",
       "tap 2_explain/#4",
       "wait 5",
       "scene",
       "key president_name_0",
       "key die_0",
       "key month_0",
       "key election_0",
       "key key"});
  // Checked first, with the error output, so that a run that broke off is reported as such and not
  // as a list of wrong answers.
  ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
  const std::vector<std::string> expected = {"ok",
                                             "ok",
                                             "ok",
                                             "ok",
                                             "1",
                                             "ok",
                                             "2",
                                             "ok",
                                             "ok",
                                             "2_select",
                                             "ok",
                                             "ok",
                                             "ok",
                                             "1",
                                             "1",
                                             "ok",
                                             "ok",
                                             "가나다라마바사아자",
                                             "ok",
                                             "ok",
                                             "S_ingame_loading",
                                             "가나다라마바사아자",
                                             "1",
                                             "1",
                                             "1",
                                             "1"};
  EXPECT_EQ(run.answers, expected) << run.stderr_text;
}

}  // namespace
