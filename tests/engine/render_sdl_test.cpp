// The SDL drawing backend without a display: software screenshots of a small scene checked pixel by
// pixel, the window path against the off-screen one, picture errors, the text texture cache and the
// font search.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
namespace {

// Draws small scenes in a real Engine through SdlRenderer and judges them by the pixels read back,
// the renderer's counters or the errors reported. The RenderSdl fixture swaps the asset folder,
// and make_engine() gives the renderer to the engine while `sdl` stays as a plain pointer for
// read_canvas() and stats(). build_scene() and expect_scene() belong together: move an object in
// one and the pixel positions in the other must follow. MANDATE_ASSET_DIR must not end in a slash,
// or parent_path() would drop only the slash.
const std::filesystem::path kFixtures =
    std::filesystem::path(MANDATE_ASSET_DIR).parent_path() / "tests" / "engine" / "fixtures";

struct Rgb {
  int r, g, b;
};
// Red is in the top byte, then green and blue; the lowest byte is left out. 0xFF8000FF gives r
// 255, g 128, b 0.
Rgb rgb(std::uint32_t p) { return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)}; }
// Each channel is compared by itself, and a difference equal to `tol` still passes: with 12, a red
// of 243 matches 255 but 242 does not.
bool near(Rgb a, Rgb b, int tol = 12) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Points the asset folder at the fixtures for one test.
class RenderSdl : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_root_ = asset_root();
    set_asset_root(kFixtures);
  }
  void TearDown() override { set_asset_root(saved_root_); }

  // An engine drawing through a fresh off-screen renderer; `sdl` keeps a handle on it.
  std::unique_ptr<Engine> make_engine(RenderOptions options = {}) {
    // `strict_` overrides whatever the caller put in options.strict_assets, so a test that wants
    // lenient loading changes `strict_` before calling this.
    options.strict_assets = strict_;
    std::string error;
    auto r = create_offscreen_renderer(options, error);
    EXPECT_NE(r, nullptr) << error;
    // The EXPECT above records the failure and goes on, so null is returned here and the callers
    // stop on it with ASSERT_NE.
    if (r == nullptr) return nullptr;
    // Taken before the move below. The engine then owns the renderer, so this pointer is valid
    // only while the returned engine lives.
    sdl = r.get();
    Backends b = null_backends();
    b.renderer = std::move(r);
    return std::make_unique<Engine>(std::move(b));
  }

  // Sprites and Korean and English text on a white backdrop.
  static void build_scene(Engine& e) {
    // World units have y pointing up and their origin at the canvas centre. At 100 pixels per unit
    // on 720 x 1280, x = 360 + 100 * wx and y = 640 - 100 * wy, so the red box at (-2, 4) is
    // centred on pixel (160, 240).
    Object& root = e.scene_root();
    Object& backdrop = root.add_child("backdrop");
    backdrop.set_local_position({0, 0, 10});
    backdrop.add_component<Sprite>("", Vec2{7.2f, 12.8f});
    Object& red = root.add_child("red_box");
    red.set_local_position({-2, 4, 0});
    red.add_component<Sprite>("", Vec2{2, 1}).color = {1, 0, 0, 1};
    Object& halves = root.add_child("halves");  // left half red, right half blue, natural 2 x 1 units
    halves.set_local_position({1.5f, 4, 0});
    halves.add_component<Sprite>("halves");
    Object& flipped = root.add_child("flipped");  // seen from behind: blue on the left
    flipped.set_local_position({1.5f, 2, 0});
    flipped.set_local_rotation({0, 180, 0});
    flipped.add_component<Sprite>("halves");
    Object& narrow = root.add_child("narrow");  // turned 60 degrees: 1 unit wide instead of 2
    narrow.set_local_position({-2, 2, 0});
    // The visible width shrinks with the cosine of the turn: 2 * cos(60) = 1 unit, which covers
    // pixels 110 to 210 around the centre at 160.
    narrow.set_local_rotation({0, 60, 0});
    narrow.add_component<Sprite>("halves");
    Object& hidden = root.add_child("behind_backdrop");  // farther than the backdrop: covered
    hidden.set_local_position({0, -5, 20});
    hidden.add_component<Sprite>("", Vec2{1, 1}).color = {0, 1, 0, 1};
    Object& ko = root.add_child("korean");
    ko.set_local_position({0, -1, 0});
    Label& kl = ko.add_component<Label>("대한민국 만세", 60.0f);
    kl.bold = true;
    Object& en = root.add_child("english");
    en.set_local_position({-3, -3, 0});
    Label& el = en.add_component<Label>("Hello\nMandate", 50.0f);
    // Left alignment and the top anchor make the object's position the top-left corner of the
    // text: (-3, -3) is pixel (60, 940), where expect_scene() starts looking.
    el.align = TextAlign::left;
    el.anchor = TextAnchor::top;
    el.color = {0, 0, 0.5f, 1};
  }

  // The rectangle is half-open: x1 and y1 are not included. The row width of 720 is fixed and
  // nothing is clamped, so the rectangle must lie inside the canvas.
  static int dark_pixels(const std::vector<std::uint32_t>& px, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb c = rgb(px[y * 720 + x]);
        // The limit keeps text apart from pictures: the half-strength blue lettering sums to about
        // 128 and counts, while pure red or blue sums to 255 and white to 765.
        if (c.r + c.g + c.b < 200) ++n;
      }
    }
    return n;
  }

  // What the scene must look like, checked at known places of the canvas.
  static void expect_scene(const std::vector<std::uint32_t>& px, int tol) {
    auto at = [&](int x, int y) { return rgb(px[y * 720 + x]); };
    EXPECT_TRUE(near(at(160, 240), {255, 0, 0}, tol)) << "red box centre";
    EXPECT_TRUE(near(at(40, 240), {255, 255, 255}, tol)) << "left of the red box";
    EXPECT_TRUE(near(at(460, 240), {255, 0, 0}, tol)) << "picture, left half";
    EXPECT_TRUE(near(at(560, 240), {0, 0, 255}, tol)) << "picture, right half";
    EXPECT_TRUE(near(at(460, 440), {0, 0, 255}, tol)) << "turned picture, left half";
    EXPECT_TRUE(near(at(560, 440), {255, 0, 0}, tol)) << "turned picture, right half";
    EXPECT_TRUE(near(at(140, 440), {255, 0, 0}, tol)) << "narrowed picture, left quarter";
    EXPECT_TRUE(near(at(180, 440), {0, 0, 255}, tol)) << "narrowed picture, right quarter";
    EXPECT_TRUE(near(at(90, 440), {255, 255, 255}, tol)) << "outside the narrowed picture";
    EXPECT_TRUE(near(at(360, 1140), {255, 255, 255}, tol)) << "sprite behind the backdrop";
    // Glyph shapes depend on the font that was found, so text is checked by the amount of ink in a
    // box and an empty strip beside it, not by exact pixels.
    EXPECT_GT(dark_pixels(px, 160, 700, 560, 780), 500) << "Korean label";
    EXPECT_EQ(dark_pixels(px, 0, 700, 120, 780), 0) << "left of the Korean label";
    EXPECT_GT(dark_pixels(px, 60, 940, 300, 1080), 500) << "English label, two lines from its top-left";
    EXPECT_EQ(dark_pixels(px, 0, 900, 55, 1100), 0) << "left of the English label";
  }

  bool strict_ = true;
  SdlRenderer* sdl = nullptr;

 private:
  std::filesystem::path saved_root_;
};

