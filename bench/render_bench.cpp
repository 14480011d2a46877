// One drawn frame of a busy scene (300 sprites, 60 labels) with SDL's software renderer, next to the
// same quads drawn with bare SDL calls: the engine's drawing overhead as a ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/render/sprite.hpp"

namespace {

using namespace engine;

// Appends rather than `"x" + std::to_string(i)`, which trips a false -Wrestrict in g++ 12 at -O2.
std::string numbered(std::string prefix, int i) {
  prefix += std::to_string(i);
  return prefix;
}

// An engine drawing with the off-screen software renderer (missing pictures fail loudly); nullptr
// with `error` set when there is no renderer.
std::unique_ptr<Engine> drawn_engine(SdlRenderer*& renderer, std::string& error) {
  RenderOptions options;
  options.strict_assets = true;
  auto r = create_offscreen_renderer(options, error);
  if (r == nullptr) return nullptr;
  renderer = r.get();
  Backends b = null_backends();
  b.renderer = std::move(r);
  return std::make_unique<Engine>(std::move(b));
}

struct BusyScene {
  std::unique_ptr<Engine> engine;
  SdlRenderer* renderer = nullptr;
  std::string error;

  BusyScene() {
    engine = drawn_engine(renderer, error);
    if (engine == nullptr) return;
    Object& root = engine->scene_root();
    Object& backdrop = root.add_child("backdrop");
    backdrop.set_local_position({0, 0, 10});
    backdrop.add_component<Sprite>("", Vec2{7.2f, 12.8f}).color = {0.96f, 0.93f, 0.85f, 1};
    const std::vector<std::string> pictures = {"portraits/portrait_0", "portraits/portrait_3",
                                               "portraits/portrait_7", "leaders/leader_1",
                                               "leaders/leader_5",     "logo/studio_logo"};
    // A grid of small pictures and tinted boxes, a few turned like cards in mid-flip.
    for (int i = 0; i < 300; ++i) {
      Object& o = root.add_child(numbered("s", i));
      o.set_local_position({-3.2f + static_cast<float>(i % 15) * 0.45f,
                            6.0f - static_cast<float>(i / 15) * 0.6f, static_cast<float>(i % 7) * 0.1f});
      if (i % 10 == 3) o.set_local_rotation({0, 40, 0});
      if (i % 10 == 7) o.set_local_rotation({0, 0, 15});
      Sprite& s = o.add_component<Sprite>(
          i % 3 == 2 ? "" : pictures[static_cast<std::size_t>(i) % pictures.size()], Vec2{0.5f, 0.5f});
      if (i % 3 == 2) s.color = {0.3f, 0.5f, 0.8f, 0.8f};
    }
    for (int i = 0; i < 60; ++i) {
      Object& o = root.add_child(numbered("l", i));
      o.set_local_position(
          {-2.4f + static_cast<float>(i % 4) * 1.6f, 6.0f - static_cast<float>(i / 4) * 0.8f, -1});
      Label& l =
          o.add_component<Label>(i % 2 == 0 ? numbered("지지율 ", i) : numbered("Money ", i * 10), 28.0f);
      l.color = {0.1f, 0.1f, 0.1f, 1};
    }
    // Whole frames (with dirty rectangles a still scene would draw nothing); textures are made at the
    // first draws and the resized pictures' own rasters once their size has held, not in the measured
    // frames.
    renderer->draw_whole_frames(true);
    for (int i = 0; i < 40; ++i) engine->draw();
  }
};

BusyScene& scene() {
  static BusyScene s;
  return s;
}

void BM_DrawFrame_Engine(benchmark::State& state) {
  BusyScene& s = scene();
  if (s.engine == nullptr) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  for (auto _ : state) s.engine->draw();
  state.counters["quads"] = static_cast<double>(s.renderer->stats().quads);
}
BENCHMARK(BM_DrawFrame_Engine)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame_PlainSdl(benchmark::State& state) {
  BusyScene& s = scene();
  if (s.engine == nullptr) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  s.engine->draw();
  for (auto _ : state) s.renderer->draw_plain_reference();
  state.counters["quads"] = static_cast<double>(s.renderer->stats().quads);
}
BENCHMARK(BM_DrawFrame_PlainSdl)->Unit(benchmark::kMicrosecond);

// Frame cost against the number of sprites on screen: N pictures of 0.6 x 0.6 units (a third of them
// turned 5 degrees, a third tinted) over an opaque backdrop.
struct SpriteField {
  std::unique_ptr<Engine> engine;
  SdlRenderer* renderer = nullptr;
  std::vector<Object*> sprites;
  std::string error;

  explicit SpriteField(int n) {
    engine = drawn_engine(renderer, error);
    if (engine == nullptr) return;
    Object& root = engine->scene_root();
    Object& backdrop = root.add_child("backdrop");
    backdrop.set_local_position({0, 0, 10});
    backdrop.add_component<Sprite>("scenery/office");
    const char* pictures[] = {"portraits/portrait_1", "portraits/portrait_4", "leaders/leader_2",
                              "medals/medal_3"};
    for (int i = 0; i < n; ++i) {
      Object& o = root.add_child(numbered("s", i));
      // A grid of 11 x 20 places, filled again one layer nearer once full.
      const int cell = i % 220;
      o.set_local_position({-3.0f + static_cast<float>(cell % 11) * 0.6f,
                            5.8f - static_cast<float>(cell / 11) * 0.6f,
                            -0.01f * static_cast<float>(i / 220)});
      if (i % 3 == 1) o.set_local_rotation({0, 0, 5});
      Sprite& s = o.add_component<Sprite>(pictures[i % 4], Vec2{0.6f, 0.6f});
      if (i % 3 == 2) s.color = {1.0f, 0.85f, 0.7f, 1};
      sprites.push_back(&o);
    }
    for (int i = 0; i < 60; ++i) engine->draw();  // every size, turn and tint has its own raster
  }
};

// Every frame drawn whole.
void BM_SpritesWholeFrame(benchmark::State& state) {
  SpriteField f(static_cast<int>(state.range(0)));
  if (f.engine == nullptr) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  f.renderer->draw_whole_frames(true);
  for (auto _ : state) f.engine->draw();
  state.counters["quads"] = static_cast<double>(f.renderer->stats().quads);
}
BENCHMARK(BM_SpritesWholeFrame)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMicrosecond);

// One sprite moves a pixel a frame, as the game draws it (dirty rectangles): the cost of comparing
// the frames grows with the sprites, the pixels drawn do not.
void BM_SpritesOneMoving(benchmark::State& state) {
  SpriteField f(static_cast<int>(state.range(0)));
  if (f.engine == nullptr) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  Object& moving = *f.sprites.front();
  const Vec3 home = moving.local_position();
  int step = 0;
  for (auto _ : state) {
    Vec3 p = home;
    p.x += 0.01f * static_cast<float>(step++ % 50);
    moving.set_local_position(p);
    f.engine->draw();
  }
  state.counters["redrawn_px"] = static_cast<double>(f.renderer->stats().last_redrawn_pixels);
}
BENCHMARK(BM_SpritesOneMoving)->Arg(25)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
