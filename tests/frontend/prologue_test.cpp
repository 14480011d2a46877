// The prologue: fiction notice, six typed texts over the pictures, the first key and the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_table.hpp"
#include "engine/utf8.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

class Prologue : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
  }
  void open(int language) {
    Global::language = language;
    engine().scenes().load("S_prologue");
    step();
    ASSERT_EQ(engine().scenes().active_name(), "S_prologue");
  }
  const std::string& shown_text() {
    return engine().scene_root().find("text")->get_component<engine::Label>()->text;
  }
  // A picture is on screen when it stands in place (not off at x = 8) with some opacity.
  bool showing(const char* path) {
    engine::Object* o = engine().find(path);
    return o->world_position().x < 4.0f && o->get_component<engine::Sprite>()->color.a > 0.0f;
  }
};

// What the text label showed after each tick, and when the covering pictures first came.
struct PrologueRun {
  std::vector<std::string> texts;
  long build_at = -1;        // tick at which "2_2build" started to show
  long businessman_at = -1;  // and "5_2businessman"
  long main_menu_at = -1;
};

class PrologueLanguages : public Prologue, public ::testing::WithParamInterface<int> {};

TEST_P(PrologueLanguages, TypesSixTextsWithCoversAndEndsWithOneKey) {
  const int language = GetParam();
  engine().store().set_int("key", 4);  // ends at exactly 1, whatever was there
  open(language);
  PrologueRun run;
  for (long t = 0; t < 60 * 120; ++t) {
    step();
    if (engine().scenes().active_name() != "S_prologue") {
      run.main_menu_at = t;
      break;
    }
    run.texts.push_back(shown_text());
    if (run.build_at < 0 && showing("2_space/2_2build")) run.build_at = t;
    if (run.businessman_at < 0 && showing("5_1politician/5_2businessman")) run.businessman_at = t;
  }
  ASSERT_GT(run.main_menu_at, 0) << "the prologue never reached the main menu";
  EXPECT_EQ(engine().scenes().active_name(), "1_main");
  EXPECT_EQ(engine().store().get_int("key"), 1);

  const auto table = engine::TextTable::load("prologue");
  ASSERT_EQ(table.size(), 6u);
  // Every full text appeared, in order, each built up one code point at a time.
  std::size_t next = 0;
  for (std::size_t t = 1; t < run.texts.size() && next < 6; ++t) {
    const std::string& full = table.text(next).in(language);
    if (run.texts[t] == run.texts[t - 1]) continue;
    const std::size_t n = engine::utf8::length(run.texts[t]);
    ASSERT_EQ(run.texts[t], engine::utf8::prefix(full, n)) << "text " << next << " at tick " << t;
    if (run.texts[t] == full) ++next;
  }
  EXPECT_EQ(next, 6u) << "not every text was typed out";

  // The covering pictures come with the 15th character of text 1 and the 29th of text 4.
  auto text_at = [&](long tick) { return run.texts[static_cast<std::size_t>(tick)]; };
  ASSERT_GT(run.build_at, 0);
  ASSERT_GT(run.businessman_at, 0);
  EXPECT_EQ(text_at(run.build_at), engine::utf8::prefix(table.text(1).in(language), 15));
  EXPECT_EQ(text_at(run.businessman_at), engine::utf8::prefix(table.text(4).in(language), 29));
}

INSTANTIATE_TEST_SUITE_P(Prologue, PrologueLanguages, ::testing::Values(0, 1), [](const auto& info) {
  return info.param == 0 ? std::string("Korean") : std::string("English");
});

TEST_P(PrologueLanguages, TypesTheFinalDotsSlowly) {
  const int language = GetParam();
  open(language);
  const std::string last = engine::TextTable::load("prologue").text(5).in(language);
  const std::size_t dots_from = language == 0 ? 21 : 65;
  ASSERT_EQ(engine::utf8::length(last), dots_from + 3);
  // Ticks each character of the last text stayed on screen.
  std::vector<long> held(dots_from + 4, 0);
  for (long t = 0; t < 60 * 120 && engine().scenes().active_name() == "S_prologue"; ++t) {
    step();
    if (engine().scenes().active_name() != "S_prologue") break;
    const std::string& s = shown_text();
    const std::size_t n = engine::utf8::length(s);
    if (n <= dots_from + 3 && s == engine::utf8::prefix(last, n) && n > 0) ++held[n];
  }
  // Before the dots two ticks a character; from character 21 (65 in English) on 0.2 s each.
  EXPECT_LE(held[dots_from - 1], 2);
  EXPECT_GE(held[dots_from], 12);
  EXPECT_LE(held[dots_from], 13);
  EXPECT_GE(held[dots_from + 1], 12);
}

TEST_F(Prologue, KoreanTextAdvancesOneCodePointAStepAndStandsStillWhilePaused) {
  open(0);
  const std::string first = engine::TextTable::load("prologue").text(0).ko;
  // Wait for the fiction notice to pass and the first text to begin.
  for (int t = 0; t < 600 && shown_text().empty(); ++t) step();
  ASSERT_EQ(shown_text(), engine::utf8::prefix(first, 1));
  std::size_t shown = 1;
  for (int t = 0; t < 8; ++t) {
    step(2);  // 0.025 s a character is two ticks
    ++shown;
    ASSERT_EQ(shown_text(), engine::utf8::prefix(first, shown)) << "after " << shown - 1 << " steps";
  }
  engine().set_time_scale(0.0f);
  step(300);
  EXPECT_EQ(shown_text(), engine::utf8::prefix(first, shown));
  engine().set_time_scale(1.0f);
  step(2);
  EXPECT_EQ(shown_text(), engine::utf8::prefix(first, shown + 1));
}

}  // namespace
