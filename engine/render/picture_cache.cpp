// SVG pictures: header checks, rasterising with SDL2_image (nanosvg) and the texture cache.
#include "engine/render/picture_cache.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>
#include <vector>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {
namespace {

// Builds the path without checking the name. The functions that open it either call valid_name
// themselves or run after inspect has accepted the picture.
std::filesystem::path picture_file(const std::string& picture) {
  return asset_root() / "art" / (picture + ".svg");
}

// Picture names are relative paths below assets/art; anything that could leave that folder is refused.
bool valid_name(const std::string& picture) {
  // Two dots in a row are refused anywhere, so "a..b" fails as well as "../b"; a single dot is
  // allowed.
  if (picture.empty() || picture.front() == '/' || picture.find("..") != std::string::npos) return false;
  for (char c : picture) {
    const auto u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '_' || c == '-' || c == '/' || c == '.')) return false;
  }
  return true;
}

PictureCoverage coverage(SDL_Surface* s);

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
    // The name must follow white space and be followed by an equals sign, so a search for "width"
    // passes over "stroke-width". The result is a view into the tag and lives only as long as the
    // document's text.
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
  // strtof needs a terminated string, hence the copy. "400" and "400px" pass, "100%" and "10mm" do
  // not; "inf" parses but fails the finite test. `out` may be overwritten even when the result is
  // false.
  const std::string s(v);
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return false;
  const std::string unit(end);
  return (unit.empty() || unit == "px") && out > 0.0f && std::isfinite(out);
}

}  // namespace

