// The yearly announcement (popup 20) and the hearings "S_hearings": which loading screen the OK
// leads to, an examination with a table of known answers (truth, lies, "I can't remember", repeats),
// the verdicts and their statistic changes, unreadable table lines, and the end into the office.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/global.hpp"
#include "engine/assets.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "events/hearings/hearings_components.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;
namespace fs = std::filesystem;

// Answers for the test table: object 3 answers Yes, No, unknown, a value out of range (repeat) and
// Yes to questions 0..4, Yes to everything else; object 5 has a field that is not a number at
// question 2; object 20's line is empty; every other object answers Yes everywhere.
std::string test_table() {
  auto line = [](std::vector<std::string> first) {
    std::string s;
    for (int q = 0; q < 40; ++q) {
      s += (q < static_cast<int>(first.size()) ? first[static_cast<std::size_t>(q)] : std::string("0"));
      s += q < 39 ? "," : "\r\n";
    }
    return s;
  };
  std::string text;
  for (int object = 0; object < 36; ++object) {
    if (object == 20)
      text += "\r\n";
    else if (object == 3)
      text += line({"0", "1", "2", "7", "0"});
    else if (object == 5)
      text += line({"1", "1", "abc", "1", "1"});
    else
      text += line({});
  }
  return text;
}

class HearingsTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    // A copy of the assets whose answers table is the test's own.
    fs::create_directories(assets_.path() / "Csv");
    for (const char* part : {"art", "audio", "text", "settings.json"}) {
      fs::create_symlink(fs::path(MANDATE_ASSET_DIR) / part, assets_.path() / part);
    }
    std::ofstream(assets_.path() / "Csv" / "hearings.csv", std::ios::binary) << test_table();
    engine::set_asset_root(assets_.path());

    HeadlessEngine::SetUp();
    install_game();
    engine().store().set_int("tutorial", 1);
    engine().store().set_int("review", 1);
    Global::language = 1;
    Global::soundbool = true;
    Global::month = 13;
    Global::presidentnum = 0;
    Global::popularity = 50.0f;
    Global::power = 50.0f;
    Global::diplomacy = 50.0f;
    Global::point = 2;
    Global::using_stamina = 3;
    Global::balloonstate = -1;
  }
  void TearDown() override {
    HeadlessEngine::TearDown();
    engine::set_asset_root(MANDATE_ASSET_DIR);
  }

  engine::Object& at(const std::string& path) {
    engine::Object* o = engine().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  std::string label(const std::string& path) { return at(path).get_component<engine::Label>()->text; }
  bool active(const std::string& path) { return at(path).active_in_tree(); }

  void run_until(const std::function<bool()>& done, double max_seconds, const char* what) {
    for (long t = 0; t < static_cast<long>(max_seconds * 60); ++t) {
      if (done()) return;
      step();
    }
    FAIL() << "waited in vain for " << what;
  }

  // Enters the hearing: the witness's look, the two questions drawn while the balloon is created and
  // the first hidden object.
  void enter(int object, int witness = 4) {
    for (int draw : {witness, 0, 1, object}) engine().random().queue_int(draw);
    engine().scenes().load("S_hearings");
    step();
    ASSERT_EQ(engine().scenes().active_name(), "S_hearings");
  }

  // Waits until the leader has spoken and the question balloon shows both buttons.
  void wait_buttons() {
    run_until(
        [&] {
          return active("president_balloon/button_0") && active("president_balloon/button_1") &&
                 !label("president_balloon/president_text").empty();
        },
        20, "the two buttons");
  }

  // Queues `draws` (the witness's truth draw if it makes one, then the next opening's two questions),
  // asks with button `button` and waits for the typed answer.
  std::string ask(int button, std::vector<int> draws_before_next_offer) {
    for (int d : draws_before_next_offer) engine().random().queue_int(d);
    EXPECT_EQ(tap("president_balloon/button_" + std::to_string(button)), "ok");
    run_until([&] { return !active("witness_balloon") || witness_done(); }, 10, "the answer");
    return label("witness_balloon/text");
  }
  bool witness_done() {
    auto* w = at("witness_balloon").get_component<mandate::hearings_witness_text>();
    return label("witness_balloon/text") == w->texts[static_cast<std::size_t>(w->textnum)];
  }
  mandate::hearings_witness_text& witness() {
    return *at("witness_balloon").get_component<mandate::hearings_witness_text>();
  }
  mandate::hearing_president_balloon& balloon() {
    return *at("president_balloon").get_component<mandate::hearing_president_balloon>();
  }

  // One whole examination of five questions on an object that answers Yes to all of them; the witness
  // lies at the first when `lie` (later Yes questions then need no draw). The first question is the
  // one offered already; the later offers are base, base + 2, ... (never among the remembered ones).
  void examine(bool lie, int base) {
    for (int i = 0; i < 5; ++i) {
      wait_buttons();
      const int q = base + 2 * i;
      std::vector<int> draws;
      if (!lie || i == 0) draws.push_back(lie ? 0 : 5);
      draws.push_back(q);
      draws.push_back(q + 1);
      ask(0, draws);
    }
  }
  // Waits for the verdict buttons after the tip.
  void wait_verdict() {
    run_until([&] { return active("president_balloon/button_0") && label("button_0/text_0") == "True!"; }, 20,
              "the verdict buttons");
  }

  testing_support::TempDir assets_;
};

