// The main menu "1_main": the title over a sky with drifting clouds, start, game service and rate
// buttons, and the panels that open by themselves (patch note, clear explanation).
#include "core/global.hpp"
#include "core/labels/label_factory.hpp"
#include "core/leaderboard.hpp"
#include "core/scenes.hpp"
#include "core/ui/backbutton.hpp"
#include "core/ui/bs.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "frontend/main_menu/front_build.hpp"
#include "frontend/main_menu/main_decor.hpp"
#include "frontend/main_menu/main_panels.hpp"

namespace mandate {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using GlobalMember::Global;

// Language 0 takes the Korean text and every other value the English one, chosen once while the
// scene is being built.
const char* in_language(const char* ko, const char* en) { return Global::language == 0 ? ko : en; }

// Children sit relative to z 9, and a smaller z is nearer the viewer: sky at 0, clouds at -0.5,
// hills at -1, so the clouds pass behind the hills.
void build_backdrop(Object& canvas) {
  Object& bg = canvas.add_child("background");
  bg.set_local_position({0, 0, 9});
  // The sky grows lighter toward the horizon in soft bands, from the palette's sky to its sky light.
  constexpr int kBands = 10;
  constexpr float kBandOverlap = 0.05f;
  for (int i = 0; i < kBands; ++i) {
    // Dividing by kBands - 1 makes t run from 0 to 1 inclusive. Band 0 is centred at 5.875 and
    // covers y 6.4 to 5.35, and band 1 begins at 5.4, which gives the overlap of 0.05.
    const float t = static_cast<float>(i) / (kBands - 1);
    const engine::Color c{0.56f + 0.27f * t, 0.83f + 0.12f * t, 0.96f + 0.04f * t, 1};
    // Each band reaches a little under the next one, drawn after it: edge to edge, a window that
    // scales the canvas by a fraction leaves a row between two bands uncovered, a dark seam.
    front::sprite(bg, "sky_" + std::to_string(i), "", {7.2f, 1.0f + kBandOverlap},
                  {0, 5.9f - kBandOverlap * 0.5f - static_cast<float>(i), 0.0f}, c);
  }
  // Fills y -2.4 down to -6.4, the bottom edge of the screen, in the colour the bands reach at t =
  // 1.
  front::sprite(bg, "sky_low", "", {7.2f, 4.0f}, {0, -4.4f, 0.0f}, {0.83f, 0.95f, 1.0f, 1});
  struct Cloud {
    int picture;
    float x, y, speed;
  };
  const Cloud clouds[] = {{0, -2.4f, 5.9f, 0.16f},
                          {2, 2.2f, 4.6f, 0.1f},
                          {1, -0.6f, 3.4f, 0.22f},
                          {4, 3.9f, 2.6f, 0.13f},
                          {3, -4.0f, 1.4f, 0.19f}};
  int n = 0;
  for (const Cloud& c : clouds) {
    // The object name counts up while the picture number comes from the table: the second cloud is
    // "cloud_1" and shows "scenery/cloud_2".
    Object& o = front::sprite(bg, "cloud_" + std::to_string(n++),
                              "scenery/cloud_" + std::to_string(c.picture), {}, {c.x, c.y, -0.5f});
    // main_cloud::update() reads speed on each call, so setting it after the component is added is
    // enough. At 0.22 a trip from -5.2 to 5.2 takes about 47 seconds.
    o.add_component<main_cloud>().speed = c.speed;
  }
  front::sprite(bg, "hills", "scenery/park_spring", {}, {0, -3.6f, -1.0f});
}

void build_title(Object& canvas) {
  Object& picture = front::sprite(canvas, "title_picture", "title/title_en", {}, {0, 0.75f, 5});
  add_label_component(picture, "trans_main_title");
  picture.add_component<main_title_bob>();

  Object& words = canvas.add_child("title_words");
  // The height is set before the bob is added because main_title_bob::awake() stores it as the
  // centre of the motion.
  words.set_local_position({0, 5.0f, 4});
  // A period of 5 seconds against the picture's 4 keeps the two moving out of step; they line up
  // again every 20 seconds.
  words.add_component<main_title_bob>().period_s = 5.0f;
  if (Global::language == 0) {
    // The Korean title "임기" (the term of office) is a drawn wordmark in the same navy and gold.
    front::sprite(words, "wordmark", "title/wordmark_ko", {3.6f, 1.6f}, {0, 0.12f, 0});
  } else {
    front::label(words, "shadow", "MANDATE", 118, {0.05f, -0.07f, 0.01f}, front::kGold, true);
    front::label(words, "word", "MANDATE", 118, {0, 0, 0}, front::kNavy, true);
  }
  front::label(words, "subtitle", in_language("다섯 해의 국정 운영", "Five years in office"), 34,
               {0, -0.95f, 0}, front::kMaroon, true);
}

void build_buttons(Object& canvas) {
  // mainbutton acts on the object name, so "new_game", "GP" and "star" must match the strings in
  // mainbutton::on_touch_up(); a renamed button would do nothing when touched.
  Object& start = front::button(canvas, "new_game", {3.6f, 1.32f}, {0, -3.35f, 0});
  start.add_component<mainbutton>();
  Object& start_text = front::label(start, "text", "START", 54, {0, 0.05f, -0.01f}, front::kMaroon, true);
  add_label_component(start_text, "trans_main_button");

  Object& gp = front::button(canvas, "GP", {2.5f, 0.92f}, {-1.4f, -4.85f, 0});
  gp.add_component<mainbutton>();
  front::label(gp, "text", in_language("업적 · 순위", "Rankings"), 32, {0, 0.04f, -0.01f}, front::kNavy,
               true);

  Object& star = front::button(canvas, "star", {2.5f, 0.92f}, {1.4f, -4.85f, 0});
  star.add_component<mainbutton>();
  front::label(star, "text", in_language("★ 평가하기", "★ Rate us"), 32, {0, 0.04f, -0.01f}, front::kNavy,
               true);

  front::label(canvas, "studio", "Tallyhall Games", 22, {0, -6.05f, 0}, {0.34f, 0.3f, 0.36f, 0.8f});
}

// A panel: a shade over the whole screen that takes every touch, and the board.
Object& panel(Object& canvas, const char* name, Vec2 board_size, float board_y) {
  // Starts at x 8, the place MainPanel uses for hidden: the shade is 7.2 wide and spans 4.4 to
  // 11.6, clear of the screen's right edge at 3.6. Callers add their content at z -0.02 or nearer,
  // in front of the board at -0.01.
  Object& p = front::sprite(canvas, name, "", front::kScreen, {8, 0, -1}, {0.13f, 0.12f, 0.16f, 0.55f});
  front::touchable(p, front::kScreen);
  front::sprite(p, "board", "ui/panel", board_size, {0, board_y, -0.01f});
  return p;
}

void build_patch_note(Object& canvas) {
  Object& p = panel(canvas, "1_patch", {6.4f, 7.0f}, 0.2f);
  p.add_component<patch>();
  add_label_component(front::label(p, "title", "", 50, {0, 2.75f, -0.02f}, front::kMaroon, true),
                      "trans_main_patch");
  Object& body =
      front::label(p, "body", "", Global::language == 0 ? 27.0f : 22.0f, {0, 1.25f, -0.02f}, front::kInk);
  add_label_component(body, "trans_main_patch");
  front::sprite(p, "key", "ui/key", {1.3f, 1.3f}, {-0.35f, -0.45f, -0.02f});
  front::label(p, "key_gift", "+1", 56, {0.75f, -0.45f, -0.02f}, front::kGold, true);
  Object& ok = front::button(p, "patch_ok", {2.6f, 0.95f}, {0, -1.95f, -0.02f});
  // patch_ok moves its direct parent off screen, so the button has to stay a child of the panel
  // itself.
  ok.add_component<patch_ok>();
  add_label_component(front::label(ok, "text", "O K", 40, {0, 0.04f, -0.01f}, front::kMaroon, true),
                      "trans_ok");
}

void build_clear_explanation(Object& canvas) {
  Object& p = panel(canvas, "2_clear", {6.4f, 7.0f}, 0.2f);
  p.add_component<main_clear>();
  add_label_component(front::label(p, "title", "", 50, {0, 2.75f, -0.02f}, front::kMaroon, true),
                      "trans_main_infinity");
  add_label_component(front::label(p, "body", "", 30, {0, 0.65f, -0.02f}, front::kInk),
                      "trans_main_infinity");
  Object& ok = front::button(p, "ok", {2.6f, 0.95f}, {0, -1.95f, -0.02f});
  // A touch sets the popup number to -1; main_clear then sees a number that is not 2 and moves
  // itself back to x 8.
  ok.add_component<main_panel_x>();
  add_label_component(front::label(ok, "text", "O K", 40, {0, 0.04f, -0.01f}, front::kMaroon, true),
                      "trans_ok");
}

void build_service_panel(Object& canvas) {
  Object& p = panel(canvas, "3_GP", {6.0f, 4.7f}, 0.65f);
  p.add_component<google_play>();
  front::label(p, "title", in_language("업적 · 순위", "Rankings"), 48, {0, 2.05f, -0.02f}, front::kMaroon,
               true);
  Object& board = front::button(p, "leaderboard", {4.0f, 1.0f}, {0, 0.8f, -0.02f});
  board.add_component<google_play_button>();
  front::label(board, "text", in_language("재임 순위표", "Leaderboard"), 38, {0, 0.04f, -0.01f}, front::kNavy,
               true);
  Object& achievements = front::button(p, "achievement", {4.0f, 1.0f}, {0, -0.45f, -0.02f});
  achievements.add_component<google_play_button>();
  front::label(achievements, "text", in_language("업적", "Achievements"), 38, {0, 0.04f, -0.01f},
               front::kNavy, true);
  // Half of 0.8 added to 2.55 and 2.6 gives 2.95 and 3.0, so the button stays within the board's
  // upper right corner, whose edges are both at 3.0.
  Object& x = front::button(p, "x", {0.8f, 0.8f}, {2.55f, 2.6f, -0.03f}, "ui/close_x");
  x.add_component<main_panel_x>();
}

}  // namespace

// No panel is opened here: they are built off screen and then follow Global::balloonstate, which
// patch::start(), main_clear::check() and the buttons set.
void build_main_scene(engine::Engine&, engine::Object& root) {
  Object& canvas = root.add_child("Canvas");
  canvas.add_component<backbutton>();
  // The service panel's buttons find the reporter on their grandparent, this object.
  canvas.add_component<Leaderboard>();
  canvas.add_component<main_service>();
  build_backdrop(canvas);
  build_title(canvas);
  build_buttons(canvas);
  build_patch_note(canvas);
  build_clear_explanation(canvas);
  build_service_panel(canvas);

  Object& music = canvas.add_child("music");
  music.add_component<engine::AudioPlayer>("music/menu_theme", true);
  music.add_component<bs>();
}

}  // namespace mandate
