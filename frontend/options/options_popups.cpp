// Contents of the option popup 1 (sound switch, review, game list, credits), the game list 15 and
// the credits 16 of the office. All three keep their children active and are only moved.
#include "frontend/options/options_popups.hpp"

#include <array>
#include <string>
#include <string_view>

#include "core/global.hpp"
#include "core/labels/label_factory.hpp"
#include "core/labels/label_texts.hpp"
#include "core/ui/buttonsound.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/touch_area.hpp"
#include "frontend/main_menu/option_button.hpp"
#include "frontend/options/options_components.hpp"

namespace mandate {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using GlobalMember::Global;

namespace {

// Builds the contents of three popups from code. The entry point at the end finds each popup by
// name and passes it to its fill function, which restyles the existing title and adds children
// through the small builders below. Each builder returns the new object, so the caller can hang
// components or further children on it. Positions are relative to the parent, so the parts of a
// card or button move with it. Captions written here take the language in force while the popup is
// being filled.
constexpr engine::Color kInk{0.169f, 0.145f, 0.188f, 1.0f};
constexpr engine::Color kNavy{0.204f, 0.259f, 0.420f, 1.0f};
constexpr engine::Color kStone{0.431f, 0.463f, 0.510f, 1.0f};
constexpr engine::Color kPaper{1.0f, 0.992f, 0.965f, 1.0f};
constexpr engine::Color kCreamLine{0.839f, 0.749f, 0.580f, 1.0f};

// Language is 0 Korean, 1 English.
const char* in_language(const char* ko, const char* en) { return Global::language == 0 ? ko : en; }

Object& picture(Object& parent, const std::string& name, const std::string& path, Vec2 size, Vec3 at) {
  Object& o = parent.add_child(name);
  o.set_local_position(at);
  o.add_component<engine::Sprite>(path, size);
  return o;
}

// Goes through picture and then tints the sprite. The unchecked dereference holds because picture
// has just added a Sprite to this object.
Object& box(Object& parent, const std::string& name, engine::Color color, Vec2 size, Vec3 at) {
  Object& o = picture(parent, name, "", size, at);
  o.get_component<engine::Sprite>()->color = color;
  return o;
}

// Returns the object rather than the Label, which lets a caller chain a component onto it, as the
// sound switch's state line does.
Object& label(Object& parent, const std::string& name, const std::string& text, float px, Vec3 at,
              engine::Color color, bool bold = false, engine::TextAlign align = engine::TextAlign::center) {
  Object& o = parent.add_child(name);
  o.set_local_position(at);
  auto& l = o.add_component<engine::Label>(text, px);
  l.color = color;
  l.bold = bold;
  l.align = align;
  return o;
}

void set_title(Object& popup, const char* text) {
  Object* t = popup.find_child("title");
  // A missing child and a child without a Label end in the same null. The popup is then logged,
  // and its fill function still adds the rest of the contents.
  auto* l = t != nullptr ? t->get_component<engine::Label>() : nullptr;
  if (l == nullptr) {
    engine::log_error("options: the popup '" + popup.name() + "' has no title label");
    return;
  }
  l->text = text;
  l->color = kNavy;
  l->bold = true;
}

// A touchable picture with the click sound and the press scale.
Object& touchable(Object& parent, const std::string& name, const std::string& path, Vec2 size, Vec3 at) {
  Object& o = picture(parent, name, path, size, at);
  // The area has the size of the picture alone, so a caption placed beside or below it does not
  // widen the touchable part.
  o.add_component<engine::TouchArea>(size);
  add_button_feel(o);
  return o;
}

// Popup 1. The sound switch's children keep the order the switch relies on: its knob is child 2.
void fill_option_popup(Object& popup) {
  set_title(popup, in_language("옵 션", "Options"));

  constexpr Vec2 kSwitch{2.0f, 1.0f};
  Object& sound = touchable(popup, "0_sound", "ui/sound_switch", kSwitch, {1.0f, 1.45f, -0.1f});
  // The caption becomes child 0 and the state line child 1. A further child has to be added after
  // the knob, or the knob's index shifts.
  label(sound, "caption", in_language("사운드", "Sound"), 42.0f, {-2.3f, 0.02f, -0.01f}, kInk, true);
  // Starts blank; option_sound_state writes the text in its start and again after each flip.
  label(sound, "state", "", 26.0f, {0.0f, -0.78f, -0.01f}, kStone, true)
      .add_component<option_sound_state>();
  // The positive z puts the knob behind the switch's own picture, while the texts with their
  // negative z lie in front of it.
  picture(sound, "knob", "ui/sound_switch_knob", kSwitch, {0.0f, 0.0f, 0.02f});
  sound.add_component<option_button>();

  box(popup, "divider", kCreamLine, {4.8f, 0.04f}, {0.0f, 0.3f, -0.05f});

  struct Entry {
    const char* name;
    const char* picture;
    const char* ko;
    const char* en;
  };
  constexpr std::array<Entry, 3> kButtons{{
      {"1_review", "ui/button_review", "리뷰 쓰기", "Review"},
      {"2_games", "ui/button_games", "다른 게임", "More games"},
      {"3_credits", "ui/button_credits", "만든 사람들", "Credits"},
  }};
  constexpr Vec2 kDisc{1.3f, 1.3f};
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const Entry& b = kButtons[i];
    // Gives x = -1.8, 0 and 1.8. With discs 1.3 wide, 0.5 stays free between neighbours.
    const float x = -1.8f + 1.8f * static_cast<float>(i);
    Object& button = touchable(popup, b.name, b.picture, kDisc, {x, -0.75f, -0.1f});
    // The disc reaches 0.65 below its centre, so a caption centred at -0.95 sits 0.3 under its
    // edge.
    label(button, "caption", in_language(b.ko, b.en), 28.0f, {0.0f, -0.95f, -0.01f}, kInk, true);
    button.add_component<option_button>();
  }

