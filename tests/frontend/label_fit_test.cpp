// Every label of every screen, in Korean and English, can be read whole: it stays inside the picture
// it is placed on and nothing drawn in front covers part of it. Screens reached here: the prologue, the
// main menu with its patch note, clear explanation and service panel, the selection's two pages, the
// continue balloon, a leader's explanation with the name entry and the unlock panel, every loading screen,
// the office with each of its popups 0 to 20 and the tutorial's first step, the twelve minigames' intros,
// play and closing banners, the hearings, the appointment, the ending, and the leaderboard, achievements and
// advertisement screens. LABEL_FIT_SHOTS=DIR also writes each screen as a PNG into DIR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/global.hpp"
#include "core/scene_names.hpp"
#include "engine/engine.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/services/stand_ins.hpp"
#include "engine/store/store.hpp"
#include "frontend/achievements/achievement_list.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/label_fit.hpp"

namespace {

using GlobalMember::Global;

// Holds a table of named recipes, each of which brings a headless engine to one screen, and runs a
// single test body over every pairing of recipe and language. The body installs the game, sets the
// language, lets the recipe drive the engine and then collects the labels that do not fit. A
// typical recipe seeds the engine's store and the static Global fields, loads its scene and ticks
// until the picture has settled, because both are read by the scene once it runs. Screen's
// callback takes the fixture while the fixture hands out the list of Screens, so one of the two
// has to be declared ahead.
class LabelFitTest;
struct Screen {
  // Becomes part of the test's name and of the PNG's file name, so it must be unique and hold only
  // letters, digits and underscores, as GoogleTest demands of parameter names.
  std::string name;
  std::function<void(LabelFitTest&, engine::Engine&)> open;
};

class LabelFitTest : public testing_support::HeadlessEngine,
                     public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  // Swaps in an offscreen renderer, which the label check and the screenshots both use. A failure
  // is recorded with ADD_FAILURE because the ASSERT macros cannot be used in a function that
  // returns a value; the test body then stops on the null sdl_.
  std::unique_ptr<engine::Renderer> make_renderer() override {
    std::string error;
    auto r = engine::create_offscreen_renderer({}, error);
    if (r == nullptr) ADD_FAILURE() << error;
    // Taken before the return hands ownership to the caller; afterwards r is empty.
    sdl_ = r.get();
    return r;
  }
  // Does not own the renderer; null until make_renderer has succeeded.
  engine::SdlRenderer* sdl_ = nullptr;

 public:
  // Static because the suite's instantiation needs the size and the names before any fixture
  // object exists.
  static const std::vector<Screen>& screens();
  std::string touch(const std::string& name) { return tap(name); }
};

// A term under way for leader 3 (a saved term, the tutorial seen, the review asked).
void term_under_way(engine::Engine& e) {
  engine::Store& s = e.store();
  // Keys ending in _3 belong to leader 3; the others are not tied to a leader.
  for (const char* k :
       {"review", "tutorial", "prologue", "trans_3", "die_3", "president_lock_3", "election_3"})
    s.set_int(k, 1);
  // With 25 stored the main menu treats its patch note as already shown, so it does not open over
  // the other screens.
  s.set_int("patch", 25);
  // Month and money are written both here and to Global below, with equal values, so that saved
  // and live figures agree.
  s.set_int("month_3", 14);
  s.set_int("money_3", 350);
  Global::presidentnum = 3;
  Global::month = 14;
  Global::money = 350;
  Global::popularity = 45.5f;
  Global::power = 30.0f;
  Global::diplomacy = 62.0f;
  Global::stamina = 5.0f;
  Global::using_stamina = 0;
  Global::point = 1;
  Global::perfect = 60;
  Global::miss = 5;
  Global::perfect_max = 20;
  // -1 means that no popup or panel is open.
  Global::balloonstate = -1;
}

