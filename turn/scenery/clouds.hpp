// Clouds that drift across the sky, sent out one by one by their manager.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/random.hpp"

namespace engine {
class Sprite;
}

namespace mandate {

// `ingame_cloudmanager`: every 4.0 to 11.9 s it sends out the first of its first five clouds that is
// not on the sky; with all five out it sends none until one has left.
class ingame_cloudmanager final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_cloudmanager")

  static constexpr std::size_t kClouds = 5;

  float createtime = 0.0f;

  void awake() override;

 private:
  engine::Sequence create();
  engine::Random random_;
};

// `ingame_cloud`: off when created; each time it is sent out it starts at the right edge at a random
// height, speed and picture and switches itself off once past the left edge.
class ingame_cloud final : public engine::Component {
 public:
  ENGINE_COMPONENT("ingame_cloud")

  engine::Sprite* spriteRenderer = nullptr;  // taken from the object when left unset
  std::array<std::string, 5> _cloud = {"scenery/cloud_0", "scenery/cloud_1", "scenery/cloud_2",
                                       "scenery/cloud_3", "scenery/cloud_4"};
  float x = 5.0f;
  float y = 4.0f;
  float speed = 0.005f;
  int cloudnum = 0;

  void awake() override;
  void on_enable() override;
  void update() override;

 private:
  engine::Random random_;
};

}  // namespace mandate
