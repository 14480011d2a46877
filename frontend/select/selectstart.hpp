// The start button of the explanation panel: starts a named leader's first term, or asks to unlock.
#pragma once

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class Object;
}

namespace mandate {

class naming;
class select_name_warning;

// Child 0 is the start look, child 1 the unlock look. For an unlocked leader the release starts a
// fresh first term (the term number is deleted, the name saved, and one frame later the panel closes
// and the inauguration begins) unless the name was left as it came; for a locked leader it opens
// the unlock dialog when the player owns a key.
class selectstart final : public engine::Component {
 public:
  ENGINE_COMPONENT("selectstart")

  engine::Object* _story = nullptr;
  naming* _naming = nullptr;
  select_name_warning* _warning = nullptr;

  void on_enable() override;
  void on_touch_up() override;

 private:
  engine::Sequence begin();
  engine::SequenceHandle beginning_;
};

}  // namespace mandate
