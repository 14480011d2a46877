// `OxAni`: the right/wrong mark that flashes in the middle of a minigame for half a second after each
// judgement (welfare, and later the media manipulation and the lobbying).
#pragma once

#include <string>

#include "minigames/common/flashing_mark.hpp"

namespace mandate {

class OxAni final : public FlashingMark {
 public:
  ENGINE_COMPONENT("OxAni")
  std::string _O = "welfare/mark_o";
  std::string _X = "welfare/mark_x";

  // Shows the O (right) or the X (wrong). Only in the media manipulation (the mark's parent bears its
  // name) does the O play its sound.
  void show(bool right);
};

}  // namespace mandate
