// Draw order and placement: depth sorting with ties in tree order, the canvas and letterbox
// arithmetic, and the orthographic view of turned pictures (card flips).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/text_field.hpp"
#include "engine/engine.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
namespace {

// Checks the order in which objects are drawn and where scene coordinates land on the 720 by 1280
// canvas. The order tests build a small tree in an engine with null backends, let
// collect_draw_list gather the items and compare their names, with labels marked so that an
// object's label can be told from its sprite. The placement tests need no engine: they pass
// numbers to the mapping, letterbox, projection and text block functions and compare the results
// with worked values.
std::vector<std::string> drawn_names(const Engine& e) {
  std::vector<DrawItem> items;
  collect_draw_list(e, items);
  std::vector<std::string> names;
  for (const DrawItem& it : items) {
    names.push_back(it.object->name() + (it.kind == DrawKind::label ? ":label" : ""));
  }
  return names;
}

// The position is relative to the parent, so a child's depth for sorting also depends on where its
// parent stands.
Object& sprite_at(Object& parent, const std::string& name, Vec3 pos) {
  Object& o = parent.add_child(name);
  o.set_local_position(pos);
  o.add_component<Sprite>("", Vec2{1.0f, 1.0f});
  return o;
}

TEST(RenderDrawList, FartherFirstTiesInTreeOrderThenOrder) {
  Engine e(null_backends());
  Object& root = e.scene_root();
  sprite_at(root, "near", {0, 0, -1});
  Object& mid_a = sprite_at(root, "mid_a", {0, 0, 0});
  mid_a.add_component<Label>("a");  // same object: the label (order 1) after the sprite
  sprite_at(mid_a, "mid_a_child", {5, 0, 0});  // same depth, later in tree order
  sprite_at(root, "far", {0, 0, 2});
  Object& mid_b = sprite_at(root, "mid_b", {0, 0, 0});
  mid_b.get_component<Sprite>()->order = -3;  // order breaks ties only within one object
  // Shares depth 0 with several scene objects and is expected after them: the persistent tree
  // follows the scene tree in a tie.
  Object& keep = sprite_at(e.persistent_root(), "survivor", {0, 0, 0});
  (void)keep;
  // This and the next two cases are the ways to be left out: an inactive object, a disabled sprite
  // and an inactive parent.
  sprite_at(root, "hidden", {0, 0, 0}).set_active(false);
  sprite_at(root, "disabled", {0, 0, 0}).get_component<Sprite>()->set_enabled(false);
  Object& off = root.add_child("off_parent", false);
  sprite_at(off, "under_inactive", {0, 0, 0});
  Object& deep = sprite_at(root, "deep_child_parent", {0, 0, 3});
  sprite_at(deep, "deep_child", {0, 0, -3});  // world depth 0 through its parent

  EXPECT_EQ(drawn_names(e), (std::vector<std::string>{"deep_child_parent", "far", "mid_a", "mid_a:label",
                                                      "mid_a_child", "mid_b", "deep_child", "survivor",
                                                      "near"}));
}

TEST(RenderDrawList, CardFaceAtPositiveLocalZComesToTheFrontWhenTurned) {
  Engine e(null_backends());
  Object& card = sprite_at(e.scene_root(), "card_back", {0, 0, 0});
  sprite_at(card, "card_face", {0, 0, 0.01f});
  EXPECT_EQ(drawn_names(e), (std::vector<std::string>{"card_face", "card_back"}));
  // Half a turn about y negates local z: the face goes from 0.01 behind the back to 0.01 in front
  // of it, so it is drawn last.
  card.set_local_rotation({0, 180, 0});
  EXPECT_EQ(drawn_names(e), (std::vector<std::string>{"card_back", "card_face"}));
}

TEST(RenderPlacement, SceneUnitsToCanvasPixels) {
  struct Case {
    Vec2 scene, canvas;
  };
  // One unit is 100 pixels from the centre (360, 640), with y flipped: (1, 2) gives 360 + 100 and
  // 640 - 200. Points off the canvas are not clamped, as x 8 giving 1160 shows.
  for (const Case& c : {Case{{0, 0}, {360, 640}}, Case{{-3.6f, 6.4f}, {0, 0}}, Case{{3.6f, -6.4f}, {720, 1280}},
                        Case{{1, 2}, {460, 440}}, Case{{8, 0}, {1160, 640}}}) {
    const Vec2 got = scene_to_canvas(c.scene);
    EXPECT_FLOAT_EQ(got.x, c.canvas.x);
    EXPECT_FLOAT_EQ(got.y, c.canvas.y);
    const Vec2 back = canvas_to_scene(got);
    EXPECT_NEAR(back.x, c.scene.x, 1e-5f);
    EXPECT_NEAR(back.y, c.scene.y, 1e-5f);
  }
}

TEST(RenderPlacement, LetterboxFitsTheCanvasWithBars) {
  struct Case {
    int w, h;
    float scale, x, y;
  };
  // The scale is the smaller of the two ratios. For 1000 x 1000 that is 1000 / 1280 = 0.78125, so
  // the canvas is 562.5 wide and each side bar is 437.5 / 2 = 218.75.
  for (const Case& c : {Case{720, 1280, 1.0f, 0, 0}, Case{1080, 1920, 1.5f, 0, 0},
                        Case{1000, 1000, 0.78125f, 218.75f, 0}, Case{1920, 1080, 0.84375f, 656.25f, 0},
                        Case{720, 1600, 1.0f, 0, 160}, Case{360, 640, 0.5f, 0, 0}}) {
    const Letterbox b = fit_canvas(c.w, c.h);
    EXPECT_FLOAT_EQ(b.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(b.x, c.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(b.y, c.y) << c.w << "x" << c.h;
  }
  // A click in the middle of a wide window is the scene's centre; one on the left bar is off the canvas.
  const Letterbox wide = fit_canvas(1920, 1080);
  const Vec2 centre = output_to_scene(wide, {960, 540});
  EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
  const Vec2 top_left = output_to_scene(wide, {656.25f, 0});
  EXPECT_NEAR(top_left.x, -3.6f, 1e-5f);
  EXPECT_NEAR(top_left.y, 6.4f, 1e-5f);
  // Bars are not clamped to the canvas edge, so a caller can tell such a click from one inside.
  EXPECT_LT(output_to_scene(wide, {100, 540}).x, -3.6f);
}

TEST(RenderPlacement, TurnAboutTheVerticalAxisNarrowsByTheCosineAndMirrorsPast90) {
  struct Case {
    float turn_deg, width_px;  // signed width: right corner minus left corner
  };
  // The width is 200 times the cosine: 100 at 60 degrees, 0 edge-on, and negative past 90, where
  // the left and right corners have changed sides.
  for (const Case& c : {Case{0, 200}, Case{60, 100}, Case{90, 0}, Case{120, -100}, Case{180, -200}}) {
    const Mat4 world = Mat4::trs({1, 0, 0}, {0, c.turn_deg, 0}, {1, 1, 1});
    const CanvasQuad q = project_box(world, {2, 1});
    EXPECT_NEAR(q.corner[1].x - q.corner[0].x, c.width_px, 1e-3f) << c.turn_deg;
    EXPECT_NEAR(q.corner[2].y - q.corner[1].y, 100.0f, 1e-3f) << c.turn_deg;  // height untouched
    // The box turns about its own centre at x 1, which stays at pixel 460.
    EXPECT_NEAR((q.corner[0].x + q.corner[1].x) * 0.5f, 460.0f, 1e-3f) << c.turn_deg;
  }
  // A turn in the picture plane keeps the size; the corners rotate about the centre.
  const CanvasQuad r = project_box(Mat4::trs({}, {0, 0, 90}, {1, 1, 1}), {2, 1});
  EXPECT_NEAR(r.corner[0].x, 310.0f, 1e-3f);  // local top-left (-1, 0.5) turns to (-0.5, -1)
  // Canvas y grows downwards, so the turned corner's y of -1 lands at 640 + 100.
  EXPECT_NEAR(r.corner[0].y, 740.0f, 1e-3f);
  // Two units wide at x 8, the box spans 7 to 9, past the edge at 3.6. At x 4 it spans 3 to 5 and
  // still overlaps the canvas.
  EXPECT_TRUE(off_canvas(project_box(Mat4::translation({8, 0, 0}), {2, 1})));
  EXPECT_FALSE(off_canvas(project_box(Mat4::translation({4, 0, 0}), {2, 1})));
}

TEST(RenderPlacement, TextBlockSitsOnItsAlignmentAndAnchor) {
  struct Case {
    TextAlign align;
    TextAnchor anchor;
    Vec2 center;
  };
  for (const Case& c : {Case{TextAlign::left, TextAnchor::top, {1, -0.25f}},
                        Case{TextAlign::center, TextAnchor::middle, {0, 0}},
                        Case{TextAlign::right, TextAnchor::bottom, {-1, 0.25f}}}) {
    // The result is the block's centre relative to the anchor point. Left and top put that point
    // at the block's top-left corner, so the centre lies half the width right (1) and half the
    // height down (-0.25).
    const Vec2 got = text_block_center(c.align, c.anchor, {2, 0.5f});
    EXPECT_FLOAT_EQ(got.x, c.center.x);
    EXPECT_FLOAT_EQ(got.y, c.center.y);
  }
}

}  // namespace
}  // namespace engine
