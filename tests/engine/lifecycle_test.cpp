// Lifecycle hooks, frame order and sequences: the timing the game's behaviour depends on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/touch_area.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using engine::Object;
using engine::Sequence;
using engine::Vec3;

// Drives a headless engine tick by tick and compares the order in which hooks and sequences ran
// with an exact list. Recorder components write a tagged line for their hooks through note, into
// the log that g_log points to, so the Lifecycle fixture has to set that pointer before a recorder
// wakes. Sequences write to the same log or save tick numbers, which places their waits against
// the hooks.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) { g_log->push_back(s); }

class Recorder final : public engine::Component {
 public:
  explicit Recorder(std::string tag) : tag(std::move(tag)) {}
  ENGINE_COMPONENT("Recorder")
  std::string tag;
  // Off by default, so that the exact lists need no line for each tick's update.
  bool log_updates = false;
  void awake() override { note(tag + ".awake"); }
  void on_enable() override { note(tag + ".enable"); }
  void start() override { note(tag + ".start"); }
  void update() override {
    ++updates;
    if (log_updates) note(tag + ".update");
  }
  void on_disable() override { note(tag + ".disable"); }
  void on_destroy() override { note(tag + ".destroy"); }
  void on_touch_down() override { note(tag + ".down"); }
  void on_touch_up() override { note(tag + ".up"); }
  int updates = 0;
};

class Lifecycle : public testing_support::HeadlessEngine {
 protected:
  // The log belongs to the fixture, which GoogleTest builds anew for each test, so no lines carry
  // over from one test to the next.
  void SetUp() override {
    HeadlessEngine::SetUp();
    g_log = &log;
  }
  std::vector<std::string> log;
};

TEST_F(Lifecycle, SceneBuildRunsAwakeAndEnableDepthFirstThenStartBeforeFirstUpdate) {
  load_scene("s", [](engine::Engine&, Object& root) {
    auto& a = root.add_child("a");
    a.add_component<Recorder>("a");
    auto& b = a.add_child("b");
    b.add_component<Recorder>("b");
    root.add_child("c").add_component<Recorder>("c");
  });
  // Awake and enable come as a pair for one object before its child is reached; the awakes are not
  // all run first.
  EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable", "c.awake", "c.enable"}));
  log.clear();
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "c.start"}));
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilFirstActivation) {
  Object* hidden = nullptr;
  load_scene("s", [&](engine::Engine&, Object& root) {
    hidden = &root.add_child("hidden", false);
    hidden->add_component<Recorder>("h");
  });
  step(3);
  EXPECT_TRUE(log.empty());
  hidden->set_active(true);
  EXPECT_EQ(log, (std::vector<std::string>{"h.awake", "h.enable"}));
  // Going off and on before a tick has passed repeats disable and enable, but awake does not run
  // again and start still comes once, in the next step.
  hidden->set_active(false);
  hidden->set_active(true);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"h.awake", "h.enable", "h.disable", "h.enable", "h.start"}));
}

TEST_F(Lifecycle, SwitchingAnAncestorOffDisablesTheSubtreeAndStopsItsSequencesForGood) {
  Object* parent = nullptr;
  Recorder* rec = nullptr;
  int resumed = 0;
  load_scene("s", [&](engine::Engine&, Object& root) {
    parent = &root.add_child("p");
    rec = &parent->add_child("child").add_component<Recorder>("c");
  });
  // The coroutine reaches its captures through the lambda object, so the lambda is kept in a local
  // that outlives the steps resuming it.
  auto seq = [&]() -> Sequence {
    co_await engine::frames(5);
    ++resumed;
  };
  rec->start_sequence(seq());
  step(2);
  // Two of the five frames have passed here. The ten steps after switching back on would complete
  // the wait if the sequence had merely been suspended.
  parent->set_active(false);
  parent->set_active(true);
  step(10);
  EXPECT_EQ(resumed, 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "c.disable"), log.end());
  // Moving an object off screen or behind the backdrop stops nothing.
  rec->start_sequence(seq());
  parent->set_local_position(Vec3{8, 0, 5});
  step(5);
  EXPECT_EQ(resumed, 1);
}

TEST_F(Lifecycle, FrameOrderIsInputThenStartsThenUpdatesThenSequencesThenDestruction) {
  Recorder* rec = nullptr;
  load_scene("s", [&](engine::Engine&, Object& root) {
    auto& o = root.add_child("btn");
    o.add_component<engine::TouchArea>(engine::Vec2{1, 1});
    rec = &o.add_component<Recorder>("r");
    rec->log_updates = true;
  });
  auto seq = [&]() -> Sequence {
    co_await engine::next_frame();
    note("seq");
    // Destruction is deferred to the end of the tick: the sequence runs on past this call, and
    // disable and destroy are logged after its last line.
    rec->object().destroy();
    note("after-destroy-call");
  };
  rec->start_sequence(seq());
  // Pressed before the step and at the button's own position, so the touch is delivered at the
  // head of the tick, even ahead of the component's start.
  engine().input().pointer_down({0, 0});
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable", "r.down", "r.start", "r.update", "seq",
                                           "after-destroy-call", "r.disable", "r.destroy"}));
}

