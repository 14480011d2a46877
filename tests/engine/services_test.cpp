// The advertisement and game service stand-ins, driven through a real engine tick by tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/services/service_screen.hpp"
#include "engine/services/stand_ins.hpp"
#include "engine/touch_area.hpp"

namespace engine {
namespace {

// Exercises StandInAds and StandInGameService by making a request, advancing the engine tick by
// tick, and checking the callbacks, the scene objects, the log lines and the saved values.
// AdsFixture::make() and GameServiceFixture::open() each build a new engine that owns the service
// under test, so pointers and references to the service last only until the next build. The saved
// game is different: it lives in the fixture and outlasts the engines opened on it. LogCapture
// holds the log for a whole test, and tests that loop over cases clear it themselves where they
// count lines. These identifiers are the ones the requests must name to be accepted.
const AdSettings kAdIds{"unit-1", "placement-1", 1};

// Collects log lines for the test and restores the previous sink afterwards.
class LogCapture {
 public:
  LogCapture() {
    // The sink captures `this`, so the object must stay where it is while installed. The message
    // is copied into a string because a view need not outlive the call.
    previous_ = set_log_sink([this](LogLevel level, std::string_view m) { lines.push_back({level, std::string(m)}); });
  }
  // Putting the old sink back here keeps later log calls from writing into the destroyed `lines`.
  ~LogCapture() { set_log_sink(std::move(previous_)); }
  // Counts lines equal to `text` as a whole; a line that merely contains it does not count.
  int count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines) n += l.second == text ? 1 : 0;
    return n;
  }
  std::vector<std::pair<LogLevel, std::string>> lines;

 private:
  LogSink previous_;
};

void step(Engine& e, int ticks) {
  for (int i = 0; i < ticks; ++i) e.tick();
}

// A finger press and release on `o`'s centre, handled in the next tick.
void tap(Engine& e, const Object& o) {
  // Only x and y are used, so the tap goes to whichever touch target is in front at that point;
  // `o` must not be covered by another one.
  const Vec3 p = o.world_position();
  e.input().pointer_down({p.x, p.y});
  e.input().pointer_up({p.x, p.y});
  e.tick();
}

std::string label_text(const Engine& e, std::string_view path) {
  // A path that leads nowhere gives "<missing>", so the comparison fails with a readable text. An
  // object that is found must carry a Label.
  const Object* o = e.find(path);
  return o != nullptr ? o->get_component<Label>()->text : "<missing>";
}

struct AdsFixture : ::testing::Test {
  // May be called again within a test: the new engine replaces the old one, which takes its
  // StandInAds with it. `ads` is set before ownership moves to the engine, and a pointer kept from
  // an earlier call is dead.
  void make(AdMode mode) {
    engine = std::make_unique<Engine>(null_backends());
    auto owned = std::make_unique<StandInAds>(mode, engine.get(), kAdIds);
    ads = owned.get();
    engine->set_ads(std::move(owned));
    // The game is paused, as it is under every popup: advertisements must run regardless.
    engine->set_time_scale(0.0f);
  }
  void show_rewarded() {
    ads->show_rewarded("placement-1", [this](AdResult r) { results.push_back(r); });
  }
  // Declared first and so destroyed last: the engine is gone before the previous sink is put back.
  LogCapture log;
  std::unique_ptr<Engine> engine;
  StandInAds* ads = nullptr;
  std::vector<AdResult> results;
};

TEST_F(AdsFixture, RewardedAnswersOnceInItsTickInEveryTestMode) {
  struct Case {
    AdMode mode;
    int ticks;  // the tick() call that must deliver the answer
    AdResult result;
    const char* line;
  };
  const Case cases[] = {
      {AdMode::finish, StandInAds::kRewardedTicks, AdResult::finished, "The ad was successfully shown."},
      {AdMode::skip, 1, AdResult::skipped, "The ad was skipped before reaching the end."},
      {AdMode::fail, 1, AdResult::failed, "The ad failed to be shown."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    make(c.mode);
    results.clear();
    // Cleared after make(), so that only lines caused by the request itself are counted below.
    log.lines.clear();
    EXPECT_EQ(ads->rewarded_ready(), c.mode != AdMode::fail);
    show_rewarded();
    EXPECT_TRUE(results.empty()) << "the answer comes from tick(), never from inside show_rewarded";
    EXPECT_EQ(ads->showing(), c.mode != AdMode::fail);
    // Stops one tick before the answer, so that the tick() below pins its exact moment. For skip
    // and fail this is 1 - 1 = 0 ticks, and the very first tick answers.
    step(*engine, c.ticks - 1);
    EXPECT_TRUE(results.empty());
    engine->tick();
    ASSERT_EQ(results, std::vector<AdResult>{c.result});
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(engine->find("ad_overlay"), nullptr);
    // Runs on long after the answer, so that a late second callback or log line would be caught by
    // the counts below.
    step(*engine, 400);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(log.count(c.line), 1);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, c.result == AdResult::failed ? LogLevel::error : LogLevel::info);
    EXPECT_EQ(engine->clock().scaled_ticks(), 0) << "the game stayed paused throughout";
  }
}

