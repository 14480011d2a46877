// What a frame draws and where: the sorted list of sprites, labels and text fields with their world
// matrices, and the arithmetic from scene units to canvas and window pixels. Free of SDL so tests can
// check order and placement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math.hpp"
#include "engine/render/label.hpp"

namespace engine {

class Engine;
class Object;
class Component;

// The canvas every scene is laid out on: 720 x 1280 pixels, 100 pixels a scene unit, y up, (0, 0) in
// the middle, so the visible area is 7.2 x 12.8 units.
inline constexpr int kCanvasWidth = 720;
inline constexpr int kCanvasHeight = 1280;
inline constexpr float kPixelsPerUnit = 100.0f;

enum class DrawKind { sprite, label, text_field };

struct DrawItem {
  DrawKind kind;
  const Component* component;  // the Sprite, Label or TextField
  const Object* object;
  Mat4 world;                  // the object's world matrix
  float depth;                 // world z: larger is farther
  std::uint32_t tree_index;    // position of the object in tree order (scene first, then survivors)
  int order;                   // the component's own order (sprites 0 by default, labels 1)
  std::uint32_t slot;          // position of the component on its object
};

// Collects every enabled Sprite, Label and TextField of the active objects below the scene root and the
// persistent root into `out` (reusing its storage), sorted back to front: larger depth first, then
// tree order, then `order`. Depths closer than 1e-4 units count as equal, so float noise from turned
// parents does not reshuffle siblings laid out at one depth.
void collect_draw_list(const Engine& engine, std::vector<DrawItem>& out);

// Scene units to canvas pixels (y down) and back.
Vec2 scene_to_canvas(Vec2 scene);
Vec2 canvas_to_scene(Vec2 canvas_px);

// Where the canvas sits inside an output (window drawable) of a given size: scaled to fit, centred,
// black bars on the two other sides.
struct Letterbox {
  float scale = 1.0f;  // output pixels per canvas pixel
  float x = 0.0f;      // top-left corner of the canvas in output pixels
  float y = 0.0f;
  float width() const { return kCanvasWidth * scale; }
  float height() const { return kCanvasHeight * scale; }
  Vec2 to_output(Vec2 canvas_px) const { return {x + canvas_px.x * scale, y + canvas_px.y * scale}; }
  Vec2 to_canvas(Vec2 output_px) const { return {(output_px.x - x) / scale, (output_px.y - y) / scale}; }
};
Letterbox fit_canvas(int output_width, int output_height);

// A window point (in output pixels) in scene units; points on the bars land outside the visible area.
Vec2 output_to_scene(const Letterbox& box, Vec2 output_px);

// The four corners of a box of `size` local units centred on `center` (local units), seen through the
// orthographic view, in canvas pixels: local top-left, top-right, bottom-right, bottom-left. A turn
// about the vertical axis narrows the box by the cosine; past 90 degrees the corners come out mirrored.
struct CanvasQuad {
  Vec2 corner[4];
};
CanvasQuad project_box(const Mat4& world, Vec2 size, Vec2 center = {});

// True when the quad lies wholly outside the canvas (an object moved off screen to x = 8).
bool off_canvas(const CanvasQuad& q);

// The centre of a text block of `size` local units relative to its label's origin: the alignment puts
// the origin on the block's left edge, centre or right edge, the anchor on its top, middle or bottom.
Vec2 text_block_center(TextAlign align, TextAnchor anchor, Vec2 size);

}  // namespace engine
