// The SDL2 drawing backend: sprites, labels and text fields on the letterboxed 720 x 1280 canvas, SVG
// pictures rasterised at the output's pixel density, a text texture cache, PNG screenshots. This
// header is free of SDL; the window version is made by the SDL platform, the off-screen one here.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

// True when MANDATE_STRICT_ASSETS is set to something other than "0": a missing or broken picture
// throws AssetError instead of being logged and drawn as a magenta box.
bool strict_assets_from_environment();

struct RenderOptions {
  bool strict_assets = strict_assets_from_environment();
  // Size of the off-screen output in pixels; 0 is the canvas size. Another size draws the canvas
  // letterboxed and scaled as a window of that size would.
  int offscreen_width = 0;
  int offscreen_height = 0;
  // Font families tried in order, then (when allowed) any font covering Hangul.
  std::vector<std::string> font_families{"NanumGothic", "NanumBarunGothic"};
  bool any_hangul_font = true;
  // Redraw and present only the rectangles that changed since the last frame (software renderer;
  // nothing at all when nothing changed). Off draws every frame whole; MANDATE_DIRTY_RECTS=0 turns it
  // off for a run, to compare.
  bool dirty_rects =
      std::getenv("MANDATE_DIRTY_RECTS") == nullptr || std::string(std::getenv("MANDATE_DIRTY_RECTS")) != "0";
  // On the software renderer, pictures drawn resized, mirrored, tinted or slightly turned get rasters
  // of their own and are copied plainly. Off draws them the slow way from the natural-size raster.
  bool picture_variants = true;
  // In a window those rasters are made on a thread of their own, so a new size never stalls a frame.
  bool background_variants = true;
};

struct RenderStats {
  std::uint64_t frames = 0;
  std::uint64_t text_renders = 0;          // text blocks rasterised by SDL2_ttf
  std::uint64_t picture_rasterisations = 0;
  std::uint64_t quads = 0;                 // quads sent to SDL in the last frame
  std::size_t text_cache_entries = 0;
  std::uint64_t frames_whole = 0;     // frames drawn and presented whole
  std::uint64_t frames_partial = 0;   // frames of which only the changed rectangles were drawn
  std::uint64_t frames_skipped = 0;   // frames in which nothing changed: nothing drawn or presented
  long long last_redrawn_pixels = 0;  // output pixels the last frame drew
  std::uint64_t pictures_rasterised_at_draw = 0;       // not prepared ahead: rasterised in a frame
  std::vector<std::string> recent_rasterised_at_draw;  // the last few of them
  std::size_t picture_variants = 0;                    // variant rasters alive
  std::size_t picture_variant_bytes = 0;
};

class SdlRenderer final : public Renderer {
 public:
  struct Impl;
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  ~SdlRenderer() override;

  void draw(const Engine& engine) override;
  bool screenshot(const std::filesystem::path& file, std::string& error) override;
  void prepare_pictures(const std::vector<std::string>& pictures,
                        const std::function<void(float)>& progress) override;
  Vec2 picture_size(std::string_view picture) override;
  void scene_changed() override;
  void device_lost() override;
  void device_restored() override;

  RenderStats stats() const;
  // The last drawn frame as 720 x 1280 pixels 0xRRGGBBAA, row by row from the top.
  bool read_canvas(std::vector<std::uint32_t>& pixels, std::string& error);
  // Name of SDL's render driver ("software", "opengl", ...).
  std::string driver() const;

  // Draws the last frame again with bare SDL calls (one SDL_RenderGeometry per quad, the same textures
  // and vertices, no draw list): the floor that a frame's cost is compared with in the benchmark.
  void draw_plain_reference();
  // Every frame whole from now on (true) or only its changed rectangles (false, the default): the
  // benchmarks compare the two.
  void draw_whole_frames(bool whole);
  // Picture variants rasterised on a thread of their own (on by default in a window only).
  void set_background_variants(bool on);

  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// A renderer on an off-screen 720 x 1280 surface with SDL's software renderer; needs no display.
// nullptr with `error` set when SDL or a Korean font cannot be found.
std::unique_ptr<SdlRenderer> create_offscreen_renderer(const RenderOptions& options, std::string& error);

}  // namespace engine