// A scan of the text, not an XML parse: it finds the opening tag, checks that the document is
// complete and reads the size. `size_px` is set only on success, `reason` only on failure.
bool svg_natural_size(std::string_view svg, Vec2& size_px, std::string& reason) {
  std::size_t open = std::string_view::npos;
  for (std::size_t p = svg.find("<svg"); p != std::string_view::npos; p = svg.find("<svg", p + 1)) {
    // The character after "<svg" must end the name, so an element whose name merely begins with
    // these letters is passed over.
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
  // A file cut short can still have a perfect opening tag, so the closing tag is checked too;
  // white space after it is allowed.
  std::size_t end = svg.size();
  while (end > 0 && std::isspace(static_cast<unsigned char>(svg[end - 1]))) --end;
  if (end < 6 || svg.substr(end - 6, 6) != "</svg>") {
    reason = "the document does not end with </svg> (cut short?)";
    return false;
  }
  const std::string_view tag = svg.substr(open, close - open);
  float w = 0.0f, h = 0.0f;
  // Both lengths must be in pixels, otherwise the viewBox decides: width="100%" with viewBox="0 0
  // 300 200" gives 300 x 200.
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

// The worker is joined first, because it works on this object's queues and a running std::thread
// must not be destroyed. The entries are freed without the lock, so no other thread may still be
// in prepare().
PictureCache::~PictureCache() {
  stop_worker();
  for (auto& [name, e] : entries_) {
    if (e.surface != nullptr) SDL_FreeSurface(e.surface);
  }
  drop_textures();
}

// Drops nothing itself. Surfaces and textures remember the scale they were made at, and a mismatch
// makes prepare() and texture() rasterise again on the next request.
void PictureCache::set_raster_scale(float s) { raster_scale_.store(s); }

// Called with mutex_ held. `known` is set before anything can fail, so a missing or broken file is
// read once and its error then answers from the entry.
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

// Locks mutex_ itself, so callers must have released it. In strict mode it throws, so any state
// has to be stored before the call; otherwise each picture is logged once, however many frames ask
// for it.
void PictureCache::fail(const std::string& picture, const std::string& error) {
  if (strict_) throw AssetError(error);
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    first = reported_.insert(picture).second;
  }
  if (first) log_error(error + " (drawn as a magenta box)");
}

// Works without the lock on values the caller copied out, and the returned surface belongs to the
// caller.
SDL_Surface* PictureCache::rasterise(const std::string& picture, Vec2 size_px, float scale,
                                     std::string& error) {
  const std::filesystem::path file = picture_file(picture);
  std::string text;
  if (!read_file(file, text)) {
    error = "picture \"" + picture + "\": " + file.string() + " is missing";
    return nullptr;
  }
  // Rounded to whole pixels and at least one: 100.4 px at scale 1.5 is 150.6, so 151; a tiny
  // picture would otherwise round to an empty surface.
  const int w = std::max(1, static_cast<int>(std::lround(size_px.x * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(size_px.y * scale)));
  // The stream reads `text` in place, so `text` must outlive the load. The loader does not close
  // the stream, which is why it is closed here.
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

// Looks under the lock, rasterises outside it so that a drawing thread is not held up, then locks
// again to store. If two threads prepare the same picture, both rasterise and the later surface
// replaces the earlier.
bool PictureCache::prepare(const std::string& picture) {
  Vec2 size_px;
  std::string error;
  const float scale = raster_scale();
  {
    std::lock_guard lock(mutex_);
    Entry& e = entries_[picture];
    if (!e.known) inspect(picture, e);
    // The exact comparison holds because surface_scale is a copy of raster_scale(). Only a surface
    // still waiting counts: once it was handed to a texture, the picture is rasterised again.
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
      // Remembers the failure, so later requests stop at the stored error instead of trying the
      // file again.
      e.ok = false;
      e.error = error;
    }
    fail(picture, error);
    return false;
  }
  const PictureCoverage cov = coverage(s);
  std::lock_guard lock(mutex_);
  Entry& e = entries_[picture];
  if (e.surface != nullptr) SDL_FreeSurface(e.surface);
  e.surface = s;
  e.surface_scale = scale;
  // scene_switched() measures the age of an unused surface from this number.
  e.surface_generation = generation_.load();
  e.surface_coverage = cov;
  prepared_.push_back(picture);
  return true;
}

// Turns waiting surfaces into textures, the latest prepared first. The time is checked after each
// upload, so one upload is made even with a budget of zero and a large picture can overrun it.
void PictureCache::make_prepared_textures(SDL_Renderer* r, std::uint64_t frame, double budget_ms) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double ticks_per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  const float scale = raster_scale();
  while (true) {
    std::string picture;
    SDL_Surface* surface = nullptr;
    PictureCoverage cov;
    {
      std::lock_guard lock(mutex_);
      if (prepared_.empty()) return;
      picture = std::move(prepared_.back());
      prepared_.pop_back();
      auto it = entries_.find(picture);
      // A queued name can be out of date: texture() may have taken the surface, scene_switched()
      // freed it, or the scale changed since.
      if (it == entries_.end() || it->second.surface == nullptr || it->second.surface_scale != scale)
        continue;
      auto t = textures_.find(picture);
      if (t != textures_.end() && t->second.scale == scale) continue;
      // Ownership leaves the entry under the lock, so no other path can free or upload the surface
      // again. The upload itself runs unlocked, because on failure it calls fail(), which locks.
      surface = std::exchange(it->second.surface, nullptr);
      cov = it->second.surface_coverage;
    }
    // Kept as if drawn 20 s from now: the next scene's first frame lets go of what it did not draw,
    // but a picture prepared for it may still come later in the scene.
    upload(r, picture, surface, cov, frame + 1200);
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) > budget_ms * ticks_per_ms) return;
  }
}

