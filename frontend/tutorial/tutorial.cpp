// The office tutorial: the overlay's objects, its four components and their links to the office's
// objects (the pointing-hand fields of the office's own components are set by the scene's assembly).
#include "frontend/tutorial/tutorial.hpp"

#include <cstdio>
#include <string>

#include "core/global.hpp"
#include "core/hooks.hpp"
#include "core/keys.hpp"
#include "core/popup_contents.hpp"
#include "core/ui/ingame_balloon_x.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "engine/utf8.hpp"
#include "frontend/prologue/story_text.hpp"

namespace mandate {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using GlobalMember::Global;

namespace {

constexpr Vec2 kScreen{7.2f, 12.8f};

// The overlay group stands at depth -3 in the scene. Its parts are laid out so that, in world depth,
// the office rests at -0.1 (menu at -0.45), the sheet and the touch area lie at -0.6, the balloon
// just in front of them at -0.7, everything the tutorial brings forward in front of that (-0.75 to
// -2), the popups at -2, and the hand in front of all at -2.7; a hand sent away lies behind the scene.
constexpr float kSheetZ = 2.4f;  // local depth of the sheet, the touch area and the balloon group
constexpr float kHandRootZ = 1.8f;

// The hand, in its parent's space.
constexpr Vec3 kHandAway{0.0f, -2.0f, 3.0f};
constexpr Vec3 kHandInvite{0.0f, -2.0f, -1.5f};

// The balloon's places (balloon, text) in the balloon group; the bottom place sits below the stamina
// display so that the display, brought forward at step 8, stays readable.
constexpr Vec3 kBalloonStart{0.0f, 1.2f, -0.1f};
constexpr float kTextStartY = 1.35f;
constexpr Vec3 kBalloonBottom{0.0f, -4.9f, -0.1f};
constexpr float kTextBottomY = -5.1f;
constexpr Vec3 kBalloonTop{0.0f, 4.0f, -0.1f};
constexpr float kTextTopY = 4.15f;
constexpr Vec3 kBalloonMiddle{0.0f, 1.2f, -0.1f};
constexpr float kTextMiddleY = 1.35f;
constexpr float kTextX = -2.6f;
constexpr float kTextZ = -0.11f;

// Depths of the elements, brought forward and sent back (their x and y stay where the office put them).
constexpr float kRest = -0.1f;
constexpr float kMenuRest = -0.45f;

void set_depth(Object* o, float z) {
  if (o == nullptr) return;
  const Vec3 p = o->local_position();
  o->set_local_position({p.x, p.y, z});
}

void set_child_depth(Object* o, std::size_t i, float z) {
  if (o != nullptr) set_depth(o->child(i), z);
}

// The tutorial's touch object seen from any object of the in-game scene.
Object* touch_object_near(Object* o) {
  for (; o != nullptr; o = o->parent()) {
    if (o->get_component<tutorial_touch>() != nullptr) return o;
    if (Object* t = o->find("tutorial/touch")) return t;
  }
  return nullptr;
}

bool tutorial_finished(engine::Engine& e) { return keys::read_int(e.store(), keys::tutorial) == 1; }

}  // namespace

std::string tutorial_hand_picture(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "tutorial/hand_%02d", i);
  return name;
}

// ----- tutorial_touch -----

void tutorial_touch::trans() {
  waiting_ = 0;
  if (Global::tutorial_num != kTutorialTexts) {
    if (_balloon != nullptr) {
      _balloon->textnum = Global::tutorial_num;
      _balloon->trans();
    }
    if (_text != nullptr) _text->trans();
  }
  switch (Global::tutorial_num) {
    case 3:
      set_depth(_popularity, -2.0f);
      set_depth(_power, -2.0f);
      set_depth(_diplomacy, -2.0f);
      set_depth(_money, -2.0f);
      break;
    case 6:
      set_depth(_popularity, kRest);
      set_depth(_power, kRest);
      set_depth(_diplomacy, kRest);
      set_depth(_money, kRest);
      break;
    case 7:
      set_depth(_president, kRest);
      set_depth(_point, kRest);
      break;
    case 8:
      set_depth(_document, kRest);
      break;
    case 9:
      set_depth(_OX, kRest);
      set_depth(_stamina, kRest);
      break;
    case 10:
      for (Object* b : {_policy, _media, _power2, _invest}) set_depth(b, -1.05f);
      for (Object* b : {_policy, _media, _power2}) set_child_depth(b, 1, 0.01f);
      break;
    case 12:
      if (object().parent() != nullptr && object().parent()->child(0) != nullptr) {
        object().parent()->child(0)->set_active(false);
      }
      for (Object* b : {_policy, _media, _power2, _invest}) set_depth(b, kMenuRest);
      set_depth(_guard, -0.75f);
      set_depth(_secretary, -0.75f);
      break;
    case kTutorialTexts: {
      for (Object* b : {_policy, _media, _power2}) set_child_depth(b, 1, -0.01f);
      set_depth(_guard, kRest);
      set_depth(_secretary, kRest);
      engine::Engine& e = engine();
      e.set_time_scale(1.0f);
      keys::write_int(e.store(), keys::tutorial, 1);
      Global::touchbool = false;
      if (object().parent() != nullptr) object().parent()->set_active(false);
      return;
    }
    default:
      break;
  }
  Global::touchbool = false;
}

