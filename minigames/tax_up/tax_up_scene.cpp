// Layout of the tax increase: the minigame root "1_TaxUp" with its forms, stamps and countdown, in the frame.
//
// Root children: 0 desk, 1 forms holder, 2-3 combo labels, 4 stamps (pig, rabbit, cat), 5 time bar,
// 6 judgement, 7 fever, 8 fever title, 9 ink burst, 10 countdown holder (hidden at time over).
#include "minigames/tax_up/tax_up_scene.hpp"

#include <array>

#include "core/ui/picture.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/frame/sound.hpp"
#include "minigames/tax_up/document.hpp"
#include "minigames/tax_up/stamp.hpp"

namespace mandate {

namespace {

// Slot centres on the form picture (560 x 420 px, slots at x 106, 276, 446 and y 216).
constexpr std::array<float, 3> kSlotX = {-1.74f, -0.04f, 1.66f};
constexpr float kSlotY = -0.06f;

}  // namespace

void build_tax_up_scene(engine::Engine& e, engine::Object& scene_root) {
  auto& root = scene_root.add_child("1_TaxUp");
  FrameBuilder frame(e, scene_root, root);

  auto& desk = root.add_child("desk");
  desk.set_local_position({0.0f, 0.0f, 0.5f});
  picture(desk, "taxup/desk", {7.2f, 12.8f});

  // Two forms on the green blotter; the one in front is child `documentnum`.
  auto& forms = root.add_child("documents");
  forms.set_local_position({0.15f, 0.9f, 0.0f});
  std::array<engine::Object*, 2> form_objects{};
  std::array<std::array<stamped*, 3>, 2> slots{};
  std::array<OX_0*, 2> marks{};
  for (int f = 0; f < 2; ++f) {
    auto& form = forms.add_child(f == 0 ? "document_0" : "document_1");
    form.set_local_position({-0.15f, 0.2f, f == 0 ? -0.2f : -0.1f});
    picture(form, "taxup/form", {5.6f, 4.2f});
    form.add_component<engine::AudioPlayer>();
    for (int i = 0; i < 3; ++i) {
      auto& slot = form.add_child("stamp_" + std::to_string(i));
      slot.set_local_position({kSlotX[static_cast<std::size_t>(i)], kSlotY, -0.01f});
      auto& part = slot.add_component<stamped>();
      engine::Object** animals[3] = {&part._pig, &part._rabbit, &part._cat};
      constexpr std::array<const char*, 3> kAnimalNames = {"pig", "rabbit", "cat"};
      for (std::size_t a = 0; a < 3; ++a) {
        auto& pic = slot.add_child(kAnimalNames[a]);
        picture(pic, ("taxup/animal_" + std::to_string(a)).c_str(), {1.4f, 1.4f});
        *animals[a] = &pic;
      }
      slots[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] = &part;
    }
    auto& mark = form.add_child("OX_0");
    mark.set_local_position({0.0f, 0.0f, 0.02f});
    picture(mark, "taxup/mark_o", {3.0f, 3.0f});
    marks[static_cast<std::size_t>(f)] = &mark.add_component<OX_0>();
    form_objects[static_cast<std::size_t>(f)] = &form;
  }

  frame.add_combo();

  // The stamps, in the order pig, rabbit, cat: the animal number is the place among the siblings.
  auto& stamps = root.add_child("stamps");
  stamps.set_local_position({0.0f, -3.75f, -0.1f});
  std::array<stamp*, 3> stamp_parts{};
  constexpr std::array<const char*, 3> kStampNames = {"stamp_pig", "stamp_rabbit", "stamp_cat"};
  constexpr std::array<const char*, 3> kStampPictures = {"taxup/stamp_0", "taxup/stamp_1", "taxup/stamp_2"};
  for (std::size_t i = 0; i < 3; ++i) {
    auto& s = stamps.add_child(kStampNames[i]);
    s.set_local_position({(static_cast<float>(i) - 1.0f) * 2.3f, 0.0f, 0.0f});
    picture(s, kStampPictures[i], {1.8f, 2.2f});
    s.add_component<engine::TouchArea>(engine::Vec2{2.0f, 2.4f});
    s.add_component<engine::AudioPlayer>();
    stamp_parts[i] = &s.add_component<stamp>();
  }

  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();

  auto& burst = root.add_child("stamp_effect");
  picture(burst, "minigame/combo_flash", {1.6f, 1.6f}).color = {1.0f, 1.0f, 1.0f, 0.0f};
  burst.add_component<mini_effect>();
  burst.set_active(false);

  // The countdown sits in a holder of its own so that time over can stop it for good.
  auto& count_holder = root.add_child("countdown");
  auto& count = count_holder.add_child("document_count");
  count.set_local_position({2.55f, 3.35f, -0.45f});
  picture(count, "taxup/count_0", {1.2f, 1.2f});
  auto& countdown = count.add_component<document_count>();
  countdown._stamp = stamps.child(0);

  const FramePieces pieces = frame.finish();

  for (std::size_t f = 0; f < 2; ++f) {
    form_objects[f]->add_component<document_0>()._stamp = &stamps;
    for (stamped* s : slots[f]) s->_count = &count;
    marks[f]->_count = &count;
  }
  for (stamp* s : stamp_parts) {
    s->_document = &forms;
    s->_timebar = pieces.links.timebar;
    s->_Combo = pieces.links.combo;
    s->_Comboshadow = pieces.links.combo_shadow;
    s->_decision = pieces.links.decision;
    s->_effect = &burst;
  }
}

}  // namespace mandate
