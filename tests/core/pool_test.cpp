// The object pool and its single-instance base: reuse order, release, missing templates, shutdown, scene
// loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pool/object_pool.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using mandate::ObjectPool;

// SetUp registers one template under this path, and the pool files its waiting objects under the
// same string, which they also carry as their Prop Key.
constexpr const char* kPerson = "Minigame/people";

class PoolTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    // The sink captures this fixture, so it must not stay installed after the test. The message
    // arrives as a view and is copied, because a kept view could outlive its text.
    previous_sink_ = engine::set_log_sink([this](engine::LogLevel level, std::string_view m) {
      logged.push_back({level, std::string(m)});
    });
    engine().templates().add(kPerson, [](engine::Engine&, engine::Object& root) { root.add_child("face"); });
    load_scene("4_2_Welfare", [](engine::Engine&, engine::Object& root) { root.add_child("creator"); });
  }
  void TearDown() override {
    // Put back before the base tear-down, so that lines logged while the engine goes down no
    // longer reach the fixture's own list.
    engine::set_log_sink(previous_sink_);
    HeadlessEngine::TearDown();
  }
  // Looked up anew on each call, since a scene load replaces the object. It needs a loaded scene
  // that has a "creator", because the result is dereferenced unchecked.
  engine::Object& creator() { return *engine().find("creator"); }

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  std::vector<Line> logged;

 private:
  engine::LogSink previous_sink_;
};

TEST_F(PoolTest, ReservedObjectsAreHandedOutOldestFirstThenNewOnesAreMade) {
  ObjectPool& pool = *ObjectPool::Instance(engine());
  pool.ReserveInstance(kPerson, 5);
  std::vector<engine::ObjectId> reserved;
  // The ids are noted before the first CreateInstance, which moves objects out from under the
  // pool's root.
  for (const auto& child : pool.root->children()) {
    EXPECT_FALSE(child->active_self());
    reserved.push_back(child->id());
  }
  ASSERT_EQ(reserved.size(), 5u);

  // Seven requests against five reserved: i = 0 to 4 must return the noted ids in order, while i =
  // 5 and 6 find the queue empty and are built from the template.
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("create " + std::to_string(i + 1));
    engine::Object* o = pool.CreateInstance(kPerson, creator());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->parent(), &creator());
    EXPECT_EQ(o->get_component<ObjectPool::Prop>()->Key, kPerson);
    if (i < 5) {
      EXPECT_EQ(o->id(), reserved[static_cast<std::size_t>(i)]);
      EXPECT_FALSE(o->active_self()) << "a pooled object is activated by the caller";
    } else {
      EXPECT_TRUE(o->active_self()) << "a new one keeps the template's own state";
    }
  }
  EXPECT_EQ(creator().child_count(), 7u);
  EXPECT_EQ(pool.root->child_count(), 0u);
}

TEST_F(PoolTest, ReleaseQueuesOnlyWhatThePoolMade) {
  ObjectPool& pool = *ObjectPool::Instance(engine());
  engine::Object& stranger = creator().add_child("stranger");
  // An object the pool did not make is still switched off and moved under the pool's root, but it
  // is not queued under its name.
  pool.ReleaseInstance(stranger);
  EXPECT_FALSE(stranger.active_self());
  EXPECT_EQ(stranger.parent(), pool.root);
  engine::Object* out = nullptr;
  EXPECT_FALSE(pool.TryGetInstanceFromPool("stranger", out));
  // Also shows that the failed lookup just before left no empty queue behind for "stranger".
  EXPECT_TRUE(pool.pooledObjectDic.empty());

  engine::Object* made = pool.CreateInstance(kPerson, creator());
  pool.ReleaseInstance(*made);
  // A second queue entry for the same object would later hand it to two callers at once.
  pool.ReleaseInstance(*made);
  EXPECT_EQ(pool.pooledObjectDic[kPerson].size(), 1u) << "released twice, still one object";
  ASSERT_TRUE(pool.TryGetInstanceFromPool(kPerson, out));
  EXPECT_EQ(out, made);
}

TEST_F(PoolTest, MissingTemplateIsAnErrorNamingTheOperationAndThePath) {
  ObjectPool& pool = *ObjectPool::Instance(engine());
  pool.ReserveInstance("Minigame/nobody", 3);
  EXPECT_EQ(pool.CreateInstance("Minigame/nobody", creator()), nullptr);
  // One line per call, not per object: reserving three gives a single error, and the create gives
  // the second.
  ASSERT_EQ(logged.size(), 2u);
  for (const Line& l : logged) EXPECT_EQ(l.level, engine::LogLevel::error);
  EXPECT_EQ(logged[0].text, "[ObjectPool] ReserveInstance: no template at path 'Minigame/nobody'");
  EXPECT_EQ(logged[1].text, "[ObjectPool] CreateInstance: no template at path 'Minigame/nobody'");
  EXPECT_TRUE(pool.pooledObjectDic.empty());
}

TEST_F(PoolTest, AfterQuittingBegunTheInstanceIsNullWithAWarning) {
  ASSERT_NE(ObjectPool::Instance(engine()), nullptr);
  // Counted after the first Instance call, so whatever that call made is already in the number.
  const std::size_t survivors = engine().persistent_root().child_count();
  engine().request_quit();
  EXPECT_EQ(ObjectPool::Instance(engine()), nullptr);
  EXPECT_EQ(engine().persistent_root().child_count(), survivors) << "nothing new is made";
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].level, engine::LogLevel::warning);
  EXPECT_EQ(logged[0].text, "[Singleton] Instance 'ObjectPool' already destroyed. Returning null.");
}

TEST_F(PoolTest, ADestroyedInstanceStaysGoneInItsEngineButAFreshEngineGetsItsOwn) {
  ObjectPool* first = ObjectPool::Instance(engine());
  first->object().destroy();
  // A tick passes between the destroy and the next lookup; the test says nothing about a lookup in
  // the same frame.
  step();
  EXPECT_EQ(ObjectPool::Instance(engine()), nullptr);
  EXPECT_EQ(logged.size(), 1u);

  // The first engine is still alive here, so the mark that an instance is gone must belong to its
  // engine and not to the whole process.
  engine::Engine other(engine::null_backends());
  ObjectPool* fresh = ObjectPool::Instance(other);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(&fresh->engine(), &other);
  EXPECT_EQ(ObjectPool::Instance(other), fresh);
}

TEST_F(PoolTest, PoolAndItsObjectsOutliveSceneLoads) {
  ObjectPool* pool = ObjectPool::Instance(engine());
  EXPECT_EQ(pool->object().name(), "ObjectPool (Singleton)");
  EXPECT_TRUE(pool->object().survives_scene_loads());
  pool->ReserveInstance(kPerson, 2);

  // This scene has no "creator", so creator() may be called again only after the load that
  // follows.
  load_scene("3_ingame", [](engine::Engine&, engine::Object&) {});
  load_scene("4_2_Welfare", [](engine::Engine&, engine::Object& root) { root.add_child("creator"); });
  ASSERT_EQ(ObjectPool::Instance(engine()), pool);
  EXPECT_EQ(pool->pooledObjectDic[kPerson].size(), 2u);
  engine::Object* o = pool->CreateInstance(kPerson, creator());
  ASSERT_NE(o, nullptr);
  EXPECT_FALSE(o->active_self()) << "one of the two reserved before the loads";
  EXPECT_TRUE(logged.empty());
}

}  // namespace