TEST_F(RenderSdl, HeadlessScreenshotShowsSpritesPicturesAndText) {
  auto e = make_engine();
  ASSERT_NE(e, nullptr);
  build_scene(*e);
  e->draw();
  std::vector<std::uint32_t> px;
  std::string error;
  ASSERT_TRUE(sdl->read_canvas(px, error)) << error;
  expect_scene(px, 12);

  const auto file = std::filesystem::path(::testing::TempDir()) / "render_sdl_headless.png";
  ASSERT_TRUE(e->renderer().screenshot(file, error)) << error;
  std::ifstream in(file, std::ios::binary);
  // 24 bytes reach just to the end of the PNG height: 8 of signature, 4 of chunk length, 4 of
  // chunk type, then width at 16 and height at 20. Zero filled, so a short file fails the
  // comparisons instead of reading leftover memory.
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
  // PNG stores the highest byte first: 720 is the bytes 0, 0, 2, 208, and 2 * 256 + 208 = 720.
  const auto be32 = [&](int at) {
    return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  EXPECT_EQ(be32(16), 720);
  EXPECT_EQ(be32(20), 1280);
}

TEST_F(RenderSdl, WindowDrawsTheSamePictureAsHeadless) {
  // With no display SDL's dummy video driver still gives the window path a framebuffer.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    // The last argument, 0, keeps a driver already chosen in the environment. This has to come
    // before the platform is created, as SDL picks its driver when video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
  }
  std::string error;
  // Declared before the engine and so destroyed after it: the renderer this platform makes is gone
  // before the platform is.
  auto platform = create_sdl_platform(PlatformOptions{}, error);
  if (platform == nullptr) GTEST_SKIP() << "no window here: " << error;
  Backends b = null_backends();
  b.renderer = platform->create_renderer();
  auto* window_renderer = dynamic_cast<SdlRenderer*>(b.renderer.get());
  ASSERT_NE(window_renderer, nullptr);
  Engine e(std::move(b));
  build_scene(e);
  ASSERT_TRUE(platform->pump_events(e));
  e.draw();
  std::vector<std::uint32_t> px;
  ASSERT_TRUE(window_renderer->read_canvas(px, error)) << error;
  expect_scene(px, 40);  // the window is smaller than the canvas: edges are resampled
  if (const char* keep = std::getenv("MANDATE_KEEP_SCREENSHOTS")) {
    ASSERT_TRUE(e.renderer().screenshot(std::filesystem::path(keep) / "window.png", error)) << error;
  }
}

