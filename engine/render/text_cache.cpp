// Text blocks rendered with SDL2_ttf: one white texture per (text, size, weight, alignment, spacing).
#include "engine/render/text_cache.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/log.hpp"

namespace engine {

// Turns label text into textures and keeps them until they go unused. A lookup through get either
// stamps an existing entry with the frame number or renders the lines, joins them on one surface
// and uploads it; tinted then derives coloured copies from the surface kept beside the white
// texture. An entry owns its texture, surface and tints, which evict and clear free through
// release. Pointers handed out stay valid while the map grows, but not past the eviction of their
// entry.
std::size_t TextCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>{}(std::get<0>(k));
  h ^= static_cast<std::size_t>(std::get<1>(k)) * 0x9E3779B97F4A7C15ull + (std::get<2>(k) ? 1 : 0);
  h ^= (static_cast<std::size_t>(std::get<3>(k)) << 7) ^ (static_cast<std::size_t>(std::get<4>(k)) << 17);
  return h;
}

TextCache::~TextCache() {
  clear();
  for (auto& [key, f] : fonts_open_) TTF_CloseFont(f);
}

// Resetting the entry at the end makes a second release a no-op; textures go through destroy so
// that retired_sink receives their addresses.
void TextCache::release(TextTexture& t) {
  if (t.texture != nullptr) destroy(t.texture);
  if (t.surface != nullptr) SDL_FreeSurface(t.surface);
  for (auto& [rgba, tex] : t.tints) destroy(tex);
  t = TextTexture{};
}

void TextCache::clear() {
  for (auto& [key, t] : entries_) release(t);
  entries_.clear();
}

SDL_Texture* TextCache::tinted(SDL_Renderer* r, TextTexture& t, SDL_Color c) {
  if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) return t.texture;
  const Uint32 rgba = (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a;
  for (auto it = t.tints.begin(); it != t.tints.end(); ++it) {
    if (it->first == rgba) return it->second;
  }
  if (t.surface == nullptr) return nullptr;
  SDL_Surface* copy =
      SDL_CreateRGBSurfaceWithFormat(0, t.surface->w, t.surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (copy == nullptr) return nullptr;
  // With blending off the blit writes colour and alpha straight into the copy, multiplied by the
  // tint; the modulation is then reset because later tints start from the same surface.
  SDL_SetSurfaceBlendMode(t.surface, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceColorMod(t.surface, c.r, c.g, c.b);
  SDL_SetSurfaceAlphaMod(t.surface, c.a);
  SDL_BlitSurface(t.surface, nullptr, copy, nullptr);
  SDL_SetSurfaceColorMod(t.surface, 255, 255, 255);
  SDL_SetSurfaceAlphaMod(t.surface, 255);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, copy);
  SDL_FreeSurface(copy);
  if (tex == nullptr) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  constexpr std::size_t kKeepTints = 4;
  // The list is in order of creation and a hit does not move an entry, so a fifth colour drops the
  // one made first.
  if (t.tints.size() >= kKeepTints) {
    destroy(t.tints.front().second);
    t.tints.erase(t.tints.begin());
  }
  t.tints.emplace_back(rgba, tex);
  return tex;
}

TTF_Font* TextCache::font(int px, bool bold) {
  auto it = fonts_open_.find({px, bold});
  if (it != fonts_open_.end()) return it->second;
  const bool real_bold = bold && !fonts_.bold.empty();
  TTF_Font* f = TTF_OpenFont((real_bold ? fonts_.bold : fonts_.regular).c_str(), px);
  if (f != nullptr && bold && !real_bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (f == nullptr && !reported_) {
    reported_ = true;
    log_error("font " + (real_bold ? fonts_.bold : fonts_.regular) + " cannot be opened: " + TTF_GetError());
  }
  // A failed open is stored as null too, so the same size and weight is not tried again.
  fonts_open_[{px, bold}] = f;
  return f;
}

TextTexture* TextCache::get(SDL_Renderer* r, const std::string& text, int px, bool bold, TextAlign align,
                            float line_spacing, std::uint64_t frame) {
  if (text.empty() || px <= 0) return nullptr;
  // Spacing is keyed in thousandths, so 1.2 becomes 1200 and float noise does not split entries.
  Key key{text, px, bold, static_cast<int>(align), static_cast<int>(std::lround(line_spacing * 1000.0f))};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.last_frame = frame;
    return it->second.texture != nullptr ? &it->second : nullptr;
  }
  // The entry exists before rendering is tried: a failure leaves it without a texture, and later
  // calls get nullptr from the lookup above instead of rendering again, until it is evicted.
  TextTexture& out = entries_[key];
  out.last_frame = frame;
  TTF_Font* f = font(px, bold);
  if (f == nullptr) return nullptr;
  ++renders_;

  // Lines are rendered one by one so that alignment and spacing are ours, then put on one surface.
  std::vector<SDL_Surface*> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // An empty line becomes a null slot that still takes up a step, so a blank line in the middle
    // of a text keeps its height.
    lines.push_back(line.empty() ? nullptr
                                 : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  const int line_h = TTF_FontHeight(f);
  const int step = std::max(1, static_cast<int>(std::lround(line_spacing * static_cast<float>(px))));
  int w = 0;
  for (SDL_Surface* s : lines) {
    if (s != nullptr) w = std::max(w, s->w);
  }
  // Only the last line counts with its full height: three lines at 20 px, spacing 1.2 and font
  // height 23 give 2 * 24 + 23 = 71.
  const int h = static_cast<int>(lines.size() - 1) * step + line_h;
  // One line rendered at the block's size is the block itself: no second surface and copy (a new scene's
  // first frame renders a few dozen labels).
  SDL_Surface* single = nullptr;
  if (lines.size() == 1 && lines[0] != nullptr && lines[0]->w == w && lines[0]->h == h &&
      lines[0]->format->format == SDL_PIXELFORMAT_ARGB8888) {
    // Taking the surface out of `lines` keeps the loop at the end from freeing what the entry now
    // owns.
    single = std::exchange(lines[0], nullptr);
  }
  if (w > 0 && h > 0) {
    SDL_Surface* block =
        single != nullptr ? single : SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block != nullptr && single == nullptr) {
      SDL_FillRect(block, nullptr, 0);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* s = lines[i];
        if (s == nullptr) continue;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect dst{0, static_cast<int>(i) * step, s->w, s->h};
        if (align == TextAlign::center) dst.x = (w - s->w) / 2;
        if (align == TextAlign::right) dst.x = w - s->w;
        SDL_BlitSurface(s, nullptr, block, &dst);
      }
    }
    if (block != nullptr) {
      out.texture = SDL_CreateTextureFromSurface(r, block);
      out.width = w;
      out.height = h;
      out.surface = block;
      if (out.texture != nullptr) {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
      }
    }
  }
  if (single != nullptr && out.surface != single) SDL_FreeSurface(single);
  for (SDL_Surface* s : lines) {
    if (s != nullptr) SDL_FreeSurface(s);
  }
  return out.texture != nullptr ? &out : nullptr;
}

void TextCache::evict(std::uint64_t before_frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 survives evict(10) and goes at evict(11).
    if (it->second.last_frame < before_frame) {
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
