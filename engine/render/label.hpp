// A text label: UTF-8 text with font size, alignment, explicit line breaks and colour.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

enum class TextAlign { left, center, right };
enum class TextAnchor { top, middle, bottom };

class Label final : public Component {
 public:
  Label() = default;
  explicit Label(std::string text, float font_px = 40.0f) : text(std::move(text)), font_px(font_px) {}
  ENGINE_COMPONENT("Label")

  std::string text;                  // "\n" breaks a line
  float font_px = 40.0f;             // glyph height in canvas pixels (the canvas is 720 x 1280)
  TextAlign align = TextAlign::center;
  TextAnchor anchor = TextAnchor::middle;
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  float line_spacing = 1.15f;        // distance between lines as a multiple of the font size
  bool bold = false;
  int order = 1;                     // labels draw after sprites at the same depth
};

}  // namespace engine
