// The prologue's slide show: pictures that fade in and out, the typed story text and the music.
#include "frontend/prologue/prologue_components.hpp"

#include <array>
#include <string_view>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/scene_names.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/utf8.hpp"
#include "frontend/prologue/story_text.hpp"

namespace mandate {

namespace {
// The end of the prologue: the first key, whatever was there before, and the main menu.
void finish_prologue(engine::Engine& e) {
  keys::write_int(e.store(), keys::key, 1);
  e.scenes().load(std::string(scene::main_menu));
}
}  // namespace

using GlobalMember::Global;

namespace {

constexpr std::array<std::string_view, 9> kPictureNames = {"0_fiction",     "1_ensign",       "2_space",
                                                           "2_2build",      "3_crisis",       "4_frustration",
                                                           "5_1politician", "5_2businessman", "6_election"};

constexpr float kFadePerFrame = 0.02f;
constexpr float kHiddenX = 8.0f;  // off screen
constexpr int kLastPicture = 8;

// Where each picture stands while it is shown; the covering pictures sit in front of their parent.
engine::Vec3 shown_at(int obnum) {
  switch (obnum) {
    case 0:
      return {0.0f, 0.0f, -3.0f};
    case 3:
      return {0.0f, 0.0f, -1.5f};
    case 7:
      return {0.0f, 0.0f, -1.0f};
    default:
      return {0.0f, 2.3f, -1.0f};
  }
}

// The pictures that come with a new text (the covering ones are started by the text itself).
bool starts_text(int obnum) {
  return obnum == 1 || obnum == 2 || obnum == 4 || obnum == 5 || obnum == 6 || obnum == 8;
}

// Text 1 brings its covering picture at character 15, text 4 at character 29, in both languages.
bool covers_at(int textnum, int charnum) {
  return (textnum == 1 && charnum == 15) || (textnum == 4 && charnum == 29);
}

constexpr int kSlowDotsText = 5;
constexpr float kDotSpeed = 0.2f;

}  // namespace

// ----- prolgue_image -----

int prolgue_image::number_of(const std::string& name) {
  for (std::size_t i = 0; i < kPictureNames.size(); ++i) {
    if (kPictureNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void prolgue_image::awake() {
  obnum = number_of(object().name());
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
}

void prolgue_image::start() {
  if (obnum != 0) return;
  const std::size_t shown = Global::language == 0 ? 0 : 1;
  for (std::size_t i = 0; i < _fiction.size(); ++i) {
    if (_fiction[i] != nullptr) _fiction[i]->set_active(i == shown);
  }
  go();
}

void prolgue_image::show_alpha() {
  if (spriteRenderer != nullptr) spriteRenderer->color = {1.0f, 1.0f, 1.0f, a};
  if (obnum != 0) return;
  // The notice is text: it fades with the picture.
  for (engine::Object* notice : _fiction) {
    if (notice == nullptr) continue;
    if (auto* label = notice->get_component<engine::Label>()) label->color.a = a;
    if (auto* sprite = notice->get_component<engine::Sprite>()) sprite->color.a = a;
  }
}

void prolgue_image::go() {
  stop_sequence(fading_);
  fading_ = start_sequence(fade_in());
  if (starts_text(obnum) && _text != nullptr) _text->go();
}

void prolgue_image::stop() {
  stop_sequence(fading_);
  fading_ = start_sequence(fade_out());
}

engine::Sequence prolgue_image::fade_in() {
  a = 0.0f;
  object().set_local_position(shown_at(obnum));
  show_alpha();
  for (;;) {
    co_await engine::next_frame();
    a += kFadePerFrame;
    if (a > 1.0f) a = 1.0f;
    show_alpha();
    if (a >= 1.0f) break;
  }
  if (obnum == 0) {
    co_await engine::seconds(2.0);
    stop();
  } else if (obnum == 3 || obnum == 7) {
    // The covering picture hides the one behind it for good; the parent keeps its place.
    if (auto* behind = object().parent() ? object().parent()->get_component<prolgue_image>() : nullptr) {
      behind->a = 0.0f;
      behind->show_alpha();
    }
  }
}

engine::Sequence prolgue_image::fade_out() {
  for (;;) {
    co_await engine::next_frame();
    a -= kFadePerFrame;
    if (a < 0.0f) a = 0.0f;
    show_alpha();
    if (a <= 0.0f) break;
  }
  if (obnum == kLastPicture) {
    co_await engine::seconds(1.0);
    finish_prologue(engine());
    co_return;
  }
  if (obnum == 0) {
    if (auto* music = engine().scene_root().get_component_in_children<proluge_sound>()) music->play();
  }
  if (_next != nullptr) _next->go();
  auto p = object().local_position();
  p.x = kHiddenX;
  object().set_local_position(p);
}

// ----- prolgue_text -----

void prolgue_text::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (audioSource == nullptr) audioSource = object().get_component<engine::AudioPlayer>();
  const auto table = load_story_table("prologue");
  texts.clear();
  textLength.clear();
  for (std::size_t i = 0; i < 6; ++i) {
    texts.push_back(story_text(table, i, Global::language));
    textLength.push_back(static_cast<int>(engine::utf8::length(texts.back())));
  }
  typingspeed = Global::language == 0 ? 0.025f : 0.02f;
  dotnum = textLength[kSlowDotsText] - 3;
  charnum = textnum = imagenum = 0;
}

void prolgue_text::go() {
  nextbool = false;
  stop_sequence(typing_);
  typing_ = start_sequence(typing());
}

engine::Sequence prolgue_text::typing() {
  if (textnum < 0 || textnum >= static_cast<int>(texts.size())) co_return;
  textc = texts[static_cast<std::size_t>(textnum)];
  if (textc.empty()) {
    // The story's texts could not be read (the table was named on the log): without them the
    // pictures would wait for covers that never come, so the first start goes on to the menu.
    co_await engine::seconds(1.0);
    finish_prologue(engine());
    co_return;
  }
  while (charnum < textLength[static_cast<std::size_t>(textnum)]) {
    text = engine::utf8::prefix(textc, static_cast<std::size_t>(charnum + 1));
    if (textmesh != nullptr) textmesh->text = text;
    ++charnum;
    play_typing(audioSource);
    if (textnum == kSlowDotsText && charnum == dotnum) typingspeed = kDotSpeed;
    if (covers_at(textnum, charnum) && imagenum + 1 < static_cast<int>(_image.size())) {
      if (auto* cover = _image[static_cast<std::size_t>(imagenum + 1)]) cover->go();
      ++imagenum;
    }
    co_await engine::seconds(typingspeed);
  }
  nextbool = true;
  if (textnum == kSlowDotsText) {
    co_await engine::seconds(0.5);
  } else {
    charnum = 0;
    ++textnum;
    co_await engine::seconds(1.0);
  }
  if (nextbool) {
    nextbool = false;
    if (imagenum < static_cast<int>(_image.size())) {
      if (auto* shown = _image[static_cast<std::size_t>(imagenum)]) shown->stop();
    }
    ++imagenum;
  }
}

// ----- proluge_sound -----

void proluge_sound::awake() {
  if (audioSource == nullptr) audioSource = object().get_component<engine::AudioPlayer>();
}

void proluge_sound::play() { start_music(audioSource, "music/prologue_theme"); }

}  // namespace mandate
