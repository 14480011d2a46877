// The public works minigame scene "4_3_Public_work": a building site seen in cross-section, six ground
// layers under a drill, the stone bursts, and the dig button, in the frame.
//
// Root children: 0 site, 1 ground (layers 0-5, top down), 2 drill (child 0 its body), 3 rocks (bursts
// 0-2, 3 the dust puff of a layer dug through), 4 foreman, 5 dig button, 6-7 combo labels, 8 time bar,
// 9 judgement, 10-11 fever.
#include <string>

#include "core/ui/picture.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/frame/sound.hpp"
#include "minigames/minigame_builders.hpp"
#include "minigames/public_work/public_work.hpp"

namespace mandate {

namespace {

constexpr float kSurfaceY = 1.2f;         // top of layer 0
constexpr int kLayers = 6;
constexpr int kBursts = 3;
constexpr int kStonesPerBurst = 6;
constexpr engine::Vec2 kButtonSize = {3.4f, 1.5f};

std::string layer_picture(int layer, int state) {
  return "public_work/layer_" + std::to_string(layer) + "_" + std::to_string(state);
}

}  // namespace

void build_public_work_scene(engine::Engine& e, engine::Object& scene_root) {
  auto& root = scene_root.add_child("4_Public_work");
  FrameBuilder frame(e, scene_root, root);

  auto& site = root.add_child("site");
  site.set_local_position({0.0f, 0.0f, 0.5f});
  picture(site, "public_work/site", {7.2f, 12.8f});

  auto& earth = root.add_child("ground");
  earth.set_local_position({0.0f, 0.0f, 0.2f});
  for (int i = 0; i < kLayers; ++i) {
    auto& layer = earth.add_child("ground_" + std::to_string(i));
    layer.set_local_position({0.0f, kSurfaceY - 0.5f - static_cast<float>(i), 0.0f});
    picture(layer, layer_picture(i, 0), {7.2f, 1.0f});
    auto& g = layer.add_component<ground>();
    g.state_0 = layer_picture(i, 0);
    g.state_1 = layer_picture(i, 1);
    g.state_2 = layer_picture(i, 2);
    g.state_3 = layer_picture(i, 3);
    g.state_4 = layer_picture(i, 4);
    g.state_5 = layer_picture(i, 5);
  }

  // The drill's origin lies 1.3 above its bit's tip, which starts on the surface.
  auto& drill = root.add_child("drill");
  drill.set_local_position({0.0f, kSurfaceY + 1.3f, -0.1f});
  auto& body = drill.add_child("drill_body");
  picture(body, "public_work/drill", {1.4f, 2.6f});

  auto& rocks = root.add_child("rocks");
  for (int b = 0; b < kBursts; ++b) {
    auto& burst = rocks.add_child("burst_" + std::to_string(b));
    for (int k = 0; k < kStonesPerBurst; ++k) {
      auto& piece = burst.add_child(k == 0 ? std::string("stone") : "stone_" + std::to_string(k));
      picture(piece, "public_work/stone_0", {0.42f, 0.42f});
      piece.add_component<engine::Body2D>();
      auto& s = piece.add_component<stone>();
      s._drill = &drill;
      s._stone_0 = "public_work/stone_0";
      s._stone_1 = "public_work/stone_1";
      s._stone_2 = "public_work/stone_2";
      s._stone_3 = "public_work/stone_3";
    }
  }
  auto& dust = rocks.add_child("dust");
  picture(dust, "public_work/dust", {2.6f, 1.6f}).color.a = 0.0f;
  dust.add_component<mini_effect>();
  dust.set_active(false);

  auto& foreman = root.add_child("foreman");
  foreman.set_local_position({2.45f, kSurfaceY + 0.95f, 0.1f});
  picture(foreman, "public_work/foreman", {1.5f, 1.9f});

  auto& button = root.add_child("downbutton");
  button.set_local_position({0.0f, -5.55f, -0.3f});
  picture(button, "public_work/button", kButtonSize);
  button.add_component<engine::TouchArea>(kButtonSize);
  button.add_component<engine::AudioPlayer>();
  auto& dig = button.add_component<downbutton>();

  frame.add_combo();
  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();
  const FramePieces pieces = frame.finish();

  dig._ground = &earth;
  dig._drill = &drill;
  dig._rock = &rocks;
  dig._Combo = pieces.links.combo;
  dig._Comboshadow = pieces.links.combo_shadow;
  dig._decision = pieces.links.decision;
}

}  // namespace mandate
