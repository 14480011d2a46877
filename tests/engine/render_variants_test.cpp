// Pictures drawn from rasters of their own (resized, mirrored, tinted, slightly turned) against the
// same pictures drawn the slow way from the natural-size raster: the same picture in the same place.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
namespace {

struct Drawn {
  std::vector<std::uint32_t> pixels;
  RenderStats stats;
};

Drawn draw_scene(bool variants) {
  RenderOptions options;
  options.strict_assets = true;
  options.picture_variants = variants;
  std::string error;
  auto r = create_offscreen_renderer(options, error);
  EXPECT_NE(r, nullptr) << error;
  if (r == nullptr) return {};
  SdlRenderer* sdl = r.get();
  Backends b = null_backends();
  b.renderer = std::move(r);
  Engine e(std::move(b));
  Object& root = e.scene_root();
  Object& backdrop = root.add_child("backdrop");
  backdrop.set_local_position({0, 0, 10});
  backdrop.add_component<Sprite>("", Vec2{7.2f, 12.8f}).color = {0.9f, 0.85f, 0.7f, 1};
  struct Placed {
    const char* picture;
    Vec3 position;
    Vec3 rotation;
    Vec2 size;
    Color color;
  };
  const Placed placed[] = {
      {"leaders/leader_3", {-1.8f, 3.5f, 0}, {0, 0, 0}, {2.6f, 0}, {1, 1, 1, 1}},        // larger
      {"leaders/leader_3", {1.8f, 3.5f, 0}, {0, 180, 0}, {1.7f, 0}, {1, 1, 1, 1}},       // mirrored, smaller
      {"leaders/leader_5", {-1.8f, -0.5f, 0}, {0, 0, 0}, {}, {0.6f, 0.8f, 1.0f, 0.7f}},  // tinted, faded
      {"leaders/leader_5", {-0.3f, 1.0f, 0.5f}, {0, 0, 0}, {}, {0.6f, 0.8f, 1.0f, 0.7f}},  // the same again
      {"leaders/leader_5", {1.8f, -0.5f, 0}, {0, 0, 3.2f}, {}, {1, 1, 1, 1}},  // turned 3.2 degrees
      {"leaders/leader_1", {0, -4.2f, 0}, {0, 0, -1.1f}, {2.2f, 0}, {1, 0.9f, 0.9f, 1}},  // all at once
  };
  for (const Placed& p : placed) {
    Object& o = root.add_child(p.picture);
    o.set_local_position(p.position);
    o.set_local_rotation(p.rotation);
    o.add_component<Sprite>(p.picture, p.size).color = p.color;
  }
  for (int frame = 0; frame < 12; ++frame) e.draw();  // the sizes and colours have settled
  // (two sprites asking for one variant in a frame count as one frame of it)
  Drawn d;
  std::string err;
  EXPECT_TRUE(sdl->read_canvas(d.pixels, err)) << err;
  d.stats = sdl->stats();
  return d;
}

TEST(RenderVariants, ResizedMirroredTintedAndTurnedPicturesMatchTheSlowPath) {
  const Drawn slow = draw_scene(false);
  const Drawn fast = draw_scene(true);
  ASSERT_EQ(slow.pixels.size(), fast.pixels.size());
  ASSERT_FALSE(slow.pixels.empty());
  EXPECT_EQ(slow.stats.picture_variants, 0u);
  EXPECT_EQ(fast.stats.picture_variants, 5u);  // the tinted one twice on screen, one raster
  // Rasterised at the drawn size the pictures are sharper than stretched or resampled ones, so edges
  // differ a little; a wrong place, turn, mirror or colour would differ over whole areas.
  long long sum = 0;
  int far_off = 0;
  for (std::size_t i = 0; i < slow.pixels.size(); ++i) {
    int worst = 0;
    for (int shift = 8; shift < 32; shift += 8) {
      const int a = static_cast<int>((slow.pixels[i] >> shift) & 255),
                b = static_cast<int>((fast.pixels[i] >> shift) & 255);
      worst = std::max(worst, std::abs(a - b));
      sum += std::abs(a - b);
    }
    if (worst > 64) ++far_off;
  }
  const double mean = static_cast<double>(sum) / (3.0 * static_cast<double>(slow.pixels.size()));
  EXPECT_LT(mean, 1.5);
  EXPECT_LT(far_off, static_cast<int>(slow.pixels.size() / 200)) << "pixels far off: " << far_off;
}

}  // namespace
}  // namespace engine