// Frees the surface whether or not a texture comes of it, so callers must not touch it afterwards.
// `mark` becomes the frame that evict() compares.
SDL_Texture* PictureCache::upload(SDL_Renderer* r, const std::string& picture, SDL_Surface* surface,
                                  PictureCoverage cov, std::uint64_t mark) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
  SDL_FreeSurface(surface);
  if (t == nullptr) {
    fail(picture, "picture \"" + picture + "\": no texture could be made: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto it = textures_.find(picture);
  if (it != textures_.end()) {
    // The old texture leaves both lookups before it is destroyed, as they are keyed by address and
    // a later texture may get the same one.
    opaque_.erase(it->second.texture);
    visible_.erase(it->second.texture);
    destroy(it->second.texture);
  }
  if (cov.opaque) opaque_.insert(t);
  visible_[t] = cov;
  textures_[picture] = {t, raster_scale(), mark};
  return t;
}

void PictureCache::scene_switched() {
  const std::uint64_t now = ++generation_;
  std::lock_guard lock(mutex_);
  for (auto& [name, e] : entries_) {
    // A surface prepared in generation 5 survives the switch to 6 (7 > 6) and is freed at the
    // switch to 7, so it can wait through one scene change.
    if (e.surface != nullptr && e.surface_generation + 2 <= now) {
      SDL_FreeSurface(e.surface);
      e.surface = nullptr;
    }
  }
}

// The size in scene units: 400 x 200 px gives 4 x 2. A picture that cannot be read gives a default
// Vec2, or throws in strict mode.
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
// Which pixels of a 32-bit surface show (read once, when its texture is made).
PictureCoverage coverage(SDL_Surface* s) {
  PictureCoverage c;
  // The cautious answer for surfaces that cannot be examined: everything may show and nothing is
  // known to be opaque.
  c.visible = {0, 0, s->w, s->h};
  if (s->format->Amask == 0) {
    c.opaque = true;
    return c;
  }
  if (s->format->BytesPerPixel != 4) return c;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return c;
  const Uint32 amask = s->format->Amask;
  bool opaque = true;
  // Inverted bounds that the first visible pixel replaces; x1 still at -1 after the loop means
  // that nothing shows.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  // Per row: the first and the last column that is not fully opaque (-1 when the row is opaque).
  std::vector<int> first_open(static_cast<std::size_t>(s->h), -1),
      last_open(static_cast<std::size_t>(s->h), -1);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    int first = -1, last = -1;
    for (int x = 0; x < s->w; ++x) {
      const Uint32 a = row[x] & amask;
      if (a != amask) {
        opaque = false;
        if (first_open[static_cast<std::size_t>(y)] < 0) first_open[static_cast<std::size_t>(y)] = x;
        last_open[static_cast<std::size_t>(y)] = x;
      }
      if (a != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first >= 0) {
      x0 = std::min(x0, first);
      x1 = std::max(x1, last);
      y0 = std::min(y0, y);
      y1 = y;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  c.opaque = opaque;
  c.visible = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  // Opaque rows at the top and bottom become full-width covers, the rest leaves one strip at each
  // side. A 10 x 10 picture with a hole in columns 3 to 5 of rows 4 to 6 has top 4 and bottom 7:
  // covers of 10 x 4 and 10 x 3, then 3 x 3 on the left and 4 x 3 on the right.
  int top = 0, bottom = s->h;
  while (top < s->h && first_open[static_cast<std::size_t>(top)] < 0) ++top;
  while (bottom > top && first_open[static_cast<std::size_t>(bottom - 1)] < 0) --bottom;
  c.cover[0] = {0, 0, s->w, top};
  c.cover[1] = {0, bottom, s->w, s->h - bottom};
  if (bottom > top) {
    int left = s->w, right = 0;
    for (int y = top; y < bottom; ++y) {
      left = std::min(left, first_open[static_cast<std::size_t>(y)]);
      right = std::max(right, last_open[static_cast<std::size_t>(y)] + 1);
    }
    c.cover[2] = {0, top, left, bottom - top};
    c.cover[3] = {right, top, s->w - right, bottom - top};
  }
  return c;
}
}  // namespace

// Tries the ready texture, then a surface waiting from prepare(), then rasterises on the spot.
// Returns null when the picture fails.
SDL_Texture* PictureCache::texture(SDL_Renderer* r, const std::string& picture, std::uint64_t frame) {
  const float scale = raster_scale();
  auto it = textures_.find(picture);
  if (it != textures_.end() && it->second.scale == scale) {
    // Also replaces the far mark of a prepared texture, so from its first draw on it ages like the
    // others.
    it->second.last_frame = frame;
    return it->second.texture;
  }
  SDL_Surface* surface = nullptr;
  std::string error;
  Vec2 size_px;
  PictureCoverage cov;
  {
    std::lock_guard lock(mutex_);
    Entry& e = entries_[picture];
    if (!e.known) inspect(picture, e);
    if (!e.ok) {
      error = e.error;
    } else if (e.surface != nullptr && e.surface_scale == scale) {
      surface = std::exchange(e.surface, nullptr);
      cov = e.surface_coverage;
    }
    size_px = e.size_px;
  }
  if (error.empty() && surface == nullptr) {
    // Not prepared ahead: rasterise now, on the main thread.
    surface = rasterise(picture, size_px, scale, error);
    if (surface != nullptr) cov = coverage(surface);
    // Counted whether or not the raster succeeded; the list beside it keeps the 64 latest names by
    // dropping the oldest first.
    ++rasterised_at_draw_;
    if (recent_at_draw_.size() >= 64) recent_at_draw_.erase(recent_at_draw_.begin());
    recent_at_draw_.push_back(picture);
  }
  if (surface == nullptr) {
    {
      std::lock_guard lock(mutex_);
      Entry& e = entries_[picture];
      // Stored before fail(), which may throw. The next request then ends at the entry's error
      // without rasterising.
      e.ok = false;
      e.error = error;
    }
    fail(picture, error);
    return nullptr;
  }
  SDL_Texture* t = upload(r, picture, surface, cov, frame);
  return t;
}

std::size_t PictureCache::VariantHash::operator()(const VariantKey& k) const {
  std::size_t h = std::hash<std::string>{}(k.picture);
  const auto mix = [&h](std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  // Width and height share one 64-bit value, height in the low half. Its cast to 32 bits unsigned
  // keeps a negative height from spreading sign bits over the width.
  mix(static_cast<std::uint64_t>(k.v.w) << 32 | static_cast<std::uint32_t>(k.v.h));
  mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.v.turn)) << 8 | k.v.flip);
  mix(k.v.tint);
  return h;
}

