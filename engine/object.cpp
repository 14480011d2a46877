// Object tree operations and the propagation of activation through a subtree.
#include "engine/object.hpp"

#include <algorithm>
#include <charconv>

#include "engine/engine.hpp"

namespace engine {

// Keeps the object tree and turns changes in it into component hooks. Parents own their children
// and components, while parent_ is a plain back pointer. Switching an object or moving it compares
// its activity in the tree before and after, and only a difference sends enable or disable calls
// through the subtree. While the engine is constructing, these hooks are held back. Destruction is
// only queued here; the engine carries it out.
Object::Object(Engine& engine, std::string name, Object* parent)
    : engine_(&engine), id_(0), name_(std::move(name)), parent_(parent) {
  engine_->register_object(*this);
}

Object::~Object() {
  // The engine forgets the components (pending starts, sequences, focus) while they still exist.
  engine_->unregister_object(*this);
  // Members would otherwise die in reverse order of declaration, components first; clearing by
  // hand lets the subtree go before them.
  children_.clear();
  components_.clear();
}

bool Object::active_in_tree() const {
  for (const Object* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void Object::set_active(bool on) {
  if (active_ == on) return;
  const bool was = active_in_tree();
  active_ = on;
  const bool now = active_in_tree();
  // Under an inactive ancestor both values are false, so only the flag changes and no hook runs.
  if (engine_->constructing() || was == now) return;
  if (now) {
    propagate_enable();
  } else {
    propagate_disable();
  }
}

void Object::propagate_enable() {
  if (!active_in_tree() || destroy_pending_) return;
  // Loops by index because a hook may add components or children, and growth of the vector would
  // invalidate iterators. The references stay good, as each element is owned through a pointer.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.enabled_ || c.enabled_in_tree_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
      // awake may have switched the object off again
      if (!active_in_tree()) return;
    }
    // Checked again because awake may have disabled this component or already caused it to be
    // enabled.
    if (!c.enabled_ || c.enabled_in_tree_) continue;
    c.enabled_in_tree_ = true;
    c.on_enable();
    if (!c.started_) engine_->schedule_start(c);
    if (!active_in_tree()) return;
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Object& ch = *children_[i];
    if (ch.active_) ch.propagate_enable();
    if (!active_in_tree()) return;
  }
}

void Object::propagate_disable() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Comes before the enabled check, so sequences of a component that is not enabled are stopped
    // too.
    engine_->sequences().stop_all_of(c);
    if (!c.enabled_in_tree_) continue;
    c.enabled_in_tree_ = false;
    c.on_disable();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_disable();
}

Mat4 Object::world_matrix() const {
  Mat4 m = local_matrix();
  // Each ancestor multiplies from the left, so the local transform acts first and the root's last.
  for (const Object* p = parent_; p != nullptr; p = p->parent_) m = p->local_matrix() * m;
  return m;
}

void Object::set_world_position(const Vec3& p) {
  if (parent_ == nullptr) {
    position_ = p;
    return;
  }
  // Solve parent * local = p for the local position (the parent's linear part is inverted).
  const Mat4 pm = parent_->world_matrix();
  const Vec3 d = p - pm.origin();
  const auto& m = pm.m;
  const float a = m[0][0], b = m[1][0], c = m[2][0];
  const float dd = m[0][1], e = m[1][1], f = m[2][1];
  const float g = m[0][2], h = m[1][2], i = m[2][2];
  const float det = a * (e * i - f * h) - b * (dd * i - f * g) + c * (dd * h - e * g);
  // A parent scaled to zero on an axis cannot be inverted; the position then stays as it was.
  if (std::abs(det) < 1e-12f) return;
  const float inv = 1.0f / det;
  // Cofactors over the determinant. With a parent at (10, 0, 0) and scale 2, a target of (14, 0,
  // 0) gives d.x = 4 and det = 8, so local x is 4 * 4 / 8 = 2.
  position_ = {((e * i - f * h) * d.x - (b * i - c * h) * d.y + (b * f - c * e) * d.z) * inv,
               (-(dd * i - f * g) * d.x + (a * i - c * g) * d.y - (a * f - c * dd) * d.z) * inv,
               ((dd * h - e * g) * d.x - (a * h - b * g) * d.y + (a * e - b * dd) * d.z) * inv};
}

std::size_t Object::sibling_index() const {
  if (parent_ == nullptr) return 0;
  const auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i) {
    if (sib[i].get() == this) return i;
  }
  return 0;
}

Object& Object::add_child(std::string name, bool active) {
  auto child = std::make_unique<Object>(*engine_, std::move(name), this);
  child->active_ = active;
  Object& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

std::unique_ptr<Object> Object::detach_from_parent() {
  if (parent_ == nullptr) return nullptr;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& c) { return c.get() == this; });
  if (it == sib.end()) return nullptr;
  // Ownership is taken out before the erase, which would otherwise destroy this object. The caller
  // must keep the result.
  std::unique_ptr<Object> self = std::move(*it);
  sib.erase(it);
  parent_ = nullptr;
  return self;
}

void Object::set_parent(Object& new_parent) {
  if (&new_parent == parent_ || &new_parent == this) return;
  for (const Object* p = &new_parent; p != nullptr; p = p->parent_) {
    if (p == this) return;  // never under its own subtree
  }
  // Read before detaching, which clears parent_ and with it the influence of the old ancestors.
  const bool was = active_in_tree();
  std::unique_ptr<Object> self = detach_from_parent();
  if (!self) return;
  parent_ = &new_parent;
  new_parent.children_.push_back(std::move(self));
  const bool now = active_in_tree();
  if (engine_->constructing() || was == now) return;
  if (now) {
    propagate_enable();
  } else {
    propagate_disable();
  }
}

Object* Object::find_child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

Object* Object::find(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty() && cur != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Indexes count from zero: "Panel/#2" is the third child of Panel. A lone "#" is an ordinary
    // name, and a missing segment ends the walk with nullptr.
    if (seg.size() > 1 && seg[0] == '#') {
      std::size_t idx = 0;
      const auto res = std::from_chars(seg.data() + 1, seg.data() + seg.size(), idx);
      cur = res.ec == std::errc{} ? cur->child(idx) : nullptr;
    } else {
      cur = cur->find_child(seg);
    }
  }
  return const_cast<Object*>(cur);
}

void Object::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  if (is_physics_component(*c)) ++engine_->physics_components_;
  Component& ref = *c;
  // Stored before its hooks run, so awake can already find the component on its object.
  components_.push_back(std::move(c));
  // Otherwise the hooks wait for propagate_enable, when the subtree becomes active.
  if (!engine_->constructing() && active_in_tree() && !destroy_pending_) {
    ref.awoken_ = true;
    ref.awake();
    if (active_in_tree() && ref.enabled_ && !ref.enabled_in_tree_) {
      ref.enabled_in_tree_ = true;
      ref.on_enable();
      if (!ref.started_) engine_->schedule_start(ref);
    }
  }
}

void Object::destroy() {
  if (destroy_pending_) return;
  // The object stays in the tree for now, but the mark keeps further enable and awake hooks from
  // running on it, and a repeated call does not queue it twice.
  destroy_pending_ = true;
  engine_->queue_destroy(*this);
}

void Object::survive_scene_loads() {
  survives_loads_ = true;
  if (parent_ != &engine_->persistent_root()) set_parent(engine_->persistent_root());
}

}  // namespace engine