TEST_F(Lifecycle, SecondsWaitStandsStillWhilePausedButFramesGoOn) {
  Recorder* rec = nullptr;
  load_scene("s", [&](engine::Engine&, Object& root) { rec = &root.add_child("o").add_component<Recorder>("r"); });
  long seconds_done_at = -1, frames_done_at = -1;
  auto by_seconds = [&]() -> Sequence {
    co_await engine::seconds(1.0);
    seconds_done_at = static_cast<long>(engine().clock().tick());
  };
  auto by_frames = [&]() -> Sequence {
    co_await engine::frames(60);
    frames_done_at = static_cast<long>(engine().clock().tick());
  };
  const long t0 = static_cast<long>(engine().clock().tick());
  rec->start_sequence(by_seconds());
  rec->start_sequence(by_frames());
  step(30);
  // At scale 0 the tick count still advances, so the 60-frame wait ends 30 ticks into this stretch
  // while the seconds wait makes no progress.
  engine().set_time_scale(0);
  step(40);
  engine().set_time_scale(1);
  step(40);
  EXPECT_EQ(frames_done_at, t0 + 60);
  EXPECT_EQ(seconds_done_at, t0 + 100);  // 30 running ticks, 40 paused, 30 more running
}

TEST_F(Lifecycle, EvenATinyWaitCostsOneTickAndOvershootIsDropped) {
  Recorder* rec = nullptr;
  load_scene("s", [&](engine::Engine&, Object& root) { rec = &root.add_child("o").add_component<Recorder>("r"); });
  std::vector<long> at;
  auto seq = [&]() -> Sequence {
    // Runs inside start_sequence, before the first step, so the first entry is the tick at which
    // the wait began.
    at.push_back(static_cast<long>(engine().clock().tick()));
    co_await engine::seconds(0.001);
    at.push_back(static_cast<long>(engine().clock().tick()));
    co_await engine::seconds(0.02);  // 1.2 ticks: resumes on the second tick
    at.push_back(static_cast<long>(engine().clock().tick()));
    co_await engine::seconds(0.1);  // exactly six ticks although 0.1f * 60 is a hair above 6
    at.push_back(static_cast<long>(engine().clock().tick()));
  };
  rec->start_sequence(seq());
  step(20);
  ASSERT_EQ(at.size(), 4u);
  EXPECT_EQ(at[1] - at[0], 1);
  // The first wait needs 0.06 of a tick and takes a whole one. Were the spare 0.94 credited to the
  // next wait, its 1.2 ticks would be over after one tick instead of two.
  EXPECT_EQ(at[2] - at[1], 2);
  EXPECT_EQ(at[3] - at[2], 6);
}

TEST_F(Lifecycle, NestedSequenceRunsInlineAndStopByHandleStopsBoth) {
  Recorder* rec = nullptr;
  load_scene("s", [&](engine::Engine&, Object& root) { rec = &root.add_child("o").add_component<Recorder>("r"); });
  auto inner = [&]() -> Sequence {
    note("inner-begin");
    co_await engine::frames(2);
    note("inner-end");
  };
  auto outer = [&]() -> Sequence {
    note("outer-begin");
    co_await inner();
    note("outer-end");
    co_await engine::frames(100);
    note("never");
  };
  log.clear();
  auto h = rec->start_sequence(outer());
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin"}));  // runs at once to its first wait
  // The inner wait ends on the second tick and the outer sequence goes on within that same tick,
  // up to its own wait of 100 frames.
  step(2);
  EXPECT_EQ(log.back(), "outer-end");
  EXPECT_TRUE(rec->sequence_running(h));
  rec->stop_sequence(h);
  EXPECT_FALSE(rec->sequence_running(h));
  // Longer than the 100 frames left to wait, so a sequence that had survived the stop would have
  // logged its last line by now.
  step(200);
  EXPECT_EQ(log.back(), "outer-end");
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextTickBeforeItsUpdate) {
  class Spawner final : public engine::Component {
   public:
    ENGINE_COMPONENT("Spawner")
    void update() override {
      if (done) return;
      // Set before spawning so that later updates do not add another child.
      done = true;
      auto& r = object().add_child("spawned").add_component<Recorder>("n");
      r.log_updates = true;
    }
    bool done = false;
  };
  load_scene("s", [](engine::Engine&, Object& root) { root.add_child("sp").add_component<Spawner>(); });
  step();  // spawner starts and spawns during its update
  // Awake and enable run within the spawning tick, but start and update are held over to the next
  // one.
  EXPECT_EQ(log, (std::vector<std::string>{"n.awake", "n.enable"}));
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"n.awake", "n.enable", "n.start", "n.update"}));
}

}  // namespace
