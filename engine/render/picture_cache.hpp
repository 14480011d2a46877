// Internal to the SDL drawing backend: SVG pictures from assets/art, rasterised to surfaces on any
// thread (the loading thread prepares a scene's pictures) and turned into textures on the main thread.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math.hpp"

namespace engine {

// The natural size of an SVG document in pixels (its width and height, else its viewBox), or false
// with a reason. Also checks that the document is complete.
bool svg_natural_size(std::string_view svg, Vec2& size_px, std::string& reason);

// How a picture is drawn, baked into a texture of its own so that drawing it is a plain copy: SDL's
// software renderer copies upright unmodulated pixels several times faster than it stretches, tints
// or turns them.
struct PictureVariant {
  int w = 0;  // pixels of the picture upright, before the turn
  int h = 0;
  int turn = 0;              // turn in the picture plane in steps of kTurnStepDegrees, clockwise on screen
  Uint32 tint = 0xFFFFFFFF;  // colour and opacity as 0xRRGGBBAA
  Uint8 flip = 0;            // SDL_RendererFlip
  bool operator==(const PictureVariant&) const = default;
};
inline constexpr float kTurnStepDegrees = 0.25f;

// Which pixels of a raster show anything: all of them (a copy needs no blending), and the box around
// those not fully transparent (what a redrawn rectangle must take in when the picture moves).
struct PictureCoverage {
  bool opaque = false;
  SDL_Rect visible{};  // empty when nothing shows
  // Fully opaque bands: rows from the top, rows from the bottom, and between them columns from the
  // left and from the right (a backdrop with a window cut out hides everything behind its frame).
  SDL_Rect cover[4]{};
};

class PictureCache {
 public:
  explicit PictureCache(bool strict) : strict_(strict) {}
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;
  ~PictureCache();

  // Pixels per canvas pixel that pictures are rasterised at (the output's pixel density).
  void set_raster_scale(float s);
  float raster_scale() const { return raster_scale_.load(); }

  // Rasterises a picture ahead of use (thread-safe). False when it is missing or broken (already
  // reported; in strict mode it throws AssetError instead).
  bool prepare(const std::string& picture);
  // Natural size in scene units, {0, 0} when missing or broken (thread-safe).
  Vec2 natural_size(const std::string& picture);

  // Main thread only: the texture of a picture (made from its surface at first use), or nullptr when
  // the picture is missing or broken. `frame` marks it used for eviction.
  SDL_Texture* texture(SDL_Renderer* r, const std::string& picture, std::uint64_t frame);
  // Main thread only: drops textures unused since `before_frame`, and every texture when asked to.
  void evict(std::uint64_t before_frame);
  void drop_textures();
  // Main thread, once a frame: turns pictures the loading thread has prepared into textures, for at most
  // `budget_ms`, so the first frame of the next scene finds them made (a loading screen's own frames
  // cost little). Textures made this way are kept through the next scene's first frame unused.
  void make_prepared_textures(SDL_Renderer* r, std::uint64_t frame, double budget_ms);
  // A scene switch: surfaces prepared for a scene two switches ago and never drawn are let go (a
  // loading screen prepares whole families of pictures the scene picks from; most stay unused).
  void scene_switched();

  // Main thread only: the texture of `picture` drawn as `v` (a turned one is the turned picture's
  // bounding box), or nullptr when it is not made yet. It is made once it has been asked for in
  // `settle_frames` consecutive frames (a size or colour in the middle of an animation is not worth
  // rasterising), at most a few a frame, within a memory budget; the caller meanwhile draws the
  // natural-size texture stretched, tinted or turned.
  SDL_Texture* variant(SDL_Renderer* r, const std::string& picture, const PictureVariant& v,
                       std::uint64_t frame, int settle_frames);
  // The natural-size texture's pixel size at the current raster scale.
  void raster_size(const std::string& picture, int& w, int& h);
  // Main thread: a new frame begins: resets the per-frame rasterisation allowance and turns variants
  // rasterised in the background since the last frame into textures.
  void begin_frame(SDL_Renderer* r, std::uint64_t frame);
  // Variants rasterised on a thread of their own (the desktop's window), so a new size or turn never
  // stalls a frame; off (headless runs, which must repeat exactly, and builds without threads) they
  // are rasterised in the frame that first may have them.
  void set_background_variants(bool on);
  std::size_t variant_bytes() const { return variant_bytes_; }
  std::size_t variant_count() const { return variants_.size(); }

  // At most this many variants are rasterised in one frame, so a scene full of new sizes spreads the
  // work over several frames instead of freezing one.
  static constexpr int kMadePerFrame = 2;
  // Variant textures together stay below this (bytes, for a 720 x 1280 output; a larger window gets
  // more in proportion to its pixels); the least recently drawn go first.
  static constexpr std::size_t kVariantBudget = 40u << 20;

