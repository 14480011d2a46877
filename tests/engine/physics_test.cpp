// Bodies fall under gravity only while the game runs, and contact-begin comes once per meeting.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using engine::Object;

class Contacts final : public engine::Component {
 public:
  ENGINE_COMPONENT("Contacts")
  void on_contact_begin(Object& other) override {
    ++begun;
    last = other.name();
  }
  int begun = 0;
  std::string last;
};

using Physics = testing_support::HeadlessEngine;

TEST_F(Physics, ABodyFallsOnlyWhileTheGameRunsAndMeetsAColliderOnce) {
  Object* ball = nullptr;
  Object* floor = nullptr;
  load_scene("s", [&](engine::Engine&, Object& root) {
    ball = &root.add_child("ball");
    ball->set_local_position({0, 2, 0});
    ball->add_component<engine::Body2D>();
    ball->add_component<engine::CircleCollider2D>(0.25f);
    ball->add_component<Contacts>();
    floor = &root.add_child("floor");
    floor->add_component<engine::BoxCollider2D>(engine::Vec2{4, 0.5f});
    floor->add_component<Contacts>();
  });
  engine().set_time_scale(0);
  step(30);
  EXPECT_FLOAT_EQ(ball->local_position().y, 2.0f) << "no physics while paused";
  engine().set_time_scale(1);
  step(20);  // about 0.55 units of fall in a third of a second: not yet at the floor
  EXPECT_LT(ball->local_position().y, 1.6f);
  EXPECT_EQ(ball->get_component<Contacts>()->begun, 0);
  int ticks = 0;
  while (ball->get_component<Contacts>()->begun == 0 && ticks++ < 60) step();
  ASSERT_EQ(ball->get_component<Contacts>()->begun, 1);
  ball->get_component<engine::Body2D>()->simulated = false;
  step(10);  // the two still overlap: the contact began once
  EXPECT_EQ(ball->get_component<Contacts>()->begun, 1);
  EXPECT_EQ(ball->get_component<Contacts>()->last, "floor");
  EXPECT_EQ(floor->get_component<Contacts>()->begun, 1);
  // Apart and together again: a new meeting.
  ball->set_local_position({0, 3, 0});
  step();
  ball->set_local_position({0, 0, 0});
  step();
  EXPECT_EQ(ball->get_component<Contacts>()->begun, 2);
}

}  // namespace
