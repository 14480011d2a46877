// `appoint_loading_text`: the fixed line of the appointment loading screen.
#pragma once

#include "engine/component.hpp"

namespace engine {
class Label;
}

namespace mandate {

class appoint_loading_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("appoint_loading_text")

  engine::Label* textmesh = nullptr;  // taken from the object when left unset

  void awake() override;
};

}  // namespace mandate
