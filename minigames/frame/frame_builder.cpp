// The frame's objects: names, child order, positions and pictures of the shared minigame layout.
#include "minigames/frame/frame_builder.hpp"

#include "core/global.hpp"
#include "core/labels/label_factory.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/intro.hpp"
#include "minigames/frame/judgement.hpp"
#include "minigames/frame/pause.hpp"
#include "minigames/frame/sound.hpp"
#include "minigames/frame/time_bar.hpp"

namespace mandate {

namespace {

// Off the bottom of the screen: where the balloon and the banner rest before they rise.
constexpr float kRestY = -8.0f;
// Depths of the scene-level pieces, front to back (smaller is nearer; touches go to the nearest area):
// the pause overlay, the pause button, the intro's touch guard, then the balloon and the banner. A
// minigame's pieces stay behind all of them: its root sits at -1 and its nearest pieces (the dinner's
// buttons) at -2.8, so the balloon and the banner are never drawn under a fork or a button, and the
// pause button is always reachable, also during the intro.
constexpr float kOverlayZ = -4.0f;
constexpr float kPauseButtonZ = -3.5f;
constexpr float kGuardZ = -0.1f;  // on the balloon: in front of it and its sign
constexpr float kBalloonZ = -3.2f;
constexpr float kBannerZ = -3.2f;

// Words on the fever ribbon and the closing banner (pictures carry no words).
const char* fever_word() { return "FEVER!"; }
const char* closing_words() { return GlobalMember::Global::language == 0 ? "시간 종료!" : "TIME UP!"; }

engine::Sprite& sprite(engine::Object& o, const char* picture, engine::Vec2 size) {
  auto& s = o.add_component<engine::Sprite>(picture, size);
  s.color = {1.0f, 1.0f, 1.0f, 1.0f};
  return s;
}

}  // namespace

FrameBuilder::FrameBuilder(engine::Engine& e, engine::Object& scene_root, engine::Object& minigame_root)
    : e_(e), scene_root_(scene_root), root_(minigame_root) {
  root_.add_component<minigame_start>();
  root_.add_component<timeover>();
}

void FrameBuilder::add_combo() {
  if (p_.links.combo != nullptr) return;
  auto make = [&](const char* name, engine::Vec3 at) -> engine::Object& {
    auto& o = root_.add_child(name);
    o.set_local_position(at);
    auto& l = o.add_component<engine::Label>("", 120.0f);
    l.bold = true;
    o.add_component<Combo>();
    return o;
  };
  p_.links.combo_shadow = &make("Combo_shadow", {0.36f, 4.22f, -0.40f});
  p_.links.combo = &make("Combo", {0.3f, 4.3f, -0.42f});
  p_.links.combo->add_component<engine::AudioPlayer>();
  auto& flash = p_.links.combo->add_child("combo_flash");
  flash.set_local_position({0.0f, 0.0f, 0.03f});
  sprite(flash, "minigame/combo_flash", {2.2f, 2.2f}).color.a = 0.0f;
}

void FrameBuilder::add_time_bar() {
  if (p_.links.timebar != nullptr) return;
  auto& holder = root_.add_child("timebar");
  holder.set_local_position({-0.32f, 5.78f, -0.3f});
  auto& bar = holder.add_child("MiniGameTimebar");
  bar.set_local_position({0.0f, 0.025f, 0.01f});
  sprite(bar, "minigame/timebar_fill", {6.0f, 0.4f});
  bar.add_component<MiniGameTimebar>();
  auto& back = holder.add_child("timebar_back");
  back.set_local_position({-0.1f, 0.025f, 0.02f});
  sprite(back, "minigame/timebar_back", {6.2f, 0.56f});
  p_.links.timebar = &bar;
}

void FrameBuilder::add_decision() {
  if (p_.links.decision != nullptr) return;
  auto& d = root_.add_child("Decision");
  d.set_local_position({-2.3f, 4.3f, -0.5f});
  sprite(d, "minigame/perfect", {1.5f, 1.5f}).color.a = 0.0f;
  d.add_component<engine::AudioPlayer>();
  d.add_component<Decision>();
  p_.links.decision = &d;
}

void FrameBuilder::add_fever() {
  if (p_.fever != nullptr) return;
  auto& fever = root_.add_child("fever");
  fever.set_local_position({2.55f, 4.2f, -0.35f});
  sprite(fever, "minigame/fever_flame", {1.2f, 1.6f});
  p_.fever = &fever;
  auto& title = root_.add_child("minigame_fever_title");
  title.set_local_position({0.0f, 1.2f, -0.8f});
  sprite(title, "minigame/fever_title", {4.8f, 1.92f});
  title.add_component<minigame_fever_title>();
  auto& word = title.add_child("fever_word");
  word.set_local_position({0.0f, -0.22f, -0.01f});
  auto& l = word.add_component<engine::Label>(fever_word(), 64.0f);
  l.bold = true;
  l.color = {1.0f, 1.0f, 1.0f, 1.0f};
  p_.fever_title = &title;
}

FramePieces FrameBuilder::finish() {
  add_combo();
  add_time_bar();
  add_decision();
  add_fever();

  // Intro balloon: the ready/go sign first, then the quest line under an object bearing the root's name.
  auto& balloon = scene_root_.add_child("miniballoon");
  balloon.set_local_position({0.0f, kRestY, kBalloonZ});
  sprite(balloon, "minigame/intro_balloon", {6.4f, 3.8f});
  auto& sign = balloon.add_child("Readygo");
  sign.set_local_position({0.0f, -0.55f, -0.05f});
  sprite(sign, "minigame/ready", {0.9f, 1.35f});
  sign.add_component<engine::AudioPlayer>();
  sign.add_component<Readygo>();
  auto& quest_holder = balloon.add_child(root_.name());
  quest_holder.set_local_position({0.0f, 0.85f, -0.05f});
  auto& quest = quest_holder.add_child("quest");
  auto& ql = quest.add_component<engine::Label>("", 44.0f);
  ql.bold = true;
  ql.color = {0.16f, 0.2f, 0.35f, 1.0f};
  add_label_component(quest, "trans_minigame_quest");
  // Until "go" the play takes no touches: a screen-wide area in front of every minigame piece swallows
  // them, and leaves with the balloon when the sign hides it. It rides on the balloon, so it is tall
  // enough to cover the screen from every height the balloon passes.
  auto& guard = balloon.add_child("intro_guard");
  guard.set_local_position({0.0f, 0.0f, kGuardZ});
  guard.add_component<engine::TouchArea>(engine::Vec2{7.2f, 40.0f});
  balloon.add_component<miniballoon>();
  p_.balloon = &balloon;

  // Closing banner, resting below the screen until the time is over.
  auto& banner = scene_root_.add_child("gameover");
  banner.set_local_position({0.0f, kRestY, kBannerZ});
  sprite(banner, "minigame/closing_banner", {6.6f, 2.6f});
  auto& words = banner.add_child("gameover_text");
  words.set_local_position({0.0f, 0.05f, -0.01f});
  auto& wl = words.add_component<engine::Label>(closing_words(), 64.0f);
  wl.bold = true;
  wl.color = {1.0f, 1.0f, 1.0f, 1.0f};
  banner.add_component<engine::AudioPlayer>();
  banner.add_component<gameover>();
  p_.gameover = &banner;

  // Pause overlay (in front of everything; its full-screen area blocks the play) and its button.
  auto& overlay = scene_root_.add_child("pause");
  overlay.set_local_position({0.0f, 0.0f, kOverlayZ});
  sprite(overlay, "minigame/pause_overlay", {7.2f, 12.8f});
  overlay.add_component<engine::TouchArea>(engine::Vec2{7.2f, 12.8f});
  auto& plate = overlay.add_child("mini_pause");
  plate.set_local_position({0.0f, 0.3f, -0.1f});
  sprite(plate, "minigame/paused", {3.2f, 3.2f});
  plate.add_component<engine::TouchArea>(engine::Vec2{2.0f, 2.0f});
  plate.add_component<engine::AudioPlayer>();
  plate.add_component<mini_pause>();
  p_.pause = &overlay;

  auto& button = scene_root_.add_child("mini_pausebutton");
  button.set_local_position({3.12f, 5.78f, kPauseButtonZ});
  sprite(button, "minigame/pause_button", {0.76f, 0.76f});
  button.add_component<engine::TouchArea>(engine::Vec2{1.0f, 1.0f});
  button.add_component<engine::AudioPlayer>();
  auto& pb = button.add_component<mini_pausebutton>();
  pb._pause = &overlay;
  pb._readygo = &balloon;
  pb._time = p_.links.timebar;
  p_.pause_button = &button;

  auto& bgm = scene_root_.add_child("mini_bgm");
  bgm.add_component<engine::AudioPlayer>("music/minigame_theme", true);
  bgm.add_component<mini_bgm>();
  p_.bgm = &bgm;

  // References between the pieces.
  root_.get_component<timeover>()->_fever = p_.fever;
  p_.links.decision->get_component<Decision>()->_fever = p_.fever;
  for (engine::Object* c : {p_.links.combo, p_.links.combo_shadow}) {
    auto* combo = c->get_component<Combo>();
    combo->_fever = p_.fever;
    combo->_fever_title = p_.fever_title;
  }
  p_.links.timebar->get_component<MiniGameTimebar>()->_gameover = &banner;
  sign.get_component<Readygo>()->_pause = &overlay;
  plate.get_component<mini_pause>()->_readygo = &balloon;
  (void)e_;
  return p_;
}

}  // namespace mandate
