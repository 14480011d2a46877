// Layout of the protest "4_8_Protest": the root "9_Protest" with the square, the centre lines, the
// crowd and the two nudge buttons, in the frame.
//
// Root children: 0 square, 1 centre holder (0 the inner band line, 1 the outer band line), 2 crowd
// (`Protest_people`: 0 back row, 1 front row, 2 banner, 3 band marker), 3 buttons holder ("button_down",
// "button_up"), 4-5 combo labels, 6 time bar, 7 judgement, 8 fever, 9 fever title.
//
// The band lines are drawn 0.82 and 1.64 units tall: at the scale 1.5 of a leader without a finished
// term they cover the green and yellow bands (|y| below 0.625 and 1.25) within a few pixels, at scale 1
// the narrower ones of a leader who has finished a term (0.4 and 0.8).
#include <array>

#include "core/ui/picture.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/minigame_builders.hpp"
#include "minigames/protest/protest.hpp"

namespace mandate {

namespace {

struct ButtonPlace {
  const char* name;
  const char* picture;
  float x;
};
constexpr std::array<ButtonPlace, 2> kButtons = {
    {{"button_down", "protest/button_down", -1.7f}, {"button_up", "protest/button_up", 1.7f}}};
constexpr engine::Vec2 kButtonSize = {3.0f, 1.9f};

}  // namespace

void build_protest_scene(engine::Engine& e, engine::Object& scene_root) {
  auto& root = scene_root.add_child("9_Protest");
  FrameBuilder frame(e, scene_root, root);

  auto& square = root.add_child("square");
  square.set_local_position({0.0f, 0.0f, 0.4f});
  picture(square, "protest/square", {7.2f, 12.8f});

  // The band lines start green: the crowd starts on the centre line.
  auto& center = root.add_child("Center");
  center.set_local_position({0.0f, 0.0f, 0.2f});
  auto& inner = center.add_child("Center_line_0");
  picture(inner, "protest/center_line_0", {7.2f, 0.82f}).color = {0.0f, 1.0f, 0.0f, 1.0f};
  inner.add_component<Center_line>();
  auto& outer = center.add_child("Center_line_1");
  outer.set_local_position({0.0f, 0.0f, 0.01f});
  picture(outer, "protest/center_line_1", {7.2f, 1.64f}).color = {0.0f, 1.0f, 0.0f, 1.0f};
  outer.add_component<Center_line>();

  auto& people = root.add_child("Protest_people");
  people.set_local_position({0.0f, 0.0f, -0.1f});
  auto& back = people.add_child("crowd_back");
  back.set_local_position({0.0f, 0.28f, 0.02f});
  picture(back, "protest/crowd_back", {5.4f, 1.7f});
  auto& front = people.add_child("crowd_front");
  front.set_local_position({0.0f, -0.12f, 0.0f});
  picture(front, "protest/crowd_front", {5.8f, 1.7f});
  auto& banner = people.add_child("banner");
  banner.set_local_position({0.0f, 0.92f, 0.01f});
  picture(banner, "protest/banner", {3.4f, 0.9f});
  auto& marker = people.add_child("marker");
  marker.set_local_position({0.0f, 0.0f, -0.02f});
  picture(marker, "protest/marker", {7.0f, 0.5f}).color = {0.0f, 1.0f, 0.0f, 1.0f};
  auto& crowd = people.add_component<Protest_people>();

  auto& holder = root.add_child("buttons");
  holder.set_local_position({0.0f, -4.9f, -0.3f});
  for (const ButtonPlace& place : kButtons) {
    auto& b = holder.add_child(place.name);
    b.set_local_position({place.x, 0.0f, 0.0f});
    picture(b, place.picture, kButtonSize);
    b.add_component<engine::TouchArea>(kButtonSize);
    b.add_component<Protest_button>()._people = &people;
  }

  frame.add_combo();
  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();
  const FramePieces pieces = frame.finish();

  crowd._center = &center;
  crowd._timebar = pieces.links.timebar;
  crowd._Combo = pieces.links.combo;
  crowd._Comboshadow = pieces.links.combo_shadow;
  crowd._decision = pieces.links.decision;
}

}  // namespace mandate
