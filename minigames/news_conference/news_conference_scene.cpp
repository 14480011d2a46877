// Layout of the news conference "4_5_News_conference": the root "6_News_conference" with the leader at
// the lectern, the shield button, the microphone launcher and the reporters, in the frame.
//
// Root children: 0 press room, 1 reporters (back row, front row), 2 the leader "president" (lectern,
// shield and hit burst are its children), 3 shield button, 4 mark, 5 microphone launcher (the five
// microphones are its children 0-4), 6-7 combo labels, 8 time bar, 9 judgement, 10 fever, 11 fever title.
// The quest line (labels "Quest_shadow" and "Quest") sits in the intro balloon, under its namesake of the
// root; a microphone in the quest colour on the shield button keeps it in sight during play.
#include <array>
#include <string>

#include "core/global.hpp"
#include "core/ui/picture.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/frame/sound.hpp"
#include "minigames/minigame_builders.hpp"
#include "minigames/news_conference/news_conference.hpp"

namespace mandate {

namespace {

constexpr engine::Vec3 kLeaderAt = {0.0f, 2.0f, 0.0f};
constexpr engine::Vec2 kButtonSize = {3.0f, 2.1f};

}  // namespace

void build_news_conference_scene(engine::Engine& e, engine::Object& scene_root) {
  auto& root = scene_root.add_child("6_News_conference");
  FrameBuilder frame(e, scene_root, root);

  auto& room = root.add_child("news_room");
  room.set_local_position({0.0f, 0.0f, 0.1f});  // behind it the mark rests
  picture(room, "news_conference/room", {7.2f, 12.8f});

  // Two rows of reporters in front of the flying microphones, which rise from behind them.
  auto& reporters = root.add_child("reporters");
  struct Row {
    const char* name;
    const char* picture;
    float y;
    int order;
  };
  for (const Row& r : {Row{"reporter_back", "news_conference/reporters_back", -3.75f, 0},
                       Row{"reporter_front", "news_conference/reporters_front", -5.05f, 1}}) {
    auto& row = reporters.add_child(r.name);
    row.set_local_position({0.0f, r.y, -0.12f});
    picture(row, r.picture, {7.2f, 2.8f}).order = r.order;
    row.add_component<reporter>();
  }

  // The leader: the microphones' target, with a lectern in front and the shield before both.
  auto& leader = root.add_child("president");
  leader.set_local_position(kLeaderAt);
  picture(leader, "leaders/leader_0", {3.0f, 4.0f});
  auto& look = leader.add_component<PictureAnimator>();
  look.parameter = "presidentnum";
  for (int k = 0; k < 12; ++k) look.pictures[k] = "leaders/leader_" + std::to_string(k);
  look.sway_deg = 2.0f;
  look.sway_period = 90;
  leader.add_component<engine::BoxCollider2D>(engine::Vec2{2.0f, 2.4f}, engine::Vec2{0.0f, 0.5f});
  auto& body = leader.add_component<engine::Body2D>();
  body.gravity_scale = 0.0f;
  body.simulated = false;
  auto& lectern = leader.add_child("lectern");
  lectern.set_local_position({0.0f, -1.55f, -0.05f});
  picture(lectern, "news_conference/lectern", {3.2f, 2.2f});
  auto& shield = leader.add_child("shield");
  shield.set_local_position({0.0f, 0.1f, -0.08f});
  picture(shield, "news_conference/shield", {3.0f, 3.6f});
  auto& burst = leader.add_child("news_effect");
  picture(burst, "news_conference/effect_burst", {2.0f, 2.0f}).color.a = 0.0f;
  burst.add_component<mini_effect>();
  burst.set_active(false);
  auto& president = leader.add_component<news_president>();
  president._president = &look;
  president._shield = &shield;

  auto& button = root.add_child("news_button");
  button.set_local_position({0.0f, -5.1f, -0.3f});
  picture(button, "news_conference/shield_button", kButtonSize);
  button.add_component<engine::TouchArea>(kButtonSize);
  button.add_component<engine::AudioPlayer>();
  button.add_component<news_button>()._president = &leader;
  auto& button_mic = button.add_child("quest_mic");
  button_mic.set_local_position({0.95f, 0.12f, -0.01f});
  button_mic.set_local_rotation({0.0f, 0.0f, -20.0f});
  picture(button_mic, "news_conference/mic", {0.45f, 1.0f});

  auto& mark = root.add_child("OX_6");
  mark.set_local_position({0.0f, -1.0f, 0.15f});
  picture(mark, "news_conference/mark_o", {2.4f, 2.4f});
  mark.add_component<OX_6>();

  auto& launcher = root.add_child("mikemanager");
  launcher.add_component<engine::AudioPlayer>();
  launcher.add_component<mikemanager>();
  std::array<mike*, 5> mikes{};
  for (std::size_t i = 0; i < mikes.size(); ++i) {
    auto& m = launcher.add_child("mike_" + std::to_string(i));
    m.set_local_position({0.0f, -8.0f, -0.1f});
    picture(m, "news_conference/mic", {0.62f, 1.4f});
    // Only the leader carries a body, so microphones never meet one another, only the leader.
    m.add_component<engine::CircleCollider2D>(0.28f, engine::Vec2{0.0f, 0.42f});
    mikes[i] = &m.add_component<mike>();
  }

  frame.add_combo();
  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();
  const FramePieces pieces = frame.finish();

  // The quest line in the intro balloon: a shadow, the line, and a microphone of the colour.
  engine::Object* holder = pieces.balloon->find_child(root.name());
  engine::Object& quest_at = holder != nullptr ? *holder : *pieces.balloon;
  auto make_line = [&](const char* name, engine::Vec3 at, engine::Color colour) -> quest_6& {
    auto& o = quest_at.add_child(name);
    o.set_local_position(at);
    auto& l = o.add_component<engine::Label>("", 44.0f);
    l.bold = true;
    l.color = colour;
    return o.add_component<quest_6>();
  };
  quest_6& shadow = make_line("Quest_shadow", {0.3f, -0.03f, 0.005f}, {1.0f, 0.84f, 0.55f, 1.0f});
  quest_6& line = make_line("Quest", {0.27f, 0.0f, 0.0f}, {0.16f, 0.2f, 0.35f, 1.0f});
  auto& balloon_mic = quest_at.add_child("quest_mic");
  balloon_mic.set_local_position({-2.55f, 0.0f, -0.01f});
  balloon_mic.set_local_rotation({0.0f, 0.0f, -15.0f});
  picture(balloon_mic, "news_conference/mic", {0.34f, 0.76f});
  shadow._quest = &line.object();
  line._quest = &line.object();
  line.icons = {&balloon_mic, &button_mic};

  for (mike* m : mikes) {
    m->_president = &leader;
    m->_quest = shadow._quest;
    m->_OX = &mark;
    m->_timebar = pieces.links.timebar;
    m->_Combo = pieces.links.combo;
    m->_Comboshadow = pieces.links.combo_shadow;
    m->_decision = pieces.links.decision;
    m->_effect = &burst;
  }
}

}  // namespace mandate