TEST_F(HearingsTest, AnnouncementLeadsToItsLoadingScreen) {
  struct Case {
    int kind;
    int language;
    const char* picture;
    const char* explain;
    const char* scene;
  };
  const Case cases[] = {
      {0, 1, "hearings/title_hearing_1", "The State Audit Hearing\nhas been held\nGo to the hearing room",
       "S_hearings_loading"},
      {0, 0, "hearings/title_hearing_0", "국정감사 청문회가\n개회되었습니다\n청문회장으로 이동합니다",
       "S_hearings_loading"},
      {1, 1, "hearings/title_appoint_1", "Start appointment of minister", "S_appoint_loading"},
      {1, 0, "hearings/title_appoint_0", "장관 임명을 시작합니다", "S_appoint_loading"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " language " + std::to_string(c.language));
    Global::language = c.language;
    engine().store().set_int("trans_0", 1);
    engine().set_time_scale(1.0f);
    Global::balloonstate = -1;
    engine().scenes().load("3_ingame");
    step();
    Global::S_mininum = c.kind;
    Global::balloonstate = 20;
    step();
    EXPECT_EQ(engine().time_scale(), 0.0f);
    EXPECT_EQ(at("20_hearings/ingame_hearings_title").get_component<engine::Sprite>()->picture, c.picture);
    EXPECT_EQ(label("20_hearings/ingame_hearings_explain"), c.explain);
    EXPECT_EQ(engine().find("20_hearings/x"), nullptr) << "the announcement cannot be dismissed";
    drive("back");
    step(2);
    EXPECT_EQ(Global::balloonstate, 20) << "the back key leaves it open";
    ASSERT_EQ(tap("20_hearings/ingame_hearings_ok"), "ok");
    EXPECT_EQ(Global::balloonstate, -1);
    EXPECT_EQ(engine().time_scale(), 1.0f);
    step();
    EXPECT_EQ(engine().scenes().active_name(), c.scene);
  }
}

