// Layout of the cabinet appointment "S_appoint": the root "appoint" with the room, the three résumé
// cards stacked under the card manager, the green frame and its arrows, the stamp, the O/X mark, the
// result line, the intro bar and the closing banner.
//
// Card faces sit at positive local z and are themselves turned 180 degrees, so they read the right
// way round once the card has turned face up (the card's own sprite is its back).
#include <array>
#include <string>

#include "appointment/appoint_blackbar.hpp"
#include "appointment/appoint_card.hpp"
#include "appointment/appoint_cardmanager.hpp"
#include "appointment/appoint_greenmove.hpp"
#include "appointment/appoint_ox.hpp"
#include "appointment/appoint_stamp.hpp"
#include "appointment/appoint_texts.hpp"
#include "core/global.hpp"
#include "core/scenes.hpp"
#include "core/ui/picture.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/sound.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {

constexpr std::array<float, 3> kCardY = {2.75f, -0.65f, -4.05f};
constexpr engine::Vec2 kCardSize = {6.4f, 3.1f};
constexpr float kFaceDepth = 0.04f;   // portrait and words, in front of the résumé paper once turned
constexpr float kPaperDepth = 0.02f;  // the résumé paper, in front of the back once turned
const engine::Vec3 kFaceTurn = {0.0f, 180.0f, 0.0f};

engine::Label& ink_label(engine::Object& o, std::string text, float px, engine::TextAlign align) {
  auto& l = o.add_component<engine::Label>(std::move(text), px);
  l.align = align;
  l.color = {kCardInkR, kCardInkG, kCardInkB, 1.0f};
  return l;
}

// A face part placed where it shows on the turned card (x mirrored, at positive z, turned back).
void on_face(engine::Object& o, float x, float y, float z) {
  o.set_local_position({-x, y, z});
  o.set_local_rotation(kFaceTurn);
}

engine::Object& build_card(engine::Object& manager, int i) {
  auto& card = manager.add_child("card_" + std::to_string(i));
  card.set_local_position({0.0f, kCardY[static_cast<std::size_t>(i)], -0.1f});
  picture(card, "appoint/card_back", kCardSize);
  card.add_component<engine::AudioPlayer>();
  // Untouchable until the swaps of the first deal are over.
  card.add_component<engine::TouchArea>(engine::Vec2{0.0f, 0.0f});

  auto& portrait = card.add_child("picture");
  on_face(portrait, -1.78f, -0.08f, kFaceDepth);
  picture(portrait, "appoint/candidate_0", {2.2f, 2.2f});
  portrait.add_component<appoint_card_picture>();

  auto& title = card.add_child("title");
  on_face(title, 1.3f, 1.0f, kFaceDepth);
  ink_label(title, appoint::kCardTitle.in(Global::language), 40.0f, engine::TextAlign::center).bold = true;

  auto& list = card.add_child("career");
  on_face(list, 0.0f, 0.0f, kFaceDepth);
  list.add_component<appoint_card_careermanager>();
  constexpr std::array<float, 3> kLineY = {0.33f, -0.3f, -0.93f};
  for (std::size_t k = 0; k < 3; ++k) {
    auto& line = list.add_child("career_" + std::to_string(k));
    line.set_local_position({0.0f, kLineY[k], 0.0f});
    ink_label(line, "", 27.0f, engine::TextAlign::left);
    line.add_component<appoint_card_career>();
  }

  auto& paper = card.add_child("front");
  on_face(paper, 0.0f, 0.0f, kPaperDepth);
  picture(paper, "appoint/card_front", kCardSize);

  card.add_component<appoint_card>();
  return card;
}

}  // namespace

