// SVG pictures: header checks, rasterising with SDL2_image (nanosvg) and the texture cache.
#include "engine/render/picture_cache.hpp"

#include <SDL2/SDL_image.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {
namespace {

std::filesystem::path picture_file(const std::string& picture) {
  return asset_root() / "art" / (picture + ".svg");
}

// Picture names are relative paths below assets/art; anything that could leave that folder is refused.
bool valid_name(const std::string& picture) {
  if (picture.empty() || picture.front() == '/' || picture.find("..") != std::string::npos) return false;
  for (char c : picture) {
    const auto u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '_' || c == '-' || c == '/' || c == '.')) return false;
  }
  return true;
}

bool read_file(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// The value of attribute `name` inside one tag, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
  std::size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    const bool starts = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    std::size_t p = pos + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (starts && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        const char q = tag[p];
        const std::size_t end = tag.find(q, p + 1);
        if (end != std::string_view::npos) return tag.substr(p + 1, end - p - 1);
      }
    }
    pos += name.size();
  }
  return {};
}

// A length in pixels ("400", "400px"); false for other units or garbage.
bool pixel_length(std::string_view v, float& out) {
  const std::string s(v);
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return false;
  const std::string unit(end);
  return (unit.empty() || unit == "px") && out > 0.0f && std::isfinite(out);
}

}  // namespace

bool svg_natural_size(std::string_view svg, Vec2& size_px, std::string& reason) {
  std::size_t open = std::string_view::npos;
  for (std::size_t p = svg.find("<svg"); p != std::string_view::npos; p = svg.find("<svg", p + 1)) {
    if (p + 4 < svg.size() && (std::isspace(static_cast<unsigned char>(svg[p + 4])) || svg[p + 4] == '>')) {
      open = p;
      break;
    }
  }
  if (open == std::string_view::npos) {
    reason = "no <svg> element";
    return false;
  }
  const std::size_t close = svg.find('>', open);
  if (close == std::string_view::npos) {
    reason = "the <svg> tag is not closed";
    return false;
  }
  std::size_t end = svg.size();
  while (end > 0 && std::isspace(static_cast<unsigned char>(svg[end - 1]))) --end;
  if (end < 6 || svg.substr(end - 6, 6) != "</svg>") {
    reason = "the document does not end with </svg> (cut short?)";
    return false;
  }
  const std::string_view tag = svg.substr(open, close - open);
  float w = 0.0f, h = 0.0f;
  if (pixel_length(attribute(tag, "width"), w) && pixel_length(attribute(tag, "height"), h)) {
    size_px = {w, h};
    return true;
  }
  const std::string box(attribute(tag, "viewBox"));
  float x0 = 0, y0 = 0;
  std::string norm = box;
  for (char& c : norm) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(norm);
  if (in >> x0 >> y0 >> w >> h && w > 0.0f && h > 0.0f) {
    size_px = {w, h};
    return true;
  }
  reason = "the <svg> element has neither a width and height in pixels nor a viewBox";
  return false;
}

PictureCache::~PictureCache() {
  for (auto& [name, e] : entries_) {
    if (e.surface != nullptr) SDL_FreeSurface(e.surface);
  }
  drop_textures();
}

void PictureCache::set_raster_scale(float s) { raster_scale_.store(s); }

void PictureCache::inspect(const std::string& picture, Entry& e) {
  e.known = true;
  const std::filesystem::path file = picture_file(picture);
  if (!valid_name(picture)) {
    e.error = "picture \"" + picture + "\": not a valid picture name (a path below " +
              (asset_root() / "art").string() + " without extension)";
    return;
  }
  std::string text;
  if (!read_file(file, text)) {
    e.error = "picture \"" + picture + "\": " + file.string() + " is missing";
    return;
  }
  std::string reason;
  if (!svg_natural_size(text, e.size_px, reason)) {
    e.error = "picture \"" + picture + "\": " + file.string() + " is not a valid SVG: " + reason;
    return;
  }
  e.ok = true;
}

void PictureCache::fail(const std::string& picture, const std::string& error) {
  if (strict_) throw AssetError(error);
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    first = reported_.insert(picture).second;
  }
  if (first) log_error(error + " (drawn as a magenta box)");
}