// A lost drawing device (the browser's WebGL context) draws nothing, and once it is back every picture
// and text is made again: the frame after comes out as before, the game untouched.
TEST_F(RenderSdl, ARestoredDeviceDrawsTheSameFrameAgain) {
  auto e = make_engine();
  ASSERT_NE(e, nullptr);
  build_scene(*e);
  e->draw();
  std::vector<std::uint32_t> before, after;
  std::string error;
  ASSERT_TRUE(sdl->read_canvas(before, error)) << error;
  const RenderStats first = sdl->stats();

  sdl->device_lost();
  e->draw();
  // A draw while the device is lost must not count as a frame, which is why exactly one more is
  // expected after the restore.
  EXPECT_EQ(sdl->stats().frames, first.frames);
  sdl->device_restored();
  e->draw();
  ASSERT_TRUE(sdl->read_canvas(after, error)) << error;
  EXPECT_EQ(sdl->stats().frames, first.frames + 1);
  EXPECT_GT(sdl->stats().text_renders, first.text_renders);  // made again, not drawn from dead textures
  EXPECT_EQ(after, before);
}

TEST_F(RenderSdl, BadPicturesNameTheirFileInStrictMode) {
  struct Case {
    const char* picture;
    const char* says;
  };
  for (const Case& c :
       {Case{"no_such_picture", "no_such_picture.svg is missing"},
        Case{"broken", "broken.svg is not a valid SVG"}, Case{"not_svg", "not_svg.svg is not a valid SVG"},
        Case{"../outside", "not a valid picture name"}}) {
    auto e = make_engine();
    ASSERT_NE(e, nullptr);
    // Stands outside the try block: adding the sprite must succeed, and the error is expected from
    // draw(), where the picture is needed.
    e->scene_root().add_child("bad").add_component<Sprite>(c.picture);
    try {
      e->draw();
      ADD_FAILURE() << c.picture << " drew without an error";
    } catch (const AssetError& err) {
      EXPECT_NE(std::string(err.what()).find(c.says), std::string::npos) << err.what();
    }
  }
}

TEST_F(RenderSdl, BadPictureIsReportedOnceAndDrawnMagenta) {
  strict_ = false;
  auto e = make_engine();
  ASSERT_NE(e, nullptr);
  std::vector<std::string> lines;
  // The sink writes into the local `lines`, so the old sink is put back before the first ASSERT; a
  // return in between would leave a sink pointing at a dead vector.
  LogSink old = set_log_sink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
  e->scene_root().add_child("bad").add_component<Sprite>("broken", Vec2{2, 2});
  e->draw();
  e->draw();
  set_log_sink(old);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find((kFixtures / "art" / "broken.svg").string()), std::string::npos) << lines[0];
  std::vector<std::uint32_t> px;
  std::string error;
  ASSERT_TRUE(sdl->read_canvas(px, error)) << error;
  // The sprite sits at the origin, so row 640, column 360 is its middle. Tolerance 0 accepts pure
  // magenta only.
  EXPECT_TRUE(near(rgb(px[640 * 720 + 360]), {255, 0, 255}, 0));
}

TEST_F(RenderSdl, PictureSizeComesFromTheSvg) {
  auto e = make_engine();
  ASSERT_NE(e, nullptr);
  const Vec2 halves = e->renderer().picture_size("halves");
  EXPECT_FLOAT_EQ(halves.x, 2.0f);
  EXPECT_FLOAT_EQ(halves.y, 1.0f);
  const Vec2 vb = e->renderer().picture_size("viewbox_only");
  EXPECT_FLOAT_EQ(vb.x, 0.5f);
  EXPECT_FLOAT_EQ(vb.y, 0.8f);
  // Prepared on another thread, drawn without rasterising again.
  std::thread worker([&] { e->renderer().prepare_pictures({"halves"}, [](float) {}); });
  worker.join();
  // Read after the join, so the work of prepare_pictures() is already counted and a later rise can
  // come only from adding and drawing the sprite.
  const auto before = sdl->stats().picture_rasterisations;
  e->scene_root().add_child("p").add_component<Sprite>("halves");
  e->draw();
  EXPECT_EQ(sdl->stats().picture_rasterisations, before);
}