// Loads a scene and runs it for the given ticks, 60 to a second, so 120 is two seconds. The switch
// itself uses up the first tick, so ticks has to be at least 1 for the new scene to be there.
void load(LabelFitTest& t, engine::Engine& e, std::string_view scene, long ticks) {
  e.set_time_scale(1.0f);
  e.scenes().load(std::string(scene));
  for (long i = 0; i < ticks; ++i) e.tick();
  (void)t;
}

// Opens the office and, once it has settled, one popup by its number; -1 leaves the office bare.
void office_popup(engine::Engine& e, int popup) {
  term_under_way(e);
  e.set_time_scale(1.0f);
  e.scenes().load("3_ingame");
  e.tick();
  for (int i = 0; i < 11 * 60; ++i) e.tick();  // past the monthly cover and drift
  // Set only after the 660 ticks of waiting, as term_under_way puts -1 here; the 90 ticks that
  // follow give the popup 1.5 seconds to appear.
  Global::balloonstate = popup;
  for (int i = 0; i < 90; ++i) e.tick();
}

const std::vector<Screen>& LabelFitTest::screens() {
  // Built once, on the first call. Being local to the function, it is ready even when called
  // during the start-up of static objects, and the index of an entry, which is the test's
  // parameter, stays the same for the whole run.
  static const std::vector<Screen> list = [] {
    std::vector<Screen> v;
    v.push_back({"prologue", [](auto& t, engine::Engine& e) { load(t, e, mandate::scene::prologue, 120); }});
    v.push_back({"main_menu", [](auto& t, engine::Engine& e) {
                   term_under_way(e);
                   load(t, e, mandate::scene::main_menu, 30);
                 }});
    v.push_back({"main_patch_note", [](auto& t, engine::Engine& e) {
                   term_under_way(e);
                   // Has to follow term_under_way, which stores 25; 0 makes the note due again.
                   e.store().set_int("patch", 0);
                   load(t, e, mandate::scene::main_menu, 30);
                 }});
    v.push_back({"main_clear_explain", [](auto& t, engine::Engine& e) {
                   term_under_way(e);
                   e.store().set_int("clear_explain", 1);
                   load(t, e, mandate::scene::main_menu, 30);
                 }});
    v.push_back({"main_service_panel", [](auto& t, engine::Engine& e) {
                   term_under_way(e);
                   load(t, e, mandate::scene::main_menu, 30);
                   t.touch("GP");
                   for (int i = 0; i < 30; ++i) e.tick();
                 }});
    // Gives leaders 1, 4 and 5 saved terms beside leader 3's, with differing figures: leader 1
    // gets month 24 and money 400, leader 4 month 27 and 1600, leader 5 month 28 and 2000.
    auto cards = [](engine::Engine& e) {
      term_under_way(e);
      e.store().set_int("key", 3);
      for (int n : {1, 4, 5}) {
        const std::string i = std::to_string(n);
        e.store().set_int("president_lock_" + i, 1);
        e.store().set_int("die_" + i, 1);
        e.store().set_int("month_" + i, 23 + n);
        // The remainder yields 20, 0 and 20 for leaders 1, 4 and 5, so a popularity of zero is on
        // show too.
        e.store().set_float("popularity_" + i, 20.0f * static_cast<float>(n % 4));
        e.store().set_int("money_" + i, 400 * n);
      }
      e.store().set_int("clear_5", 1);
      e.store().set_int("election_5", 3);
    };
    // cards is captured by copy because the recipe outlives this builder; a reference would dangle
    // once the list is built.
    v.push_back({"select_cards", [cards](auto& t, engine::Engine& e) {
                   cards(e);
                   load(t, e, mandate::scene::select, 60);
                 }});
    v.push_back({"select_page2", [cards](auto& t, engine::Engine& e) {
                   cards(e);
                   load(t, e, mandate::scene::select, 60);
                   t.touch("arrow_right");
                   for (int i = 0; i < 60; ++i) e.tick();
                 }});
    v.push_back({"select_continue", [cards](auto& t, engine::Engine& e) {
                   cards(e);
                   load(t, e, mandate::scene::select, 60);
                   t.touch("3_Dovetch");  // a saved term
                   for (int i = 0; i < 60; ++i) e.tick();
                 }});
    v.push_back({"select_explain", [cards](auto& t, engine::Engine& e) {
                   cards(e);
                   e.store().set_int("president_lock_2", 1);  // unlocked, no term yet: the name entry
                   load(t, e, mandate::scene::select, 60);
                   t.touch("2_Cindral");
                   for (int i = 0; i < 60; ++i) e.tick();
                 }});
    v.push_back({"select_unlock", [cards](auto& t, engine::Engine& e) {
                   cards(e);
                   load(t, e, mandate::scene::select, 60);
                   // cards leaves president_lock_0 unset, so the start button of this leader's
                   // explanation leads to the unlock panel. The explanation gets 30 ticks to open
                   // before that button is tapped.
                   t.touch("0_Arvandel");
                   for (int i = 0; i < 30; ++i) e.tick();
                   t.touch("2_explain/4_start");
                   for (int i = 0; i < 60; ++i) e.tick();
                 }});
    for (auto scene : {mandate::scene::ingame_loading, mandate::scene::minigame_loading,
                       mandate::scene::hearings_loading, mandate::scene::appoint_loading}) {
      v.push_back({std::string(scene), [scene](auto& t, engine::Engine& e) {
                     term_under_way(e);
                     load(t, e, scene, 60);
                   }});
    }
    v.push_back({"office", [](auto&, engine::Engine& e) { office_popup(e, -1); }});
    for (int p = 0; p <= 20; ++p) {
      v.push_back(
          {"office_popup_" + std::to_string(p), [p](auto&, engine::Engine& e) { office_popup(e, p); }});
    }
    v.push_back({"tutorial", [](auto& t, engine::Engine& e) {
                   term_under_way(e);
                   e.store().set_int("tutorial", 0);
                   load(t, e, mandate::scene::ingame, 300);
                 }});
    // Each minigame is looked at three times: after one second for the intro, after eight for
    // play, and at its end for the closing banner.
    for (std::size_t m = 0; m < mandate::scene::minigames.size(); ++m) {
      v.push_back({std::string(mandate::scene::minigames[m]) + "_intro", [m](auto& t, engine::Engine& e) {
                     term_under_way(e);
                     // The same index picks the scene below, so Global and the loaded scene speak
                     // of the same minigame.
                     Global::minigamenum = static_cast<int>(m);
                     load(t, e, mandate::scene::minigames[m], 60);
                   }});
      v.push_back({std::string(mandate::scene::minigames[m]) + "_play", [m](auto& t, engine::Engine& e) {
                     term_under_way(e);
                     Global::minigamenum = static_cast<int>(m);
                     load(t, e, mandate::scene::minigames[m], 60 * 8);
                   }});
      // Once the time bar has run out: the closing banner, risen into view.
      v.push_back({std::string(mandate::scene::minigames[m]) + "_closing", [m](auto& t, engine::Engine& e) {
                     term_under_way(e);
                     Global::minigamenum = static_cast<int>(m);
                     // One tick is enough for the switch, so the search that follows looks in the
                     // minigame's scene.
                     load(t, e, mandate::scene::minigames[m], 1);
                     engine::Object* banner = e.find("gameover");
                     // Ends when the banner has risen to y = -1, or after 3600 ticks, a minute, so
                     // a banner that never rises cannot hang the test. Without a banner the loop
                     // is skipped.
                     for (int i = 0; i < 60 * 60 && banner != nullptr && banner->local_position().y < -1.0f;
                          ++i) {
                       e.tick();
                     }
                     for (int i = 0; i < 30; ++i) e.tick();
                   }});
    }
    v.push_back({"hearings", [](auto& t, engine::Engine& e) {
                   term_under_way(e);
                   // Replaces the 14 set by term_under_way and so must come after it; the
                   // appointment and the ending do likewise with 7 and 60.
                   Global::month = 13;
                   load(t, e, mandate::scene::hearings, 60 * 6);
                 }});
    v.push_back({"appoint", [](auto& t, engine::Engine& e) {
                   term_under_way(e);
                   Global::month = 7;
                   load(t, e, mandate::scene::appoint, 60 * 4);
                 }});
    // The service screens and the advertisement stand-ins over the main menu.
    auto service = [](LabelFitTest& t, engine::Engine& e) {
      term_under_way(e);
      engine::GameServiceSettings s;
      s.achievements = mandate::achievement_entries();
      s.leaderboards = {{"months", "재임 기간", "Months in office"}};
      s.language = Global::language;
      e.set_game_service(std::make_unique<engine::StandInGameService>(e, std::move(s)));
      e.set_ads(std::make_unique<engine::StandInAds>(engine::AdMode::interactive, &e,
                                                     engine::AdSettings{"", "", Global::language}));
      e.store().set_int("minigame_count_0", 3);
      load(t, e, mandate::scene::main_menu, 150);
    };
    v.push_back({"service_leaderboard", [service](auto& t, engine::Engine& e) {
                   service(t, e);
                   e.game_service()->show_leaderboard();
                   for (int i = 0; i < 5; ++i) e.tick();
                 }});
    v.push_back({"service_achievements", [service](auto& t, engine::Engine& e) {
                   service(t, e);
                   e.store().set_float("service.achievement.achievement_second_challenge", 100.0f);
                   e.game_service()->show_achievements();
                   for (int i = 0; i < 5; ++i) e.tick();
                   t.touch("gs_next");  // the page with the counts
                   for (int i = 0; i < 5; ++i) e.tick();
                 }});
    v.push_back({"ad_interstitial", [service](auto& t, engine::Engine& e) {
                   service(t, e);
                   e.ads()->request_interstitial("");
                   // The interstitial is requested first and gets 70 ticks before it is shown; the
                   // rewarded advertisement below is shown directly.
                   for (int i = 0; i < 70; ++i) e.tick();
                   e.ads()->show_interstitial();
                   for (int i = 0; i < 130; ++i) e.tick();
                 }});
    v.push_back({"ad_rewarded", [service](auto& t, engine::Engine& e) {
                   service(t, e);
                   // The result is ignored because only the picture on screen is checked.
                   e.ads()->show_rewarded("", [](engine::AdResult) {});
                   for (int i = 0; i < 150; ++i) e.tick();
                 }});
    v.push_back({"ending", [](auto& t, engine::Engine& e) {
                   term_under_way(e);
                   Global::month = 60;
                   Global::popularity = 90.0f;
                   load(t, e, mandate::scene::ending, 60 * 6);
                 }});
    return v;
  }();
  return list;
}