  std::uint64_t rasterisations() const { return rasterisations_.load(); }
  // Pictures that had to be rasterised on the main thread when first drawn (not prepared ahead), and
  // the names of the last few, so a test can say which a loading screen should have prepared.
  std::uint64_t rasterised_at_draw() const { return rasterised_at_draw_; }
  const std::vector<std::string>& recent_at_draw() const { return recent_at_draw_; }
  // True for a texture of a picture without any transparent pixel: a plain copy of it needs no
  // blending, which the software renderer does far faster (full-screen backdrops are most of a frame).
  bool opaque(SDL_Texture* t) const { return opaque_.count(t) != 0; }
  // Which pixels of a picture texture show; nullptr for other textures.
  const PictureCoverage* coverage_of(SDL_Texture* t) const {
    auto it = visible_.find(t);
    return it == visible_.end() ? nullptr : &it->second;
  }

  // Every texture destroyed is also put here (the dirty-rectangle pass must not take a new texture at a
  // freed address for the old one).
  std::unordered_set<SDL_Texture*>* retired_sink = nullptr;
  void destroy(SDL_Texture* t) {
    if (t == nullptr) return;
    if (retired_sink != nullptr) retired_sink->insert(t);
    SDL_DestroyTexture(t);
  }

 private:
  struct Entry {
    bool known = false;  // header read
    bool ok = false;
    Vec2 size_px{};
    std::string error;
    SDL_Surface* surface = nullptr;
    float surface_scale = 0.0f;
    std::uint64_t surface_generation = 0;  // scene switches before it was prepared
    PictureCoverage surface_coverage;      // found on the loading thread, not in a frame
  };
  struct TextureEntry {
    SDL_Texture* texture = nullptr;
    float scale = 0.0f;
    std::uint64_t last_frame = 0;
  };
  struct VariantKey {
    std::string picture;
    PictureVariant v;
    bool operator==(const VariantKey&) const = default;
  };
  struct VariantHash {
    std::size_t operator()(const VariantKey& k) const;
  };
  struct VariantTexture {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t last_frame = 0;
  };
  struct Pending {
    std::uint64_t last_frame = 0;
    int frames = 0;
  };
  SDL_Texture* upload(SDL_Renderer* r, const std::string& picture, SDL_Surface* surface, PictureCoverage cov,
                      std::uint64_t mark);
  // Rasterises a variant (any thread); nullptr when the picture cannot be read.
  SDL_Surface* variant_surface(const std::string& picture, const PictureVariant& v, PictureCoverage& cov);
  SDL_Texture* upload_variant(SDL_Renderer* r, const VariantKey& key, SDL_Surface* s, PictureCoverage cov,
                              std::uint64_t frame);
  void worker_loop();
  void stop_worker();
  bool make_room(std::size_t bytes, std::uint64_t frame);
  void drop_variant(std::unordered_map<VariantKey, VariantTexture, VariantHash>::iterator it);

  // Reads the file's header into the entry (lock held by the caller).
  void inspect(const std::string& picture, Entry& e);
  // Rasterises outside the lock; returns the surface or nullptr with the reason.
  SDL_Surface* rasterise(const std::string& picture, Vec2 size_px, float scale, std::string& error);
  void fail(const std::string& picture, const std::string& error);

  bool strict_;
  std::atomic<float> raster_scale_{1.0f};
  std::atomic<std::uint64_t> rasterisations_{0};
  std::atomic<std::uint64_t> generation_{0};
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  std::set<std::string> reported_;
  std::vector<std::string> prepared_;  // names prepared since the main thread last looked (mutex)
  std::unordered_map<std::string, TextureEntry> textures_;                // main thread only
  std::unordered_map<SDL_Texture*, PictureCoverage> visible_;             // main thread only
  std::unordered_set<SDL_Texture*> opaque_;                               // main thread only
  std::unordered_map<VariantKey, VariantTexture, VariantHash> variants_;  // main thread only
  std::unordered_map<VariantKey, Pending, VariantHash> pending_;          // main thread only
  std::size_t variant_bytes_ = 0;
  // The background rasteriser: keys waiting and in work (main thread's view), finished surfaces.
  struct Done {
    VariantKey key;
    SDL_Surface* surface = nullptr;
    PictureCoverage coverage;
    std::size_t reserved = 0;
  };
  bool background_ = false;
  std::thread worker_;
  std::mutex jobs_mutex_;
  std::condition_variable jobs_cv_;
  std::deque<std::pair<VariantKey, std::size_t>> jobs_;  // with the bytes reserved for each
  std::vector<Done> done_;
  bool stop_ = false;
  std::unordered_set<VariantKey, VariantHash> in_flight_;  // main thread only
  std::size_t reserved_bytes_ = 0;                         // main thread only
  std::uint64_t rasterised_at_draw_ = 0;
  std::vector<std::string> recent_at_draw_;
  int made_this_frame_ = 0;
};

}  // namespace engine
