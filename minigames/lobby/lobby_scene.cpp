// Layout of the lobbying "4_10_Lobby": the root "11_Lobby" with the office corridor, the camera, the
// onlooker behind the partition, the two agents by the little table and the hold button, in the frame.
//
// Root children: 0 corridor (the table is part of it), 1 camera (`cctv`; child 0 its cone of view),
// 2 onlooker (`culprit`), 3 agents holder ("agent_0" with the envelope as its child 0, "agent_1"),
// 4 partition (in front of the onlooker, behind the agents), 5 hold button (`lobbybutton`), 6 mark
// (`OxAni`), 7-8 combo labels, 9 time bar, 10 judgement, 11 fever, 12 fever title.
#include <array>
#include <string>

#include "core/ui/picture.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/common/ox_ani.hpp"
#include "minigames/common/picture_animator.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/lobby/lobby.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

namespace {

constexpr std::array<float, 2> kAgentX = {-1.4f, 1.4f};
constexpr float kAgentY = -1.75f;
constexpr engine::Vec2 kAgentSize = {2.4f, 3.2f};
constexpr engine::Vec2 kButtonSize = {3.6f, 1.9f};

}  // namespace

void build_lobby_scene(engine::Engine& e, engine::Object& scene_root) {
  auto& root = scene_root.add_child("11_Lobby");
  FrameBuilder frame(e, scene_root, root);

  auto& corridor = root.add_child("corridor");
  corridor.set_local_position({0.0f, 0.0f, 0.4f});
  picture(corridor, "lobby/corridor", {7.2f, 12.8f});

  auto& camera = root.add_child("cctv");
  camera.set_local_position({-2.35f, 3.25f, 0.1f});
  picture(camera, "lobby/cctv_away", {1.8f, 1.4f});
  auto& view = camera.add_child("cctv_view");
  view.set_local_position({1.05f, -2.75f, 0.05f});
  picture(view, "lobby/cctv_view", {3.6f, 4.4f});
  view.set_active(false);
  auto& cam = camera.add_component<cctv>();
  cam._view = &view;

  auto& onlooker = root.add_child("culprit");
  picture(onlooker, "lobby/peeper_peek", {1.8f, 2.2f});
  onlooker.add_component<culprit>();

  auto& agents = root.add_child("agents");
  agents.set_local_position({0.0f, 0.0f, -0.1f});
  std::array<agent*, 2> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto& a = agents.add_child("agent_" + std::to_string(i));
    a.set_local_position({kAgentX[i], kAgentY, static_cast<float>(i) * 0.01f});
    const std::string n = std::to_string(i);
    picture(a, "lobby/agent_" + n + "_idle", kAgentSize);
    auto& ani = a.add_component<PictureAnimator>();
    ani.parameter = "playbool";
    ani.pictures = {{0, "lobby/agent_" + n + "_idle"}, {1, "lobby/agent_" + n + "_pass"}};
    ani.sway_deg = 1.5f;
    ani.sway_period = 50;
    parts[i] = &a.add_component<agent>();
    parts[i]->_agent = &ani;
  }
  auto& envelope = agents.child(0)->add_child("envelope");
  envelope.set_local_position({0.85f, -0.55f, -0.05f});
  picture(envelope, "lobby/envelope", {0.9f, 0.6f});
  envelope.set_active(false);
  parts[0]->_envelope = &envelope;

  auto& partition = root.add_child("partition");
  partition.set_local_position({1.2f, 0.05f, 0.0f});
  picture(partition, "lobby/partition", {3.0f, 2.6f});

  auto& button = root.add_child("lobbybutton");
  button.set_local_position({0.0f, -4.85f, -0.3f});
  picture(button, "lobby/button", kButtonSize);
  button.add_component<engine::TouchArea>(kButtonSize);
  button.add_component<lobbybutton>()._agent = &agents;

  auto& mark = root.add_child("OxAni");
  mark.set_local_position({0.0f, 0.0f, 0.5f});
  picture(mark, "welfare/mark_o", {2.8f, 2.8f});
  mark.add_component<OxAni>();  // the welfare's O and X marks

  frame.add_combo();
  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();
  const FramePieces pieces = frame.finish();

  for (agent* a : parts) {
    a->_OX = &mark;
    a->_timebar = pieces.links.timebar;
    a->_Combo = pieces.links.combo;
    a->_Comboshadow = pieces.links.combo_shadow;
    a->_decision = pieces.links.decision;
  }
}

}  // namespace mandate
