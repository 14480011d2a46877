// Internal to the engine's SDL backends: the window or off-screen surface and the SDL renderer that the
// platform, the device and the drawing backend share. Whoever is destroyed last shuts SDL down.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/render/draw_list.hpp"
#include "engine/render/sdl_renderer.hpp"

namespace engine {

struct FontFiles {
  std::string regular;
  std::string bold;  // empty when the family has no bold face: bold is then synthesised
  std::string family;
};

struct SdlContext {
  SdlContext() = default;
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;
  ~SdlContext();

  Uint32 subsystems = 0;           // what SDL_InitSubSystem started for this context
  bool ttf_started = false;
  SDL_Window* window = nullptr;    // null when headless
  SDL_Surface* offscreen = nullptr;  // the 720 x 1280 target when headless
  SDL_Renderer* renderer = nullptr;
  bool software = true;            // the SDL renderer draws on the CPU
  std::string driver;              // SDL's name of the render driver in use
  FontFiles fonts;

  // Pixels of the drawing output (the window's drawable, or the off-screen surface).
  void output_size(int& w, int& h) const;
};

// Starts SDL (video only with a window), TTF and the image loader for a context.
bool start_sdl(SdlContext& ctx, bool video, std::string& error);

// An off-screen surface (720 x 1280 unless asked otherwise) with SDL's software renderer on it; needs
// no display.
std::shared_ptr<SdlContext> create_offscreen_context(std::string& error, int width = kCanvasWidth,
                                                     int height = kCanvasHeight);

// The drawing backend on a context whose renderer and fonts are set up.
std::unique_ptr<SdlRenderer> make_sdl_renderer(std::shared_ptr<SdlContext> ctx, const RenderOptions& options);

}  // namespace engine