TEST_F(AdsFixture, RewardedCountdownRunsInRealTicksAndCloseSkipsIt) {
  make(AdMode::interactive);
  show_rewarded();
  EXPECT_EQ(label_text(*engine, "ad_countdown"), "5");
  // The countdown drops once every 60 ticks: it still reads 5 after 59, turns to 4 on the 60th,
  // and after 60 + 120 = 180 ticks reads 5 - 3 = 2.
  step(*engine, 59);
  EXPECT_EQ(label_text(*engine, "ad_countdown"), "5");
  engine->tick();
  EXPECT_EQ(label_text(*engine, "ad_countdown"), "4");
  step(*engine, 120);
  EXPECT_EQ(label_text(*engine, "ad_countdown"), "2");
  EXPECT_TRUE(results.empty());
  tap(*engine, *engine->find("ad_close"));
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::skipped});
  EXPECT_FALSE(ads->showing());
  // A second video while one is showing fails rather than stacking overlays.
  show_rewarded();
  // This refused request is answered as failed on the next tick, while the first video keeps
  // running and has not answered yet.
  show_rewarded();
  engine->tick();
  EXPECT_EQ(results, (std::vector<AdResult>{AdResult::skipped, AdResult::failed}));
  EXPECT_TRUE(ads->showing());
}

TEST_F(AdsFixture, OverlaySwallowsTouchesMeantForTheGame) {
  make(AdMode::interactive);
  Object& button = engine->scene_root().add_child("game_button");
  // A smaller z is nearer to the viewer, so the button stands in front of objects at z 0 and the
  // overlay has to win against it all the same.
  button.set_local_position({0.0f, 0.0f, -2.0f});
  button.add_component<TouchArea>(Vec2{7.2f, 12.8f});
  ASSERT_EQ(engine->touch_target({0.0f, 0.0f}), &button);
  show_rewarded();
  Object* overlay = engine->find("ad_overlay");
  ASSERT_NE(overlay, nullptr);
  // The centre and two opposite corners, just inside the canvas edges at 3.6 and 6.4 units.
  for (Vec2 p : {Vec2{0.0f, 0.0f}, Vec2{-3.5f, -6.3f}, Vec2{3.5f, 6.3f}}) {
    EXPECT_EQ(engine->touch_target(p), overlay) << p.x << " " << p.y;
  }
  Object* close = engine->find("ad_close");
  EXPECT_EQ(engine->touch_target({close->world_position().x, close->world_position().y}), close);
  // Once the video is over, the game's button takes touches again.
  step(*engine, StandInAds::kRewardedTicks);
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::finished});
  EXPECT_EQ(engine->touch_target({0.0f, 0.0f}), &button);
}

TEST_F(AdsFixture, InterstitialLoadsAfterItsDelayAndShowsOncePerRequest) {
  make(AdMode::interactive);
  ads->show_interstitial();
  EXPECT_FALSE(ads->showing()) << "nothing was requested";
  ads->request_interstitial("unit-1");
  // Stops one tick short of the delay, so the next show_interstitial() meets a request that is
  // still loading. It must show nothing and leave the load running, which then completes on the
  // following tick.
  step(*engine, StandInAds::kLoadTicks - 1);
  EXPECT_FALSE(ads->interstitial_loaded());
  ads->show_interstitial();
  EXPECT_FALSE(ads->showing()) << "not loaded yet";
  engine->tick();
  EXPECT_TRUE(ads->interstitial_loaded());
  ads->show_interstitial();
  EXPECT_TRUE(ads->showing());
  EXPECT_FALSE(ads->interstitial_loaded()) << "each show needs a new request";
  EXPECT_EQ(label_text(*engine, "ad_overlay/ad_title"), "Advertisement");
  // The button exists from the start but stays inactive until kCloseDelayTicks have passed; find()
  // returns it either way.
  EXPECT_EQ(engine->find("ad_close")->active_in_tree(), false);
  step(*engine, StandInAds::kCloseDelayTicks - 1);
  EXPECT_FALSE(engine->find("ad_close")->active_in_tree());
  engine->tick();
  ASSERT_TRUE(engine->find("ad_close")->active_in_tree());
  tap(*engine, *engine->find("ad_close"));
  EXPECT_FALSE(ads->showing());
  EXPECT_EQ(engine->find("ad_overlay"), nullptr);
  // An identifier that the settings do not name loads nothing and says so.
  ads->request_interstitial("unit-typo");
  step(*engine, 2 * StandInAds::kLoadTicks);
  EXPECT_FALSE(ads->interstitial_loaded());
  // The log is not cleared anywhere in this test, so a single line also proves that the early, the
  // loaded and the closed advertisement logged nothing.
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].first, LogLevel::warning);
}