  label(popup, "studio", in_language("탤리홀 게임즈", "Tallyhall Games"), 24.0f, {0.0f, -2.75f, -0.05f}, kStone);
}

// Popup 15: one card per game, each touchable as a whole; its "store" button is part of the card.
void fill_games_popup(Object& popup) {
  set_title(popup, in_language("다른 게임", "More Games"));
  // Object names of the title labels, indexed by card. The titles are created without text and get
  // a label component by name instead.
  constexpr std::array<std::string_view, 3> kTitleNames{kGamesFirstTitle, "games_title_1", kGamesThirdTitle};
  constexpr Vec2 kCard{5.2f, 1.5f};
  for (int n = 0; n < 3; ++n) {
    // Gives y = 1.65, -0.05 and -1.75. Cards are 1.5 high, so the step of 1.7 leaves a gap of 0.2.
    const float y = 1.65f - 1.7f * static_cast<float>(n);
    const std::string index = std::to_string(n);
    // ingame_games reads the card's number from the last character of this name, and that number
    // selects the settings entry, so the form "games_" plus one digit must stay.
    Object& entry = box(popup, "games_" + index, kPaper, kCard, {0.0f, y, -0.1f});
    entry.add_component<engine::TouchArea>(kCard);
    add_button_feel(entry);
    // Larger than the card by 0.03 on each side and slightly behind it, so only a thin border
    // shows.
    box(entry, "edge", kCreamLine, {kCard.x + 0.06f, kCard.y + 0.06f}, {0.0f, 0.0f, 0.005f});
    picture(entry, "icon", "options/game_" + index, {1.2f, 1.2f}, {-1.88f, 0.0f, -0.01f});
    // The icon ends at x = -1.88 + 0.6 = -1.28; left-aligned text from -1.14 clears it by 0.14.
    Object& title = label(entry, std::string(kTitleNames[static_cast<std::size_t>(n)]), "", 32.0f,
                          {-1.14f, 0.36f, -0.01f}, kNavy, true, engine::TextAlign::left);
    add_label_component(title, "trans_ingame_games_title");
    // ingame_games::start finds this child by the name "description" and fills its label; under
    // another name the text would stay blank.
    label(entry, "description", "", 20.0f, {-1.14f, -0.26f, -0.01f}, kInk, false, engine::TextAlign::left);
    Object& store = picture(entry, "store", "ui/button", {1.05f, 0.46f}, {1.95f, 0.38f, -0.01f});
    label(store, "text", in_language("받기", "GET"), 24.0f, {0.0f, 0.02f, -0.01f}, kInk, true);
    entry.add_component<ingame_games>();
  }
}

// Popup 16: the studio and what its team did.
void fill_credits_popup(Object& popup) {
  set_title(popup, in_language("만든 사람들", "Credits"));
  picture(popup, "studio_picture", "options/credits_studio", {3.6f, 1.6f}, {0.0f, 1.75f, -0.05f});
  label(popup, "studio", in_language("탤리홀 게임즈", "Tallyhall Games"), 40.0f, {0.0f, 0.7f, -0.05f}, kNavy, true);

  struct Role {
    const char* ko;
    const char* en;
  };
  constexpr std::array<Role, 5> kRoles{{
      {"기획", "Design"}, {"프로그래밍", "Code"}, {"그림", "Art"}, {"사운드", "Sound"}, {"콘텐츠", "Content"}}};
  for (std::size_t i = 0; i < kRoles.size(); ++i) {
    // The five rows run from y = 0 down to -2.0, which leaves 0.75 to the thanks line at -2.75. A
    // sixth row would come within 0.25 of it.
    const float y = 0.0f - 0.5f * static_cast<float>(i);
    Object& row = popup.add_child("role_" + std::to_string(i));
    row.set_local_position({0.0f, y, -0.05f});
    // Right-aligned to -0.25, while the text beside it is left-aligned from 0. The gap between the
    // two columns therefore stays the same however long the words are in either language.
    label(row, "role", in_language(kRoles[i].ko, kRoles[i].en), 28.0f, {-0.25f, 0.0f, 0.0f}, kStone, true,
          engine::TextAlign::right);
    label(row, "who", in_language("탤리홀 팀", "the Tallyhall team"), 28.0f, {0.0f, 0.0f, 0.0f}, kInk, false,
          engine::TextAlign::left);
  }
  label(popup, "thanks", in_language("플레이해 주셔서 감사합니다!", "Thank you for playing!"), 30.0f,
        {0.0f, -2.75f, -0.05f}, kNavy, true);
}

}  // namespace

// Meant to run once per set of popups, since the fill functions add children without looking for
// earlier ones. A popup that is not found is logged and skipped, and the others are still filled.
void fill_options_popups(engine::Engine&, Object& popups) {
  struct Fill {
    const char* name;
    void (*fill)(Object&);
  };
  for (const Fill& f : {Fill{"1_option", fill_option_popup}, Fill{"15_games", fill_games_popup},
                        Fill{"16_credits", fill_credits_popup}}) {
    if (Object* p = popups.find_child(f.name)) {
      f.fill(*p);
    } else {
      engine::log_error(std::string("options: the office has no popup '") + f.name + "'");
    }
  }
}

}  // namespace mandate
