// `PictureAnimator`: a small animation state machine for minigame figures. Integer parameters chosen by
// name; one of them picks the sprite's picture, and a shown figure sways gently while the game runs.
#pragma once

#include <map>
#include <string>

#include "engine/component.hpp"

namespace mandate {

class PictureAnimator final : public engine::Component {
 public:
  ENGINE_COMPONENT("PictureAnimator")
  std::string parameter;                // the parameter that selects the picture
  std::map<int, std::string> pictures;  // picture by value of `parameter`; other values hide the figure
  float sway_deg = 4.0f;                // how far the figure rocks either way
  int sway_period = 40;                 // frames for one rock there and back

  void set_integer(const std::string& name, int value);
  // A parameter never set reads 0.
  int get_integer(const std::string& name) const;
  void awake() override;
  void update() override;

 private:
  void apply();
  std::map<std::string, int> values_;
  int frame_ = 0;
};

}  // namespace mandate
