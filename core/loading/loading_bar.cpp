// The loading bar's fill follows its value.
#include "core/loading/loading_bar.hpp"

#include <algorithm>

#include "engine/object.hpp"

namespace mandate {

float loading_bar::fraction() const {
  if (max_value <= min_value) return value >= max_value ? 1.0f : 0.0f;
  return std::clamp((value - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void loading_bar::set_value(float v) {
  value = v;
  if (fill == nullptr) return;
  // The fill's pivot is its centre: shrink it and keep its left edge where the track begins.
  const float f = fraction();
  const engine::Vec3 p = fill->local_position();
  fill->set_local_scale({f, 1.0f, 1.0f});
  fill->set_local_position({-0.5f * fill_width * (1.0f - f), p.y, p.z});
}

}  // namespace mandate
