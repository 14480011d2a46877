// The hearings "S_hearings": the hearing room, the witness at the stand, the leader at the rostrum
// with the question balloon, the examination bar, the verdict mark and result line, the closing
// banner of the minigame frame (under "hearings", so it ends the month instead of opening a result)
// and the fade from black.
//
// Tree order matters for the draws made while the scene is created: the witness's look, then the
// two offered questions, then the first hidden object.
#include "core/global.hpp"
#include "core/scenes.hpp"
#include "core/ui/buttonsound.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "events/hearings/hearings_components.hpp"
#include "events/hearings/hearings_result.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/sound.hpp"

namespace mandate {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

constexpr engine::Color kInk{0.17f, 0.15f, 0.19f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec2 kQuestionButton{3.0f, 0.9f};

Object& sprite_child(Object& parent, const char* name, const char* picture, Vec3 at, Vec2 size) {
  Object& o = parent.add_child(name);
  o.set_local_position(at);
  o.add_component<engine::Sprite>(picture, size).color = kWhite;
  return o;
}

engine::Label& label(Object& o, float font_px, engine::Color color) {
  auto& l = o.add_component<engine::Label>("", font_px);
  l.color = color;
  return l;
}

Object& question_button_object(Object& balloon, const char* name, const char* text_name, float x) {
  Object& b = sprite_child(balloon, name, "ui/button", {x, -0.62f, -0.05f}, kQuestionButton);
  b.add_component<engine::TouchArea>(kQuestionButton);
  add_button_feel(b);
  b.add_component<question_button>();
  Object& text = b.add_child(text_name);
  text.set_local_position({0.0f, 0.02f, -0.01f});
  label(text, 34.0f, kInk).bold = true;
  text.add_component<question>();
  return b;
}

}  // namespace

void build_hearings_scene(engine::Engine&, engine::Object& root) {
  Object& room = root.add_child("hearings");

  sprite_child(room, "background", "hearings/room", {0.0f, 0.0f, 5.0f}, {7.2f, 12.8f});

  Object& title = room.add_child("hearings_title");
  title.set_local_position({0.0f, 5.7f, -0.1f});
  auto& title_label = label(title, 44.0f, {1.0f, 0.945f, 0.839f, 1.0f});
  title_label.bold = true;
  title.add_component<hearings_title>();

  // The witness stand: the witness behind the desk, the answer balloon above.
  Object& witness = sprite_child(room, "witness", "hearings/witness_1", {0.0f, 1.55f, 1.0f}, {2.7f, 3.6f});
  witness.add_component<hearings_witness_ani>();
  sprite_child(room, "witness_desk", "hearings/witness_desk", {0.0f, 0.35f, 0.5f}, {4.4f, 1.6f});

  Object& witness_balloon =
      sprite_child(room, "witness_balloon", "hearings/balloon_witness", {1.05f, 3.95f, -0.2f}, {4.6f, 1.7f});
  Object& witness_text = witness_balloon.add_child("text");
  witness_text.set_local_position({0.0f, 0.12f, -0.01f});
  label(witness_text, 44.0f, kInk).bold = true;
  witness_text.add_component<engine::AudioPlayer>("sfx/typing");

  // The leader at the rostrum, lower left.
  Object& leader = sprite_child(room, "president", "leaders/leader_0", {-2.1f, -4.45f, 0.8f}, {2.4f, 3.2f});
  leader.add_component<hearings_president_ani>();
  sprite_child(room, "rostrum", "hearings/rostrum", {-2.1f, -5.55f, 0.6f}, {3.0f, 1.7f});

  // The question balloon: child 0 the leader's line, children 1 and 2 the offered questions.
  Object& balloon =
      sprite_child(room, "president_balloon", "hearings/balloon_leader", {0.0f, -1.45f, -0.3f}, {6.8f, 3.2f});
  Object& leader_text = balloon.add_child("president_text");
  leader_text.set_local_position({0.0f, 0.68f, -0.01f});
  label(leader_text, 36.0f, kInk).bold = true;
  leader_text.add_component<engine::AudioPlayer>("sfx/typing");
  auto& leader_lines = leader_text.add_component<hearing_president_text>();
  Object& true_button = question_button_object(balloon, "button_0", "text_0", -1.6f);
  Object& false_button = question_button_object(balloon, "button_1", "text_1", 1.6f);
  balloon.add_component<hearing_president_balloon>();

  // The examination bar across the middle of the room, over everything but the fade.
  Object& bar = room.add_child("hearings_black_bar");
  bar.set_local_position({0.0f, 1.2f, -1.5f});
  auto& bar_sprite = bar.add_component<engine::Sprite>("", Vec2{7.2f, 2.4f});
  bar_sprite.color = {0.13f, 0.12f, 0.16f, 0.0f};
  Object& bar_text = bar.add_child("hearings_black_bar_text");
  bar_text.set_local_position({0.0f, 0.0f, -0.01f});
  label(bar_text, 52.0f, {1.0f, 0.945f, 0.839f, 0.0f}).bold = true;
  bar_text.add_component<hearings_black_bar_text>();
  auto& bar_logic = bar.add_component<hearings_black_bar>();

  // Verdict mark over the witness; the result line rises in the balloon where the buttons were.
  Object& mark = sprite_child(room, "hearing_judgment", "hearings/mark_o", {0.0f, 1.9f, -1.0f}, {3.0f, 3.0f});
  mark.add_component<engine::AudioPlayer>();
  mark.add_component<hearing_judgment>();

  Object& result = room.add_child("hearings_result");
  result.set_local_position({0.0f, -2.35f, -2.5f});
  label(result, 56.0f, kInk).bold = true;
  result.add_component<hearings_result>();

  // The closing banner of the minigame frame: under "hearings" it keeps the game running and ends
  // the month into the office's loading screen.
  Object& banner =
      sprite_child(room, "gameover", "minigame/closing_banner", {0.0f, -8.0f, -2.0f}, {6.6f, 2.6f});
  Object& words = banner.add_child("gameover_text");
  words.set_local_position({0.0f, 0.05f, -0.01f});
  label(words, 60.0f, kWhite).bold = true;
  words.get_component<engine::Label>()->text =
      GlobalMember::Global::language == 0 ? "청문회 종료!" : "HEARING CLOSED!";
  banner.add_component<engine::AudioPlayer>();
  banner.add_component<gameover>();

  Object& music = room.add_child("mini_bgm");
  music.add_component<engine::AudioPlayer>("music/hearings_theme", true);
  music.add_component<mini_bgm>();

  // References.
  auto& answers = witness_balloon.add_component<hearings_witness_text>();
  answers._black_bar = &bar;
  answers._president_balloon = &balloon;
  leader_lines._black_bar = &bar;
  leader_lines._gameover = &banner;
  for (Object* b : {&true_button, &false_button}) {
    auto* q = b->get_component<question_button>();
    q->_witness_balloon = &witness_balloon;
    q->_president_text = &leader_text;
    q->_Judgement = &mark;
    q->_result = &result;
  }
  bar_logic._witness_text = &witness_balloon;
  bar_logic._president_balloon = &balloon;

  // The fade from black, in front of everything.
  Object& black = root.add_child("hearings_black");
  black.set_local_position({0.0f, 0.0f, -3.0f});
  black.add_component<engine::Sprite>("", Vec2{7.2f, 12.8f}).color = {0.0f, 0.0f, 0.0f, 1.0f};
  black.add_component<hearings_black>();
}

}  // namespace mandate