TEST_F(AdsFixture, InterstitialInTestModesClosesByItself) {
  struct Case {
    AdMode mode;
    int shown_ticks;  // how long it stays up; 0 = it never loads
  };
  for (const Case c : {Case{AdMode::finish, StandInAds::kCloseDelayTicks}, Case{AdMode::skip, 1},
                       Case{AdMode::fail, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    make(c.mode);
    ads->request_interstitial("unit-1");
    step(*engine, StandInAds::kLoadTicks);
    EXPECT_EQ(ads->interstitial_loaded(), c.shown_ticks > 0);
    ads->show_interstitial();
    if (c.shown_ticks == 0) {
      EXPECT_FALSE(ads->showing());
      continue;
    }
    // For skip this steps 1 - 1 = 0 ticks: the advertisement is up right after the call and gone
    // on the first tick.
    step(*engine, c.shown_ticks - 1);
    EXPECT_TRUE(ads->showing());
    engine->tick();
    EXPECT_FALSE(ads->showing());
  }
}

// A game button that asks for a video from its per-frame step, as the game's buttons do.
struct AskFromUpdate final : Component {
  ENGINE_COMPONENT("AskFromUpdate")
  explicit AskFromUpdate(std::vector<AdResult>& out) : out(out) {}
  void update() override {
    // update() runs again on later ticks, even with the game's time scale at 0; without this flag
    // each one would ask for another video.
    if (asked) return;
    asked = true;
    engine().ads()->show_rewarded("placement-1", [this](AdResult r) { out.push_back(r); });
    engine().ads()->request_interstitial("unit-1");
  }
  std::vector<AdResult>& out;
  bool asked = false;
};

TEST_F(AdsFixture, AskingFromInsideATickAnswersOnceAndCleansUp) {
  for (AdMode mode : {AdMode::skip, AdMode::finish, AdMode::fail}) {
    SCOPED_TRACE(static_cast<int>(mode));
    make(mode);
    results.clear();
    engine->scene_root().add_child("asker").add_component<AskFromUpdate>(results);
    // The request is made in the middle of a tick, so a few spare ticks replace the exact count
    // used in the other tests; here the number of answers matters, not their moment.
    step(*engine, StandInAds::kRewardedTicks + 3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(ads->showing());
    ads->show_interstitial();
    step(*engine, StandInAds::kCloseDelayTicks + 2);
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(engine->find("ad_overlay"), nullptr);
  }
}

TEST(StandInAdsWithoutEngine, RewardedFailsAndNothingShows) {
  LogCapture log;
  // The finish mode succeeds when there is an engine, so the failure comes from the null one.
  // Nothing drives the ticks either, hence the direct ads.tick() calls.
  StandInAds ads(AdMode::finish, nullptr, kAdIds);
  EXPECT_FALSE(ads.rewarded_ready());
  int calls = 0;
  ads.show_rewarded("placement-1", [&](AdResult r) {
    ++calls;
    EXPECT_EQ(r, AdResult::failed);
  });
  ads.tick();
  ads.tick();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.count("The ad failed to be shown."), 1);
}

TEST(StandInAds, ParsesTheCommandLineModes) {
  EXPECT_EQ(parse_ad_mode("finish"), AdMode::finish);
  EXPECT_EQ(parse_ad_mode("skip"), AdMode::skip);
  EXPECT_EQ(parse_ad_mode("fail"), AdMode::fail);
  EXPECT_EQ(parse_ad_mode("interactive"), AdMode::interactive);
  // Matching is case-sensitive, and an unknown word gives nullopt rather than a default mode.
  EXPECT_EQ(parse_ad_mode("Finish"), std::nullopt);
}

// A store that forwards to one MemoryStore, so a second engine can reopen the first one's save.
class SharedStore final : public Store {
 public:
  explicit SharedStore(MemoryStore& s) : s_(s) {}
  int get_int(std::string_view k, int f) const override { return s_.get_int(k, f); }
  float get_float(std::string_view k, float f) const override { return s_.get_float(k, f); }
  std::string get_string(std::string_view k, std::string_view f) const override { return s_.get_string(k, f); }
  bool has(std::string_view k) const override { return s_.has(k); }
  void set_int(std::string_view k, int v) override { s_.set_int(k, v); }
  void set_float(std::string_view k, float v) override { s_.set_float(k, v); }
  void set_string(std::string_view k, std::string_view v) override { s_.set_string(k, v); }
  void remove(std::string_view k) override { s_.remove(k); }
  std::vector<std::string> keys() const override { return s_.keys(); }

 private:
  // Refers to the test's own store, which must outlive this wrapper. Assigning an empty
  // MemoryStore to that store clears it in place, and the wrapper sees the change at once.
  MemoryStore& s_;
};

// Gives ids ach_0 to ach_11, each with its Korean name and then its English one. Twelve is more
// than the ten rows of a page, so the achievement screen needs a second page.
std::vector<ServiceEntry> twelve_achievements() {
  std::vector<ServiceEntry> out;
  for (int i = 0; i < 12; ++i) {
    const std::string n = std::to_string(i);
    out.push_back({"ach_" + n, "업적 " + n, "Achievement " + n});
  }
  return out;
}

struct GameServiceFixture : ::testing::Test {
  // Builds a new engine and service on the same `save`, which is how a test reopens a saved game.
  // Language 0 is Korean and 1 is English. The engine owns the returned service, so the reference
  // ends with the next open() or engine.reset().
  StandInGameService& open(bool online = true, int language = 1) {
    Backends b = null_backends();
    b.store = std::make_unique<SharedStore>(save);
    engine = std::make_unique<Engine>(std::move(b));
    GameServiceSettings s;
    s.achievements = twelve_achievements();
    s.leaderboards = {{"months", "최장 재임", "Longest term"}};
    s.language = language;
    s.online = online;
    auto owned = std::make_unique<StandInGameService>(*engine, std::move(s));
    StandInGameService& ref = *owned;
    engine->set_game_service(std::move(owned));
    return ref;
  }
  LogCapture log;
  // Declared before `engine` and so destroyed after it, because the engine's store refers to it
  // until the end.
  MemoryStore save;
  std::unique_ptr<Engine> engine;
};

TEST_F(GameServiceFixture, KeepsHighestProgressAndBestScoreAcrossAReopenedSave) {
  {
    StandInGameService& gs = open();
    gs.report_achievement("ach_1", 40.0);
    // Lower than the 40 already kept, so it changes nothing. The 250 below is cut to 100.
    gs.report_achievement("ach_1", 25.0);
    gs.report_achievement("ach_2", 250.0);
    gs.report_score("months", 33);
    gs.report_score("months", 12);
    engine->tick();
  }
  // The first engine has to be gone, so that the values read next can have come only from `save`.
  engine.reset();
  StandInGameService& gs = open();
  EXPECT_FLOAT_EQ(gs.achievement_percent("ach_1"), 40.0f);
  EXPECT_FLOAT_EQ(save.get_float("service.achievement.ach_2"), 100.0f) << "clamped to complete";
  EXPECT_EQ(gs.best_score("months"), 33);
  gs.report_achievement("ach_1", 60.0);
  gs.report_score("months", 34);
  // Read without a tick in between: a better value reaches the store during the report call
  // itself.
  EXPECT_FLOAT_EQ(save.get_float("service.achievement.ach_1"), 60.0f);
  EXPECT_EQ(save.get_int("service.score.months"), 34);
  // A board the settings do not name gives nullopt, which stays distinct from a score of 0.
  EXPECT_EQ(gs.best_score("unknown_board"), std::nullopt);
}

TEST_F(GameServiceFixture, SignInAnswersFromTheTickAndOfflineKeepsNothing) {
  struct Case {
    bool online;
    const char* line;
  };
  for (const Case c :
       {Case{true, "game service: signed in"}, Case{false, "game service: sign-in failed (offline)"}}) {
    SCOPED_TRACE(c.online);
    log.lines.clear();
    StandInGameService& gs = open(c.online);
    std::vector<bool> answers;
    gs.sign_in([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    engine->tick();
    // The second tick would expose an answer that is delivered twice.
    engine->tick();
    EXPECT_EQ(answers, std::vector<bool>{c.online});
    EXPECT_EQ(gs.signed_in(), c.online);
    EXPECT_EQ(log.count(c.line), 1);
    gs.report_achievement("ach_5", 100.0);
    gs.show_achievements();
    EXPECT_EQ(save.has("service.achievement.ach_5"), c.online);
    EXPECT_EQ(gs.screen_open(), c.online);
    // Without emptying the save, the ach_5 progress stored by the online case would still be found
    // in the offline one.
    save = MemoryStore{};
  }
}

// A locked achievement keeps its description in view; one that counts shows how far the count has
// come (never past its goal); an unlocked one says so, in the service's language.
TEST_F(GameServiceFixture, AchievementRowsShowTheDescriptionAndTheCountTowardsTheGoal) {
  struct Case {
    int language;
    int count;
    double percent;
    const char* value;
    const char* description;
  };
  for (const Case c :
       {Case{1, 3, 0.0, "3 / 5", "Start 5 plays"}, Case{1, 9, 0.0, "5 / 5", "Start 5 plays"},
        Case{1, 5, 100.0, "Unlocked", "Start 5 plays"}, Case{0, 0, 0.0, "0 / 5", "5번 시작"}}) {
    // Set up by hand instead of through open(), because the entries need descriptions, a count key
    // and a goal.
    Backends b = null_backends();
    b.store = std::make_unique<SharedStore>(save);
    engine = std::make_unique<Engine>(std::move(b));
    GameServiceSettings s;
    // After the id come the Korean and English names, the descriptions in the same order, the
    // store key that holds the count, and the goal.
    s.achievements = {{"plays", "시작 5번", "Five plays", "5번 시작", "Start 5 plays", "plays_count", 5},
                      {"quiet", "조용히", "Quietly", "그냥 두기", "Leave it", "", 0}};
    s.language = c.language;
    auto owned = std::make_unique<StandInGameService>(*engine, std::move(s));
    StandInGameService& gs = *owned;
    engine->set_game_service(std::move(owned));
    // The row takes its count from the store under the key named in the entry: 3 shows as "3 / 5"
    // and 9 is held at "5 / 5". Once 100 percent is reported, "Unlocked" takes the place of the
    // count.
    engine->store().set_int("plays_count", c.count);
    if (c.percent > 0.0) gs.report_achievement("plays", c.percent);
    gs.show_achievements();
    engine->tick();
    EXPECT_EQ(label_text(*engine, "gs_row_0/gs_row_value"), c.value);
    EXPECT_EQ(label_text(*engine, "gs_row_0/gs_row_desc"), c.description);
    EXPECT_EQ(label_text(*engine, "gs_row_1/gs_row_value"), c.language == 0 ? "잠김" : "Locked");
    EXPECT_EQ(label_text(*engine, "gs_row_1/gs_row_desc"), c.language == 0 ? "그냥 두기" : "Leave it");
    // The engine goes first, because its store refers to `save`; the next case then starts from an
    // empty one.
    engine.reset();
    save = MemoryStore{};
  }
}

// The screens take the look the game hands over: its panel, ribbon, button and close pictures and
// colours; without one they are plain boxes.
TEST_F(GameServiceFixture, ScreensAndOverlaysWearTheStyleTheGameSets) {
  StandInGameService& gs = open(true, 1);
  gs.show_leaderboard();
  engine->tick();
  EXPECT_EQ(engine->find("gs_leaderboard/panel"), nullptr);
  EXPECT_EQ(engine->find("gs_close")->get_component<Sprite>()->picture, "");
  // The plain screen is closed before the style is set, so the screen opened afterwards is built
  // with the new look.
  tap(*engine, *engine->find("gs_close"));
  engine->tick();

  service_ui::ServiceStyle look;
  look.panel = "ui/panel";
  look.ribbon = "ui/ribbon";
  look.button = "ui/button";
  look.close = "ui/close_x";
  look.button_text = {0.5f, 0.2f, 0.3f, 1.0f};
  service_ui::set_style(*engine, look);
  gs.show_achievements();
  engine->tick();
  EXPECT_EQ(engine->find("gs_achievements/panel")->get_component<Sprite>()->picture, "ui/panel");
  EXPECT_EQ(engine->find("gs_title_ribbon")->get_component<Sprite>()->picture, "ui/ribbon");
  EXPECT_EQ(engine->find("gs_close")->get_component<Sprite>()->picture, "ui/button");
  EXPECT_EQ(engine->find("gs_close/caption")->get_component<Label>()->color, look.button_text);

  // A local object that is not handed to the engine, so it is destroyed at the end of the test
  // body, before the engine it points to.
  StandInAds ads(AdMode::interactive, engine.get(), AdSettings{});
  ads.show_rewarded("", [](AdResult) {});
  engine->tick();
  EXPECT_EQ(engine->find("ad_overlay/panel")->get_component<Sprite>()->picture, "ui/panel");
  EXPECT_EQ(engine->find("ad_close")->get_component<Sprite>()->picture, "ui/close_x");
}

TEST_F(GameServiceFixture, AchievementScreenPagesThroughRowsAndCloses) {
  StandInGameService& gs = open(true, 1);
  gs.report_achievement("ach_0", 100.0);
  gs.report_achievement("ach_1", 45.7);
  gs.report_achievement("ach_11", 100.0);
  gs.show_achievements();
  ASSERT_TRUE(gs.screen_open());
  engine->tick();
  EXPECT_EQ(label_text(*engine, "gs_title"), "Achievements");
  // Only complete achievements count: ach_0 and ach_11, but not ach_1 at 45.7 percent.
  EXPECT_EQ(label_text(*engine, "gs_summary"), "2 / 12 unlocked");
  EXPECT_EQ(label_text(*engine, "gs_row_0/gs_row_name"), "Achievement 0");
  EXPECT_EQ(label_text(*engine, "gs_row_0/gs_row_value"), "Unlocked");
  // The fraction is dropped: 45.7 shows as 45, not 46.
  EXPECT_EQ(label_text(*engine, "gs_row_1/gs_row_value"), "45%");
  EXPECT_EQ(label_text(*engine, "gs_row_2/gs_row_value"), "Locked");
  EXPECT_EQ(label_text(*engine, "gs_page"), "1 / 2");
  // The screen takes every touch while it is open.
  EXPECT_EQ(engine->touch_target({0.0f, 0.0f}), engine->find("gs_achievements"));
  tap(*engine, *engine->find("gs_next"));
  EXPECT_EQ(label_text(*engine, "gs_page"), "2 / 2");
  // The row objects are used again for the second page: with ten rows to a page, entry 11 lands in
  // row 11 - 10 = 1.
  EXPECT_EQ(label_text(*engine, "gs_row_1/gs_row_name"), "Achievement 11");
  EXPECT_EQ(label_text(*engine, "gs_row_1/gs_row_value"), "Unlocked");
  EXPECT_FALSE(engine->find("gs_row_2")->active_in_tree()) << "the last page shows only its rows";
  tap(*engine, *engine->find("gs_close"));
  EXPECT_FALSE(gs.screen_open());
  EXPECT_EQ(engine->find("gs_achievements"), nullptr);
}

TEST_F(GameServiceFixture, LeaderboardScreenShowsTheBestScoreInTheChosenLanguage) {
  StandInGameService& gs = open(true, 0);
  gs.show_leaderboard();
  // Read without a tick: show_leaderboard() has filled the labels by the time it returns, and a
  // board with no score yet shows a dash.
  EXPECT_EQ(label_text(*engine, "gs_row_0/gs_row_value"), "-");
  tap(*engine, *engine->find("gs_close"));
  gs.report_score("months", 61);
  gs.report_score("months", 7);
  // Opened again after both reports, so the row must show 61, the best score, and not the later 7.
  gs.show_leaderboard();
  EXPECT_EQ(label_text(*engine, "gs_title"), "순위표");
  EXPECT_EQ(label_text(*engine, "gs_row_0/gs_row_name"), "최장 재임");
  EXPECT_EQ(label_text(*engine, "gs_row_0/gs_row_value"), "61");
  // The settings name one board, so the second row exists but stays inactive.
  EXPECT_FALSE(engine->find("gs_row_1")->active_in_tree());
  EXPECT_FALSE(engine->find("gs_next")->active_in_tree()) << "one page needs no arrows";
  tap(*engine, *engine->find("gs_close"));
  EXPECT_FALSE(gs.screen_open());
}

}  // namespace
}  // namespace engine
