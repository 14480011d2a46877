// Layout of the welfare minigame: the root "3_Welfare" with the people creator, the mark and the two
// buttons, in the frame.
//
// Root children: 0 street, 1 people creator (the persons are its children), 2 mark, 3 buttons holder
// (0 the needy's button, oxnum 1; 1 the well-off's button, oxnum 0), 4-5 combo labels, 6 success
// effect, 7 time bar, 8 judgement, 9 fever, 10 fever title.
//
// Kinds 1 and 3 (a grandmother and a boy with an empty bowl) are the needy who get the free meal; kinds
// 2 and 4 (a banker and a lady in furs) are the well-off who only queue for it.
#include "minigames/welfare/welfare_scene.hpp"

#include <array>

#include "core/ui/picture.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/common/ox_ani.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/frame/sound.hpp"
#include "minigames/welfare/people.hpp"

namespace mandate {

namespace {

struct ButtonPlace {
  const char* name;
  const char* picture;
  float x;
  int oxnum;
};
constexpr std::array<ButtonPlace, 2> kButtons = {{{"button_needy", "welfare/button_1", -1.72f, 1},
                                                  {"button_welloff", "welfare/button_0", 1.72f, 0}}};
constexpr float kButtonY = -4.55f;
constexpr engine::Vec2 kButtonSize = {3.2f, 2.6f};

}  // namespace

void build_welfare_scene(engine::Engine& e, engine::Object& scene_root) {
  add_people_template(e);
  auto& root = scene_root.add_child("3_Welfare");
  FrameBuilder frame(e, scene_root, root);

  auto& street = root.add_child("street");
  street.set_local_position({0.0f, 0.0f, 0.4f});  // in front of the resting mark
  picture(street, "welfare/street", {7.2f, 12.8f});

  auto& creator = root.add_child("PeopleCreater");
  auto& maker = creator.add_component<PeopleCreater>();
  maker.peoplePath = kPeopleTemplate;

  auto& mark = root.add_child("OxAni");
  mark.set_local_position({0.0f, 0.0f, 0.5f});
  picture(mark, "welfare/mark_o", {2.8f, 2.8f});
  mark.add_component<OxAni>();

  auto& holder = root.add_child("buttons");
  holder.set_local_position({0.0f, kButtonY, -0.1f});
  std::array<WelfareButton*, 2> buttons{};
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    auto& b = holder.add_child(kButtons[i].name);
    b.set_local_position({kButtons[i].x, 0.0f, 0.0f});
    picture(b, kButtons[i].picture, kButtonSize);
    b.add_component<engine::TouchArea>(kButtonSize);
    auto& part = b.add_component<WelfareButton>();
    part.oxnum = kButtons[i].oxnum;
    buttons[i] = &part;
  }

  frame.add_combo();

  auto& effect = root.add_child("welfare_effect");
  picture(effect, "welfare/effect_heart", {1.8f, 1.8f}).color.a = 0.0f;
  effect.add_component<mini_effect>();
  effect.set_active(false);

  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();
  const FramePieces pieces = frame.finish();

  for (WelfareButton* b : buttons) {
    b->_people = &creator;
    b->_OX = &mark;
    b->_timeBar = pieces.links.timebar;
    b->_Combo = pieces.links.combo;
    b->_ComboShadow = pieces.links.combo_shadow;
    b->_decision = pieces.links.decision;
    b->_effect = &effect;
  }
}

}  // namespace mandate