void tutorial_touch::trans_spe() {
  const int step = Global::tutorial_num;
  if (step < 7 || step > 9) return;
  switch (step) {
    case 7:
      set_depth(_president, -0.9f);
      set_depth(_point, -2.0f);
      break;
    case 8:
      set_depth(_document, -0.75f);
      set_depth(_stamina, -1.0f);
      break;
    default:
      set_depth(_OX, -0.75f);
      break;
  }
  if (_hand != nullptr) _hand->set_local_position(spe_hand[static_cast<std::size_t>(step - 7)]);
  waiting_ = step;
  waited_open_ = false;
  closed_frames_ = 0;
}

void tutorial_touch::on_touch_down() {
  if (Global::touchbool) trans();
}

void tutorial_touch::update() {
  if (waiting_ == 0) return;
  if (Global::balloonstate != -1) {
    waited_open_ = true;
    closed_frames_ = 0;
    return;
  }
  if (!waited_open_ || ++closed_frames_ < 2) return;
  // The popup closed without handing back: go on, and keep the game paused for the tutorial.
  trans();
  engine().set_time_scale(0.0f);
}

// ----- tutorial_balloon -----

void tutorial_balloon::start() { start_sequence(set_up()); }

engine::Sequence tutorial_balloon::set_up() {
  co_await engine::seconds(0.01);
  engine::Engine& e = engine();
  if (tutorial_finished(e)) {
    if (_overlay != nullptr) _overlay->set_active(false);
    e.set_time_scale(1.0f);
  } else {
    e.set_time_scale(0.0f);
  }
}

void tutorial_balloon::trans() {
  switch (textnum) {
    case 3:
      object().set_local_position(kBalloonBottom);
      object().set_local_rotation({0.0f, 180.0f, 180.0f});
      break;
    case 9:
      object().set_local_position(kBalloonTop);
      object().set_local_rotation({0.0f, 0.0f, 0.0f});
      break;
    case 12:
      object().set_local_position(kBalloonMiddle);
      break;
    default:
      break;
  }
}

// ----- tutorial_text -----

void tutorial_text::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (audioSource == nullptr) audioSource = object().get_component<engine::AudioPlayer>();
  const auto table = load_story_table("tutorial");
  texts.clear();
  for (std::size_t i = 0; i < static_cast<std::size_t>(kTutorialTexts); ++i) {
    texts.push_back(story_text(table, i, Global::language));
  }
  typingspeed = Global::language == 0 ? 0.025f : 0.02f;
}

void tutorial_text::start() { trans(); }

void tutorial_text::trans() {
  if (_hand != nullptr) _hand->set_local_position(kHandAway);
  textnum = Global::tutorial_num;
  const Vec3 p = object().local_position();
  switch (textnum) {
    case 3:
      object().set_local_position({kTextX, kTextBottomY, kTextZ});
      break;
    case 9:
      object().set_local_position({kTextX, kTextTopY, kTextZ});
      break;
    case 12:
      object().set_local_position({kTextX, kTextMiddleY, kTextZ});
      break;
    default:
      object().set_local_position(p);
      break;
  }
  charnum = 0;
  nextbool = false;
  stop_sequence(typing_);
  typing_ = start_sequence(typing());
}

engine::Sequence tutorial_text::typing() {
  textc = textnum >= 0 && textnum < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(textnum)]
                                                                   : std::string();
  textLength = static_cast<int>(engine::utf8::length(textc));
  co_await engine::next_frame();
  while (charnum < textLength) {
    text = engine::utf8::prefix(textc, static_cast<std::size_t>(charnum + 1));
    if (textmesh != nullptr) textmesh->text = text;
    ++charnum;
    play_typing(audioSource);
    co_await engine::frames(2);
  }
  nextbool = true;
  ++Global::tutorial_num;
  const int next = Global::tutorial_num;
  if (next >= 7 && next <= 9) {
    Global::touchbool = false;
    if (_touch != nullptr) _touch->trans_spe();
  } else {
    if (_hand != nullptr) _hand->set_local_position(kHandInvite);
    Global::touchbool = true;
  }
}

// ----- tutorial_hand -----

void tutorial_hand::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  for (int i = 0; i < static_cast<int>(hand.size()); ++i)
    hand[static_cast<std::size_t>(i)] = tutorial_hand_picture(i);
}

void tutorial_hand::update() {
  textnum = Global::tutorial_num;
  if (spriteRenderer == nullptr) return;
  // Each picture stays two frames; the frames go on while the game is paused.
  spritenum = (frame_ / 2) % static_cast<int>(hand.size());
  ++frame_;
  spriteRenderer->picture = hand[static_cast<std::size_t>(spritenum)];
  spriteRenderer->color.a = object().local_position().z > 0.0f ? 0.0f : 1.0f;
}

