// The ending "S_ending": the finished term's kind of ending, its pictures and texts, then the main menu.
#include "core/scenes.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "frontend/ending/ending_components.hpp"

namespace mandate {

void build_ending_scene(engine::Engine&, engine::Object& root) {
  auto& backdrop = root.add_child("backdrop");
  backdrop.set_local_position({0.0f, 0.0f, 5.0f});
  backdrop.add_component<engine::Sprite>("", engine::Vec2{7.2f, 12.8f}).color = {0.06f, 0.06f, 0.09f, 1.0f};

  // The picture is made before the text: it stores the clear level before the text starts typing.
  auto& picture = root.add_child("image");
  picture.set_local_position({0.0f, 2.3f, -1.0f});
  picture.add_component<engine::Sprite>("ending/popularity", engine::Vec2{6.0f, 6.0f});
  picture.add_component<engine::AudioPlayer>("music/ending_theme", true);
  auto& image = picture.add_component<ending_image>();
  image._popularity.fill("ending/popularity");
  image._dictatorship.fill("ending/dictatorship");
  image._diplomacy.fill("ending/diplomacy");
  image._leader = &picture.add_child("leader").add_component<engine::Sprite>();
  image._banner = &picture.add_child("banner").add_component<engine::Sprite>();
  image._sound = {"music/ending_theme", "music/ending_dictatorship_theme", "music/ending_diplomacy_theme",
                  "music/ending_theme"};

  auto& text_object = root.add_child("text");
  text_object.set_local_position({0.0f, -1.5f, -1.0f});
  auto& label = text_object.add_component<engine::Label>("", 36.0f);
  label.anchor = engine::TextAnchor::top;  // the first line stays put while the text grows
  label.color = {0.95f, 0.95f, 0.92f, 1.0f};
  text_object.add_component<engine::AudioPlayer>("sfx/typing");
  auto& text = text_object.add_component<ending_text>();

  image._text = &text;
  text._image = &image;
}

}  // namespace mandate
