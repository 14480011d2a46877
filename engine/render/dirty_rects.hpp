// Internal to the SDL drawing backend: which rectangles of the screen must be drawn again, from the
// quads of the last drawn frame and of this one (moved, changed, added, removed or reordered quads),
// so that a frame in which little moves redraws and presents little, and one in which nothing moved
// presents nothing.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/quad.hpp"

namespace engine {

class DirtyTracker {
 public:
  // The rectangles (disjoint, inside `clip`) in which `now` differs from `before`, at most a few; an
  // empty list when nothing changed. False when so much changed that a whole frame is cheaper.
  // `retired` holds textures destroyed since `before` was drawn: a quad of `before` that used one
  // counts as changed even if a new texture came back at the same address.
  bool compute(const std::vector<Quad>& before, const std::vector<Quad>& now,
               const std::unordered_set<SDL_Texture*>& retired, const SDL_Rect& clip,
               std::vector<SDL_Rect>& out);

  // More rectangles than this are merged (each costs a pass over the quads it meets).
  static constexpr std::size_t kMaxRects = 6;
  // Above this share of the canvas a whole frame is drawn instead.
  static constexpr double kFullShare = 0.4;

 private:
  void add(const SDL_Rect& r, const SDL_Rect& clip);
  void merge();
  // `b` less what unchanged opaque quads in front of quad `index` (of `now`, or of the frame before)
  // hide in both frames.
  SDL_Rect hidden_part_removed(SDL_Rect b, const SDL_Rect& clip, const std::vector<Quad>& now,
                               std::uint32_t index, bool in_now) const;
  struct Occluder {
    std::uint32_t now_index;
    std::uint32_t before_index;
  };
  std::vector<int> kept_;  // per quad of this frame: its index in the frame before, or -1
  std::vector<Occluder> occluders_;
  std::unordered_map<std::uint64_t, std::uint32_t> index_;
  std::vector<std::uint8_t> used_;
  std::vector<SDL_Rect> rects_;
};

// The padded integer rectangle around a quad's corners.
SDL_Rect quad_bounds(const SDL_Vertex (&v)[4]);

}  // namespace engine
