// Internal to the SDL drawing backend: fonts by size and weight, and text textures cached by what
// shapes them (text, pixel size, weight, alignment, line spacing), so an unchanged label costs only a
// draw. Colour is applied when drawing, so a colour change re-renders nothing.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/label.hpp"
#include "engine/render/sdl_context.hpp"

namespace engine {

struct TextTexture {
  SDL_Texture* texture = nullptr;  // white text on transparent
  SDL_Surface* surface = nullptr;  // the same, kept to make tinted copies
  int width = 0;                   // pixels
  int height = 0;
  std::uint64_t last_frame = 0;
  // Copies already in a label's colour: SDL's software blitter is several times slower when it has
  // to modulate colour or opacity per pixel, so a coloured label is drawn from a pre-tinted copy.
  std::vector<std::pair<Uint32, SDL_Texture*>> tints;  // packed RGBA, most recent last
};

class TextCache {
 public:
  explicit TextCache(FontFiles fonts) : fonts_(std::move(fonts)) {}
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();
  void release(TextTexture& t);

  // The texture of a text block, rendered at `px` pixels a line when it is not cached; nullptr for
  // empty text or when the font cannot render it (reported once).
  TextTexture* get(SDL_Renderer* r, const std::string& text, int px, bool bold, TextAlign align,
                   float line_spacing, std::uint64_t frame);
  // A copy of `t` in colour `c` (made once, the last few colours kept); white opaque is `t` itself.
  SDL_Texture* tinted(SDL_Renderer* r, TextTexture& t, SDL_Color c);
  // Drops the textures unused since `before_frame`.
  void evict(std::uint64_t before_frame);
  void clear();

  std::uint64_t renders() const { return renders_; }
  std::size_t size() const { return entries_.size(); }

  // Every texture destroyed is also put here (the dirty-rectangle pass must not take a new texture at a
  // freed address for the old one).
  std::unordered_set<SDL_Texture*>* retired_sink = nullptr;
  void destroy(SDL_Texture* t) {
    if (t == nullptr) return;
    if (retired_sink != nullptr) retired_sink->insert(t);
    SDL_DestroyTexture(t);
  }

 private:
  using Key = std::tuple<std::string, int, bool, int, int>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  TTF_Font* font(int px, bool bold);

  FontFiles fonts_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_open_;
  std::unordered_map<Key, TextTexture, KeyHash> entries_;
  std::uint64_t renders_ = 0;
  bool reported_ = false;
};

}  // namespace engine