// ----- hand-over from other features -----

void advance_tutorial(Object* from) {
  Object* touch_object = touch_object_near(from);
  if (touch_object == nullptr || !touch_object->active_in_tree()) return;
  if (auto* touch = touch_object->get_component<tutorial_touch>()) touch->trans();
}

// ----- the overlay -----

void build_tutorial(engine::Engine& e, Object& root, Object& overlay) {
  // [0 sheet, 1 touch, 2 balloon group, 3 hand]: the sheet goes at step 12, the touch stays.
  Object& sheet = overlay.add_child("sheet");
  sheet.set_local_position({0.0f, 0.0f, kSheetZ});
  sheet.add_component<engine::Sprite>("", kScreen).color = {0.09f, 0.08f, 0.12f, 0.8f};

  Object& touch_object = overlay.add_child("touch");
  touch_object.set_local_position({0.0f, 0.0f, kSheetZ});
  touch_object.add_component<engine::TouchArea>(kScreen);
  auto& touch = touch_object.add_component<tutorial_touch>();

  Object& talk = overlay.add_child("talk");
  talk.set_local_position({0.0f, 0.0f, kSheetZ});
  Object& balloon_object = talk.add_child("balloon");
  balloon_object.set_local_position(kBalloonStart);
  balloon_object.add_component<engine::Sprite>("tutorial/balloon", Vec2{6.8f, 2.4f});
  auto& balloon = balloon_object.add_component<tutorial_balloon>();
  balloon._overlay = &overlay;

  Object& text_object = talk.add_child("text");
  text_object.set_local_position({kTextX, kTextStartY, kTextZ});
  auto& label = text_object.add_component<engine::Label>("", 27.0f);
  label.align = engine::TextAlign::left;
  label.color = {0.169f, 0.145f, 0.188f, 1.0f};
  label.bold = true;
  text_object.add_component<engine::AudioPlayer>("sfx/typing");
  auto& text = text_object.add_component<tutorial_text>();
  // The aide who speaks peeks over the balloon's upper right corner.
  Object& aide = text_object.add_child("aide");
  aide.set_local_position({5.55f, 1.15f, 0.005f});
  aide.add_component<engine::Sprite>("tutorial/aide", Vec2{1.0f, 1.0f});

  Object& hand_root = overlay.add_child("hand_root");
  hand_root.set_local_position({0.0f, 0.0f, kHandRootZ});
  Object& hand_object = hand_root.add_child("hand");
  hand_object.set_local_position(kHandAway);
  hand_object.add_component<engine::Sprite>(tutorial_hand_picture(0), Vec2{0.9f, 0.9f});
  hand_object.add_component<tutorial_hand>();

  touch._balloon = &balloon;
  touch._text = &text;
  touch._hand = &hand_object;
  text._touch = &touch;
  text._hand = &hand_object;

  touch._popularity = root.find("hud/state1/1_popularity");
  touch._power = root.find("hud/state1/2_power");
  touch._diplomacy = root.find("hud/state1/3_diplomacy");
  touch._money = root.find("hud/state2/0_money");
  touch._president = root.find("leader/president");
  touch._point = root.find("point");
  touch._document = root.find("extra/0_document");
  touch._stamina = root.find("stamina");
  touch._OX = root.find("extra/4_quiz");
  touch._policy = root.find("select/0_policy");
  touch._media = root.find("select/1_media");
  touch._power2 = root.find("select/2_power");
  touch._invest = root.find("select/3_invest");
  touch._guard = root.find("extra/2_guard");
  touch._secretary = root.find("extra/3_secretary");

  // The hand stands a little below what it points at, finger up (the hand's parent sits at the
  // scene's origin in x and y).
  const auto below = [](Object* target, Vec2 offset, Vec3 fallback) {
    if (target == nullptr) return fallback;
    const Vec3 w = target->world_position();
    return Vec3{w.x + offset.x, w.y + offset.y, -1.5f};
  };
  touch.spe_hand = {below(touch._president, {0.0f, -0.55f}, {0.0f, 0.1f, -1.5f}),
                    below(touch._document, {0.1f, -0.5f}, {-1.4f, -0.5f, -1.5f}),
                    below(touch._OX, {0.0f, -0.45f}, {0.0f, -1.8f, -1.5f})};

  // The office's own pointing-hand fields are wired where the scene is put together.
  if (Object* popups = root.find_child("popup")) {
    for (const auto& popup : popups->children()) {
      for (const auto& child : popup->children()) {
        if (auto* x = child->get_component<ingame_balloon_x>()) x->_touch = &touch_object;
      }
    }
  }

  // The status popup's close while the tutorial runs: one step.
  popup_hooks(e).tutorial_step = [](Object& button) { advance_tutorial(&button); };
}

}  // namespace mandate
