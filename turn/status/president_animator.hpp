// The portrait's animation controller: integer parameters select the leader's picture, which then
// breathes and blinks gently in game time.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/component.hpp"

namespace engine {
class Sprite;
}

namespace mandate {

class president_animator final : public engine::Component {
 public:
  ENGINE_COMPONENT("president_animator")

  // The picture of leader n is picture_base + n.
  std::string picture_base = "portraits/portrait_";
  engine::Sprite* sprite = nullptr;  // taken from the object when left unset

  void set_integer(std::string_view parameter, int value);
  int get_integer(std::string_view parameter) const;

  void awake() override;
  void on_enable() override;
  void update() override;

 private:
  void apply();
  std::map<std::string, int, std::less<>> integers_;
  float rest_y_ = 1.0f;
  float clock_ = 0.0f;
};

}  // namespace mandate
