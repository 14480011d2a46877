// The knowledge cards of popup 10: the bodyguard's terms with their title, the secretary's facts
// without one, the card turned for the bodyguard, in both languages.
#include <gtest/gtest.h>

#include <string>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_table.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// Plays each card in the real office scene: SetUp marks the tutorial, the review and this month's
// drift as done, and the test then opens popup 10 through Global::balloonstate, reads the card and
// closes it with its x.
class KnowledgeTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    engine().store().set_int("tutorial", 1);
    engine().store().set_int("review", 1);
    engine().store().set_int("trans_0", 1);
    Global::presidentnum = 0;
    Global::month = 3;
  }
  std::string label(const std::string& path) { return engine().find(path)->get_component<engine::Label>()->text; }
};

TEST_F(KnowledgeTest, CardOfTheAideInItsLanguage) {
  const engine::TextTable guard = engine::TextTable::load("knowledge_guard");
  struct Case {
    int language;
    bool guard;
    int card;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {1, true, 9, "Politics", "It means all the act of participating\nin the process of collective\nstruggle by human desire"},
      {0, true, 11, "주권", "국가의 의사를 최종적으로 결정하는\n최고의 권력을 뜻합니다"},
      {1, false, 17, "", "The moon is moving away from\nthe earth by 3.8cm per year"},
      {0, false, 10, "", "쥐는 사실 치즈를 좋아하지 않습니다"},
      {1, true, 48, nullptr, nullptr},   // the last term
      {1, false, 84, "", nullptr},       // the last fact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.card) + (c.guard ? " guard" : " secretary"));
    Global::language = c.language;
    // The loop reuses one engine, so every case puts the popup state back to -1 and reloads the
    // scene, which also happens after the language is set.
    Global::balloonstate = -1;
    engine().scenes().load("3_ingame");
    step();
    Global::guard_bool = c.guard;
    // The card number must be queued before the state becomes 10, because the popup takes its draw
    // during the step that follows.
    engine().random().queue_int(c.card);
    Global::balloonstate = 10;
    step();
    // A null title means the expected one comes from the table. Only the row for card 48 has one,
    // which is why the index 48 and the English text are fixed here.
    const std::string want_title = c.title != nullptr ? c.title : guard.text(48, "title").en;
    EXPECT_EQ(label("10_knowledge/title"), want_title);
    if (c.text != nullptr) {
      EXPECT_EQ(label("10_knowledge/explan"), c.text);
    }
    EXPECT_FALSE(label("10_knowledge/explan").empty());
    EXPECT_EQ(engine().find("10_knowledge/image")->get_component<engine::Sprite>()->picture,
              c.guard ? "aides/guard_chief" : "aides/chief_secretary");
    engine::Object* card = engine().find("10_knowledge/#0");
    ASSERT_EQ(card->name(), "card");
    // Half a turn about y reverses local z, so the face that lay behind comes to the front. The
    // smaller world z is the nearer one, as the two comparisons below check.
    EXPECT_FLOAT_EQ(card->local_rotation().y, c.guard ? 180.0f : 0.0f);
    const float back = engine().find("card/back")->world_position().z;
    const float front = engine().find("card/front")->world_position().z;
    if (c.guard) {
      EXPECT_LT(back, front) << "the face at positive local z comes to the front";
    } else {
      EXPECT_LT(front, back);
    }
    // An open card holds game time at 0, and the x must set it back to 1.
    EXPECT_EQ(engine().time_scale(), 0.0f);
    ASSERT_EQ(tap("10_knowledge/x"), "ok");
    EXPECT_EQ(Global::balloonstate, -1);
    EXPECT_EQ(engine().time_scale(), 1.0f);
  }
}

}  // namespace
