// The main menu's and the selection's skies are bands laid edge to edge: at window sizes that scale
// the canvas by a fraction (a 1920 x 1080 desktop opens a 546 x 972 window) no dark seam may show
// between two bands.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/store/store.hpp"
#include "tests/support/headless_game.hpp"

namespace {

using GlobalMember::Global;

struct Size {
  int width;
  int height;
};

class SkySeams : public testing_support::HeadlessEngine,
                 public ::testing::WithParamInterface<std::tuple<const char*, Size>> {
 protected:
  std::unique_ptr<engine::Renderer> make_renderer() override {
    engine::RenderOptions options;
    options.offscreen_width = std::get<1>(GetParam()).width;
    options.offscreen_height = std::get<1>(GetParam()).height;
    std::string error;
    auto r = engine::create_offscreen_renderer(options, error);
    if (r == nullptr) ADD_FAILURE() << error;
    sdl_ = r.get();
    return r;
  }
  engine::SdlRenderer* sdl_ = nullptr;
};

int luma(std::uint32_t p) {
  return static_cast<int>(((p >> 24) & 0xFF) * 3 + ((p >> 16) & 0xFF) * 6 + ((p >> 8) & 0xFF)) / 10;
}

TEST_P(SkySeams, TheSkyBandsMeetWithoutADarkLineAtAFractionalScale) {
  ASSERT_NE(sdl_, nullptr);
  install_game();
  for (const char* k : {"prologue", "review"}) engine().store().set_int(k, 1);
  engine().store().set_int("patch", 25);
  Global::language = 1;
  engine().scenes().load(std::get<0>(GetParam()));
  step(5);

  // Only the sky: the clouds drift and the rest of the screen is not tiled.
  engine::Object* sky = engine().find("background");
  ASSERT_NE(sky, nullptr);
  engine().for_each_object([&](engine::Object& o) {
    auto* s = o.get_component<engine::Sprite>();
    if (s == nullptr) return;
    const bool band = o.parent() == sky && o.name().rfind("sky", 0) == 0;
    if (!band) s->color.a = 0.0f;
  });
  sdl_->draw(engine());
  std::vector<std::uint32_t> px;
  std::string error;
  ASSERT_TRUE(sdl_->read_canvas(px, error)) << error;

  // A seam is a row darker than the rows on both sides of it across most of the width; the bands
  // themselves only grow lighter downwards. The rows of the letterbox bars are left out.
  const int w = engine::kCanvasWidth;
  for (int y = 4; y < 1000; ++y) {
    int dark = 0;
    for (int x = 40; x < w - 40; ++x) {
      const int here = luma(px[static_cast<std::size_t>(y * w + x)]);
      const int above = luma(px[static_cast<std::size_t>((y - 3) * w + x)]);
      const int below = luma(px[static_cast<std::size_t>((y + 3) * w + x)]);
      if (here + 12 < above && here + 12 < below) ++dark;
    }
    EXPECT_LT(dark, (w - 80) / 2) << "a dark line across the sky at canvas row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, SkySeams,
                         ::testing::Combine(::testing::Values("1_main", "2_select"),
                                            ::testing::Values(Size{546, 972}, Size{405, 720}, Size{630, 1120},
                                                              Size{811, 1442})),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, Size>>& info) {
                           const Size s = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param)) + "_" + std::to_string(s.width) + "x" +
                                  std::to_string(s.height);
                         });

}  // namespace
