// The popup state machine of the in-game scene and the close and OK buttons of its popups.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/global.hpp"
#include "core/hooks.hpp"
#include "core/popups/balloonstate.hpp"
#include "core/scenes.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/engine.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

// Counts what the popups ask of the interstitial service.
class CountingAds final : public engine::AdService {
 public:
  // Requests and shows are only counted, and the service never reports itself as showing, so a
  // test reads exactly what the popups asked for.
  void request_interstitial(const std::string&) override { ++requests; }
  bool interstitial_loaded() const override { return loaded; }
  void show_interstitial() override { ++shown; }
  bool rewarded_ready() const override { return false; }
  // The callback is dropped, so no rewarded result ever comes back through this service.
  void show_rewarded(const std::string&, std::function<void(engine::AdResult)>) override {}
  bool showing() const override { return false; }
  void tick() override {}
  int requests = 0, shown = 0;
  bool loaded = true;
};

// Drives the popups through the global number alone: a test writes it and runs a tick, in which
// the machines notice the change. The scene is loaded with -1, meaning none open, so the first
// number a test writes counts as an opening.
class PopupTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    engine::Store& store = engine().store();
    store.set_int("tutorial", 1);
    store.set_int("review", 1);
    store.set_int("trans_0", 1);  // the director raises nothing of its own
    // This is static state that outlives a test, so a number left by an earlier one must be
    // cleared before the scene loads.
    Global::balloonstate = -1;
    // The popup machinery alone, under the office's name: the features that fill popups (a downfall
    // that fades its buttons in, events that replace the close button) have tests of their own.
    engine().scenes().add("3_ingame", [](engine::Engine& e, engine::Object& root) { mandate::build_ingame_popups(e, root); });
    engine().scenes().load("3_ingame");
    step();
  }
  // Takes n as an index into the popup table, so it relies on the entry at position n being the
  // popup numbered n.
  engine::Object& popup(int n) {
    return *engine().find(std::string("popup/") + mandate::ingame_popups()[static_cast<std::size_t>(n)].name);
  }
  mandate::balloonstate& machine(int n) { return *popup(n).get_component<mandate::balloonstate>(); }
  void open(int n) {
    Global::balloonstate = n;
    step();
  }
  // Restores the time scale by hand, as hiding a popup leaves it alone; without this the next test
  // step would begin with the game still paused.
  void close() {
    Global::balloonstate = -1;
    engine().set_time_scale(1.0f);
    step();
  }
};

TEST_F(PopupTest, EachPopupShowsInItsPlaceAndAllOthersStayOffScreen) {
  for (int n = 0; n < 21; ++n) {
    SCOPED_TRACE("popup " + std::to_string(n));
    open(n);
    step(2);  // the result pauses a moment later
    EXPECT_EQ(engine().time_scale(), 0.0f);
    for (const mandate::PopupPlace& p : mandate::ingame_popups()) {
      const engine::Object& o = popup(p.number);
      const engine::Vec3 at = o.local_position();
      // The open popup stands at x = 0 and the others are parked at x = 8; y and z stay as the
      // table gives them in both cases.
      EXPECT_EQ(at.x, p.number == n ? 0.0f : 8.0f) << p.name;
      EXPECT_EQ(at.y, p.y) << p.name;
      EXPECT_EQ(at.z, p.z) << p.name;
      // Kept popups never touch their children; the others show them only while open.
      const bool children_on = p.kept || p.number == n;
      for (const auto& child : o.children()) EXPECT_EQ(child->active_self(), children_on) << p.name;
    }
    close();
  }
}

