// The media manipulation minigame scene "4_4_Media_manipulation": a newsroom pin board with nine
// photographs under the quest line, the large right/wrong mark and the noise layer, in the frame.
//
// Root children: 0 quest line, 1 newsroom, 2 large mark, 3 board (photographs 0-8, each with its small
// mark as child 0), 4 noise layer (patches 0-2), 5-6 combo labels, 7 time bar, 8 judgement, 9-10 fever.
#include <string>

#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/common/ox_ani.hpp"
#include "minigames/frame/frame_builder.hpp"
#include "minigames/media/media.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

namespace {

// Shared by the board and the noise layer, so that a patch's cell coordinates fall on the
// photograph of the same cell.
constexpr engine::Vec3 kBoardAt = {0.0f, -0.75f, 0.0f};
// Slightly less than kCellPitch, which leaves a gap of 0.125 between neighbours.
constexpr float kPhotoSize = 1.95f;

engine::Sprite& sprite(engine::Object& o, const std::string& name, engine::Vec2 size) {
  auto& s = o.add_component<engine::Sprite>(name, size);
  s.color = {1.0f, 1.0f, 1.0f, 1.0f};
  return s;
}

}  // namespace

// Objects are made first and their pointers filled in last, because the labels, time bar and
// judgement come from frame.finish(). The order of the add_child calls matters, since the board,
// the photographs and the noise layer look up their children by index.
void build_media_manipulation_scene(engine::Engine& e, engine::Object& scene_root) {
  auto& root = scene_root.add_child("5_Media_manipulation");
  FrameBuilder frame(e, scene_root, root);

  auto& quest = root.add_child("media_quest");
  quest.set_local_position({0.0f, 2.95f, -0.2f});
  auto& ql = quest.add_component<engine::Label>("", 34.0f);
  ql.bold = true;
  // Kept by reference, as its links to the board, the noise layer and the balloon are set at the
  // end.
  auto& q = quest.add_component<media_quest>();
  auto& plate = quest.add_child("quest_plate");
  plate.set_local_position({0.0f, 0.0f, 0.05f});
  sprite(plate, "media/quest_plate", {7.0f, 0.96f});

  auto& room = root.add_child("newsroom");
  room.set_local_position({0.0f, 0.0f, 0.4f});  // in front of the resting mark
  sprite(room, "media/newsroom", {7.2f, 12.8f});

  auto& mark = root.add_child("OxAni");
  mark.set_local_position({0.0f, 0.0f, 0.5f});
  sprite(mark, "welfare/mark_o", {2.8f, 2.8f});
  mark.add_component<engine::AudioPlayer>();
  mark.add_component<OxAni>();

  auto& board = root.add_child("picture");
  board.set_local_position(kBoardAt);
  board.add_component<picture>();
  std::array<picture_select*, kBoardSize> photos{};
  for (int i = 0; i < kBoardSize; ++i) {
    auto& photo = board.add_child("picture_" + std::to_string(i));
    // Photograph 0 is at the top left (-2.075, 2.075) and photograph 5 at the right of the middle
    // row (2.075, 0). noise_manager::lay() numbers its cells in the same order.
    photo.set_local_position({static_cast<float>(i % 3 - 1) * kCellPitch, static_cast<float>(1 - i / 3) * kCellPitch, 0.0f});
    sprite(photo, "media/photo_0", {kPhotoSize, kPhotoSize});
    photo.add_component<engine::TouchArea>(engine::Vec2{kPhotoSize, kPhotoSize});
    // Must be the photograph's first child, where picture_select::awake() looks for it. It rests
    // at depth 0.1, hidden behind the photograph.
    auto& small = photo.add_child("media_OX");
    small.set_local_position({0.55f, -0.55f, 0.1f});
    sprite(small, "media/small_o", {0.9f, 0.9f});
    small.add_component<media_OX>();
    auto& p = photo.add_component<picture_select>();
    // Every photograph holds all 36 names, because deal() may give it any number and uses that
    // number as the index.
    for (int n = 0; n < kPhotoCount; ++n) p.people[static_cast<std::size_t>(n)] = "media/photo_" + std::to_string(n);
    photos[static_cast<std::size_t>(i)] = &p;
  }

  auto& static_layer = root.add_child("noise_manager");
  static_layer.set_local_position(kBoardAt);
  // Three patches are the most that noise_manager::lay() switches on.
  for (int i = 0; i < 3; ++i) {
    auto& patch = static_layer.add_child("noise_" + std::to_string(i));
    sprite(patch, "media/noise_0", {kPhotoSize, kPhotoSize});
    patch.add_component<noise>();
    patch.set_active(false);
  }
  static_layer.add_component<noise_manager>();

  frame.add_combo();
  frame.add_time_bar();
  frame.add_decision();
  frame.add_fever();
  const FramePieces pieces = frame.finish();

  q._picture = &board;
  q._noise = &static_layer;
  // The balloon's holder is looked up by the root's own name, so the two names must agree. If it
  // is not found, _balloon_quest stays null and media_quest::init() skips the balloon.
  if (engine::Object* holder = pieces.balloon->find_child(root.name()))
    q._balloon_quest = holder->find_child("quest");
  // Each photograph reports its own touches, so each one needs the quest, the large mark and the
  // frame's links.
  for (picture_select* p : photos) {
    p->_quest = &quest;
    p->_bigOX = &mark;
    p->_timebar = pieces.links.timebar;
    p->_Combo = pieces.links.combo;
    p->_Comboshadow = pieces.links.combo_shadow;
    p->_decision = pieces.links.decision;
  }
}

}  // namespace mandate
