// The SDL2 drawing backend: turns the sorted draw list into textured quads (two triangles each, so
// rotation, skew and the narrowing of a card flip come for free) on the letterboxed canvas.
#include "engine/render/sdl_renderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "engine/device/text_field.hpp"
#include "engine/engine.hpp"
#include "engine/render/dirty_rects.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/font_finder.hpp"
#include "engine/render/label.hpp"
#include "engine/render/picture_cache.hpp"
#include "engine/render/quad.hpp"
#include "engine/render/sdl_context.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_cache.hpp"

namespace engine {
namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr std::uint64_t kTextKeepFrames = 300;      // an unused text texture lives 5 s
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
    pictures.retired_sink = &retired;
    texts.retired_sink = &retired;
    dirty_rects_enabled = o.dirty_rects;
    // A window rasterises new picture variants in the background; headless runs (the driver, tests)
    // do it in the frame, so that they repeat exactly.
    pictures.set_background_variants(ctx->window != nullptr && o.background_variants);
    if (ctx->window != nullptr) SDL_AddEventWatch(&Impl::on_window_event, this);
  }
  ~Impl() {
    if (ctx->window != nullptr) SDL_DelEventWatch(&Impl::on_window_event, this);
    // Textures go before the SDL renderer that the context destroys.
    texts.clear();
    pictures.drop_textures();
    pictures.retired_sink = nullptr;
    texts.retired_sink = nullptr;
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
  using Call = QuadCall;
  std::vector<Quad> quads;        // the frame being built, back to front
  std::vector<Quad> shown_quads;  // what the screen shows now (the last frame drawn)
  DirtyTracker dirty;
  std::vector<SDL_Rect> rects;               // this frame's dirty rectangles
  std::unordered_set<SDL_Texture*> retired;  // textures destroyed since the shown frame was drawn
  bool dirty_rects_enabled = true;
  bool shown = false;                              // something has been presented
  SDL_Rect shown_canvas{};                         // the canvas rectangle of the last whole frame
  std::atomic<bool> full_redraw_requested{false};  // the window was exposed or resized
  std::uint64_t frames_whole = 0, frames_partial = 0, frames_skipped = 0;
  long long last_redrawn_pixels = 0;
  std::uint64_t quad_key = 0;  // the component being emitted, and the number of its quads so far
  std::uint32_t quad_sub = 0;
  bool evict_after_frame = false;  // a scene switch happened: drop what the next frame leaves unused
  Letterbox box;
  SDL_Rect canvas_rect{0, 0, kCanvasWidth, kCanvasHeight};
  float pending_scale = 0.0f;  // a new output density waiting to settle
  int pending_frames = 0;
  std::uint64_t frame = 0;
  bool drawn = false;
  bool device_lost = false;  // nothing is drawn until the device is restored

  SDL_Renderer* r() const { return ctx->renderer; }

  // The window system may have lost what the window showed (uncovered, resized, shown again): the next
  // frame is drawn and presented whole.
  static int on_window_event(void* self, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT) {
      switch (e->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          static_cast<Impl*>(self)->full_redraw_requested.store(true);
          break;
        default:
          break;
      }
    }
    return 0;
  }

  void emit(SDL_Texture* tex, const CanvasQuad& q, const Color& c) {
    if (c.a <= 0.0f || off_canvas(q)) return;
    static constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
    const SDL_Color col = to_sdl(c);
    Quad& out = quads.emplace_back();
    out.tex = tex;
    out.key = quad_key + quad_sub++;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) {
      p[i] = box.to_output(q.corner[i]);
      out.v[i] = {{p[i].x, p[i].y}, col, {kU[i], kV[i]}};
    }
    out.bounds = quad_bounds(out.v);
    const auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    const bool upright =
        same(p[0].y, p[1].y) && same(p[2].y, p[3].y) && same(p[0].x, p[3].x) && same(p[1].x, p[2].x);
    float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
    float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
    if (ctx->software) {
      // SDL's software renderer draws rectangles at whole pixels anyway (it truncates them); rounding
      // here places them as near as can be, and a slow drift that leaves the pixels alone is no change.
      x0 = std::round(x0);
      x1 = std::round(x1);
      y0 = std::round(y0);
      y1 = std::round(y1);
    }
    if (tex == nullptr && upright) {
      out.rect = {x0, y0, x1 - x0, y1 - y0};
      out.call = col.a == 255 ? Call::fill_opaque : Call::fill_blended;
    } else if (tex != nullptr && upright && col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255) {
      out.rect = {x0, y0, x1 - x0, y1 - y0};
      out.call = pictures.opaque(tex) ? Call::copy_opaque : Call::copy;
      out.flip = static_cast<Uint8>((p[0].x > p[1].x ? SDL_FLIP_HORIZONTAL : 0) |
                                    (p[0].y > p[3].y ? SDL_FLIP_VERTICAL : 0));
      int tw = 0, th = 0;
      SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
      // Only a copy at the texture's own size is a plain blit; the rest is stretched.
      out.clip_exact =
          out.flip == 0 && static_cast<int>(out.rect.w) == tw && static_cast<int>(out.rect.h) == th;
      if (out.clip_exact && !tighten_bounds(out)) quads.pop_back();  // nothing of it shows
    } else {
      out.call = Call::geometry;
      // SDL turns an upright textured pair of triangles into a (stretched) copy.
      out.clip_exact = !(tex != nullptr && upright);
    }
  }

  // A texture copied at its own size with its top-left corner at whole pixel (x, y).
  void emit_plain_copy(SDL_Texture* tex, int x, int y) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    Quad& out = quads.emplace_back();
    out.tex = tex;
    out.key = quad_key + quad_sub++;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(tw),
                fh = static_cast<float>(th);
    const SDL_Color white{255, 255, 255, 255};
    out.v[0] = {{fx, fy}, white, {0, 0}};
    out.v[1] = {{fx + fw, fy}, white, {1, 0}};
    out.v[2] = {{fx + fw, fy + fh}, white, {1, 1}};
    out.v[3] = {{fx, fy + fh}, white, {0, 1}};
    out.rect = {fx, fy, fw, fh};
    out.bounds = {x - 1, y - 1, tw + 2, th + 2};
    out.call = pictures.opaque(tex) ? Call::copy_opaque : Call::copy;
    if (!tighten_bounds(out)) quads.pop_back();  // nothing of it shows
  }

  // A picture copied at its own size touches only the box of its pixels that are not transparent: a
  // large picture that is mostly see-through (a title, a frame) dirties only what shows when it moves.
  // False when nothing of it shows at all.
  bool tighten_bounds(Quad& q) const {
    const PictureCoverage* cov = pictures.coverage_of(q.tex);
    if (cov == nullptr) return true;
    const SDL_Rect& vb = cov->visible;
    if (vb.w <= 0 || vb.h <= 0) return false;
    const int x = static_cast<int>(q.rect.x), y = static_cast<int>(q.rect.y);
    q.bounds = {x + vb.x - 1, y + vb.y - 1, vb.w + 2, vb.h + 2};
    for (int i = 0; i < 4; ++i) {
      const SDL_Rect& c = cov->cover[i];
      q.cover[i] = c.w > 0 && c.h > 0 ? SDL_Rect{x + c.x, y + c.y, c.w, c.h} : SDL_Rect{0, 0, 0, 0};
    }
    return true;
  }

  // Frames a new size or colour of a picture must hold before it is rasterised for it; a turn (the
  // sway of a leader at a lectern) is worth a raster sooner, as it comes back every swing.
  static constexpr int kSettleSizeFrames = 8;
  static constexpr int kSettleTurnFrames = 2;
  // Turns up to this many degrees get rasters of their own; steeper ones are drawn as triangles.
  static constexpr float kMaxCachedTurnDegrees = 10.0f;

  // On the software renderer, a picture drawn at another size than its raster, mirrored, tinted or
  // slightly turned is drawn from a raster made for exactly that, as a plain copy. False when there is
  // none (yet): the caller draws the natural-size texture the slow way meanwhile.
  bool emit_variant(const std::string& picture, const CanvasQuad& q, const Color& c) {
    if (!ctx->software || !options.picture_variants) return false;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = box.to_output(q.corner[i]);
    const Vec2 e1{p[1].x - p[0].x, p[1].y - p[0].y}, e2{p[3].x - p[0].x, p[3].y - p[0].y};
    const float w = std::hypot(e1.x, e1.y), h = std::hypot(e2.x, e2.y);
    if (w < 1.0f || h < 1.0f) return false;
    PictureVariant v;
    v.w = static_cast<int>(std::lround(w));
    v.h = static_cast<int>(std::lround(h));
    const bool upright = std::abs(e1.y) < 1e-3f && std::abs(e2.x) < 1e-3f;
    if (upright) {
      v.flip = static_cast<Uint8>((e1.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (e2.y < 0 ? SDL_FLIP_VERTICAL : 0));
    } else {
      // A turn in the picture plane keeps the corners square and unmirrored; anything else (a skew, a
      // turn about another axis mixed in) stays on triangles.
      const float dot = e1.x * e2.x + e1.y * e2.y, cross = e1.x * e2.y - e1.y * e2.x;
      if (std::abs(dot) > 1e-3f * w * h || cross <= 0.0f) return false;
      const float degrees = std::atan2(e1.y, e1.x) * 180.0f / 3.14159265f;
      if (std::abs(degrees) > kMaxCachedTurnDegrees) return false;
      // A turn under half a step is drawn upright: its corners move by less than a pixel in 200.
      v.turn = static_cast<int>(std::lround(degrees / kTurnStepDegrees));
    }
    const SDL_Color col = to_sdl(c);
    v.tint = (Uint32(col.r) << 24) | (Uint32(col.g) << 16) | (Uint32(col.b) << 8) | col.a;
    int rw = 0, rh = 0;
    pictures.raster_size(picture, rw, rh);
    if (v.turn == 0 && v.flip == 0 && v.tint == 0xFFFFFFFF && v.w == rw && v.h == rh)
      return false;  // the raster itself
    const int settle = v.turn != 0 ? kSettleTurnFrames : kSettleSizeFrames;
    SDL_Texture* tex = pictures.variant(r(), picture, v, frame, settle);
    if (tex == nullptr) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const float cx = (p[0].x + p[2].x) * 0.5f, cy = (p[0].y + p[2].y) * 0.5f;
    emit_plain_copy(tex, static_cast<int>(std::lround(cx - tw * 0.5f)),
                    static_cast<int>(std::lround(cy - th * 0.5f)));
    return true;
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
    if (emit_variant(s.picture, q, s.color)) return;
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
    pictures.begin_frame(r(), frame);
    collect_draw_list(engine, items);
    quads.clear();
    for (const DrawItem& it : items) {
      quad_key = reinterpret_cast<std::uintptr_t>(it.component) << 8;
      quad_sub = 0;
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

  // Draws a whole frame: black bars, then every quad clipped to the canvas.
  static void replay(SDL_Renderer* r, const SDL_Rect& clip, const std::vector<Quad>& quads) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderSetClipRect(r, &clip);
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    for (const Quad& q : quads) draw_quad(r, q, mode);
    SDL_RenderSetClipRect(r, nullptr);
  }

  // Draws the parts of a frame inside `rects` (disjoint, inside the canvas): each cleared, then the
  // quads that reach into it, clipped to it.
  static void replay_rects(SDL_Renderer* r, const std::vector<SDL_Rect>& rects,
                           const std::vector<Quad>& quads) {
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    for (const SDL_Rect& rect : rects) {
      SDL_RenderSetClipRect(r, &rect);
      SDL_SetRenderDrawBlendMode(r, mode = SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderFillRect(r, &rect);
      for (const Quad& q : quads) {
        if (SDL_HasIntersection(&q.bounds, &rect) == SDL_TRUE) draw_quad(r, q, mode);
      }
    }
    SDL_RenderSetClipRect(r, nullptr);
  }

  static void draw_quad(SDL_Renderer* r, const Quad& q, SDL_BlendMode& mode) {
    switch (q.call) {
      case Call::geometry:
        if (mode != SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(r, mode = SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, q.tex, q.v, 4, kQuadIndices, 6);
        return;
      case Call::copy_opaque:
        // A picture without transparency goes down without blending, then blends again for others.
        SDL_SetTextureColorMod(q.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(q.tex, 255);
        SDL_SetTextureBlendMode(q.tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopyExF(r, q.tex, nullptr, &q.rect, 0.0, nullptr, static_cast<SDL_RendererFlip>(q.flip));
        SDL_SetTextureBlendMode(q.tex, SDL_BLENDMODE_BLEND);
        return;
      case Call::copy:
        // The software renderer leaves a triangle's vertex colour on the texture's surface, so a plain
        // copy after a tinted one would come out tinted: say white again every time.
        SDL_SetTextureColorMod(q.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(q.tex, 255);
        SDL_RenderCopyExF(r, q.tex, nullptr, &q.rect, 0.0, nullptr, static_cast<SDL_RendererFlip>(q.flip));
        return;
      case Call::fill_opaque:
      case Call::fill_blended: {
        const SDL_BlendMode want = q.call == Call::fill_opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (mode != want) SDL_SetRenderDrawBlendMode(r, mode = want);
        const SDL_Color c = q.v[0].color;
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &q.rect);
        return;
      }
    }
  }

  // Sends the built frame to SDL and shows it. On the software renderer only what changed since the
  // last shown frame is drawn and presented, and nothing at all when nothing changed; a GPU redraws
  // whole frames (its back buffer is undefined after presenting) but also skips unchanged ones.
  void submit_and_present(bool whole) {
    const bool layout_changed = canvas_rect.x != shown_canvas.x || canvas_rect.y != shown_canvas.y ||
                                canvas_rect.w != shown_canvas.w || canvas_rect.h != shown_canvas.h;
    whole =
        whole || !shown || layout_changed || !dirty_rects_enabled || full_redraw_requested.exchange(false);
    if (!whole) {
      const bool partial_ok = dirty.compute(shown_quads, quads, retired, canvas_rect, rects);
      if (partial_ok && rects.empty()) {
        ++frames_skipped;
        finish_frame(0);
        return;
      }
      if (partial_ok && ctx->software) {
        replay_rects(r(), rects, quads);
        SDL_RenderFlush(r());
        if (ctx->window != nullptr)
          SDL_UpdateWindowSurfaceRects(ctx->window, rects.data(), static_cast<int>(rects.size()));
        long long px = 0;
        for (const SDL_Rect& rc : rects) px += static_cast<long long>(rc.w) * rc.h;
        ++frames_partial;
        finish_frame(px);
        return;
      }
    }
    replay(r(), canvas_rect, quads);
    SDL_RenderPresent(r());
    ++frames_whole;
    shown_canvas = canvas_rect;
    finish_frame(static_cast<long long>(canvas_rect.w) * canvas_rect.h);
  }

  void finish_frame(long long pixels) {
    last_redrawn_pixels = pixels;
    shown = true;
    retired.clear();
    std::swap(shown_quads, quads);  // the frame just shown is what the next one is compared with
    quads.clear();
  }

  void end_frame() {
    // Pictures the loading thread has prepared become textures during the loading screen's frames.
    pictures.make_prepared_textures(r(), frame, 2.0);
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

void SdlRenderer::scene_changed() {
  impl_->evict_after_frame = true;
  impl_->pictures.scene_switched();
}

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
  impl_->submit_and_present(false);
  impl_->end_frame();
}

void SdlRenderer::draw_plain_reference() {
  // The bare calls a hand-written SDL program would issue for the last frame (a fill per upright box,
  // a copy or geometry call per picture or text), from the quads already worked out: no tree walk, no
  // sort, no cache look-ups. Always a whole frame.
  Impl& m = *impl_;
  Impl::replay(m.r(), m.canvas_rect, m.shown_quads);
  SDL_RenderPresent(m.r());
}

void SdlRenderer::draw_whole_frames(bool whole) { impl_->dirty_rects_enabled = !whole; }

void SdlRenderer::set_background_variants(bool on) { impl_->pictures.set_background_variants(on); }

bool SdlRenderer::read_canvas(std::vector<std::uint32_t>& pixels, std::string& error) {
  Impl& m = *impl_;
  if (!m.shown) {
    error = "nothing has been drawn yet";
    return false;
  }
  pixels.assign(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, 0);
  const int pitch = kCanvasWidth * 4;
  SDL_Surface* s = m.ctx->offscreen;
  if (s != nullptr && s->w == kCanvasWidth && s->h == kCanvasHeight) {
    if (SDL_ConvertPixels(kCanvasWidth, kCanvasHeight, s->format->format, s->pixels, s->pitch,
                          SDL_PIXELFORMAT_RGBA8888, pixels.data(), pitch) != 0) {
      error = std::string("cannot read the frame: ") + SDL_GetError();
      return false;
    }
    return true;
  }
  // A window's back buffer is undefined after presenting, so the frame is drawn again before reading.
  Impl::replay(m.r(), m.canvas_rect, m.shown_quads);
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
  // A screenshot shows a whole frame drawn afresh, whatever the dirty rectangles left on the screen.
  Impl& m = *impl_;
  if (m.shown && m.ctx->offscreen != nullptr) {
    Impl::replay(m.r(), m.canvas_rect, m.shown_quads);
    SDL_RenderFlush(m.r());
  }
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

Vec2 SdlRenderer::picture_size(std::string_view picture) {
  return impl_->pictures.natural_size(std::string(picture));
}

RenderStats SdlRenderer::stats() const {
  RenderStats s;
  s.frames = impl_->frame;
  s.text_renders = impl_->texts.renders();
  s.picture_rasterisations = impl_->pictures.rasterisations();
  s.quads = impl_->shown_quads.size();
  s.frames_whole = impl_->frames_whole;
  s.frames_partial = impl_->frames_partial;
  s.frames_skipped = impl_->frames_skipped;
  s.last_redrawn_pixels = impl_->last_redrawn_pixels;
  s.pictures_rasterised_at_draw = impl_->pictures.rasterised_at_draw();
  s.recent_rasterised_at_draw = impl_->pictures.recent_at_draw();
  s.picture_variants = impl_->pictures.variant_count();
  s.picture_variant_bytes = impl_->pictures.variant_bytes();
  s.text_cache_entries = impl_->texts.size();
  return s;
}

std::string SdlRenderer::driver() const { return impl_->ctx->driver; }

std::unique_ptr<SdlRenderer> make_sdl_renderer(std::shared_ptr<SdlContext> ctx,
                                               const RenderOptions& options) {
  return std::make_unique<SdlRenderer>(std::make_unique<SdlRenderer::Impl>(std::move(ctx), options));
}

std::unique_ptr<SdlRenderer> create_offscreen_renderer(const RenderOptions& options, std::string& error) {
  auto ctx = options.offscreen_width > 0 && options.offscreen_height > 0
                 ? create_offscreen_context(error, options.offscreen_width, options.offscreen_height)
                 : create_offscreen_context(error);
  if (!ctx) return nullptr;
  if (!find_korean_font(options.font_families, options.any_hangul_font, ctx->fonts, error)) return nullptr;
  return make_sdl_renderer(std::move(ctx), options);
}

}  // namespace engine
