// 2-D bodies with velocity and gravity, box and circle colliders, and contact-begin events.
// Stepped only while the time scale is above 0. Bodies move their object's local position; there is no
// collision response, only the events (the game uses contacts as triggers).
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

inline constexpr Vec2 kGravity{0.0f, -9.81f};

class Body2D final : public Component {
 public:
  ENGINE_COMPONENT("Body2D")
  Vec2 velocity{};            // local units per second
  float gravity_scale = 1.0f;  // 0 for a body that only moves by its velocity
  bool simulated = true;
};

class BoxCollider2D final : public Component {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : size(size), offset(offset) {}
  ENGINE_COMPONENT("BoxCollider2D")
  Vec2 size{1.0f, 1.0f};
  Vec2 offset{};
};

class CircleCollider2D final : public Component {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius, Vec2 offset = {}) : radius(radius), offset(offset) {}
  ENGINE_COMPONENT("CircleCollider2D")
  float radius = 0.5f;
  Vec2 offset{};
};

class Object;

// Bodies and colliders: the components the physics phase looks at.
bool is_physics_component(const Component& c);

class Physics {
 public:
  // Integrates every simulated body over dt seconds and raises contact-begin events for pairs that
  // started touching (a pair needs a body on at least one side).
  void step(std::vector<Object*>& live_objects, float dt);
  void forget(const Object& o);

 private:
  std::set<std::pair<std::uint64_t, std::uint64_t>> touching_;
};

}  // namespace engine
