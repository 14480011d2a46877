// Finds a font that covers Korean through fontconfig: preferred families first, then any font with
// Hangul syllables. No font is ever committed to the repository.
#pragma once

#include <string>
#include <vector>

#include "engine/render/sdl_context.hpp"

namespace engine {

// The families tried first, in order.
std::vector<std::string> default_font_families();

// Fills `out` and returns true, or returns false with `error` naming what was searched.
bool find_korean_font(const std::vector<std::string>& families, bool any_hangul_font, FontFiles& out,
                      std::string& error);

}  // namespace engine
