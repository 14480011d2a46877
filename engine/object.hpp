// Scene objects: a tree of named objects with an active flag, a local transform, ordered children and
// owned components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class Engine;

using ObjectId = std::uint64_t;

class Object {
 public:
  Object(Engine& engine, std::string name, Object* parent);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  Engine& engine() const { return *engine_; }
  ObjectId id() const { return id_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // Active flag of this object, and whether it and every ancestor are active.
  bool active_self() const { return active_; }
  bool active_in_tree() const;
  void set_active(bool on);

  const Vec3& local_position() const { return position_; }
  void set_local_position(const Vec3& p) { position_ = p; }
  const Vec3& local_rotation() const { return rotation_; }  // Euler degrees about x, y, z
  void set_local_rotation(const Vec3& r) { rotation_ = r; }
  const Vec3& local_scale() const { return scale_; }
  void set_local_scale(const Vec3& s) { scale_ = s; }
  Mat4 local_matrix() const { return Mat4::trs(position_, rotation_, scale_); }
  Mat4 world_matrix() const;
  Vec3 world_position() const { return world_matrix().origin(); }
  void set_world_position(const Vec3& p);

  Object* parent() const { return parent_; }
  std::size_t child_count() const { return children_.size(); }
  Object* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  // Position of this object among its parent's children.
  std::size_t sibling_index() const;

  // Creates a child at the end of the child list. Its components' hooks run when it is added to a
  // live, active tree (at once outside scene construction).
  Object& add_child(std::string name, bool active = true);
  // Moves this object under `new_parent` (at the end of its children), keeping the local transform.
  void set_parent(Object& new_parent);
  // The first direct child with that name, or nullptr.
  Object* find_child(std::string_view name) const;
  // A path of names below this object: "Panel/Ok"; a segment "#N" is the N-th child.
  Object* find(std::string_view path) const;

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get_component() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* get_component_in_children() const {
    if (auto* t = get_component<T>()) return t;
    for (const auto& ch : children_) {
      if (auto* t = ch->get_component_in_children<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroys the object and its subtree at the end of the frame.
  void destroy();
  bool destroy_pending() const { return destroy_pending_; }

  // Keeps the object (a root of the scene) alive across scene loads.
  void survive_scene_loads();
  bool survives_scene_loads() const { return survives_loads_; }

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> c);
  void propagate_enable();   // runs awake/on_enable through the subtree that is now active
  void propagate_disable();  // runs on_disable and stops sequences through the subtree
  std::unique_ptr<Object> detach_from_parent();

  Engine* engine_;
  ObjectId id_;
  std::string name_;
  Object* parent_;
  bool active_ = true;
  bool destroy_pending_ = false;
  bool survives_loads_ = false;
  Vec3 position_{};
  Vec3 rotation_{};
  Vec3 scale_{1.0f, 1.0f, 1.0f};
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