TEST_F(RenderSdl, TextIsRenderedAgainOnlyWhenTextSizeOrWeightChange) {
  auto e = make_engine();
  ASSERT_NE(e, nullptr);
  Label& l = e->scene_root().add_child("l").add_component<Label>("점수 10", 40.0f);
  struct Step {
    const char* what;
    std::function<void()> change;
    // How far stats().text_renders must rise in the draw after the change; 0 means a texture made
    // earlier was used.
    int renders;
  };
  // The order matters: each change applies to the label as the steps before left it.
  const std::vector<Step> steps = {
      {"first draw", [] {}, 1},
      {"unchanged", [] {}, 0},
      {"colour",
       [&] {
         l.color = {1, 0, 0, 1};
       },
       0},
      {"moved",
       [&] {
         l.object().set_local_position({1, 1, 0});
       },
       0},
      {"text", [&] { l.text = "점수 11"; }, 1},
      {"size", [&] { l.font_px = 44.0f; }, 1},
      {"bold", [&] { l.bold = true; }, 1},
      {"back to an earlier look",
       [&] {
         // Size, weight and text together match the first draw again, so its texture must still be
         // held although three other looks were made since.
         l.font_px = 40.0f;
         l.bold = false;
         l.text = "점수 10";
       },
       0},
  };
  for (const Step& s : steps) {
    const auto before = sdl->stats().text_renders;
    s.change();
    e->draw();
    EXPECT_EQ(sdl->stats().text_renders - before, static_cast<std::uint64_t>(s.renders)) << s.what;
  }
}

TEST_F(RenderSdl, NoKoreanFontNamesWhatWasSearched) {
  // Calls create_offscreen_renderer() directly, because make_engine() treats a null renderer as a
  // failure and here null is the expected answer.
  RenderOptions o;
  o.font_families = {"NoSuchFontFamily"};
  o.any_hangul_font = false;
  std::string error;
  EXPECT_EQ(create_offscreen_renderer(o, error), nullptr);
  EXPECT_NE(error.find("NoSuchFontFamily"), std::string::npos) << error;
  EXPECT_NE(error.find("fontconfig"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RenderSdl, APlainPictureAfterATintedCopyOfItKeepsItsOwnColours) {
  auto e = make_engine();
  ASSERT_NE(e, nullptr);
  Object& root = e->scene_root();
  Object& tinted = root.add_child("tinted");  // drawn first, through the tinting path
  tinted.set_local_position({-1.5f, 0, 0});
  tinted.add_component<Sprite>("halves").color = {0.2f, 1, 0.2f, 1};
  Object& plain = root.add_child("plain");  // the same picture, white: must show red and blue
  plain.set_local_position({1.5f, 0, 0});
  plain.add_component<Sprite>("halves");
  // The second frame starts with whatever the first left in the renderer, so a tint that stayed on
  // the shared picture would show up here.
  for (int frame = 0; frame < 2; ++frame) {
    e->draw();
    std::vector<std::uint32_t> px;
    std::string error;
    ASSERT_TRUE(sdl->read_canvas(px, error)) << error;
    auto at = [&](int x, int y) { return rgb(px[y * 720 + x]); };
    EXPECT_TRUE(near(at(460, 640), {255, 0, 0}, 12)) << "frame " << frame;
    EXPECT_TRUE(near(at(560, 640), {0, 0, 255}, 12)) << "frame " << frame;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RenderSdl, AnOpaquePictureCopiedPlainlyStillBlendsWhereItIsSeeThrough) {
  auto e = make_engine();
  ASSERT_NE(e, nullptr);
  Object& root = e->scene_root();
  Object& backdrop = root.add_child("backdrop");
  backdrop.set_local_position({0, 0, 10});
  backdrop.add_component<Sprite>("", Vec2{7.2f, 12.8f});  // white
  Object& plain = root.add_child("plain");                // copied without blending: exact colours
  plain.set_local_position({-1.5f, 0, 0});
  plain.add_component<Sprite>("halves");
  Object& faded = root.add_child("faded");  // the same picture at half opacity must still blend
  faded.set_local_position({1.5f, 0, 0});
  faded.add_component<Sprite>("halves").color = {1, 1, 1, 0.5f};
  for (int frame = 0; frame < 2; ++frame) {
    e->draw();
    std::vector<std::uint32_t> px;
    std::string error;
    ASSERT_TRUE(sdl->read_canvas(px, error)) << error;
    auto at = [&](int x, int y) { return rgb(px[y * 720 + x]); };
    EXPECT_TRUE(near(at(160, 640), {255, 0, 0}, 12)) << "frame " << frame;
    // Half of pure red over white: red stays 255, green and blue become 0.5 * 0 + 0.5 * 255 =
    // 127.5, about 128. Copied without blending, the backdrop would not show through.
    EXPECT_TRUE(near(at(460, 640), {255, 128, 128}, 24)) << "frame " << frame;
  }
}

}  // namespace
}  // namespace engine
