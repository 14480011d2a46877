// Localised labels: each label type picks its row by name and shows the text of the language, once.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/global.hpp"
#include "core/labels/label_factory.hpp"
#include "core/labels/label_texts.hpp"
#include "core/labels/localised_label.hpp"
#include "core/labels/trans_labels.hpp"
#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/settings.hpp"
#include "engine/text/text_table.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// Every label starts with this text, so finding it afterwards means that no localised text was
// written.
constexpr const char* kSceneText = "scene text";

// A label of `component` on an object named `own` under a parent named `parent`, and the texts it
// must show; kSceneText means the label keeps what the scene gave it.
struct LabelCase {
  // The name handed to add_label_component. The rows below fill the fields by position, so the
  // order of these members matters.
  std::string component;
  std::string own;
  std::string parent;
  // Expected for language 0; the next field is expected for language 1.
  std::string ko;
  std::string en;
};

// "label" and "panel" match no key, so those rows check the "other" text and the keyless labels.
const std::vector<LabelCase> kRows = {
    {"trans_main_button", "label", "panel", "게임 시작", "START"},
    {"trans_main_patch", "title", "panel", "패치내역", "Patch Note"},
    {"trans_main_patch", "label", "panel",
     "1.대통령이 추가되었습니다.\n2.대통령 추가 기념으로 열쇠를 드립니다.",
     "1.President added\n2.I will give you the key to commemorate the President"},
    {"trans_main_infinity", "title", "panel", "무한모드 오픈!", "Infinite Mode Open!"},
    {"trans_main_infinity", "label", "panel",
     "엔딩을 본 캐릭터는 무한모드에\n돌입하게 됩니다.\n무한모드는 일반모드에 비해\n난이도가 높습니다.",
     "The ending character will\nenter infinite mode.\nInfinite mode is more\ndifficult than normal mode"},
    {"trans_select_start", "label", "panel", "게임 시작", "Start"},
    {"trans_select_open", "label", "panel", "잠금 해제하시겠습니까?", "Do you want to unlock?"},
    {"trans_select_play", "label", "3_play", "이어하기", "Continue?"},
    {"trans_select_play", "label", "panel", "새로하기", "New Game"},
    {"trans_select_select", "2_class", "panel", "국가등급", "Country rating"},
    {"trans_select_select", "4_term", "panel", "임기", "Term of office"},
    {"trans_select_select", "label", "panel", "개월", "Month"},
    {"trans_select_bar", "label", "economic_power", "경제력", "economy"},
    {"trans_select_bar", "label", "charm", "매력", "charm"},
    {"trans_select_bar", "label", "charisma", "카리스마", "charisma"},
    {"trans_select_bar", "label", "panel", "외교력", "Diplomacy"},
    {"trans_ingame_select", "label", "0_policy", "정책", "Policy"},
    {"trans_ingame_select", "label", "1_media", "관리", "Manage"},
    {"trans_ingame_select", "label", "2_power", "권력", "Power"},
    {"trans_ingame_select", "label", "panel", "투자", "Invest"},
    {"trans_ingame_state_0", "reelection", "panel", "번째 도전", "challenge"},
    {"trans_ingame_state_0", "month", "panel", "개월", "Month"},
    {"trans_ingame_state_0", "label", "panel", "국가 등급", "Country\nrating"},
    {"trans_ingame_state_1", "label", "1_popularity", "인  기", "Popularity"},
    {"trans_ingame_state_1", "label", "2_power", "세  력", "Power"},
    {"trans_ingame_state_1", "label", "panel", "외  교", "Diplomacy"},
    {"trans_ingame_status_balloon", "label", "0_economic_power", "경제력", "Economy"},
    {"trans_ingame_status_balloon", "label", "1_charm", "매력", "Charm"},
    {"trans_ingame_status_balloon", "label", "2_charisma", "카리스마", "Charisma"},
    {"trans_ingame_status_balloon", "label", "3_diplomatic_power", "외교력", "Diplomacy"},
    {"trans_ingame_status_balloon", "label", "panel", "피로도", "Fatigue"},
    {"trans_ingame_result", "label", "4_popularity", "인기", "popularity"},
    {"trans_ingame_result", "label", "5_power", "세력", "power"},
    {"trans_ingame_result", "label", "panel", "외교", "diplomacy"},
    {"trans_ingame_invest_start", "label", "panel", "투자하기", "Invest"},
    {"trans_ingame_invest_explain", "explain_0", "panel", "IT 기업에 투자합니다.", "Invest in IT companies."},
    {"trans_ingame_invest_explain", "label", "panel", "(한턴당 한번 가능)", "(Only once per turn)"},
    {"trans_ingame_review", "title", "panel", "게임이 재밌으셨다면?", "What if the game was fun?"},
    {"trans_ingame_review", "label", "panel", "리뷰를 남겨주세요!\n개발자에게 큰 도움이 됩니다.",
     "Write a review!\nGreat for developers."},
    {"trans_ingame_self", "label", "0_yes", "실행", "Yes"},
    {"trans_ingame_self", "label", "1_no", "취소", "No"},
    {"trans_ingame_self", "label", "panel", "실 행 중", "Running"},
    {"trans_ingame_self_buttontext", "label", "panel", "승  인", "Yes"},
    {"trans_ingame_die", "4_stat_down", "panel", "추가 능력치  - 20%", "Additional Stats  - 20%"},
    {"trans_ingame_die", "label", "panel", "재시작", "Restart"},
    {"trans_resurrection", "label", "panel", "부 활", "Revive"},
    {"trans_ok", "label", "panel", "확 인", "O K"},
    {"trans_ingame_yes", "label", "panel", "예", "Yes"},
    {"trans_ingame_no", "label", "panel", "아니오", "No"},
    {"trans_minigame_quest", "quest", "1_TaxUp", "순서대로 도장을 찍으세요", "Take the stamps in order"},
    {"trans_minigame_quest", "quest", "2_TaxDown", "서류를 색깔별로 분류하세요", "Sort documents by color"},
    {"trans_minigame_quest", "quest", "3_Welfare", "혜택받는 사람을 가려내세요",
     "Identify the beneficiaries."},
    {"trans_minigame_quest", "quest", "4_Public_work", "버튼을 눌러 땅을 파세요", "Dig the ground"},
    {"trans_minigame_quest", "quest", "7_Tv", "타이밍에 맞춰 감정을 표현하세요",
     "Express feelings in timing"},
    {"trans_minigame_quest", "quest", "8_Foreign_visit", "타이밍에 맞춰 버튼을 누르세요",
     "Press the button clear"},
    {"trans_minigame_quest", "quest", "9_Protest", "시위 현장의 균형을 맞추세요",
     "Balance the demonstration"},
    {"trans_minigame_quest", "quest", "10_Purge", "반발하는 사람을 숙청하세요", "Hit the rebel"},
    {"trans_minigame_quest", "quest", "11_Lobby", "감시를 피해 돈을 전달하세요",
     "Deliver money to avoid watch"},
    {"trans_minigame_quest", "quest", "12_Dinner", "먹을 수 있는 음식을 고르세요",
     "Choose food that can eat"},
};

