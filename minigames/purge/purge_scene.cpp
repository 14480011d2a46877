// Layout of the purge "4_9_Purge": the root "10_Purge" with the courtroom, the gavel, the nine
// defendants in their docks and the swept-away puff, in the frame.
//
// Root children: 0 courtroom, 1 gavel (`hammer`), 2 defendants holder (`defendant` 0..8, three rows of
// three, each with its figure (child 0, the picture by "state") and its dock (child 1) in front),
// 3 swept-away puff (`mini_effect`), 4-5 combo labels, 6 time bar, 7 judgement, 8 fever, 9 fever title.
//
// The three columns seat three different defendants; each shows a loyal look (a cheerful wave with a
// heart pennant) and a rebel look (a grumpy boo with a thumbs-down placard).
#include <array>
#include <string>

#include "core/ui/picture.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/frame/sound.hpp"
#include "minigames/minigame_builders.hpp"
#include "minigames/purge/purge.hpp"

namespace mandate {

namespace {

constexpr std::array<float, 3> kColumns = {-2.25f, 0.0f, 2.25f};
constexpr std::array<float, 3> kRows = {1.75f, -0.85f, -3.45f};
constexpr engine::Vec2 kFigureSize = {1.8f, 2.0f};
constexpr engine::Vec2 kDockSize = {2.0f, 1.1f};
constexpr engine::Vec2 kTouchSize = {2.0f, 2.3f};

}  // namespace

void build_purge_scene(engine::Engine& e, engine::Object& scene_root) {
  auto& root = scene_root.add_child("10_Purge");
  FrameBuilder frame(e, scene_root, root);

  auto& court = root.add_child("courtroom");
  court.set_local_position({0.0f, 0.0f, 0.4f});
  picture(court, "purge/courtroom", {7.2f, 12.8f});

  auto& gavel = root.add_child("hammer");
  gavel.set_local_position({0.0f, 0.0f, -0.2f});
  picture(gavel, "purge/hammer", {3.6f, 3.6f}).color.a = 0.0f;
  gavel.add_component<hammer>();

  auto& holder = root.add_child("defendants");
  std::array<defendant*, 9> defendants{};
  for (std::size_t i = 0; i < defendants.size(); ++i) {
    const std::string look = std::to_string(i % 3);
    auto& d = holder.add_child("defendant_" + std::to_string(i));
    d.set_local_position({kColumns[i % 3], kRows[i / 3], 0.0f});
    d.add_component<engine::TouchArea>(kTouchSize, engine::Vec2{0.0f, 0.1f});

    auto& figure = d.add_child("figure");
    figure.set_local_position({0.0f, 0.4f, 0.02f});
    picture(figure, "purge/loyal_" + look, kFigureSize);
    auto& ani = figure.add_component<PictureAnimator>();
    ani.parameter = "state";
    ani.pictures = {{kLoyal, "purge/loyal_" + look}, {kRebel, "purge/rebel_" + look}};
    ani.sway_deg = 3.0f;
    ani.sway_period = 36;

    auto& dock = d.add_child("dock");
    dock.set_local_position({0.0f, -0.5f, -0.02f});
    picture(dock, "purge/dock", kDockSize);

    auto& part = d.add_component<defendant>();
    part._ani = &ani;
    defendants[i] = &part;
  }

  auto& effect = root.add_child("purge_effect");
  picture(effect, "purge/swept", {2.4f, 2.0f}).color.a = 0.0f;
  effect.add_component<mini_effect>();
  effect.set_active(false);

  frame.add_combo();
  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();
  const FramePieces pieces = frame.finish();

  for (defendant* d : defendants) {
    d->_timebar = pieces.links.timebar;
    d->_hammer = &gavel;
    d->_Combo = pieces.links.combo;
    d->_Comboshadow = pieces.links.combo_shadow;
    d->_decision = pieces.links.decision;
    d->_effect = &effect;
  }
}

}  // namespace mandate
