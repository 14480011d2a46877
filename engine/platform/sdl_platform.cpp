// The SDL2 platform: a portrait window (or an off-screen surface when headless), its events turned
// into the engine's queued input, the device services and the clock.
//
// Implements: window fitting the desktop (9:16, resizable, F11 / --fullscreen), high-DPI drawable,
// mouse and finger as one pointer through the letterbox, Escape and AC_BACK as the back key, text
// input with IME composition, suspension while minimised or in the background, system language,
// opening a web page with SDL_OpenURL, and the render driver choice (see docs/rendering.md).
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/device/text_field.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/font_finder.hpp"
#include "engine/render/sdl_context.hpp"
#include "engine/render/sdl_renderer.hpp"

namespace engine {
namespace {

// A window of the asked shape (portrait 9:16 for the game), 90% of the desktop's usable height, or
// 90% of its width on narrower screens: a 720 x 1280 request never runs off a 1080-pixel desktop.
void fit_to_desktop(int want_w, int want_h, int& w, int& h) {
  SDL_Rect usable{0, 0, 1080, 1920};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    usable = {0, 0, 1080, 1920};
  h = static_cast<int>(usable.h * 0.9);
  w = h * want_w / want_h;
  if (w > usable.w * 0.9) {
    w = static_cast<int>(usable.w * 0.9);
    h = w * want_h / want_w;
  }
}

// Which SDL renderer a window gets. On a machine without a GPU an "accelerated" renderer is Mesa's
// CPU OpenGL, which costs far more memory and time than SDL's own software renderer drawing into the
// window's framebuffer (measured in docs/rendering.md), so without a render node the software path is
// the default. MANDATE_RENDERER=software|accelerated|<SDL driver name> chooses by hand.
std::string choose_render_driver() {
  if (const char* v = std::getenv("MANDATE_RENDERER"); v != nullptr && *v != '\0') return v;
#if defined(__linux__)
  std::error_code ec;
  bool gpu = false;
  if (std::filesystem::is_directory("/dev/dri", ec)) {
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
      if (entry.path().filename().string().rfind("renderD", 0) == 0) gpu = true;
    }
  }
  return gpu ? "accelerated" : "software";
#else
  return "accelerated";
#endif
}

class SdlDevice final : public Device {
 public:
  SdlDevice(std::shared_ptr<SdlContext> ctx, std::string language)
      : ctx_(std::move(ctx)), language_(std::move(language)) {}

  std::string system_language() override {
    if (!language_.empty()) return language_;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
      std::string tag;
      if (locales[0].language != nullptr) {
        tag = locales[0].language;
        if (locales[0].country != nullptr) tag += std::string("-") + locales[0].country;
      }
      SDL_free(locales);
      if (!tag.empty()) return tag;
    }
    return environment_language();
  }

  void set_screen(int width_px, int height_px, bool fullscreen) override {
#ifdef __EMSCRIPTEN__
    // In a browser the page sizes the canvas to the viewport (web/shell/pre.js).
    (void)width_px, (void)height_px, (void)fullscreen;
    return;
#endif
    SDL_Window* w = ctx_->window;
    if (w == nullptr) return;
    if (fullscreen) {
      SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    SDL_SetWindowFullscreen(w, 0);
    if (width_px > 0 && height_px > 0) {
      int fw = 0, fh = 0;
      fit_to_desktop(width_px, height_px, fw, fh);
      SDL_SetWindowSize(w, fw, fh);
    }
  }

  void set_target_fps(int fps) override { target_fps_ = fps; }  // the logic always ticks at 60 Hz

  bool open_url(const std::string& url) override {
    // Only web pages; SDL hands the address to the desktop's opener directly, never to a shell.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
      log_warning("not opening \"" + url + "\": only http and https addresses are opened");
      return false;
    }
    if (ctx_->window == nullptr) return false;
    return SDL_OpenURL(url.c_str()) == 0;
  }

  void start_text_input() override {
    if (ctx_->window != nullptr) SDL_StartTextInput();
  }
  void stop_text_input() override {
    if (ctx_->window != nullptr) SDL_StopTextInput();
  }

 private:
  std::shared_ptr<SdlContext> ctx_;
  std::string language_;
  int target_fps_ = 60;
};

class SdlPlatform final : public Platform {
 public:
  SdlPlatform(std::shared_ptr<SdlContext> ctx, PlatformOptions options)
      : ctx_(std::move(ctx)),
        options_(std::move(options)),
        freq_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

