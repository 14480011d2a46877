// Collects and sorts what a frame draws, and maps scene units to the canvas and the window.
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/device/text_field.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
namespace {

// Walks one tree depth first. The counter lives in the collector and not in a call, so visiting
// the scene root and then the persistent root with the same collector numbers the second tree
// after the first.
struct Collector {
  std::vector<DrawItem>& out;
  std::uint32_t next_index = 0;

  void visit(const Object& o, const Mat4& parent_world) {
    if (!o.active_self()) return;  // an inactive object hides its whole subtree
    const Mat4 world = parent_world * o.local_matrix();
    // Taken before the children are visited and also by objects that draw nothing, so at equal
    // depth a parent sorts before its whole subtree.
    const std::uint32_t index = next_index++;
    const auto& comps = o.components();
    for (std::uint32_t slot = 0; slot < comps.size(); ++slot) {
      const Component* c = comps[slot].get();
      if (!c->enabled()) continue;
      DrawKind kind;
      int order;
      if (const auto* s = dynamic_cast<const Sprite*>(c)) {
        kind = DrawKind::sprite;
        order = s->order;
      } else if (const auto* l = dynamic_cast<const Label*>(c)) {
        kind = DrawKind::label;
        order = l->order;
      } else if (dynamic_cast<const TextField*>(c) != nullptr) {
        kind = DrawKind::text_field;
        order = 1;
      } else {
        continue;
      }
      // The depth is the z of the object's origin in the world; a box turned out of the plane
      // still sorts by that one value.
      out.push_back({kind, c, &o, world, world.m[3][2], index, order, slot});
    }
    for (const auto& child : o.children()) visit(*child, world);
  }
};

// Rounds to whole steps of 1e-4: 0.50004 and 0.49996 both give 5000 and tie, 0.50006 gives 5001.
// Comparing with a tolerance instead would not be transitive, which std::sort requires of its
// ordering.
std::int64_t depth_key(float z) { return std::llround(static_cast<double>(z) * 1e4); }

}  // namespace

void collect_draw_list(const Engine& engine, std::vector<DrawItem>& out) {
  out.clear();
  Collector c{out};
  const Mat4 identity;
  c.visit(engine.scene_root(), identity);
  c.visit(engine.persistent_root(), identity);
  // std::sort does not keep the order of equal items, so the comparison ends in tree index and
  // slot, which together are unique to a component; the same scene gives the same order each
  // frame.
  std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
    const std::int64_t da = depth_key(a.depth), db = depth_key(b.depth);
    if (da != db) return da > db;  // farther first
    if (a.tree_index != b.tree_index) return a.tree_index < b.tree_index;
    if (a.order != b.order) return a.order < b.order;
    return a.slot < b.slot;
  });
}

// The scene point (3.6, 6.4) becomes (360 + 360, 640 - 640) = (720, 0), the top right corner; y is
// subtracted because canvas pixels count downwards.
Vec2 scene_to_canvas(Vec2 s) {
  return {kCanvasWidth * 0.5f + s.x * kPixelsPerUnit, kCanvasHeight * 0.5f - s.y * kPixelsPerUnit};
}

Vec2 canvas_to_scene(Vec2 c) {
  return {(c.x - kCanvasWidth * 0.5f) / kPixelsPerUnit, (kCanvasHeight * 0.5f - c.y) / kPixelsPerUnit};
}

Letterbox fit_canvas(int w, int h) {
  Letterbox b;
  // A window without area keeps the default scale of 1, so Letterbox::to_canvas does not divide by
  // zero.
  if (w <= 0 || h <= 0) return b;
  // The smaller ratio fits both sides: 1080 x 1280 gives min(1.5, 1.0) = 1, so x = (1080 - 720) /
  // 2 = 180 and y = 0.
  b.scale = std::min(static_cast<float>(w) / kCanvasWidth, static_cast<float>(h) / kCanvasHeight);
  b.x = (static_cast<float>(w) - kCanvasWidth * b.scale) * 0.5f;
  b.y = (static_cast<float>(h) - kCanvasHeight * b.scale) * 0.5f;
  return b;
}

Vec2 output_to_scene(const Letterbox& box, Vec2 output_px) { return canvas_to_scene(box.to_canvas(output_px)); }

CanvasQuad project_box(const Mat4& world, Vec2 size, Vec2 center) {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  const Vec2 local[4] = {{center.x - hx, center.y + hy},
                         {center.x + hx, center.y + hy},
                         {center.x + hx, center.y - hy},
                         {center.x - hx, center.y - hy}};
  CanvasQuad q;
  for (int i = 0; i < 4; ++i) {
    // Orthographic view: the world x and y are the screen, z only orders.
    const Vec3 w = world.transform_point({local[i].x, local[i].y, 0.0f});
    q.corner[i] = scene_to_canvas({w.x, w.y});
  }
  return q;
}

// Tests the upright bounds of the corners, so mirrored or turned quads need no special case.
// Touching an edge counts as off. A box 2 units wide at x = 8 spans 1060 to 1260 pixels and is
// skipped.
bool off_canvas(const CanvasQuad& q) {
  float min_x = q.corner[0].x, max_x = min_x, min_y = q.corner[0].y, max_y = min_y;
  for (const Vec2& p : q.corner) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  return max_x <= 0.0f || min_x >= kCanvasWidth || max_y <= 0.0f || min_y >= kCanvasHeight;
}

// Centre and middle leave their coordinate at its default. With y up, a top anchor puts the block
// below the origin: size (2, 1), left and top, gives (1, -0.5).
Vec2 text_block_center(TextAlign align, TextAnchor anchor, Vec2 size) {
  Vec2 c;
  if (align == TextAlign::left) c.x = size.x * 0.5f;
  if (align == TextAlign::right) c.x = -size.x * 0.5f;
  if (anchor == TextAnchor::top) c.y = -size.y * 0.5f;
  if (anchor == TextAnchor::bottom) c.y = size.y * 0.5f;
  return c;
}

}  // namespace engine