namespace {

// The picture's document redrawn as a `w` x `h` picture turned by `degrees` about its centre, on a
// canvas of the turned picture's bounding box (`bw` x `bh`): nanosvg then rasterises the turn itself,
// as crisp as an upright picture, instead of a raster being resampled.
bool turned_document(const std::string& svg, int w, int h, float degrees, int bw, int bh, std::string& out) {
  std::size_t open = svg.find("<svg");
  while (open != std::string::npos && open + 4 < svg.size() &&
         !(std::isspace(static_cast<unsigned char>(svg[open + 4])) || svg[open + 4] == '>')) {
    open = svg.find("<svg", open + 1);
  }
  if (open == std::string::npos) return false;
  const std::size_t close = svg.find('>', open);
  const std::size_t end = svg.rfind("</svg>");
  if (close == std::string::npos || end == std::string::npos || end < close) return false;
  const std::string_view tag(svg.data() + open, close - open);
  float vx = 0, vy = 0, vw = 0, vh = 0;
  std::string box(attribute(tag, "viewBox"));
  for (char& c : box) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(box);
  // The viewBox comes first here, unlike in svg_natural_size, because the shapes are drawn in its
  // coordinates. Without one, they are taken as pixels from (0, 0).
  if (!(in >> vx >> vy >> vw >> vh) || vw <= 0 || vh <= 0) {
    vx = vy = 0;
    if (!pixel_length(attribute(tag, "width"), vw) || !pixel_length(attribute(tag, "height"), vh))
      return false;
  }
  std::ostringstream d;
  // Under a global locale with decimal commas or digit grouping the numbers below would not be
  // valid SVG.
  d.imbue(std::locale::classic());
  // The transforms act from right to left: origin to zero, scale, centre on zero, turn, move to
  // the canvas centre. With viewBox "10 20 100 50", a 200 x 100 picture and no turn, the point
  // (110, 70) goes to (100, 50), (200, 100), (100, 50) and back to (200, 100), the far corner.
  d << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << bw << "\" height=\"" << bh
    << "\" viewBox=\"0 0 " << bw << ' ' << bh << "\"><g transform=\"translate(" << bw * 0.5 << ' ' << bh * 0.5
    << ") rotate(" << degrees << ") translate(" << -w * 0.5 << ' ' << -h * 0.5 << ") scale(" << w / vw << ' '
    << h / vh << ") translate(" << -vx << ' ' << -vy << ")\">";
  d.write(svg.data() + close + 1, static_cast<std::streamsize>(end - close - 1));
  d << "</g></svg>";
  out = d.str();
  return true;
}

void flip_pixels(SDL_Surface* s, Uint8 flip) {
  if (s->format->BytesPerPixel != 4) return;
  auto* px = static_cast<Uint8*>(s->pixels);
  if (flip & SDL_FLIP_HORIZONTAL) {
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(px + y * s->pitch);
      // Whole 32-bit pixels are reversed, so the channels keep their order. Rows are found through
      // the pitch, which may be wider than the pixels.
      std::reverse(row, row + s->w);
    }
  }
  if (flip & SDL_FLIP_VERTICAL) {
    std::vector<Uint8> tmp(static_cast<std::size_t>(s->w) * 4);
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and the
    // middle one stays.
    for (int y = 0; y < s->h / 2; ++y) {
      Uint8* a = px + y * s->pitch;
      Uint8* b = px + (s->h - 1 - y) * s->pitch;
      std::memcpy(tmp.data(), a, tmp.size());
      std::memcpy(a, b, tmp.size());
      std::memcpy(b, tmp.data(), tmp.size());
    }
  }
}

}  // namespace