TEST_P(LabelFitTest, EveryLabelFitsItsPictureAndNothingCoversPartOfIt) {
  const auto [screen, language] = GetParam();
  ASSERT_NE(sdl_, nullptr);
  install_game();
  Global::language = language;
  const Screen& s = screens()[static_cast<std::size_t>(screen)];
  s.open(*this, engine());
  // Gathered before the optional drawing, and the PNG is written whether or not there are faults,
  // so a failing screen can be looked at.
  const auto faults = testing_support::label_faults(engine(), *sdl_);
  if (const char* dir = std::getenv("LABEL_FIT_SHOTS")) {
    std::string error;
    sdl_->draw(engine());
    sdl_->screenshot(std::string(dir) + "/" + s.name + (language == 0 ? "_ko" : "_en") + ".png", error);
  }
  EXPECT_TRUE(faults.empty()) << s.name << (language == 0 ? " (ko)" : " (en)") << ":\n"
                              << testing_support::describe(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LabelFitTest,
    ::testing::Combine(::testing::Range(0, static_cast<int>(LabelFitTest::screens().size())),
                       ::testing::Values(0, 1)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
      // Builds the same name and suffix as the PNG, such as main_menu_ko, so a failed test leads
      // straight to its picture.
      return LabelFitTest::screens()[static_cast<std::size_t>(std::get<0>(info.param))].name +
             (std::get<1>(info.param) == 0 ? "_ko" : "_en");
    });

}  // namespace