SDL_Surface* PictureCache::rasterise(const std::string& picture, Vec2 size_px, float scale, std::string& error) {
  const std::filesystem::path file = picture_file(picture);
  std::string text;
  if (!read_file(file, text)) {
    error = "picture \"" + picture + "\": " + file.string() + " is missing";
    return nullptr;
  }
  const int w = std::max(1, static_cast<int>(std::lround(size_px.x * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(size_px.y * scale)));
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* s = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw != nullptr) SDL_RWclose(rw);
  if (s == nullptr) {
    error = "picture \"" + picture + "\": " + file.string() + " is not a valid SVG: " + IMG_GetError();
    return nullptr;
  }
  ++rasterisations_;
  return s;
}

bool PictureCache::prepare(const std::string& picture) {
  Vec2 size_px;
  std::string error;
  const float scale = raster_scale();
  {
    std::lock_guard lock(mutex_);
    Entry& e = entries_[picture];
    if (!e.known) inspect(picture, e);
    if (e.ok && e.surface != nullptr && e.surface_scale == scale) return true;
    error = e.error;
    size_px = e.size_px;
  }
  if (!error.empty()) {
    fail(picture, error);
    return false;
  }
  SDL_Surface* s = rasterise(picture, size_px, scale, error);
  if (s == nullptr) {
    {
      std::lock_guard lock(mutex_);
      Entry& e = entries_[picture];
      e.ok = false;
      e.error = error;
    }
    fail(picture, error);
    return false;
  }
  std::lock_guard lock(mutex_);
  Entry& e = entries_[picture];
  if (e.surface != nullptr) SDL_FreeSurface(e.surface);
  e.surface = s;
  e.surface_scale = scale;
  return true;
}

Vec2 PictureCache::natural_size(const std::string& picture) {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    Entry& e = entries_[picture];
    if (!e.known) inspect(picture, e);
    if (e.ok) return {e.size_px.x / kPixelsPerUnit, e.size_px.y / kPixelsPerUnit};
    error = e.error;
  }
  fail(picture, error);
  return {};
}

namespace {
// Whether every pixel of a 32-bit surface is fully opaque (read once, when its texture is made).
bool fully_opaque(SDL_Surface* s) {
  if (s->format->Amask == 0) return true;
  if (s->format->BytesPerPixel != 4) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  const Uint32 amask = s->format->Amask;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & amask) != amask) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}
}  // namespace

SDL_Texture* PictureCache::texture(SDL_Renderer* r, const std::string& picture, std::uint64_t frame) {
  const float scale = raster_scale();
  auto it = textures_.find(picture);
  if (it != textures_.end() && it->second.scale == scale) {
    it->second.last_frame = frame;
    return it->second.texture;
  }
  SDL_Surface* surface = nullptr;
  std::string error;
  Vec2 size_px;
  {
    std::lock_guard lock(mutex_);
    Entry& e = entries_[picture];
    if (!e.known) inspect(picture, e);
    if (!e.ok) {
      error = e.error;
    } else if (e.surface != nullptr && e.surface_scale == scale) {
      surface = std::exchange(e.surface, nullptr);
    }
    size_px = e.size_px;
  }
  if (error.empty() && surface == nullptr) {
    // Not prepared ahead: rasterise now, on the main thread.
    surface = rasterise(picture, size_px, scale, error);
  }
  if (surface == nullptr) {
    {
      std::lock_guard lock(mutex_);
      Entry& e = entries_[picture];
      e.ok = false;
      e.error = error;
    }
    fail(picture, error);
    return nullptr;
  }
  const bool is_opaque = fully_opaque(surface);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
  SDL_FreeSurface(surface);
  if (t == nullptr) {
    fail(picture, "picture \"" + picture + "\": no texture could be made: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  if (it != textures_.end()) {
    opaque_.erase(it->second.texture);
    destroy(it->second.texture);
  }
  if (is_opaque) opaque_.insert(t);
  textures_[picture] = {t, scale, frame};
  return t;
}

void PictureCache::evict(std::uint64_t before_frame) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.last_frame < before_frame) {
      opaque_.erase(it->second.texture);
      destroy(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void PictureCache::drop_textures() {
  for (auto& [name, t] : textures_) destroy(t.texture);
  opaque_.clear();
  textures_.clear();
}

}  // namespace engine