// Names that match a key in the wrong place: a parent-chosen label named like a key, an own-chosen
// label under a parent named like one, and quests of minigames that set their line themselves.
const std::vector<LabelCase> kMisplacedNames = {
    {"trans_select_play", "3_play", "panel", "새로하기", "New Game"},
    {"trans_ingame_state_1", "1_popularity", "panel", "외  교", "Diplomacy"},
    {"trans_main_patch", "label", "title",
     "1.대통령이 추가되었습니다.\n2.대통령 추가 기념으로 열쇠를 드립니다.",
     "1.President added\n2.I will give you the key to commemorate the President"},
    {"trans_ingame_die", "label", "4_stat_down", "재시작", "Restart"},
    {"trans_minigame_quest", "quest", "5_Media_manipulation", kSceneText, kSceneText},
    {"trans_minigame_quest", "quest", "6_News_conference", kSceneText, kSceneText},
    {"trans_minigame_quest", "1_TaxUp", "panel", kSceneText, kSceneText},
};

// The game list titles come from the settings: first and third by name, the second for any other.
std::vector<LabelCase> games_cases() {
  // This is a function and not a constant table, so the settings are loaded when a test asks for
  // them and not during static initialisation.
  const engine::Settings settings = engine::Settings::load();
  // Builds the settings path of one title, for example "games.0.title.ko" for the first game in
  // Korean.
  auto title = [&](int n, const char* language) {
    return settings.text("games." + std::to_string(n) + ".title." + language);
  };
  return {
      {"trans_ingame_games_title", std::string(mandate::kGamesFirstTitle), "15_games", title(0, "ko"),
       title(0, "en")},
      {"trans_ingame_games_title", "games_title_1", "15_games", title(1, "ko"), title(1, "en")},
      {"trans_ingame_games_title", std::string(mandate::kGamesThirdTitle), "15_games", title(2, "ko"),
       title(2, "en")},
  };
}

