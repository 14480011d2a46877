// The shipped text tables: every table passes the start-up check, and the texts the game quotes are exact.
#include <gtest/gtest.h>

#include <string>

#include "core/text_catalogue.hpp"
#include "engine/assets.hpp"
#include "engine/text/text_table.hpp"
#include "events/hearings_table.hpp"

namespace {

class ContentShippedTables : public ::testing::Test {
 protected:
  void SetUp() override { engine::set_asset_root(MANDATE_ASSET_DIR); }
};

TEST_F(ContentShippedTables, EveryTablePassesTheStartUpCheck) {
  // Problems are gathered into one string so that a failure prints all of them at once.
  std::string all;
  for (const std::string& problem : core::check_text_tables()) all += problem + "\n";
  for (const std::string& problem : events::check_hearings_table()) all += problem + "\n";
  EXPECT_EQ(all, "");
}

TEST_F(ContentShippedTables, EveryTableLoadsWithItsRowCount) {
  // The catalogue is the source of names and expected sizes, so a table that gains or loses a row
  // must have its entry changed too.
  for (const core::TextTableInfo& info : core::text_tables()) {
    const engine::TextTable table = engine::TextTable::load(info.name);
    EXPECT_EQ(table.size(), info.rows) << info.name;
    EXPECT_EQ(table.name(), info.name);
  }
}

// Texts whose blanks, line breaks or odd spelling are easy to lose when copied.
TEST_F(ContentShippedTables, QuotedTextsAreExact) {
  struct Case {
    const char* table;
    std::size_t row;
    const char* field;
    const char* ko;
    const char* en;
  };
  // The row and field together pick a text: "name" and "title" of guard_actions 0 share their
  // Korean but differ in English. The moon texts also differ on purpose, 3.8cm on the card and
  // 38cm in the quiz, because the quiz statement is a false one.
  const Case cases[] = {
      {"leader_traits", 8, "text", "특성 : 청문회 게임의 보상이 2배로 증가함 ", "Attribute : Hearing game rewards\ncome in double"},
      {"labels", 43, "text", "추가 능력치  - 20%", "Additional Stats  - 20%"},
      {"labels", 23, "text", "인  기", "Popularity"},
      {"loading_tips", 17, "text", "미니게임 중 피버를\n오래 유지 할 수록\n보너스 점수를\n많이 받습니다",
       "The longer you keep\nFiver in the mini\ngame, you get\nthe more bonus points"},
      {"random_events", 3, "body", "중요한 국제회의에 초대되었습니다\n국격이 상승하고 국민들이 자부심을 가집니다\n참석하시겠습니까?",
       "invited to an important international\nconferenceThe national level\nwill be raised and the people\nget proud Would you attend?"},
      {"documents", 3, "result", "경제난으로 인한 시위가 줄어듭니다", "The protests will be reduced"},
      {"guard_actions", 0, "name", "국가기관 시찰", "Government inspection"},
      {"guard_actions", 0, "title", "국가기관 시찰", "Inspection of public institutions"},
      {"downfall", 4, "body", "대통령이 무당이라는 루머가 만연하여\n정치인으로서 회생 불가능한 타격을 받았습니다\n'인기' 요소를 잘 관리해 보세요",
       "The rumor that the president\nis a shaman is spread\npresident's honor cannot be restored\nManage the 'popular' element"},
      {"hearing_leader_lines", 5, "text", "의심해서 죄송했습니다", "is wrong: I'm sorry for the suspicion"},
      {"ending_texts", 10, "text", "대통령의 임기가 끝났다", "The President's term is over"},
      {"prologue", 5, "text", "국가의 운명을 결정할\n대선이 치뤄지는데...", "There is a presidential\nelection to decide the\nfate of the nation..."},
      {"knowledge_guard", 9, "title", "정치", "Politics"},
      {"knowledge_secretary", 17, "text", "달은 1년에 3.8cm씩\n지구에서부터 멀어지고 있습니다", "The moon is moving away from\nthe earth by 3.8cm per year"},
      {"quiz", 66, "text", "달은 1년에 38cm씩\n지구에서부터 멀어지고 있습니다", "The moon is moving away\nfrom Earth by 38 cm per year."},
  };
  for (const Case& c : cases) {
    const engine::TextTable table = engine::TextTable::load(c.table);
    const engine::LocalText& text = table.text(c.row, c.field);
    EXPECT_EQ(text.ko, c.ko) << c.table << " " << c.row;
    EXPECT_EQ(text.en, c.en) << c.table << " " << c.row;
    // Comparing addresses shows that in() hands out the member itself, not a copy, with 0 for
    // Korean and 1 for English.
    EXPECT_EQ(&text.in(0), &text.ko);
    EXPECT_EQ(&text.in(1), &text.en);
  }
}

// Lengths the prologue's slow dots and the name entry rely on, counted in code points.
TEST_F(ContentShippedTables, CountedTextsHaveTheirLengthInCodePoints) {
  // In UTF-8 every byte after the first of a character has the form 10xxxxxx. Counting the other
  // bytes gives code points: "가" has three bytes but counts once.
  const auto code_points = [](const std::string& s) {
    std::size_t n = 0;
    for (const unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  };
  const engine::TextTable prologue = engine::TextTable::load("prologue");
  // The 3 is the closing dots, kept apart from the 21 before them. Blanks and the line break each
  // count as one, so the first Korean line gives 12 with its break and the second 9.
  EXPECT_EQ(code_points(prologue.text(5).ko), 21u + 3u);
  EXPECT_EQ(code_points(prologue.text(5).en), 65u + 3u);
  const engine::TextTable select = engine::TextTable::load("select_labels");
  EXPECT_EQ(code_points(select.text(0).ko), 9u);
}

TEST_F(ContentShippedTables, QuizSplitsIntoTermsThenFactsWithAsManyTrueAsFalse) {
  const engine::TextTable quiz = engine::TextTable::load("quiz");
  const engine::TextTable terms = engine::TextTable::load("knowledge_guard");
  const engine::TextTable facts = engine::TextTable::load("knowledge_secretary");
  // These sizes must stop the test on failure, because the loop below uses one index for both the
  // quiz and the term cards.
  ASSERT_EQ(quiz.size(), core::kQuizTerms + core::kQuizFacts);
  ASSERT_EQ(terms.size(), core::kQuizTerms);
  ASSERT_EQ(facts.size(), core::kQuizFacts);
  int true_count = 0;
  for (std::size_t i = 0; i < quiz.size(); ++i) {
    const std::string& en = quiz.text(i).en;
    // Statement i belongs to term card i, so the order of both tables must match. Searching
    // backwards from position 0 can match only at the very start, which makes it a prefix test.
    if (i < core::kQuizTerms) {
      // A definition begins with the term of its card and a colon.
      EXPECT_EQ(en.rfind(terms.text(i, "title").en + ":", 0), 0u) << i;
    } else {
      EXPECT_EQ(en.find(':'), std::string::npos) << "trivia statement " << i << " reads like a definition";
    }
    // An answer of 0 means true, hence the comparison rather than a plain sum.
    true_count += quiz.row(i).at("answer").get<int>() == 0;
  }
  // The number is fixed, so adding a true statement to the quiz means changing it here as well.
  EXPECT_EQ(true_count, 67);
  // Fact cards carry no title, unlike term cards, whose title the loop above needs.
  for (std::size_t k = 0; k < facts.size(); ++k) EXPECT_FALSE(facts.has_text(k, "title")) << k;

  // The pairs the game quotes: statement, card, right answer (0 O, 1 X), and when O the card says the same.
  struct Pair {
    std::size_t statement;
    // Points at one of the local tables above; null means the statement has no card, and then the
    // card number is unused.
    const engine::TextTable* cards;
    std::size_t card;
    int answer;
  };
  const Pair pairs[] = {{9, &terms, 9, 1}, {11, &terms, 11, 0}, {59, &facts, 10, 0}, {66, &facts, 17, 1}, {68, nullptr, 0, 1}};
  for (const Pair& p : pairs) {
    EXPECT_EQ(quiz.row(p.statement).at("answer").get<int>(), p.answer) << p.statement;
    // Only true facts are compared word for word. A term statement has its title in front, and a
    // false one must differ from its card, as 66 does from card 17.
    if (p.cards == &facts && p.answer == 0) {
      EXPECT_EQ(quiz.text(p.statement).ko, facts.text(p.card).ko);
    }
  }
  EXPECT_EQ(facts.text(0).en, "Broccoli is actually a flower");
}

}  // namespace
