// The cloud manager's release rhythm and each cloud's crossing.
#include "turn/scenery/clouds.hpp"

#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "turn/scenery/scenery_random.hpp"

namespace mandate {

// Clouds are reused through their active flag. The manager's endless sequence switches on the
// first inactive child, which makes that cloud's on_enable draw a new height, speed and picture.
// Its update then moves it left until it passes -5 and switches it off, which makes it available
// to the manager again.
void ingame_cloudmanager::awake() {
  random_ = scenery_random(*this);
  start_sequence(create());
}

engine::Sequence ingame_cloudmanager::create() {
  co_await engine::seconds(0);
  for (;;) {
    for (std::size_t i = 0; i < kClouds && i < object().child_count(); ++i) {
      engine::Object& cloud = *object().child(i);
      if (!cloud.active_self()) {
        cloud.set_active(true);
        break;
      }
    }
    createtime = 0.1f * static_cast<float>(random_.range(40, 120));
    co_await engine::seconds(createtime);
  }
}

void ingame_cloud::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  random_ = scenery_random(*this);
  object().set_active(false);
}

void ingame_cloud::on_enable() {
  engine::Random& random = random_;
  x = 5.0f;
  y = 0.1f * static_cast<float>(random.range(30, 55));
  // The step is per update, not per second: at 0.005 the ten units from 5 to -5 take about 2000
  // updates.
  speed = 0.0001f * static_cast<float>(random.range(30, 70));
  cloudnum = random.range(0, static_cast<int>(_cloud.size()));
  if (spriteRenderer != nullptr) spriteRenderer->picture = _cloud[static_cast<std::size_t>(cloudnum)];
  object().set_local_position({x, y, 0.15f});
}

void ingame_cloud::update() {
  x -= speed;
  object().set_local_position({x, y, 0.15f});
  if (x < -5.0f) object().set_active(false);
}

}  // namespace mandate