TEST_F(HearingsTest, ExaminationWithKnownAnswersAndRememberedQuestions) {
  enter(3);
  EXPECT_EQ(label("hearings_title"), "Seek the truth and the lies");
  EXPECT_EQ(at("witness").get_component<engine::Sprite>()->picture, "hearings/witness_4");
  EXPECT_EQ(label("hearings_black_bar_text"), "1st hearing\n9:00 AM");
  EXPECT_FALSE(active("witness_balloon"));
  EXPECT_FALSE(active("hearing_judgment"));

  // The balloon's first opening: questions 0 and 1.
  engine().random().queue_int(0);
  engine().random().queue_int(1);
  wait_buttons();
  EXPECT_EQ(label("president_balloon/president_text"), "I will ask the witness\nWhat the witness is hiding?");
  EXPECT_EQ(label("button_0/text_0"), "Biology");
  EXPECT_EQ(label("button_1/text_1"), "Inanimate");

  // Question 0 (truly Yes), the truth draw 5: "Yes". The next offer draws 0 (remembered, so drawn
  // anew: 1), then 1 (the same as the first, drawn anew: 2).
  EXPECT_EQ(ask(0, {5, 0, 1, 1, 2}), "Yes");
  EXPECT_FALSE(witness().falsebool);
  wait_buttons();
  EXPECT_EQ(label("button_0/text_0"), "Inanimate");
  EXPECT_EQ(label("button_1/text_1"), "Red");
  // Question 1 (truly No): "No" without a draw; next offer 2, 3.
  EXPECT_EQ(ask(0, {2, 3}), "No");
  wait_buttons();
  // Question 2 (I can't remember); next offer 3, 4.
  EXPECT_EQ(ask(0, {3, 4}), "I can't remember");
  wait_buttons();
  // Question 3 holds 7: the previous answer again; next offer 4, 5.
  EXPECT_EQ(ask(0, {4, 5}), "I can't remember");
  wait_buttons();
  // Question 4 (truly Yes) with the truth draw 0: the lie "No". Question 4 is the fifth of the cycle and
  // is not remembered.
  EXPECT_EQ(ask(0, {0, 30, 31}), "No");
  EXPECT_TRUE(witness().falsebool);
  EXPECT_EQ(balloon().textnum_temp, (std::array<int, 4>{0, 1, 2, 3}));
  EXPECT_EQ(balloon().question_count, 0);

  run_until([&] { return active("hearings_black_bar"); }, 5, "the tip");
  EXPECT_EQ(label("hearings_black_bar_text"), "Decisive Citizen's Report!\nWhat is hiding : Computer");
  wait_verdict();
  EXPECT_EQ(label("president_balloon/president_text"), "What does the witness say ?");
  EXPECT_EQ(label("button_1/text_1"), "False!");

  // "False!" on a lie: right. Statistic drawn 1 (power), amount 25 (2.5).
  engine().random().queue_int(1);
  engine().random().queue_int(25);
  ASSERT_EQ(tap("president_balloon/button_1"), "ok");
  EXPECT_EQ(at("hearing_judgment").get_component<engine::Sprite>()->picture, "hearings/mark_o");
  EXPECT_FLOAT_EQ(Global::power, 52.5f);
  EXPECT_FLOAT_EQ(engine().store().get_float("power_0"), 52.5f);
  EXPECT_EQ(label("hearings_result"), "power + 2.5%");
  run_until([&] { return label("president_balloon/president_text") == "The witness is perjuring!"; }, 5,
            "the leader's remark");
}