std::string describe(const LabelCase& c) { return c.component + " on " + c.parent + "/" + c.own; }

// Gives each test a headless engine plus helpers that turn a table of cases into one scene of
// labels and compare what they show.
class LocalisedLabels : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    // Set after the base class has finished its own setup, so this directory is the one in force
    // whatever the base chose.
    engine::set_asset_root(MANDATE_ASSET_DIR);
  }

  // Builds one parent/label pair per case, loads the scene with `language` and lets the labels start.
  std::vector<engine::Label*> show(const std::vector<LabelCase>& cases, int language) {
    // Must come before the scene is loaded and stepped: a label reads the language once, when it
    // starts, and ignores later changes.
    Global::language = language;
    std::vector<engine::Label*> labels;
    // The counter gives every scene of a test a new name, since one test may call this several
    // times, once per language.
    load_scene("labels_" + std::to_string(++scene_count_), [&](engine::Engine&, engine::Object& root) {
      for (const LabelCase& c : cases) {
        // Many cases share the names "panel" and "label", so a lookup by path could not tell them
        // apart. The label pointers are collected instead, in the order of the cases.
        engine::Object& label = root.add_child(c.parent).add_child(c.own);
        // The Label holds the scene's text before the localised component joins it on the same
        // object; that component later overwrites the text or leaves it.
        labels.push_back(&label.add_component<engine::Label>(kSceneText));
        EXPECT_TRUE(mandate::add_label_component(label, c.component)) << c.component;
      }
    });
    // Labels set their text when they start, which happens in this step and not while the scene is
    // being built.
    step();
    // The pointers belong to objects of the scene just loaded, so callers read them before they
    // call show again.
    return labels;
  }

  // Works for languages 0 and 1 only: any value other than 0 is compared with the English text.
  // Tests of other languages call show directly.
  void expect_texts(const std::vector<LabelCase>& cases, int language) {
    const std::vector<engine::Label*> labels = show(cases, language);
    // Guards the indexing below. A failing ASSERT leaves only this helper, and the calling test
    // goes on with its next language.
    ASSERT_EQ(labels.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(labels[i]->text, language == 0 ? cases[i].ko : cases[i].en) << describe(cases[i]);
    }
  }

  // Raised before use, so the first scene of a test is "labels_1".
  int scene_count_ = 0;
};

// The fixed rows and the rows from the settings share one scene per language, so each language
// starts from labels that have not yet chosen a text.
TEST_F(LocalisedLabels, EveryRowShowsItsExactTextInKoreanAndEnglish) {
  std::vector<LabelCase> cases = kRows;
  for (const LabelCase& c : games_cases()) cases.push_back(c);
  for (int language : {0, 1}) expect_texts(cases, language);
}

// For example, trans_select_play looks at the parent. An object that is itself called "3_play"
// under "panel" therefore shows "New Game" and not "Continue?".
TEST_F(LocalisedLabels, KeysAreLookedUpOnlyWhereTheLabelTypeLooks) {
  for (int language : {0, 1}) expect_texts(kMisplacedNames, language);
}

TEST_F(LocalisedLabels, LanguageOtherThanKoreanOrEnglishLeavesTheSceneText) {
  // One value above the known languages and one below, so neither may be taken for Korean or
  // English by a default branch or by use as an index.
  for (int language : {5, -1}) {
    const std::vector<engine::Label*> labels = show(kRows, language);
    // Label i belongs to row i because show adds exactly one label per case, in order.
    for (std::size_t i = 0; i < labels.size(); ++i)
      EXPECT_EQ(labels[i]->text, kSceneText) << describe(kRows[i]);
  }
}

