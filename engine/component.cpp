// Component state changes that reach into the engine: enabling and sequences.
#include "engine/component.hpp"

#include "engine/engine.hpp"

namespace engine {

// Enabling a component fires its hooks at once if its object is active in the tree; otherwise only
// the flag changes. Sequences are handed to the engine's scheduler with this component as owner.
// engine() needs an attached object.
Engine& Component::engine() const { return object_->engine(); }

bool Component::is_active_and_enabled() const { return enabled_ && object_ != nullptr && object_->active_in_tree(); }

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_ == nullptr || object_->engine().constructing() || !object_->active_in_tree()) return;
  if (on) {
    if (!awoken_) {
      awoken_ = true;
      awake();
    }
    // Checked again because awake() may itself call set_enabled: switching off there must suppress
    // on_enable, and off then on has already run it.
    if (enabled_ && !enabled_in_tree_) {
      enabled_in_tree_ = true;
      on_enable();
      if (!started_) object_->engine().schedule_start(*this);
    }
  } else if (enabled_in_tree_) {
    // Cleared before the hook so that a nested set_enabled(false) cannot run on_disable twice.
    enabled_in_tree_ = false;
    on_disable();
  }
}

SequenceHandle Component::start_sequence(Sequence seq) {
  // A switched-off object runs no sequences, as in any scene engine.
  if (object_ == nullptr || !object_->active_in_tree() || object_->destroy_pending()) return {};
  return engine().sequences().start(*this, std::move(seq));
}

void Component::stop_sequence(SequenceHandle h) {
  if (h.valid()) engine().sequences().stop(h);
}

void Component::stop_all_sequences() { engine().sequences().stop_all_of(*this); }

bool Component::sequence_running(SequenceHandle h) const { return h.valid() && engine().sequences().running(h); }

}  // namespace engine
