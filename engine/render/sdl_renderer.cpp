// The SDL2 drawing backend: turns the sorted draw list into textured quads (two triangles each, so
// rotation, skew and the narrowing of a card flip come for free) on the letterboxed canvas.
#include "engine/render/sdl_renderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/device/text_field.hpp"
#include "engine/engine.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/font_finder.hpp"
#include "engine/render/label.hpp"
#include "engine/render/picture_cache.hpp"
#include "engine/render/sdl_context.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_cache.hpp"

namespace engine {
namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr std::uint64_t kTextKeepFrames = 300;     // an unused text texture lives 5 s
constexpr std::uint64_t kPictureKeepFrames = 1200;  // an unused picture texture lives 20 s
constexpr Color kMissingPicture{1.0f, 0.0f, 1.0f, 1.0f};

Uint8 to_byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color to_sdl(const Color& c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }

// Pictures are rasterised at the output density once it has held for this many frames, so dragging a
// window's edge does not rasterise every picture anew each frame; meanwhile they are scaled.
constexpr int kSettleFrames = 20;

}  // namespace

bool strict_assets_from_environment() {
  const char* v = std::getenv("MANDATE_STRICT_ASSETS");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

struct SdlRenderer::Impl {
  Impl(std::shared_ptr<SdlContext> c, const RenderOptions& o)
      : ctx(std::move(c)), options(o), pictures(o.strict_assets), texts(ctx->fonts) {
    // Pictures prepared on the loading thread before the first draw already get the output's density.
    int w = 0, h = 0;
    ctx->output_size(w, h);
    if (w > 0 && h > 0) pictures.set_raster_scale(fit_canvas(w, h).scale);
  }
  ~Impl() {
    // Textures go before the SDL renderer that the context destroys.
    texts.clear();
    pictures.drop_textures();
  }

  std::shared_ptr<SdlContext> ctx;
  RenderOptions options;
  PictureCache pictures;
  TextCache texts;
  std::vector<DrawItem> items;
  // How a quad goes to SDL. SDL's software renderer fills an opaque rectangle some fifty times faster
  // than the same rectangle as blended triangles, so plain boxes that are not turned become rects.
  // Upright pictures (mirrored ones too, as in a card seen from behind) become flipped copies, which
  // SDL blits several times faster than the same quad as triangles.
  enum class Call : std::uint8_t { geometry, fill_opaque, fill_blended, copy, copy_opaque };
  std::vector<SDL_Vertex> verts;        // four per quad
  std::vector<SDL_Texture*> quad_tex;   // one per quad, nullptr for a plain box
  std::vector<Call> quad_call;          // one per quad
  std::vector<SDL_FRect> quad_rect;     // one per quad, used by the fills and copies
  std::vector<Uint8> quad_flip;         // one per quad, SDL_RendererFlip of a copy
  bool evict_after_frame = false;       // a scene switch happened: drop what the next frame leaves unused
  Letterbox box;
  SDL_Rect canvas_rect{0, 0, kCanvasWidth, kCanvasHeight};
  float pending_scale = 0.0f;  // a new output density waiting to settle
  int pending_frames = 0;
  std::uint64_t frame = 0;
  bool drawn = false;
  bool device_lost = false;  // nothing is drawn until the device is restored

  SDL_Renderer* r() const { return ctx->renderer; }

  void emit(SDL_Texture* tex, const CanvasQuad& q, const Color& c) {
    if (c.a <= 0.0f || off_canvas(q)) return;
    static constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
    const SDL_Color col = to_sdl(c);
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) {
      p[i] = box.to_output(q.corner[i]);
      verts.push_back({{p[i].x, p[i].y}, col, {kU[i], kV[i]}});
    }
    quad_tex.push_back(tex);
    const auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    const bool upright = same(p[0].y, p[1].y) && same(p[2].y, p[3].y) && same(p[0].x, p[3].x) && same(p[1].x, p[2].x);
    if (tex == nullptr && upright) {
      const float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
      const float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
      quad_rect.push_back({x0, y0, x1 - x0, y1 - y0});
      quad_call.push_back(col.a == 255 ? Call::fill_opaque : Call::fill_blended);
    } else if (tex != nullptr && upright && col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255) {
      const float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
      const float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
      quad_rect.push_back({x0, y0, x1 - x0, y1 - y0});
      quad_call.push_back(pictures.opaque(tex) ? Call::copy_opaque : Call::copy);
      quad_flip.push_back(static_cast<Uint8>((p[0].x > p[1].x ? SDL_FLIP_HORIZONTAL : 0) |
                                             (p[0].y > p[3].y ? SDL_FLIP_VERTICAL : 0)));
      return;
    } else {
      quad_rect.push_back({});
      quad_call.push_back(Call::geometry);
    }
    quad_flip.push_back(0);
  }

  // Text in a colour: on the CPU from a pre-tinted copy, on a GPU by vertex colour (free there).
  void emit_text(TextTexture& t, const CanvasQuad& q, const Color& c) {
    if (c.a <= 0.0f || off_canvas(q)) return;
    if (!ctx->software) {
      emit(t.texture, q, c);
      return;
    }
    SDL_Texture* tex = texts.tinted(r(), t, to_sdl(c));
    if (tex == nullptr) {
      emit(t.texture, q, c);
    } else {
      emit(tex, q, {1.0f, 1.0f, 1.0f, 1.0f});
    }
  }

  // A box of local units on an object, e.g. a text field's border.
  void emit_box(const Mat4& world, Vec2 size, Vec2 center, const Color& c) {
    emit(nullptr, project_box(world, size, center), c);
  }

  // Size in local units of a texture drawn at one texel per output pixel.
  Vec2 text_size(const TextTexture& t) const {
    return {t.width / box.scale / kPixelsPerUnit, t.height / box.scale / kPixelsPerUnit};
  }
  int text_px(float font_px) const { return std::max(1, static_cast<int>(std::lround(font_px * box.scale))); }

  void add_sprite(const DrawItem& it) {
    const auto& s = static_cast<const Sprite&>(*it.component);
    Vec2 size = s.size;
    if (s.picture.empty()) {
      if (size.x > 0.0f && size.y > 0.0f) emit_box(it.world, size, {}, s.color);
      return;
    }
    const Vec2 natural = pictures.natural_size(s.picture);
    if (natural.x <= 0.0f || natural.y <= 0.0f) {
      if (size.x <= 0.0f || size.y <= 0.0f) size = {1.0f, 1.0f};
      emit_box(it.world, size, {}, {kMissingPicture.r, kMissingPicture.g, kMissingPicture.b, s.color.a});
      return;
    }
    // A size of 0 keeps the picture's own size; one axis alone keeps its proportions.
    if (size.x <= 0.0f && size.y <= 0.0f) {
      size = natural;
    } else if (size.x <= 0.0f) {
      size.x = size.y * natural.x / natural.y;
    } else if (size.y <= 0.0f) {
      size.y = size.x * natural.y / natural.x;
    }
    const CanvasQuad q = project_box(it.world, size);
    if (s.color.a <= 0.0f || off_canvas(q)) return;  // nothing to rasterise for what cannot be seen
    SDL_Texture* tex = pictures.texture(r(), s.picture, frame);
    if (tex == nullptr) {
      emit(nullptr, q, {kMissingPicture.r, kMissingPicture.g, kMissingPicture.b, s.color.a});
      return;
    }
    emit(tex, q, s.color);
  }

  void add_label(const DrawItem& it) {
    const auto& l = static_cast<const Label&>(*it.component);
    if (l.color.a <= 0.0f) return;
    TextTexture* t = texts.get(r(), l.text, text_px(l.font_px), l.bold, l.align, l.line_spacing, frame);
    if (t == nullptr) return;
    const Vec2 size = text_size(*t);
    emit_text(*t, project_box(it.world, size, text_block_center(l.align, l.anchor, size)), l.color);
  }

  void add_text_field(const DrawItem& it) {
    const auto& f = static_cast<const TextField&>(*it.component);
    const Vec2 half{f.size.x * 0.5f, f.size.y * 0.5f};
    const float line = 0.03f;
    emit_box(it.world, f.size, {}, {1.0f, 1.0f, 1.0f, 0.92f * f.color.a});
    emit_box(it.world, {f.size.x, line}, {0.0f, half.y - line * 0.5f}, f.color);
    emit_box(it.world, {f.size.x, line}, {0.0f, -half.y + line * 0.5f}, f.color);
    emit_box(it.world, {line, f.size.y}, {-half.x + line * 0.5f, 0.0f}, f.color);
    emit_box(it.world, {line, f.size.y}, {half.x - line * 0.5f, 0.0f}, f.color);
    const int px = text_px(f.font_px);
    float x = -half.x + 0.12f;
    const float glyph_h = f.font_px / kPixelsPerUnit;
    if (TextTexture* t = texts.get(r(), f.text(), px, false, TextAlign::left, 1.15f, frame)) {
      const Vec2 size = text_size(*t);
      emit_text(*t, project_box(it.world, size, {x + size.x * 0.5f, 0.0f}), f.color);
      x += size.x;
    }
    if (TextTexture* t = texts.get(r(), f.composition(), px, false, TextAlign::left, 1.15f, frame)) {
      // The text an input method is still composing is underlined, as desktop IMEs show it.
      const Vec2 size = text_size(*t);
      emit_text(*t, project_box(it.world, size, {x + size.x * 0.5f, 0.0f}), f.color);
      emit_box(it.world, {size.x, 0.025f}, {x + size.x * 0.5f, -glyph_h * 0.55f}, f.color);
      x += size.x;
    }
    if (f.focused()) emit_box(it.world, {0.025f, glyph_h * 1.1f}, {x + 0.02f, 0.0f}, f.color);
  }

  void layout() {
    int w = 0, h = 0;
    ctx->output_size(w, h);
    if (w <= 0 || h <= 0) {
      w = kCanvasWidth;
      h = kCanvasHeight;
    }
    box = fit_canvas(w, h);
    canvas_rect = {static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                   static_cast<int>(std::lround(box.width())), static_cast<int>(std::lround(box.height()))};
    if (box.scale == pictures.raster_scale()) {
      pending_frames = 0;
    } else {
      pending_frames = box.scale == pending_scale ? pending_frames + 1 : 0;
      pending_scale = box.scale;
      if (pending_frames >= kSettleFrames) pictures.set_raster_scale(box.scale);
    }
  }

  void build(const Engine& engine) {
    layout();
    collect_draw_list(engine, items);
    verts.clear();
    quad_tex.clear();
    quad_call.clear();
    quad_rect.clear();
    quad_flip.clear();
    for (const DrawItem& it : items) {
      switch (it.kind) {
        case DrawKind::sprite:
          add_sprite(it);
          break;
        case DrawKind::label:
          add_label(it);
          break;
        case DrawKind::text_field:
          add_text_field(it);
          break;
      }
    }
  }

  // Sends the built frame to SDL: black bars, then every quad clipped to the canvas.
  void submit() { replay(r(), canvas_rect, verts, quad_tex, quad_call, quad_rect, quad_flip); }

  static void replay(SDL_Renderer* r, const SDL_Rect& clip, const std::vector<SDL_Vertex>& v,
                     const std::vector<SDL_Texture*>& tex, const std::vector<Call>& call,
                     const std::vector<SDL_FRect>& rect, const std::vector<Uint8>& flip) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderSetClipRect(r, &clip);
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    for (std::size_t q = 0; q < tex.size(); ++q) {
      if (call[q] == Call::geometry) {
        if (mode != SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(r, mode = SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, tex[q], &v[q * 4], 4, kQuadIndices, 6);
        continue;
      }
      if (call[q] == Call::copy_opaque) {
        // A picture without transparency goes down without blending, then blends again for others.
        SDL_SetTextureColorMod(tex[q], 255, 255, 255);
        SDL_SetTextureAlphaMod(tex[q], 255);
        SDL_SetTextureBlendMode(tex[q], SDL_BLENDMODE_NONE);
        SDL_RenderCopyExF(r, tex[q], nullptr, &rect[q], 0.0, nullptr, static_cast<SDL_RendererFlip>(flip[q]));
        SDL_SetTextureBlendMode(tex[q], SDL_BLENDMODE_BLEND);
        continue;
      }
      if (call[q] == Call::copy) {
        // The software renderer leaves a triangle's vertex colour on the texture's surface, so a plain
        // copy after a tinted one would come out tinted: say white again every time.
        SDL_SetTextureColorMod(tex[q], 255, 255, 255);
        SDL_SetTextureAlphaMod(tex[q], 255);
        SDL_RenderCopyExF(r, tex[q], nullptr, &rect[q], 0.0, nullptr, static_cast<SDL_RendererFlip>(flip[q]));
        continue;
      }
      const SDL_BlendMode want = call[q] == Call::fill_opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      if (mode != want) SDL_SetRenderDrawBlendMode(r, mode = want);
      const SDL_Color c = v[q * 4].color;
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(r, &rect[q]);
    }
    SDL_RenderSetClipRect(r, nullptr);
  }

  void end_frame() {
    if (evict_after_frame) {
      // The first frame of a new scene has marked what it uses; the old scene's textures go now
      // rather than living on beside the new ones.
      evict_after_frame = false;
      texts.evict(frame);
      pictures.evict(frame);
    }
    if (frame % 60 == 0) {
      if (frame > kTextKeepFrames) texts.evict(frame - kTextKeepFrames);
      if (frame > kPictureKeepFrames) pictures.evict(frame - kPictureKeepFrames);
    }
    ++frame;
  }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::scene_changed() { impl_->evict_after_frame = true; }

void SdlRenderer::device_lost() {
  impl_->device_lost = true;
  impl_->texts.clear();
  impl_->pictures.drop_textures();
}

void SdlRenderer::device_restored() {
  Impl& m = *impl_;
  m.texts.clear();
  m.pictures.drop_textures();
  if (m.device_lost && m.ctx->window != nullptr && m.ctx->renderer != nullptr) {
    // A lost WebGL context comes back without SDL's shaders and buffers either, so SDL's renderer is
    // made anew on the same window, with the same kind as before.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m.ctx->renderer, &info);
    const Uint32 flags = info.flags & (SDL_RENDERER_SOFTWARE | SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_DestroyRenderer(m.ctx->renderer);
    m.ctx->renderer = SDL_CreateRenderer(m.ctx->window, -1, flags);
    if (m.ctx->renderer == nullptr) m.ctx->renderer = SDL_CreateRenderer(m.ctx->window, -1, SDL_RENDERER_SOFTWARE);
  }
  m.device_lost = false;
}

void SdlRenderer::draw(const Engine& engine) {
  if (impl_->device_lost || impl_->r() == nullptr) return;
  impl_->build(engine);
  impl_->submit();
  SDL_RenderPresent(impl_->r());
  impl_->drawn = true;
  impl_->end_frame();
}

void SdlRenderer::draw_plain_reference() {
  // The bare calls a hand-written SDL program would issue for the last frame (a fill per upright box,
  // a geometry call per picture or text), from the vertices already worked out: no tree walk, no sort,
  // no cache look-ups.
  Impl& m = *impl_;
  Impl::replay(m.r(), m.canvas_rect, m.verts, m.quad_tex, m.quad_call, m.quad_rect, m.quad_flip);
  SDL_RenderPresent(m.r());
}

bool SdlRenderer::read_canvas(std::vector<std::uint32_t>& pixels, std::string& error) {
  Impl& m = *impl_;
  if (!m.drawn) {
    error = "nothing has been drawn yet";
    return false;
  }
  pixels.assign(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, 0);
  const int pitch = kCanvasWidth * 4;
  if (m.ctx->offscreen != nullptr) {
    SDL_Surface* s = m.ctx->offscreen;
    if (SDL_ConvertPixels(kCanvasWidth, kCanvasHeight, s->format->format, s->pixels, s->pitch,
                          SDL_PIXELFORMAT_RGBA8888, pixels.data(), pitch) != 0) {
      error = std::string("cannot read the frame: ") + SDL_GetError();
      return false;
    }
    return true;
  }
  // A window's back buffer is undefined after presenting, so the frame is drawn again before reading.
  m.submit();
  const SDL_Rect rect = m.canvas_rect;
  std::vector<std::uint32_t> raw(static_cast<std::size_t>(rect.w) * rect.h);
  if (SDL_RenderReadPixels(m.r(), &rect, SDL_PIXELFORMAT_RGBA8888, raw.data(), rect.w * 4) != 0) {
    error = std::string("cannot read the window: ") + SDL_GetError();
    return false;
  }
  if (rect.w == kCanvasWidth && rect.h == kCanvasHeight) {
    pixels = std::move(raw);
    return true;
  }
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(raw.data(), rect.w, rect.h, 32, rect.w * 4,
                                                        SDL_PIXELFORMAT_RGBA8888);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kCanvasWidth, kCanvasHeight, 32, pitch,
                                                        SDL_PIXELFORMAT_RGBA8888);
  const bool ok = src != nullptr && dst != nullptr && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
  if (!ok) error = std::string("cannot scale the window to the canvas: ") + SDL_GetError();
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  return ok;
}

bool SdlRenderer::screenshot(const std::filesystem::path& file, std::string& error) {
  std::vector<std::uint32_t> pixels;
  if (!read_canvas(pixels, error)) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kCanvasWidth, kCanvasHeight, 32,
                                                      kCanvasWidth * 4, SDL_PIXELFORMAT_RGBA8888);
  if (s == nullptr) {
    error = std::string("cannot make the screenshot: ") + SDL_GetError();
    return false;
  }
  const int rc = IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

void SdlRenderer::prepare_pictures(const std::vector<std::string>& pictures,
                                   const std::function<void(float)>& progress) {
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    impl_->pictures.prepare(pictures[i]);
    if (progress) progress(static_cast<float>(i + 1) / static_cast<float>(pictures.size()));
  }
  if (pictures.empty() && progress) progress(1.0f);
}

Vec2 SdlRenderer::picture_size(std::string_view picture) { return impl_->pictures.natural_size(std::string(picture)); }

RenderStats SdlRenderer::stats() const {
  RenderStats s;
  s.frames = impl_->frame;
  s.text_renders = impl_->texts.renders();
  s.picture_rasterisations = impl_->pictures.rasterisations();
  s.quads = impl_->quad_tex.size();
  s.text_cache_entries = impl_->texts.size();
  return s;
}

std::string SdlRenderer::driver() const { return impl_->ctx->driver; }

std::unique_ptr<SdlRenderer> make_sdl_renderer(std::shared_ptr<SdlContext> ctx, const RenderOptions& options) {
  return std::make_unique<SdlRenderer>(std::make_unique<SdlRenderer::Impl>(std::move(ctx), options));
}

std::unique_ptr<SdlRenderer> create_offscreen_renderer(const RenderOptions& options, std::string& error) {
  auto ctx = create_offscreen_context(error);
  if (!ctx) return nullptr;
  if (!find_korean_font(options.font_families, options.any_hangul_font, ctx->fonts, error)) return nullptr;
  return make_sdl_renderer(std::move(ctx), options);
}

}  // namespace engine
