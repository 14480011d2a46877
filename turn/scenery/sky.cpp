// The scrolling sky, the landscape's night shadow and the season picture.
#include "turn/scenery/sky.hpp"

#include <algorithm>
#include <cmath>

#include "core/global.hpp"
#include "engine/object.hpp"
#include "engine/render/sprite.hpp"

namespace mandate {

using GlobalMember::Global;

void ingame_sky::awake() {
  x = kWrap;
  y = 4.0f;
  place();
}

void ingame_sky::update() {
  x -= kStep;
  if (x < -kWrap) x = kWrap;
  place();
}

void ingame_sky::place() { object().set_local_position({x, y, 0.2f}); }

float park_shadow::opacity_for(float sky_x) {
  return (165.0f - 165.0f * std::fabs(sky_x + 3.0f) / 9.0f) / 255.0f;
}

void park_shadow::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
}

void park_shadow::update() {
  if (_sky == nullptr || spriteRenderer == nullptr) return;
  a = opacity_for(_sky->local_position().x);
  // Past nine units away the value turns negative, which draws nothing.
  spriteRenderer->color.a = std::max(a, 0.0f);
}

int season_of_month(int month) {
  int a = month % 12;
  if (a < 0) a += 12;
  return a / 3;
}

void ingame_park::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  refresh();
}

void ingame_park::refresh() {
  if (pending_.valid()) stop_sequence(pending_);
  pending_ = start_sequence(show_season());
}

engine::Sequence ingame_park::show_season() {
  // A tiny wait, so the month end has stored the new month before the picture reads it.
  co_await engine::seconds(0.00001);
  if (spriteRenderer != nullptr) {
    spriteRenderer->picture = season[static_cast<std::size_t>(season_of_month(Global::month))];
  }
}

}  // namespace mandate