void PictureCache::raster_size(const std::string& picture, int& w, int& h) {
  const Vec2 n = natural_size(picture);
  const float scale = raster_scale();
  w = std::max(1, static_cast<int>(std::lround(n.x * kPixelsPerUnit * scale)));
  h = std::max(1, static_cast<int>(std::lround(n.y * kPixelsPerUnit * scale)));
}

// Returns the exact-size texture or null while there is none. A request has to settle, fit this
// frame's quota and find room in the budget before it is rasterised, here or by the worker.
SDL_Texture* PictureCache::variant(SDL_Renderer* r, const std::string& picture, const PictureVariant& v,
                                   std::uint64_t frame, int settle_frames) {
  VariantKey key{picture, v};
  auto it = variants_.find(key);
  if (it != variants_.end()) {
    it->second.last_frame = frame;
    return it->second.texture;
  }
  Pending& p = pending_[key];
  // Several sprites may ask for the same variant in one frame; it counts once.
  if (p.last_frame != frame || p.frames == 0) {
    // Counts consecutive frames: requests in frames 10, 11 and 12 give 1, 2, 3, while one in frame
    // 14 after a gap starts at 1 again. A size that changes during an animation thus does not cost
    // a raster per frame.
    p.frames = p.frames > 0 && p.last_frame + 1 == frame ? p.frames + 1 : 1;
    p.last_frame = frame;
  }
  // The quota is reset by begin_frame(), which therefore has to run before each frame's requests.
  if (p.frames < settle_frames || made_this_frame_ >= kMadePerFrame) return nullptr;
  if (v.w <= 0 || v.h <= 0 || v.w > 8192 || v.h > 8192) return nullptr;
  // Comes before make_room(), so a variant already being made neither reserves its bytes twice nor
  // pushes others out.
  if (in_flight_.count(key) != 0) return nullptr;
  // An estimate at four bytes a pixel, doubled for a turn because a square turned by 45 degrees
  // has a bounding box of twice its area. upload_variant() books the real size.
  const std::size_t bytes = static_cast<std::size_t>(v.w) * v.h * 4 * (v.turn != 0 ? 2 : 1);
  if (!make_room(bytes, frame)) return nullptr;
  ++made_this_frame_;
  if (background_) {
    in_flight_.insert(key);
    // Holds the space while the job runs, so further requests cannot promise the same bytes again;
    // begin_frame() gives it back.
    reserved_bytes_ += bytes;
    {
      std::lock_guard lock(jobs_mutex_);
      jobs_.emplace_back(key, bytes);
    }
    jobs_cv_.notify_one();
    return nullptr;
  }
  PictureCoverage cov;
  SDL_Surface* s = variant_surface(picture, v, cov);
  if (s == nullptr) return nullptr;
  return upload_variant(r, key, s, cov, frame);
}

// Takes over the surface and frees it in every case.
SDL_Texture* PictureCache::upload_variant(SDL_Renderer* r, const VariantKey& key, SDL_Surface* s,
                                          PictureCoverage cov, std::uint64_t frame) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t == nullptr) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  if (cov.opaque) opaque_.insert(t);
  visible_[t] = cov;
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  const std::size_t real = static_cast<std::size_t>(tw) * th * 4;
  auto old = variants_.find(key);
  // Replacing through drop_variant() takes the old texture's bytes off the total before the new
  // ones are added.
  if (old != variants_.end()) drop_variant(old);
  variants_[key] = {t, real, frame};
  variant_bytes_ += real;
  pending_.erase(key);
  return t;
}

