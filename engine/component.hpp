// Base of every behaviour: lifecycle hooks, touch hooks and the sequences the component owns.
//
// Hook timing (the game relies on it):
//   awake       once, when the object first exists active (deferred to its first activation);
//   on_enable   each time it is switched on, synchronously inside the activation call, depth-first in
//               child order;
//   start       once, just before its first update (in the tick's start phase);
//   update      every tick while active in the tree and enabled;
//   on_disable  when switched off, also when an ancestor is switched off or the object is destroyed;
//   on_destroy  when the object is destroyed (at the end of the frame) or the scene is unloaded;
//   on_touch_down / on_touch_up  a press on this object's touch area and its release, wherever it ends.
// Switching an object off stops, for good, every sequence of the components in its subtree.
#pragma once

#include <string_view>

#include "engine/sequence.hpp"

namespace engine {

class Object;
class Engine;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // The diagnostic name shown by the driver's `components` command.
  virtual std::string_view type_name() const = 0;

  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_touch_down() {}
  virtual void on_touch_up() {}
  // A 2-D contact began between this object's collider and `other`'s.
  virtual void on_contact_begin(Object& other) { (void)other; }

  Object& object() const { return *object_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Active in the tree and enabled.
  bool is_active_and_enabled() const;

  SequenceHandle start_sequence(Sequence seq);
  void stop_sequence(SequenceHandle h);
  void stop_all_sequences();
  bool sequence_running(SequenceHandle h) const;

 private:
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool start_pending_ = false;
  bool enabled_in_tree_ = false;  // on_enable ran and on_disable has not yet
};

// Gives a component its diagnostic name: `struct GM final : Named<GM> { static constexpr ... }`.
#define ENGINE_COMPONENT(NAME) \
  std::string_view type_name() const override { return NAME; }

}  // namespace engine
