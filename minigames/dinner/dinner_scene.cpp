// Layout of the state dinner "4_11_Dinner": the root "12_Dinner" with the banquet hall, the leader at
// the head of the table, the curved table, the row of four dishes, the leader's hands and the O/X buttons.
//
// Root children: 0 hall, 1 the leader (its chewing or crying face drawn over it), 2 table, 3 dish row
// "foodmanager" (dishes "food_0" to "food_3"), 4 the leader's hands with knife and fork, 5 buttons
// (0 "O_button" edible, 1 "X_button" not edible), 6-7 combo labels, 8 time bar, 9 judgement, 10 fever,
// 11 fever title.
#include <array>
#include <string>

#include "core/ui/picture.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/dinner/dinner.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

namespace {

constexpr engine::Vec2 kLeaderSize = {2.7f, 3.6f};
constexpr engine::Vec2 kDishSize = {2.2f, 1.76f};
constexpr engine::Vec2 kButtonSize = {3.1f, 2.3f};

}  // namespace

void build_dinner_scene(engine::Engine& e, engine::Object& scene_root) {
  auto& root = scene_root.add_child("12_Dinner");
  FrameBuilder frame(e, scene_root, root);

  auto& hall = root.add_child("hall");
  hall.set_local_position({0.0f, 0.0f, 0.5f});
  picture(hall, "dinner/hall", {7.2f, 12.8f});

  auto& leader = root.add_child("president");
  leader.set_local_position({0.0f, 2.2f, 0.0f});
  picture(leader, "leaders/leader_0", kLeaderSize);
  auto& look = leader.add_component<PictureAnimator>();
  look.parameter = "presidentnum";
  for (int k = 0; k < 12; ++k) look.pictures[k] = "leaders/leader_" + std::to_string(k);
  look.sway_deg = 1.5f;
  look.sway_period = 90;
  auto& face = leader.add_child("face");
  face.set_local_position({0.0f, 0.0f, -0.02f});
  picture(face, "dinner/face_cry", kLeaderSize).color.a = 0.0f;
  auto& face_look = face.add_component<PictureAnimator>();
  face_look.parameter = "state";
  face_look.pictures = {{1, "dinner/face_cry"}, {2, "dinner/face_chew"}};
  face_look.sway_deg = 0.0f;

  auto& table = root.add_child("table");
  table.set_local_position({0.0f, -1.2f, -0.5f});
  picture(table, "dinner/table", {7.2f, 5.2f});

  auto& row = root.add_child("foodmanager");
  auto& manager = row.add_component<foodmanager>();
  for (int k = 0; k < 4; ++k) {
    auto& dish = row.add_child("food_" + std::to_string(k));
    picture(dish, food_picture(0), kDishSize);
    dish.add_component<food>();
  }

  auto& hands = root.add_child("hands");
  hands.set_local_position({0.0f, -0.35f, -1.7f});
  picture(hands, "dinner/hands", {4.6f, 1.8f});
  auto& hands_look = hands.add_component<PictureAnimator>();
  hands_look.parameter = "state";
  hands_look.pictures = {{0, "dinner/hands"}, {1, "dinner/hands"}, {2, "dinner/hands_eat"}};
  hands_look.sway_deg = 0.0f;

  auto& president = leader.add_component<dinner_president>();
  president._president = &look;
  president._face = &face_look;
  president._hands = &hands_look;

  auto& holder = root.add_child("buttons");
  holder.set_local_position({0.0f, -4.75f, -1.8f});
  struct Place {
    const char* name;
    const char* picture;
    float x;
  };
  constexpr std::array<Place, 2> kButtons = {
      {{"O_button", "dinner/button_o", -1.7f}, {"X_button", "dinner/button_x", 1.7f}}};
  for (const Place& p : kButtons) {
    auto& b = holder.add_child(p.name);
    b.set_local_position({p.x, 0.0f, 0.0f});
    picture(b, p.picture, kButtonSize);
    b.add_component<engine::TouchArea>(kButtonSize);
    b.add_component<dinner_button>()._foodmanager = &row;
  }

  frame.add_combo();
  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();
  const FramePieces pieces = frame.finish();

  manager._timebar = pieces.links.timebar;
  manager._Combo = pieces.links.combo;
  manager._Comboshadow = pieces.links.combo_shadow;
  manager._decision = pieces.links.decision;
  manager._president = &leader;
}

}  // namespace mandate
