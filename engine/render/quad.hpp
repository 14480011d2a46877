// Internal to the SDL drawing backend: one quad of a frame as it goes to SDL (vertices, texture, the
// call chosen for it) and the output pixels it can touch, which the dirty-rectangle pass compares.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

// How a quad goes to SDL (see SdlRenderer::Impl::emit for why each exists).
enum class QuadCall : std::uint8_t { geometry, fill_opaque, fill_blended, copy, copy_opaque };

struct Quad {
  SDL_Vertex v[4];             // local top-left, top-right, bottom-right, bottom-left, output pixels
  SDL_Texture* tex = nullptr;  // nullptr for a plain box
  SDL_FRect rect{};            // the fills' and copies' rectangle
  SDL_Rect bounds{};           // every output pixel the quad can touch, with a margin
  std::uint64_t key = 0;       // the component that emitted it and the quad's number on it
  QuadCall call = QuadCall::geometry;
  Uint8 flip = 0;  // SDL_RendererFlip of a copy
  // True when drawing the quad clipped to any rectangle gives exactly the pixels of drawing it whole
  // there: fills, unscaled unflipped copies and turned triangles. A stretched copy is not (SDL picks
  // its source pixels from the clipped part), so a redrawn area takes such a quad in whole.
  bool clip_exact = true;
  // Output rectangles the quad paints fully opaque (a picture copied at its own size); what lies
  // behind them cannot be seen, so a change there needs no redraw while the quad stays.
  SDL_Rect cover[4]{};
};

// True when the two quads put the same pixels on the screen (given the same pixels under them).
inline bool same_pixels(const Quad& a, const Quad& b) {
  if (a.tex != b.tex || a.call != b.call || a.flip != b.flip) return false;
  if (a.rect.x != b.rect.x || a.rect.y != b.rect.y || a.rect.w != b.rect.w || a.rect.h != b.rect.h)
    return false;
  if (a.call != QuadCall::geometry) {
    // Fills and copies go by their rectangle and colour alone.
    const SDL_Color& p = a.v[0].color;
    const SDL_Color& q = b.v[0].color;
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
  }
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& p = a.v[i];
    const SDL_Vertex& q = b.v[i];
    if (p.position.x != q.position.x || p.position.y != q.position.y || p.tex_coord.x != q.tex_coord.x ||
        p.tex_coord.y != q.tex_coord.y || p.color.r != q.color.r || p.color.g != q.color.g ||
        p.color.b != q.color.b || p.color.a != q.color.a) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
