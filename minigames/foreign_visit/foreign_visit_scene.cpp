// Layout of the foreign visit "4_7_Foreign_visit": the root "8_Foreign_visit" with the map, its seven
// destinations, the clouds, the go button, the power gauge and the plane, in the frame.
//
// Root children: 0 sea, 1 map (`map_select`; its child 0 holds the destinations 0-6), 2 clouds,
// 3 go button, 4 gauge (child 0 its frame, child 1 the bar `visit_gauge`), 5 aeroplane, 6-7 combo
// labels, 8 time bar, 9 judgement, 10 fever, 11 fever title.
//
// The map picture is drawn 0.9 units above the root's centre and its destinations holder 0.9 below the
// map, so the destinations and the plane share the root's own coordinates.
#include <string>

#include "core/ui/picture.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/foreign_visit/visit.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

namespace {

constexpr float kMapY = 0.9f;
constexpr engine::Vec2 kMapSize = {7.2f, 8.0f};
constexpr engine::Vec2 kPointSize = {0.66f, 0.66f};
constexpr engine::Vec2 kButtonSize = {3.0f, 1.7f};
constexpr int kClouds = 3;

}  // namespace

void build_foreign_visit_scene(engine::Engine& e, engine::Object& scene_root) {
  auto& root = scene_root.add_child("8_Foreign_visit");
  FrameBuilder frame(e, scene_root, root);

  auto& sea = root.add_child("sea");
  sea.set_local_position({0.0f, 0.0f, 0.4f});
  picture(sea, "foreign_visit/sea", {7.2f, 12.8f});

  auto& map = root.add_child("map_select");
  map.set_local_position({0.0f, kMapY, 0.2f});
  picture(map, "foreign_visit/map_0", kMapSize);
  auto& points = map.add_child("points");
  points.set_local_position({0.0f, -kMapY, -0.01f});
  for (int i = 0; i < kDestinations; ++i) {
    auto& p = points.add_child("visit_point_" + std::to_string(i));
    picture(p, "foreign_visit/point", kPointSize);
    p.add_component<visit_point>();
  }

  auto& clouds = root.add_child("clouds");
  clouds.set_local_position({0.0f, 0.0f, 0.17f});  // over the map, under the destinations
  for (int i = 0; i < kClouds; ++i) {
    auto& c = clouds.add_child("visit_cloud_" + std::to_string(i));
    c.set_local_position({5.7f, 0.0f, -0.01f});
    picture(c, "foreign_visit/cloud_0", {2.2f, 1.2f}).color.a = 0.85f;
    c.add_component<visit_cloud>();
  }

  auto& button = root.add_child("visit_button");
  button.set_local_position({0.0f, -4.75f, -0.1f});
  picture(button, "foreign_visit/go_button", kButtonSize);
  button.add_component<engine::TouchArea>(kButtonSize);
  button.add_component<engine::AudioPlayer>();
  auto& go = button.add_component<visit_button>();

  auto& gauge = root.add_child("gauge");
  gauge.set_local_position({0.0f, -3.3f, -0.1f});
  auto& gauge_frame = gauge.add_child("gauge_frame");
  gauge_frame.set_local_position({0.0f, 0.025f, 0.0f});
  picture(gauge_frame, "foreign_visit/gauge_frame", {6.2f, 0.8f});
  auto& bar = gauge.add_child("visit_gauge");
  bar.set_local_position({-2.8f, 0.025f, -0.01f});
  bar.set_local_scale({0.0f, 1.0f, 1.0f});
  picture(bar, "foreign_visit/gauge_bar", {5.6f, 0.4f});
  bar.add_component<visit_gauge>();
  auto& zone = gauge.add_child("gauge_zone");
  zone.set_local_position({0.0f, 0.025f, -0.02f});
  picture(zone, "foreign_visit/gauge_zone", {6.2f, 0.8f});

  auto& plane = root.add_child("airplane");
  plane.set_local_position({0.0f, 0.0f, -0.2f});
  picture(plane, "foreign_visit/airplane", {1.1f, 1.1f});
  plane.add_component<engine::AudioPlayer>();
  auto& flight = plane.add_component<airplane>();

  frame.add_combo();
  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();
  const FramePieces pieces = frame.finish();

  auto& dealer = map.add_component<map_select>();
  dealer._point = &points;
  dealer._airplane = &plane;
  flight._point = &points;
  flight._visit_button = &button;
  flight._gauge = &bar;
  flight._map = &map;
  flight._timebar = pieces.links.timebar;
  flight._Combo = pieces.links.combo;
  flight._Comboshadow = pieces.links.combo_shadow;
  flight._decision = pieces.links.decision;
  go._airplane = &plane;
}

}  // namespace mandate