// Starts the quota afresh and turns the worker's finished surfaces into textures on the calling
// thread; the worker itself does not touch the renderer.
void PictureCache::begin_frame(SDL_Renderer* r, std::uint64_t frame) {
  made_this_frame_ = 0;
  if (!background_) return;
  std::vector<Done> done;
  {
    std::lock_guard lock(jobs_mutex_);
    // Swapping keeps the lock short, so the worker does not wait for the uploads.
    done.swap(done_);
  }
  for (Done& d : done) {
    in_flight_.erase(d.key);
    // The minimum keeps the unsigned total from wrapping below zero. A failed job comes back with
    // a null surface and still releases its key and bytes here.
    reserved_bytes_ -= std::min(reserved_bytes_, d.reserved);
    if (d.surface != nullptr) upload_variant(r, d.key, d.surface, d.coverage, frame);
  }
}

void PictureCache::set_background_variants(bool on) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  on = false;  // no threads on this build: always the synchronous path
#endif
  if (on == background_) return;
  if (!on) stop_worker();
  background_ = on;
  if (on) {
    // Cleared before the thread starts; left set by an earlier stop, it would make the new worker
    // return at once.
    stop_ = false;
    worker_ = std::thread([this] { worker_loop(); });
  }
}

// Holds jobs_mutex_ only to take a job and to hand back a result. The raster between them runs
// unlocked, so drawing can go on queueing.
void PictureCache::worker_loop() {
  for (;;) {
    std::pair<VariantKey, std::size_t> job;
    {
      std::unique_lock lock(jobs_mutex_);
      // The condition is tested before sleeping and after each wake, so neither a job queued
      // earlier nor a spurious wake goes wrong. Stopping wins over jobs still queued.
      jobs_cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Done d;
    d.key = std::move(job.first);
    d.reserved = job.second;
    d.surface = variant_surface(d.key.picture, d.key.v, d.coverage);
    std::lock_guard lock(jobs_mutex_);
    done_.push_back(std::move(d));
  }
}

// Waits for the raster in progress, then discards finished and queued work. Without a running
// worker it returns at once, so repeated calls do no harm.
void PictureCache::stop_worker() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(jobs_mutex_);
    // Set under the lock so that a worker about to sleep cannot miss both the flag and the
    // notification.
    stop_ = true;
  }
  jobs_cv_.notify_all();
  worker_.join();
  std::lock_guard lock(jobs_mutex_);
  for (Done& d : done_) {
    if (d.surface != nullptr) SDL_FreeSurface(d.surface);
  }
  done_.clear();
  jobs_.clear();
  // With the keys and reservations cleared, a variant whose job was discarded can be requested
  // again.
  in_flight_.clear();
  reserved_bytes_ = 0;
  background_ = false;
}

// Drops the longest undrawn variants until `bytes` more fit, and returns false when the rest are
// still in use.
bool PictureCache::make_room(std::size_t bytes, std::uint64_t frame) {
  // Pending requests of long ago are forgotten too, so the table does not grow with every size an
  // animation passed through.
  if (pending_.size() > 4096) {
    for (auto it = pending_.begin(); it != pending_.end();) {
      // In frame 100 a request last made in frame 97 is forgotten (99 < 100), one from frame 98
      // stays.
      it = it->second.last_frame + 2 < frame ? pending_.erase(it) : std::next(it);
    }
  }
  // The budget grows with the output's pixels: a large window's rasters are larger.
  const float scale = std::max(1.0f, raster_scale());
  // Scale 2 has four times the pixels, so four times the budget; below scale 1 the budget does not
  // shrink.
  const auto budget = static_cast<std::size_t>(static_cast<double>(kVariantBudget) * scale * scale);
  while (variant_bytes_ + reserved_bytes_ + bytes > budget) {
    auto oldest = variants_.end();
    for (auto it = variants_.begin(); it != variants_.end(); ++it) {
      // Only what the last frame did not draw may go: this frame's sprites after the one asking have
      // not been reached yet, and dropping what they draw would only make it again.
      if (it->second.last_frame + 1 < frame &&
          (oldest == variants_.end() || it->second.last_frame < oldest->second.last_frame)) {
        oldest = it;
      }
    }
    if (oldest == variants_.end()) return false;  // everything is on screen: draw the slow way
    drop_variant(oldest);
  }
  return true;
}

