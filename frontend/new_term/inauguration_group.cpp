// The inauguration group of the selection scene: stage, rising leader, shadow and the typed speech.
#include "core/global.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "frontend/new_term/inauguration.hpp"
#include "frontend/new_term/select_balloon_text.hpp"

namespace mandate {

engine::Object& build_inauguration_group(engine::Engine&, engine::Object& parent) {
  // After a replay from the downfall screen the group runs as soon as the scene opens; otherwise it
  // waits switched off until the start or continue button switches it on.
  auto& root = parent.add_child("story", GlobalMember::Global::diebool);
  root.set_local_position({0.0f, 0.0f, -6.0f});  // in front of the cards and panels

  // Covers the whole screen and takes every touch, so nothing behind it can be pressed meanwhile.
  auto& backdrop = root.add_child("backdrop");
  backdrop.set_local_position({0.0f, 0.0f, 0.5f});
  backdrop.add_component<engine::Sprite>("", engine::Vec2{7.2f, 12.8f}).color = {0.10f, 0.12f, 0.22f, 1.0f};
  backdrop.add_component<engine::TouchArea>(engine::Vec2{7.2f, 12.8f});

  auto& stage = root.add_child("stage");
  stage.set_local_position({0.0f, 1.4f, 0.4f});
  stage.add_component<engine::Sprite>("ending/inauguration", engine::Vec2{7.2f, 7.2f});

  // Child 0 of the stage: the leader rises by 1.005 from behind the podium's line.
  auto& leader = stage.add_child("main_0");
  leader.set_local_position({0.0f, -1.1f, -0.1f});
  leader.add_component<engine::Sprite>("leaders/leader_0", engine::Vec2{3.0f, 4.0f});
  leader.add_component<engine::AudioPlayer>("music/inauguration_theme");
  leader.add_component<backmove>();

  auto& shadow = stage.add_child("main_1");
  shadow.set_local_position({0.0f, -3.0f, -0.05f});
  shadow.add_component<engine::Sprite>("ending/inauguration_shadow", engine::Vec2{3.0f, 0.6f});
  shadow.add_component<backmove>();

  auto& balloon = root.add_child("balloon");
  balloon.set_local_position({0.0f, -3.9f, 0.0f});
  balloon.add_component<engine::Sprite>("", engine::Vec2{6.8f, 2.2f}).color = {1.0f, 0.98f, 0.92f, 1.0f};
  auto& speech = balloon.add_child("text");
  speech.set_local_position({0.0f, 0.85f, -0.1f});
  auto& label = speech.add_component<engine::Label>("", 30.0f);
  label.anchor = engine::TextAnchor::top;  // the first line stays put while the speech grows
  label.color = {0.15f, 0.13f, 0.2f, 1.0f};
  speech.add_component<engine::AudioPlayer>("sfx/typing");
  speech.add_component<select_balloon_text>();
  return root;
}

}  // namespace mandate