  std::unique_ptr<Renderer> create_renderer() override { return make_sdl_renderer(ctx_, RenderOptions{}); }
  std::unique_ptr<Device> create_device() override {
    return std::make_unique<SdlDevice>(ctx_, options_.language);
  }

  bool pump_events(Engine& engine) override;
#ifdef __EMSCRIPTEN__
  // In a browser only a hidden page pauses: a page loses the focus to its own address bar, an
  // on-screen keyboard or the developer tools while it is still in front of the player.
  bool suspended() const override { return minimised_; }
#else
  bool suspended() const override { return minimised_ || focus_lost_; }
#endif
  double now_s() const override { return static_cast<double>(SDL_GetPerformanceCounter()) / freq_; }
  void wait_until(double t_s) override {
    const double left = t_s - now_s();
    if (left <= 0.0) return;
    const int ms = static_cast<int>(std::ceil(left * 1000.0));
    if (ctx_->window != nullptr) {
      SDL_WaitEventTimeout(nullptr, ms);  // wakes early when an event arrives
    } else {
      SDL_Delay(static_cast<Uint32>(ms));
    }
  }

 private:
  Vec2 window_to_scene(float x, float y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(ctx_->window, &ww, &wh);
    ctx_->output_size(ow, oh);
    const float sx = ww > 0 ? static_cast<float>(ow) / ww : 1.0f,
                sy = wh > 0 ? static_cast<float>(oh) / wh : 1.0f;
    return output_to_scene(fit_canvas(ow, oh), {x * sx, y * sy});
  }
  Vec2 finger_to_scene(float nx, float ny) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(ctx_->window, &ww, &wh);
    return window_to_scene(nx * ww, ny * wh);
  }
  void flush_move(Engine& engine) {
    if (pending_move_) engine.input().pointer_move(*pending_move_);
    pending_move_.reset();
  }
  void update_ime_rect(Engine& engine);

  std::shared_ptr<SdlContext> ctx_;
  PlatformOptions options_;
  double freq_;
  bool minimised_ = false;
  bool focus_lost_ = false;
  bool mouse_down_ = false;
  bool finger_down_ = false;
  SDL_FingerID finger_ = 0;
  std::string composition_;
  std::optional<Vec2> pending_move_;
  SDL_Rect ime_rect_{0, 0, 0, 0};
};

