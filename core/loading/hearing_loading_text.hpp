// `hearing_loading_text`: the fixed line of the hearings loading screen.
#pragma once

#include "engine/component.hpp"

namespace engine {
class Label;
}

namespace mandate {

class hearing_loading_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("hearing_loading_text")

  engine::Label* textmesh = nullptr;  // taken from the object when left unset

  void awake() override;
};

}  // namespace mandate