// Makes the iterator invalid, so a loop has to take the next one before calling.
void PictureCache::drop_variant(std::unordered_map<VariantKey, VariantTexture, VariantHash>::iterator it) {
  opaque_.erase(it->second.texture);
  visible_.erase(it->second.texture);
  destroy(it->second.texture);
  variant_bytes_ -= it->second.bytes;
  variants_.erase(it);
}

// Runs on the worker or the drawing thread, so it reads the file afresh and leaves the entries and
// texture tables alone. The caller owns the result.
SDL_Surface* PictureCache::variant_surface(const std::string& picture, const PictureVariant& v,
                                           PictureCoverage& cov) {
  const std::filesystem::path file = picture_file(picture);
  std::string text;
  if (!valid_name(picture) || !read_file(file, text)) return nullptr;
  int bw = v.w, bh = v.h;
  const float degrees = static_cast<float>(v.turn) * kTurnStepDegrees;
  if (v.turn != 0) {
    const double a = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    // The bounding box of the turned picture plus a margin of two pixels. For 100 x 100 at 45
    // degrees: 141.42, rounded up to 142, gives 144.
    bw = static_cast<int>(std::ceil(v.w * c + v.h * s)) + 2;
    bh = static_cast<int>(std::ceil(v.w * s + v.h * c)) + 2;
    // Same parity as the upright size, so the turned picture's centre falls where the upright one's did.
    bw += (bw - v.w) & 1;
    // A 101 x 100 picture at 45 degrees gets 145 both ways; 145 - 101 is even and stays, 145 - 100
    // is odd, so the height becomes 146.
    bh += (bh - v.h) & 1;
  }
  std::string doc;
  if (!turned_document(text, v.w, v.h, degrees, bw, bh, doc)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(doc.data(), static_cast<int>(doc.size()));
  SDL_Surface* s = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, bw, bh) : nullptr;
  if (rw != nullptr) SDL_RWclose(rw);
  if (s == nullptr) return nullptr;
  ++rasterisations_;
  // Done after the turn, so the turned image is mirrored as a whole.
  if (v.flip != 0) flip_pixels(s, v.flip);
  // The tint holds red, green, blue and alpha from the highest byte down; all bits set would
  // change nothing, so the copy is skipped.
  if (v.tint != 0xFFFFFFFF) {
    SDL_Surface* tinted = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (tinted != nullptr) {
      // Without blending, the blit writes the multiplied colour and alpha as they are instead of
      // mixing them with the empty target.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_SetSurfaceColorMod(s, static_cast<Uint8>(v.tint >> 24), static_cast<Uint8>(v.tint >> 16),
                             static_cast<Uint8>(v.tint >> 8));
      SDL_SetSurfaceAlphaMod(s, static_cast<Uint8>(v.tint));
      SDL_BlitSurface(s, nullptr, tinted, nullptr);
    }
    SDL_FreeSurface(s);
    s = tinted;
    if (s == nullptr) return nullptr;
  }
  // Measured last, since flipping moves the covers and a translucent tint leaves no pixel opaque.
  cov = coverage(s);
  return s;
}

// Frees what was last drawn before the given frame. Textures made ahead carry a mark in the future
// and outlast it until that frame has passed.
void PictureCache::evict(std::uint64_t before_frame) {
  for (auto it = variants_.begin(); it != variants_.end();) {
    auto next = std::next(it);
    if (it->second.last_frame < before_frame) drop_variant(it);
    it = next;
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.last_frame < before_frame) {
      opaque_.erase(it->second.texture);
      visible_.erase(it->second.texture);
      destroy(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Entries and their waiting surfaces stay, so textures can be made again without inspecting the
// files. Jobs in flight stay booked too: they yield surfaces, which begin_frame() can still
// upload.
void PictureCache::drop_textures() {
  for (auto& [name, t] : textures_) destroy(t.texture);
  for (auto& [key, t] : variants_) destroy(t.texture);
  variants_.clear();
  pending_.clear();
  variant_bytes_ = 0;
  opaque_.clear();
  visible_.clear();
  textures_.clear();
}

}  // namespace engine
