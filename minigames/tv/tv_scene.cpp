// Layout of the television appearance "4_6_Tv": the root "7_Tv" with the studio, the leader on the guest
// sofa beside the host, the note lane with its rainbow target, the ten notes and the two emotion buttons.
//
// Root children: 0 studio, 1 the leader (its tears or laughter drawn over it), 2 target (0 rainbow circle,
// 1 ring), 3 host, 4 note lane, 5 note launcher (the ten notes are its children 0-9), 6 buttons (0 the
// tears button "tearbutton", emotion 0; 1 the laughter button, emotion 1), 7-8 combo labels, 9 time bar,
// 10 judgement, 11 fever, 12 fever title.
#include <array>
#include <string>

#include "core/ui/picture.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/minigame_builders.hpp"
#include "minigames/tv/tv.hpp"

namespace mandate {

namespace {

constexpr float kLaneY = -2.35f;  // the notes' height and the target's
constexpr engine::Vec2 kLeaderSize = {2.7f, 3.6f};
constexpr engine::Vec2 kButtonSize = {3.1f, 2.3f};

}  // namespace

void build_tv_scene(engine::Engine& e, engine::Object& scene_root) {
  auto& root = scene_root.add_child("7_Tv");
  FrameBuilder frame(e, scene_root, root);

  auto& studio = root.add_child("studio");
  studio.set_local_position({0.0f, 0.0f, 0.5f});
  picture(studio, "tv/studio", {7.2f, 12.8f});

  auto& leader = root.add_child("president");
  leader.set_local_position({-1.45f, 1.05f, 0.0f});
  picture(leader, "leaders/leader_0", kLeaderSize);
  auto& look = leader.add_component<PictureAnimator>();
  look.parameter = "presidentnum";
  for (int k = 0; k < 12; ++k) look.pictures[k] = "leaders/leader_" + std::to_string(k);
  look.sway_deg = 2.5f;
  look.sway_period = 55;  // about a bar of the show's music
  auto& feeling = leader.add_child("emotion");
  feeling.set_local_position({0.0f, 0.0f, -0.02f});
  picture(feeling, "tv/emotion_tears", kLeaderSize).color.a = 0.0f;
  auto& feeling_look = feeling.add_component<PictureAnimator>();
  feeling_look.parameter = "statenum";
  feeling_look.pictures = {{1, "tv/emotion_tears"}, {2, "tv/emotion_laugh"}};
  feeling_look.sway_deg = 0.0f;
  auto& president = leader.add_component<TV_president>();
  president._president = &look;
  president._emotion = &feeling_look;

  auto& target = root.add_child("target");
  target.set_local_position({0.0f, kLaneY, -0.05f});
  auto& circle = target.add_child("circlecolor");
  picture(circle, "tv/target", {1.3f, 1.3f});
  circle.add_component<circlecolor>();
  auto& ring = target.add_child("TV_ring");
  ring.set_local_position({0.0f, 0.0f, -0.1f});
  picture(ring, "tv/ring", {2.0f, 2.0f}).color.a = 0.0f;
  ring.add_component<TV_ring>();

  auto& host = root.add_child("host");
  host.set_local_position({1.55f, 1.0f, 0.02f});
  picture(host, "tv/host", {3.0f, 3.6f});
  auto& host_sway = host.add_component<PictureAnimator>();
  host_sway.parameter = "look";
  host_sway.pictures = {{0, "tv/host"}};
  host_sway.sway_deg = 1.5f;
  host_sway.sway_period = 110;

  auto& lane = root.add_child("note_lane");
  lane.set_local_position({0.0f, kLaneY, 0.2f});
  picture(lane, "tv/lane", {7.2f, 1.5f});

  auto& launcher = root.add_child("notemanager");
  auto& clock = launcher.add_component<notemanager>();
  std::array<note*, 10> notes{};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    auto& n = launcher.add_child("note_" + std::to_string(i));
    n.set_local_position({-4.5f, kLaneY, -0.1f});
    picture(n, "tv/note_tears", {1.1f, 1.1f});
    notes[i] = &n.add_component<note>();
  }

  auto& holder = root.add_child("buttons");
  holder.set_local_position({0.0f, -4.75f, -0.2f});
  struct Place {
    const char* name;
    const char* picture;
    float x;
    int notenum;
  };
  std::array<TV_button*, 2> buttons{};
  constexpr std::array<Place, 2> kButtons = {{{"tearbutton", "tv/button_tears", -1.7f, 0},
                                              {"laughbutton", "tv/button_laugh", 1.7f, 1}}};
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    auto& b = holder.add_child(kButtons[i].name);
    b.set_local_position({kButtons[i].x, 0.0f, 0.0f});
    picture(b, kButtons[i].picture, kButtonSize);
    b.add_component<engine::TouchArea>(kButtonSize);
    buttons[i] = &b.add_component<TV_button>();
    buttons[i]->notenum = kButtons[i].notenum;
  }

  frame.add_combo();
  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();
  const FramePieces pieces = frame.finish();

  // The show's own music, whose quarter note is the slow beat.
  if (auto* music = pieces.bgm->get_component<engine::AudioPlayer>()) {
    music->set_clip("music/tv_theme");
    clock._music = music;
  }
  for (note* n : notes) {
    n->_timebar = pieces.links.timebar;
    n->_Combo = pieces.links.combo;
    n->_Comboshadow = pieces.links.combo_shadow;
    n->_decision = pieces.links.decision;
  }
  for (TV_button* b : buttons) {
    b->_notemanager = &launcher;
    b->_president = &leader;
    b->_timebar = pieces.links.timebar;
    b->_Combo = pieces.links.combo;
    b->_Comboshadow = pieces.links.combo_shadow;
    b->_decision = pieces.links.decision;
    b->_ring = &ring;
  }
}

}  // namespace mandate