TEST_F(HearingsTest, VerdictsChangeTheStatistics) {
  struct Case {
    int leader;
    bool lie;
    int button;  // 0 "True!", 1 "False!"
    const char* remark;
    const char* mark;
    int stat;
    int amount;
    float change;
    const char* line;
  };
  const Case cases[] = {
      {0, true, 0, "Oh my lord is wrong ...!?", "hearings/mark_x", 0, 10, -1.0f, "popularity - 1%"},
      {0, false, 0, "This is a rare conscientious person", "hearings/mark_o", 2, 30, 3.0f, "diplomacy + 3%"},
      {0, true, 1, "The witness is perjuring!", "hearings/mark_o", 1, 17, 1.7f, "power + 1.7%"},
      {0, false, 1, "is wrong: I'm sorry for the suspicion", "hearings/mark_x", 1, 23, -2.3f, "power - 2.3%"},
      {8, false, 0, "This is a rare conscientious person", "hearings/mark_o", 0, 30, 6.0f, "popularity + 6%"},
      {8, false, 1, "is wrong: I'm sorry for the suspicion", "hearings/mark_x", 0, 30, -3.0f,
       "popularity - 3%"},
      {10, false, 0, "This is a rare conscientious person", "hearings/mark_o", 0, 20, 2.0f,
       "popularity + 2%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.remark) + " leader " + std::to_string(c.leader));
    Global::presidentnum = c.leader;
    Global::popularity = Global::power = Global::diplomacy = 50.0f;
    enter(4);
    engine().random().queue_int(0);
    engine().random().queue_int(1);
    examine(c.lie, 10);
    EXPECT_EQ(witness().falsebool, c.lie);
    wait_verdict();
    engine().random().queue_int(c.stat);
    engine().random().queue_int(c.amount);
    ASSERT_EQ(tap("president_balloon/button_" + std::to_string(c.button)), "ok");
    const float values[3] = {Global::popularity, Global::power, Global::diplomacy};
    const char* keys[3] = {"popularity_", "power_", "diplomacy_"};
    for (int s = 0; s < 3; ++s) {
      const float expected = 50.0f + (s == c.stat ? c.change : 0.0f);
      EXPECT_NEAR(values[s], expected, 1e-4f) << s;
      if (s == c.stat) {
        EXPECT_NEAR(engine().store().get_float(keys[s] + std::to_string(c.leader)), expected, 1e-4f);
      }
    }
    EXPECT_EQ(label("hearings_result"), c.line);
    EXPECT_EQ(at("hearing_judgment").get_component<engine::Sprite>()->picture, c.mark);
    EXPECT_FALSE(active("president_balloon/button_0"));
    EXPECT_FALSE(active("president_balloon/button_1"));
    run_until([&] { return label("president_balloon/president_text") == c.remark; }, 5, "the remark");
    wait(1.2);
    EXPECT_FALSE(active("hearing_judgment")) << "the mark goes after a second";
  }
}

TEST_F(HearingsTest, UnreadableTableLinesAnswerIcantRemember) {
  struct Case {
    int object;
    int question;
    int other;
  };
  // Object 5's question 2 is not a number; object 20's line is empty.
  for (const Case c : {Case{5, 2, 3}, Case{20, 0, 1}, Case{20, 39, 38}}) {
    SCOPED_TRACE("object " + std::to_string(c.object) + " question " + std::to_string(c.question));
    enter(c.object);
    engine().random().queue_int(c.question);
    engine().random().queue_int(c.other);
    wait_buttons();
    EXPECT_EQ(witness().data[static_cast<std::size_t>(c.question)], 2);
    EXPECT_EQ(ask(0, {}), "I can't remember");
  }
}

TEST_F(HearingsTest, ThreeDifferentExaminationsThenTheMonthEnds) {
  engine().store().set_int("trans_0", 1);
  engine().store().set_int("using_stamina_0", 3);
  enter(3);
  engine().random().queue_int(0);
  engine().random().queue_int(1);
  const char* hours[3] = {"9:00 AM", "2:00 PM", "7:00 PM"};
  // After each verdict: the statistic and the amount, the next object (3 and 4 are taken and drawn
  // anew), then the next examination's first offer, clear of the questions remembered.
  const std::vector<int> next[3] = {{0, 10, 3, 4, 2, 3}, {0, 10, 3, 4, 6, 4, 5}, {0, 10}};
  std::vector<int> objects;
  for (int exam = 0; exam < 3; ++exam) {
    SCOPED_TRACE("examination " + std::to_string(exam));
    run_until([&] { return active("hearings_black_bar"); }, 10, "the bar");
    EXPECT_EQ(label("hearings_black_bar_text"), std::string("1st hearing\n") + hours[exam]);
    objects.push_back(at("hearings_black_bar").get_component<mandate::hearings_black_bar>()->answer);
    examine(false, 10 * (exam + 1));
    wait_verdict();
    for (int d : next[exam]) engine().random().queue_int(d);
    ASSERT_EQ(tap("president_balloon/button_0"), "ok");
    if (exam < 2) {
      run_until([&] { return active("hearings_black_bar"); }, 10, "the next examination");
    }
  }
  EXPECT_EQ(objects, (std::vector<int>{3, 4, 6}));
  EXPECT_NEAR(Global::popularity, 53.0f, 1e-4f);
  run_until(
      [&] {
        return Global::balloonstate == -1 && engine().time_scale() == 1.0f &&
               engine().scenes().active_name() == "S_ingame_loading";
      },
      10, "the office's loading screen");
  EXPECT_EQ(engine().store().get_int("trans_0"), 0);
  EXPECT_EQ(engine().store().get_int("using_stamina_0"), 0);
  EXPECT_EQ(Global::using_stamina, 0);
  EXPECT_EQ(Global::point, 3);
  EXPECT_EQ(engine().store().get_int("point_0"), 3);
}

TEST(HearingHeading, OrdinalsAndKorean) {
  struct Case {
    int month;
    int exam;
    int language;
    const char* text;
  };
  const Case cases[] = {
      {13, 0, 1, "1st hearing\n9:00 AM"},   {23, 1, 1, "1st hearing\n2:00 PM"},
      {25, 2, 1, "2nd hearing\n7:00 PM"},   {37, 0, 1, "3rd hearing\n9:00 AM"},
      {49, 0, 1, "4th hearing\n9:00 AM"},   {61, 0, 1, "5th hearing\n9:00 AM"},
      {73, 0, 1, "6th hearing\n9:00 AM"},   {25, 0, 0, "제 2차 청문회\n9:00 AM"},
      {61, 2, 0, "제 5차 청문회\n7:00 PM"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mandate::hearing_heading(c.month, c.exam, c.language), c.text) << c.month;
}

}  // namespace