// Two labels of the same type start at different times, with the language changed in between. The
// first must keep English and the second must come up in Korean.
TEST_F(LocalisedLabels, LanguageIsReadOnceWhenTheLabelFirstBecomesActive) {
  Global::language = 1;
  engine::Label* shown = nullptr;
  engine::Label* hidden = nullptr;
  load_scene("labels_once", [&](engine::Engine&, engine::Object& root) {
    // The parent's name plays no part in the text of this label; it only gives the path used to
    // find the object again below.
    engine::Object& ok = root.add_child("panel").add_child("ok");
    shown = &ok.add_component<engine::Label>(kSceneText);
    ok.add_component<mandate::trans_ok>();
    // A label that first becomes active later reads the language then.
    engine::Object& later = root.add_child("hidden_panel", false).add_child("ok");
    hidden = &later.add_component<engine::Label>(kSceneText);
    later.add_component<mandate::trans_ok>();
  });
  EXPECT_EQ(shown->text, kSceneText);  // set when it starts, before its first update
  step();
  EXPECT_EQ(shown->text, "O K");

  // Changed after the first label has started, so from here on Korean may appear only in a label
  // that has not started yet.
  Global::language = 0;
  engine::Object& ok = *engine().find("panel/ok");
  // Switching an object off and on again must not count as a new start. The three steps give a
  // wrongly repeated start time to show itself.
  ok.set_active(false);
  ok.set_active(true);
  step(3);
  EXPECT_EQ(shown->text, "O K");

  // Activating the parent is enough to let the child start on the next step, and by then the
  // language is 0.
  engine().find("hidden_panel")->set_active(true);
  step();
  EXPECT_EQ(hidden->text, "확 인");
}

// The component sits on an object without a Label of its own, and its text lands in the sibling
// "caption". The row still comes from the parent's name, "0_yes".
TEST_F(LocalisedLabels, TextmeshMayPointAtAnotherObjectsLabel) {
  Global::language = 0;
  engine::Label* target = nullptr;
  load_scene("labels_textmesh", [&](engine::Engine&, engine::Object& root) {
    engine::Object& button = root.add_child("0_yes");
    target = &button.add_child("caption").add_component<engine::Label>(kSceneText);
    // The pointer is assigned while the scene is being built, before the component starts and
    // writes its text.
    button.add_child("label").add_component<mandate::trans_ingame_self>().textmesh = target;
  });
  step();
  EXPECT_EQ(target->text, "실행");
}

// The same language rule applied to sprites: the component swaps the picture's name where a label
// would swap its text.
TEST_F(LocalisedLabels, TitlePicturesShowTheDrawingOfTheLanguage) {
  struct TitleCase {
    const char* component;
    const char* ko;
    const char* en;
  };
  const TitleCase titles[] = {
      {"trans_main_title", "title/title_ko", "title/title_en"},
      {"trans_select_title", "title/select_ko", "title/select_en"},
      {"trans_ingame_invest_title", "title/invest_ko", "title/invest_en"},
  };
  // Language 5 stands for an unknown one and must leave the picture the scene gave.
  for (int language : {0, 1, 5}) {
    // Set before each load, so the pictures of every new scene start with the language under test.
    Global::language = language;
    std::vector<engine::Sprite*> sprites;
    load_scene("titles_" + std::to_string(language), [&](engine::Engine&, engine::Object& root) {
      for (const TitleCase& t : titles) {
        engine::Object& o = root.add_child("title");
        sprites.push_back(&o.add_component<engine::Sprite>("scene/picture"));
        EXPECT_TRUE(mandate::add_label_component(o, t.component));
      }
    });
    step();
    for (std::size_t i = 0; i < std::size(titles); ++i) {
      // Falls through from Korean to English to the untouched scene picture, matching languages 0,
      // 1 and 5 of the loop.
      const char* expected = language == 0 ? titles[i].ko : language == 1 ? titles[i].en : "scene/picture";
      EXPECT_EQ(sprites[i]->picture, expected) << titles[i].component << " in language " << language;
    }
  }
}