TEST_F(PopupTest, DrawsAreMadeEachTimeThePopupOpens) {
  struct Case {
    int popup, value;
    std::function<int()> read;
  };
  const Case cases[] = {
      {4, 22, [this] { return machine(4).ran_eventnum; }},
      {5, 32, [this] { return machine(5).ran_eventnum; }},
      {12, 2, [] { return Global::die_ran; }},
      {13, 133, [] { return Global::ox_num; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("popup " + std::to_string(c.popup));
    // Queued before the opening, because the draw happens in the tick in which the machine sees
    // the new number.
    engine().random().queue_int(c.value);
    open(c.popup);
    EXPECT_EQ(c.read(), c.value);
    close();
  }
}

TEST_F(PopupTest, TheSameNumberAgainDrawsNothingButReopeningInALaterFrameDoes) {
  engine().random().queue_int(5);
  open(4);
  ASSERT_EQ(machine(4).ran_eventnum, 5);

  // The 9 is a probe: as long as it is still queued, no draw has been made. It is taken only by
  // the last opening of this test.
  engine().random().queue_int(9);
  open(4);  // written again while open
  EXPECT_EQ(machine(4).ran_eventnum, 5);
  EXPECT_EQ(engine().random().queued(), 1u);

  // A machine sees just the value present at its tick, so 4, -1, 4 between two ticks looks like an
  // unbroken 4.
  Global::balloonstate = -1;  // closed and reopened within one frame: never seen closed
  Global::balloonstate = 4;
  step();
  EXPECT_EQ(machine(4).ran_eventnum, 5);
  EXPECT_EQ(engine().random().queued(), 1u);

  // Unlike close(), this leaves the time scale at 0, so the change is noticed even while the game
  // is paused.
  open(-1);
  open(4);  // closed in one frame, opened in the next
  EXPECT_EQ(machine(4).ran_eventnum, 9);
  EXPECT_EQ(engine().random().queued(), 0u);
}

TEST_F(PopupTest, EveryThirdResultShowsTheInterstitialOneFrameLaterIfItHasLoaded) {
  auto owned = std::make_unique<CountingAds>();
  // The reference is taken before ownership moves to the engine, and stays usable while the engine
  // keeps this service.
  CountingAds& ads = *owned;
  engine().set_ads(std::move(owned));

  open(0);
  EXPECT_EQ(ads.requests, 1) << "the monthly menu requests the next advertisement";
  close();

  // The counter runs 1, 2, 0, and 0 marks a turn. Turns fall on i = 2, 5 and 8; at i = 5 nothing
  // is loaded, so two are shown. The lost turn is not made up at i = 6.
  const int expected_admobnum[] = {1, 2, 0, 1, 2, 0, 1, 2, 0};
  const bool loaded[] = {true, true, true, true, true, false, true, true, true};
  int expected_shown = 0;
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE("result " + std::to_string(i + 1));
    ads.loaded = loaded[i];
    // Cleared each round, so that true can only come from this opening.
    Global::adsbool = false;
    open(2);
    EXPECT_TRUE(Global::adsbool) << "one investment for the coming month";
    EXPECT_EQ(Global::admobnum, expected_admobnum[i]);
    EXPECT_EQ(ads.shown, expected_shown) << "not in the frame the result opens";
    step();
    if (expected_admobnum[i] == 0 && loaded[i]) ++expected_shown;
    EXPECT_EQ(ads.shown, expected_shown);
    open(2);  // written again: no second count
    EXPECT_EQ(Global::admobnum, expected_admobnum[i]);
    close();
  }
  EXPECT_EQ(ads.shown, 2) << "the sixth result's turn was lost";
}

TEST_F(PopupTest, ResultPausesAfterAMomentOtherPopupsAtOnce) {
  open(3);
  EXPECT_EQ(engine().time_scale(), 0.0f);
  close();

  open(2);
  EXPECT_EQ(engine().time_scale(), 1.0f) << "the result's children start first";
  wait(0.05);
  EXPECT_EQ(engine().time_scale(), 0.0f);
  close();

  open(2);
  // Comes before the delayed pause is due, so that pause must be dropped or it would freeze a game
  // with no popup open.
  close();  // confirmed at once
  wait(0.05);
  EXPECT_EQ(engine().time_scale(), 1.0f) << "a closed result does not stop the game afterwards";

  open(1);
  EXPECT_EQ(engine().time_scale(), 0.0f) << "kept popups pause too";
  close();
  open(5);
  EXPECT_EQ(engine().time_scale(), 0.0f);
  // Written directly, since close() would itself set the scale to 1 and hide what is tested here.
  Global::balloonstate = -1;  // hiding leaves the time scale to whoever closes
  step();
  EXPECT_EQ(engine().time_scale(), 0.0f);
}

TEST_F(PopupTest, AdviserPopupsTurnTheirArtByWhoWasConsulted) {
  for (int n : {9, 10}) {
    SCOPED_TRACE("popup " + std::to_string(n));
    // Set before opening, as the art is turned then: 180 degrees for true, 0 for false. Testing
    // true first shows that the turn is also undone.
    Global::guard_bool = true;
    open(n);
    EXPECT_EQ(popup(n).child(0)->local_rotation().y, 180.0f);
    close();
    Global::guard_bool = false;
    open(n);
    EXPECT_EQ(popup(n).child(0)->local_rotation().y, 0.0f);
    close();
  }
}

TEST_F(PopupTest, EventResultOkWaitsUntilTheResultIsApplied) {
  open(7);
  // The tap does reach the button, so the unchanged popup and pause are the button's own refusal
  // and not a missed touch.
  EXPECT_EQ(tap("7_event_ran_result/ok"), "ok");
  EXPECT_EQ(Global::balloonstate, 7);
  EXPECT_EQ(engine().time_scale(), 0.0f);

  auto& ok = *engine().find("7_event_ran_result/ok")->get_component<mandate::ingame_balloon_x>();
  EXPECT_EQ(ok.parent_name, "7_event_ran_result");
  // Set by hand in place of the code that applies the result. The accepted tap clears it, so the
  // next event result has to wait again.
  ok.ran_bool = true;
  EXPECT_EQ(tap("7_event_ran_result/ok"), "ok");
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_EQ(engine().time_scale(), 1.0f);
  EXPECT_FALSE(ok.ran_bool);
}

TEST_F(PopupTest, ButtonsHandOverToTheirHooksAndDoTheSafeThingWithoutThem) {
  // Without hooks: the result's OK closes, its advertisement and the revival do nothing.
  mandate::popup_hooks(engine()) = {};
  open(2);
  tap("2_result/ads");
  EXPECT_EQ(Global::balloonstate, 2);
  tap("2_result/ok");
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_EQ(engine().time_scale(), 1.0f);

  open(11);
  tap("11_die/ads");
  EXPECT_EQ(Global::balloonstate, 11);
  // Moves on from 11 to 12 without passing through -1.
  tap("11_die/ok");
  EXPECT_EQ(Global::balloonstate, 12);
  EXPECT_EQ(popup(12).local_position().x, 0.0f) << "the explanation follows in the same frame";
  tap("12_die_explan/x");
  EXPECT_EQ(Global::balloonstate, -1);

  // Each hook appends its name and its button, so one comparison checks which hooks ran, in which
  // order and with which object.
  std::string called;
  mandate::PopupHooks& hooks = mandate::popup_hooks(engine());
  hooks.month_end = [&](engine::Object& b) { called += "month_end:" + b.name() + " "; };
  hooks.result_ads = [&](engine::Object& b) { called += "result_ads:" + b.name() + " "; };
  hooks.resurrection_ads = [&](engine::Object& b) { called += "resurrection:" + b.name() + " "; };
  hooks.tutorial_step = [&](engine::Object& b) { called += "tutorial:" + b.name() + " "; };
  open(2);
  tap("2_result/ads");
  tap("2_result/ok");
  EXPECT_EQ(Global::balloonstate, 2) << "the month end chooses the next popup itself";
  open(11);
  tap("11_die/ads");
  // The exact text also proves that the tutorial hook stayed silent for these buttons.
  EXPECT_EQ(called, "result_ads:ads month_end:ok resurrection:ads ");

  // The status popup: with the tutorial running it closes as one tutorial step, the game stays paused.
  engine().store().set_int("tutorial", 0);
  open(3);
  called.clear();
  tap("3_status/x");
  EXPECT_EQ(called, "tutorial:x ");
  EXPECT_EQ(Global::balloonstate, -1);
  EXPECT_EQ(engine().time_scale(), 0.0f);
}

}  // namespace
