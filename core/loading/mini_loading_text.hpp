// `mini_loading_text`: the instruction of the chosen minigame.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class Label;
}

namespace mandate {

class mini_loading_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("mini_loading_text")

  engine::Label* textmesh = nullptr;  // taken from the object when left unset
  std::vector<std::string> _text;     // the 12 instructions in the current language

  void awake() override;
};

}  // namespace mandate