// Compares the data file with the code in two passes: each row of the table must have a component
// with the same rule, and each registered name must create a component of that name.
TEST_F(LocalisedLabels, EveryComponentOfTheLabelsTableHasItsComponentAndRule) {
  const engine::TextTable table = engine::TextTable::load("labels");
  for (std::size_t i = 0; i < table.size(); ++i) {
    // A component with several texts has several rows, so it is created and checked once per row.
    const std::string name = table.row(i).at("component").get<std::string>();
    const std::string rule = table.row(i).at("chosen_by").get<std::string>();
    // The probes carry no Label and the test runs no step: name and rule are read straight from
    // the new component, not from any text shown.
    engine::Object& o = engine().scene_root().add_child("probe");
    ASSERT_TRUE(mandate::add_label_component(o, name)) << name;
    // Searched by the common base type, so this pass also requires every component named in the
    // table to be a LocalisedLabel.
    const auto* label = o.get_component<mandate::LocalisedLabel>();
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->type_name(), name);
    // Any value other than "own" or "parent" counts as fixed here, including the empty string used
    // for labels with a single text.
    const mandate::ChooseBy expected = rule == "own"      ? mandate::ChooseBy::own_name
                                       : rule == "parent" ? mandate::ChooseBy::parent_name
                                                          : mandate::ChooseBy::fixed;
    EXPECT_EQ(label->choose_by(), expected) << name;
  }
  // The registered names may include components that are not text labels, such as the title
  // pictures. This pass therefore looks at the component added last and does not ask for a
  // LocalisedLabel.
  for (std::string_view name : mandate::label_component_names()) {
    engine::Object& o = engine().scene_root().add_child("probe");
    ASSERT_TRUE(mandate::add_label_component(o, name));
    EXPECT_EQ(o.components().back()->type_name(), name);
  }
}

TEST_F(LocalisedLabels, BadInputIsReportedAndChangesNothing) {
  std::vector<std::string> errors;
  // Keeps copies of error messages only; the sink refers to the local vector and has to be taken
  // out again before the test ends.
  const engine::LogSink previous = engine::set_log_sink([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::error) errors.emplace_back(m);
  });
  Global::language = 1;
  load_scene("labels_bad", [&](engine::Engine&, engine::Object& root) {
    engine::Object& bare = root.add_child("bare");
    // An unknown name is refused with false and reported on the spot, so its message comes first
    // in the list.
    EXPECT_FALSE(mandate::add_label_component(bare, "trans_nothing"));
    // Added directly and not by name, so it passes the name check and fails for want of a Label.
    // The message has to name the object, "bare".
    bare.add_component<mandate::trans_ok>();  // no Label on it
  });
  step();
  // Put back before the ASSERT below, which would leave the function on failure.
  engine::set_log_sink(previous);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("trans_nothing"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"bare\""), std::string::npos) << errors[1];
}

// Needs no engine, as the tables are parsed from strings. Entries count from 0, so a clash between
// two rows is reported against the second one, as "entry 1".
TEST(LocalisedLabelTables, MalformedRowsNameTheirEntry) {
  struct BadTable {
    const char* rows;
    const char* message;
  };
  // In order: a missing key field, an unknown rule, one component with two rules, a repeated key,
  // and an empty key where the rule needs a name.
  const BadTable cases[] = {
      {R"([{"component": "trans_ok", "chosen_by": "", "text": {"ko": "a", "en": "b"}}])", "entry 0: \"key\""},
      {R"([{"component": "trans_ok", "chosen_by": "mine", "key": "x", "text": {"ko": "a", "en": "b"}}])",
       "entry 0: \"chosen_by\""},
      {R"([{"component": "a", "chosen_by": "own", "key": "x", "text": {"ko": "a", "en": "b"}},
           {"component": "a", "chosen_by": "parent", "key": "y", "text": {"ko": "a", "en": "b"}}])",
       "entry 1: \"a\" is chosen by two rules"},
      {R"([{"component": "a", "chosen_by": "own", "key": "x", "text": {"ko": "a", "en": "b"}},
           {"component": "a", "chosen_by": "own", "key": "x", "text": {"ko": "a", "en": "b"}}])",
       "entry 1: key \"x\" repeats"},
      {R"([{"component": "a", "chosen_by": "own", "key": "", "text": {"ko": "a", "en": "b"}}])",
       "entry 0: a key"},
  };
  for (const BadTable& c : cases) {
    // Parsed outside the try block: the JSON itself is well formed, and the error has to come from
    // the label rules, not from reading the table.
    const engine::TextTable table =
        engine::TextTable::parse(std::string(R"({"rows": )") + c.rows + "}", "bad.json");
    try {
      (void)mandate::LabelTexts::parse_labels(table);
      // Reached only if the malformed table was accepted without an exception.
      ADD_FAILURE() << "accepted " << c.rows;
    } catch (const engine::AssetError& e) {
      // The message must point to the entry and, in the next check, to the file, so that someone
      // editing the table can find the row.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
