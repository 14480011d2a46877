// Integration of 2-D bodies and contact-begin detection between colliders.
#include "engine/physics/physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"

namespace engine {
namespace {
// Moves bodies first, then tests colliders where the move left them, so contacts reflect the
// current step. Each enabled collider becomes a world-space Shape, rebuilt every step, and
// overlap() compares the shapes pair by pair. Contacts are kept per object pair by id in
// touching_, the only state carried between steps; comparing against it separates a new contact
// from a continuing one.
struct Shape {
  Object* obj;
  bool circle;
  Vec2 centre;
  Vec2 half;  // boxes
  float radius;
  bool has_body;
};

bool overlap(const Shape& a, const Shape& b) {
  if (a.circle && b.circle) {
    const float dx = a.centre.x - b.centre.x, dy = a.centre.y - b.centre.y, r = a.radius + b.radius;
    return dx * dx + dy * dy <= r * r;
  }
  if (!a.circle && !b.circle) {
    return std::abs(a.centre.x - b.centre.x) <= a.half.x + b.half.x &&
           std::abs(a.centre.y - b.centre.y) <= a.half.y + b.half.y;
  }
  const Shape& c = a.circle ? a : b;
  const Shape& box = a.circle ? b : a;
  // Clamping the circle's centre to the box gives the box's nearest point. With a box from -1 to 1
  // and a circle at x = 3, nx is 1 and dx is 2, so a radius of 2 just touches. A centre inside the
  // box gives distance 0.
  const float nx = std::fmax(box.centre.x - box.half.x, std::fmin(c.centre.x, box.centre.x + box.half.x));
  const float ny = std::fmax(box.centre.y - box.half.y, std::fmin(c.centre.y, box.centre.y + box.half.y));
  const float dx = c.centre.x - nx, dy = c.centre.y - ny;
  return dx * dx + dy * dy <= c.radius * c.radius;
}
}  // namespace

bool is_physics_component(const Component& c) {
  return dynamic_cast<const Body2D*>(&c) != nullptr || dynamic_cast<const BoxCollider2D*>(&c) != nullptr ||
         dynamic_cast<const CircleCollider2D*>(&c) != nullptr;
}

void Physics::step(std::vector<Object*>& live, float dt) {
  for (Object* o : live) {
    auto* body = o->get_component<Body2D>();
    if (body == nullptr || !body->enabled() || !body->simulated) continue;
    // Velocity changes before position, so this step's gravity already counts: from rest at scale
    // 1, a dt of 0.1 gives -0.981 and moves y by -0.0981.
    body->velocity.x += kGravity.x * body->gravity_scale * dt;
    body->velocity.y += kGravity.y * body->gravity_scale * dt;
    Vec3 p = o->local_position();
    p.x += body->velocity.x * dt;
    p.y += body->velocity.y * dt;
    o->set_local_position(p);
  }
  std::vector<Shape> shapes;
  for (Object* o : live) {
    const Mat4 m = o->world_matrix();
    const float sx = std::hypot(m.m[0][0], m.m[0][1]);
    const float sy = std::hypot(m.m[1][0], m.m[1][1]);
    // Presence is enough here; neither enabled() nor simulated is consulted.
    const bool body = o->get_component<Body2D>() != nullptr;
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      if (auto* box = dynamic_cast<BoxCollider2D*>(c.get())) {
        const Vec3 ctr = m.transform_point({box->offset.x, box->offset.y, 0});
        shapes.push_back({o, false, {ctr.x, ctr.y}, {box->size.x * sx * 0.5f, box->size.y * sy * 0.5f}, 0, body});
      } else if (auto* circ = dynamic_cast<CircleCollider2D*>(c.get())) {
        const Vec3 ctr = m.transform_point({circ->offset.x, circ->offset.y, 0});
        // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at
        // scale 2 by 3 becomes 1.5.
        shapes.push_back({o, true, {ctr.x, ctr.y}, {}, circ->radius * std::fmax(sx, sy), body});
      }
    }
  }
  std::set<std::pair<std::uint64_t, std::uint64_t>> now;
  std::vector<std::pair<Object*, Object*>> begun;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      const Shape& a = shapes[i];
      const Shape& b = shapes[j];
      if (a.obj == b.obj || (!a.has_body && !b.has_body)) continue;
      if (!overlap(a, b)) continue;
      // By value: std::minmax of two temporaries would hand back references to them.
      const std::uint64_t ia = a.obj->id(), ib = b.obj->id();
      // Ordered ids make the key independent of shape order: 7 and 3 give (3, 7).
      const std::pair<std::uint64_t, std::uint64_t> key{std::min(ia, ib), std::max(ia, ib)};
      // Objects with several overlapping colliders still count as one contact.
      if (!now.insert(key).second) continue;
      if (touching_.count(key) == 0) begun.emplace_back(a.obj, b.obj);
    }
  }
  // Replacing the set drops separated pairs, so touching again raises a new event.
  touching_ = std::move(now);
  // Events go out after the pass, so a handler that moves or destroys objects cannot upset it.
  for (auto [a, b] : begun) {
    for (std::size_t i = 0; i < a->components().size(); ++i) {
      if (a->components()[i]->is_active_and_enabled()) a->components()[i]->on_contact_begin(*b);
    }
    for (std::size_t i = 0; i < b->components().size(); ++i) {
      if (b->components()[i]->is_active_and_enabled()) b->components()[i]->on_contact_begin(*a);
    }
  }
}

void Physics::forget(const Object& o) {
  std::erase_if(touching_, [&](const auto& k) { return k.first == o.id() || k.second == o.id(); });
}

}  // namespace engine
