// `ingame_loading_text`: a tip drawn at random for the in-game loading screen.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class Label;
}

namespace mandate {

class ingame_loading_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_loading_text")

  static constexpr int kTips = 20;

  engine::Label* textmesh = nullptr;  // taken from the object when left unset
  std::vector<std::string> _text;     // the 20 tips in the current language
  int num = 0;                        // the tip drawn

  void awake() override;
};

}  // namespace mandate