void build_appoint_scene(engine::Engine&, engine::Object& scene_root) {
  auto& root = scene_root.add_child("appoint");

  auto& room = root.add_child("background");
  room.set_local_position({0.0f, 0.0f, 0.5f});
  picture(room, "appoint/cabinet_room", {7.2f, 12.8f});

  auto& quest = root.add_child("appoint_quest");
  quest.set_local_position({0.0f, 5.85f, -0.2f});
  auto& ql = quest.add_component<engine::Label>(appoint::kQuest.in(Global::language), 30.0f);
  ql.bold = true;
  ql.color = {1.0f, 0.98f, 0.92f, 1.0f};

  auto& manager = root.add_child("appoint_cardmanager");
  manager.add_component<engine::AudioPlayer>();
  std::array<engine::Object*, 3> cards{};
  for (int i = 0; i < 3; ++i) cards[static_cast<std::size_t>(i)] = &build_card(manager, i);
  auto& dealer = manager.add_component<appoint_cardmanager>();

  // The green frame rests away (behind the room) until a card is marked.
  auto& green = root.add_child("green");
  green.set_local_position({0.0f, 0.0f, 1.0f});
  picture(green, "appoint/green_frame", {6.8f, 3.5f});
  struct ArrowPlace {
    const char* name;
    engine::Vec2 at;
    float turn_z;
  };
  constexpr std::array<ArrowPlace, 4> kArrows = {{
      {"0_up", {0.0f, 2.05f}, 0.0f},
      {"1_down", {0.0f, -2.05f}, 180.0f},
      {"2_left", {-3.3f, 0.0f}, 90.0f},
      {"3_right", {3.3f, 0.0f}, -90.0f},
  }};
  for (const ArrowPlace& a : kArrows) {
    // Hidden until the competent card turns face up.
    auto& arrow = green.add_child(a.name, false);
    arrow.set_local_position({a.at.x, a.at.y, 0.0f});
    arrow.set_local_rotation({0.0f, 0.0f, a.turn_z});
    picture(arrow, "appoint/arrow", {0.6f, 0.6f});
    arrow.add_component<appoint_greenmove>()._cardmanager = &manager;
  }

  auto& ink = root.add_child("stamped");
  ink.set_local_position({0.0f, 0.0f, 1.0f});
  picture(ink, "appoint/stamped", {1.5f, 1.5f});

  auto& stamp = root.add_child("stamp", false);
  picture(stamp, "appoint/stamp", {1.5f, 1.9f});
  stamp.add_component<engine::AudioPlayer>();
  auto& st = stamp.add_component<appoint_stamp>();
  st._cardmanager = &manager;
  st._stamped = &ink;
  st._green = &green;

  auto& result = root.add_child("result");
  result.set_local_position({0.0f, 4.82f, -2.5f});
  auto& rl = result.add_component<engine::Label>("", 52.0f);
  rl.bold = true;
  result.add_component<appoint_result>();

  auto& mark = root.add_child("OX");
  mark.set_local_position({0.0f, -1.0f, 2.0f});
  picture(mark, "appoint/mark_o", {3.2f, 3.2f});
  mark.add_component<engine::AudioPlayer>();
  mark.add_component<appoint_OX>()._result = &result;

  for (engine::Object* c : cards) {
    auto* card = c->get_component<appoint_card>();
    card->_green = &green;
    card->_OX = &mark;
    card->_stamp = &stamp;
    card->_stamped = &ink;
  }

  auto& bar = root.add_child("appoint_blackbar");
  bar.set_local_position({0.0f, 0.3f, -3.0f});
  picture(bar, "appoint/blackbar", {7.2f, 2.2f}).color.a = 0.0f;
  bar.add_component<appoint_blackbar>()._card = &manager;
  auto& title = root.add_child("appoint_blackbar_text");
  title.set_local_position({0.0f, 0.3f, -3.05f});
  // The English title is about twice as long as the Korean one: smaller, it stays inside the bar.
  auto& tl = title.add_component<engine::Label>("", Global::language == 0 ? 58.0f : 46.0f);
  tl.bold = true;
  title.add_component<appoint_blackbar_text>();

  // The minigames' closing banner; under "appoint" it opens no popup and keeps the game running.
  auto& banner = root.add_child("gameover");
  banner.set_local_position({0.0f, -8.0f, -2.0f});
  picture(banner, "minigame/closing_banner", {6.6f, 2.6f});
  auto& words = banner.add_child("gameover_text");
  words.set_local_position({0.0f, 0.05f, -0.01f});
  auto& wl = words.add_component<engine::Label>(appoint::kClosing.in(Global::language), 64.0f);
  wl.bold = true;
  wl.color = {1.0f, 1.0f, 1.0f, 1.0f};
  banner.add_component<engine::AudioPlayer>();
  banner.add_component<gameover>();
  dealer._gameover = &banner;

  auto& music = root.add_child("appoint_bgm");
  music.add_component<engine::AudioPlayer>("music/appoint_theme", true);
  music.add_component<mini_bgm>();
}

}  // namespace mandate
