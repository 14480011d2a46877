// Starting and stopping SDL for the window or the off-screen surface.
#include "engine/render/sdl_context.hpp"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "engine/render/draw_list.hpp"

namespace engine {

// Teardown runs dependents first: the software renderer draws into the off-screen surface, so it
// goes before that surface. The guards let a context that failed halfway through starting be
// destroyed too.
SdlContext::~SdlContext() {
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (offscreen != nullptr) SDL_FreeSurface(offscreen);
  if (window != nullptr) SDL_DestroyWindow(window);
  if (ttf_started) TTF_Quit();
  if (subsystems != 0) SDL_QuitSubSystem(subsystems);
}

// Falls back from the renderer to the surface, then the window; with none of them the size stays 0
// x 0.
void SdlContext::output_size(int& w, int& h) const {
  w = 0;
  h = 0;
  if (renderer != nullptr && SDL_GetRendererOutputSize(renderer, &w, &h) == 0) return;
  if (offscreen != nullptr) {
    w = offscreen->w;
    h = offscreen->h;
  } else if (window != nullptr) {
    SDL_GetWindowSizeInPixels(window, &w, &h);
  }
}

bool start_sdl(SdlContext& ctx, bool video, std::string& error) {
  // Must precede SDL's start: it keeps SDL from turning an interrupt into a quit event, so Ctrl+C
  // still ends a run without a window.
  if (!video) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const Uint32 want = video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS;
  if (SDL_InitSubSystem(want) != 0) {
    error = std::string("SDL could not start") + (video ? " its video (is there a display?)" : "") + ": " +
            SDL_GetError();
    return false;
  }
  // Recorded only after success, so the destructor stops just what was started, even if TTF fails
  // next.
  ctx.subsystems = want;
  if (TTF_Init() != 0) {
    error = std::string("SDL2_ttf could not start: ") + TTF_GetError();
    return false;
  }
  ctx.ttf_started = true;
  IMG_Init(IMG_INIT_PNG);  // PNG writing; SVG needs no start-up
  return true;
}

std::shared_ptr<SdlContext> create_offscreen_context(std::string& error, int width, int height) {
  auto ctx = std::make_shared<SdlContext>();
  if (!start_sdl(*ctx, false, error)) return nullptr;
  ctx->offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (ctx->offscreen == nullptr) {
    error = std::string("no off-screen surface: ") + SDL_GetError();
    return nullptr;
  }
  // Draws straight into the surface's memory, which is why read_canvas can take pixels from there.
  ctx->renderer = SDL_CreateSoftwareRenderer(ctx->offscreen);
  if (ctx->renderer == nullptr) {
    error = std::string("no software renderer: ") + SDL_GetError();
    return nullptr;
  }
  ctx->software = true;
  ctx->driver = "software";
  return ctx;
}

}  // namespace engine