bool SdlPlatform::pump_events(Engine& engine) {
  bool open = true;
  SDL_Event e;
  Input& in = engine.input();
  const bool typing = engine.focused_text_field() != nullptr;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            open = false;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focus_lost_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focus_lost_ = false;
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode k = e.key.keysym.sym;
        if (e.key.repeat == 0 && (k == SDLK_ESCAPE || k == SDLK_AC_BACK)) {
          in.back_key();
        } else if (e.key.repeat == 0 && k == SDLK_F11 && ctx_->window != nullptr) {
          const bool full = (SDL_GetWindowFlags(ctx_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(ctx_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (typing && composition_.empty() && k == SDLK_BACKSPACE) {
          // While an input method composes, it consumes the key itself.
          in.push({InputKind::text_backspace, {}, {}});
        } else if (typing && composition_.empty() && e.key.repeat == 0 &&
                   (k == SDLK_RETURN || k == SDLK_KP_ENTER)) {
          in.push({InputKind::text_submit, {}, {}});
        }
        break;
      }
      case SDL_TEXTINPUT:
        composition_.clear();
        if (typing) in.push({InputKind::text_input, {}, e.text.text});
        break;
      case SDL_TEXTEDITING:
        composition_ = e.edit.text;
        if (typing) in.push({InputKind::text_editing, {}, composition_});
        break;
      case SDL_TEXTEDITING_EXT:
        composition_ = e.editExt.text != nullptr ? e.editExt.text : "";
        SDL_free(e.editExt.text);
        if (typing) in.push({InputKind::text_editing, {}, composition_});
        break;
      case SDL_RENDER_DEVICE_RESET:
      case SDL_RENDER_TARGETS_RESET:
        // The device's textures are gone; the caches make them again as they are drawn.
        engine.renderer().device_restored();
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A finger also produces emulated mouse events; the finger events below stand for it.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_down_) break;
        flush_move(engine);
        mouse_down_ = true;
        in.pointer_down(window_to_scene(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouse_down_) break;
        flush_move(engine);
        mouse_down_ = false;
        in.pointer_up(window_to_scene(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || finger_down_) break;
        pending_move_ = window_to_scene(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_FINGERDOWN:
        // One pointer: a second finger, or a finger while the mouse is held, is ignored.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_down_ || mouse_down_) break;
        flush_move(engine);
        finger_down_ = true;
        finger_ = e.tfinger.fingerId;
        in.pointer_down(finger_to_scene(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !finger_down_ || e.tfinger.fingerId != finger_) break;
        flush_move(engine);
        finger_down_ = false;
        in.pointer_up(finger_to_scene(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !finger_down_ || e.tfinger.fingerId != finger_) break;
        pending_move_ = finger_to_scene(e.tfinger.x, e.tfinger.y);
        break;
      default:
        break;
    }
  }
  flush_move(engine);
  if (!typing) composition_.clear();
  if (typing && ctx_->window != nullptr) update_ime_rect(engine);
  return open;
}

// Tells the input method where the focused entry is, so its candidate window opens next to it.
void SdlPlatform::update_ime_rect(Engine& engine) {
  const TextField* f = engine.focused_text_field();
  if (f == nullptr) return;
  const CanvasQuad q = project_box(f->object().world_matrix(), f->size);
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(ctx_->window, &ww, &wh);
  ctx_->output_size(ow, oh);
  const Letterbox box = fit_canvas(ow, oh);
  const float to_points = ow > 0 ? static_cast<float>(ww) / ow : 1.0f;
  float min_x = 1e9f, min_y = 1e9f, max_x = -1e9f, max_y = -1e9f;
  for (const Vec2& c : q.corner) {
    const Vec2 p = box.to_output(c);
    min_x = std::min(min_x, p.x * to_points);
    max_x = std::max(max_x, p.x * to_points);
    min_y = std::min(min_y, p.y * to_points);
    max_y = std::max(max_y, p.y * to_points);
  }
  SDL_Rect r{static_cast<int>(min_x), static_cast<int>(min_y), static_cast<int>(max_x - min_x),
             static_cast<int>(max_y - min_y)};
  if (r.x != ime_rect_.x || r.y != ime_rect_.y || r.w != ime_rect_.w || r.h != ime_rect_.h) {
    ime_rect_ = r;
    SDL_SetTextInputRect(&ime_rect_);
  }
}

bool open_window(SdlContext& ctx, const PlatformOptions& options, std::string& error) {
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (!start_sdl(ctx, true, error)) return false;

  int w = 0, h = 0;
  fit_to_desktop(720, 1280, w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  const std::string choice = choose_render_driver();
  const bool software = choice == "software";
  if (software) {
    // Draw straight into the window's framebuffer, not through an OpenGL texture (Mesa on the CPU).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  } else if (choice != "accelerated") {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, choice.c_str());
  }
#ifdef __EMSCRIPTEN__
  // In a browser SDL's software renderer copies a framebuffer of the window's size in CSS pixels
  // into the canvas, which must then have no more pixels than that.
  if (software) flags &= ~SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  ctx.window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (ctx.window == nullptr) {
    error = std::string("SDL could not open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(ctx.window, 180, 320);
  const Uint32 rflags =
      software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  ctx.renderer = SDL_CreateRenderer(ctx.window, -1, rflags);
  if (ctx.renderer == nullptr && !software) {
    log_warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef __EMSCRIPTEN__
    SDL_DestroyWindow(ctx.window);
    ctx.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  flags & ~SDL_WINDOW_ALLOW_HIGHDPI);
    if (ctx.window == nullptr) {
      error = std::string("SDL could not open a window: ") + SDL_GetError();
      return false;
    }
#endif
    ctx.renderer = SDL_CreateRenderer(ctx.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (ctx.renderer == nullptr) {
    error = std::string("SDL could not create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(ctx.renderer, &info);
  ctx.driver = info.name != nullptr ? info.name : "?";
  ctx.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_StopTextInput();  // the input method opens only while a text entry has the focus
  return true;
}

}  // namespace

std::unique_ptr<Platform> create_sdl_platform(const PlatformOptions& options, std::string& error) {
  std::shared_ptr<SdlContext> ctx;
  if (options.headless) {
    ctx = create_offscreen_context(error);
    if (!ctx) return nullptr;
  } else {
    ctx = std::make_shared<SdlContext>();
    if (!open_window(*ctx, options, error)) return nullptr;
  }
  if (!find_korean_font(default_font_families(), true, ctx->fonts, error)) return nullptr;
  return std::make_unique<SdlPlatform>(std::move(ctx), options);
}

}  // namespace engine
