// The ending: the clear level from the strongest statistic, four pictures and five typed texts.
#include "frontend/ending/ending_components.hpp"

#include <string>
#include <string_view>

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/scene_names.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/render/label.hpp"
#include "engine/render/sprite.hpp"
#include "engine/utf8.hpp"
#include "frontend/prologue/story_text.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {
// The step is per frame, not per second: a full fade takes about 50 frames, and its duration
// follows the frame rate.
constexpr float kFadePerFrame = 0.02f;
constexpr int kPictures = 4;
// There is one more text than there are pictures. Text 0 is typed before any picture shows, then
// picture n fades in with text n + 1, so picture 3 accompanies text 4.
constexpr int kTexts = 5;
constexpr int kLastText = kTexts - 1;
}  // namespace

// Popularity has to lead both others strictly, while power may tie with popularity but must beat
// diplomacy. In the order of the parameters, 50, 50, 40 gives 2, whereas 60, 50, 60 and 50, 50, 50
// both give 3.
int ending_kind(float popularity, float power, float diplomacy) {
  if (popularity > power && popularity > diplomacy) return 1;
  if (popularity <= power && power > diplomacy) return 2;
  return 3;
}

// ----- ending_image -----

void ending_image::awake() {
  if (spriteRenderer == nullptr) spriteRenderer = object().get_component<engine::Sprite>();
  if (audiosource == nullptr) audiosource = object().get_component<engine::AudioPlayer>();
  image_num = 0;
  a = 0.0f;
  show_alpha();  // nothing is seen before the first picture fades in
  // The last month of the term is counted, so the leader resumes at month 61 in the unlimited mode.
  Global::month += 1;
  auto& store = engine().store();
  const int leader = Global::presidentnum;
  // The month is written after the increment, so the stored value includes the month just
  // finished.
  keys::write_int(store, keys::month(leader), Global::month);
  state = ending_kind(Global::popularity, Global::power, Global::diplomacy);
  _image = state == 1 ? _popularity : state == 2 ? _dictatorship : _diplomacy;
  place_leader();
  show_alpha();
  keys::write_int(store, keys::clear(leader), state);
  keys::write_int(store, keys::clear_explain, 1);
}

// A sprite without a picture is held at alpha 0 whatever the fade is, which keeps the banner
// hidden in endings 1 and 3.
void ending_image::show_alpha() {
  if (spriteRenderer != nullptr) spriteRenderer->color = {1.0f, 1.0f, 1.0f, a};
  for (engine::Sprite* s : {_leader, _banner}) {
    if (s != nullptr) s->color = {1.0f, 1.0f, 1.0f, s->picture.empty() ? 0.0f : a};
  }
}

void ending_image::place_leader() {
  // Places in the 6 x 6 picture (1 unit = 100 px of its 600 x 600 drawing): cheered by the crowd,
  // waving from the balcony under their own banner, or shaking hands beside the foreign leader.
  struct Place {
    engine::Vec3 figure_at;
    engine::Vec2 figure_size;
  };
  // Indexed by state - 1. All three figures keep a width to height ratio of 3:4 (2.1 by 2.8, 0.9
  // by 1.2, 1.35 by 1.8), so the leader is scaled without being stretched.
  constexpr Place kPlaces[3] = {{{0.0f, 0.35f, -0.01f}, {2.1f, 2.8f}},
                                {{0.0f, -1.0f, -0.01f}, {0.9f, 1.2f}},
                                {{-0.85f, -0.95f, -0.01f}, {1.35f, 1.8f}}};
  const int leader = Global::presidentnum >= 0 && Global::presidentnum < 12 ? Global::presidentnum : 0;
  const Place& p = kPlaces[static_cast<std::size_t>(state >= 1 && state <= 3 ? state - 1 : 0)];
  if (_leader != nullptr) {
    _leader->picture = "leaders/leader_" + std::to_string(leader);
    _leader->size = p.figure_size;
    _leader->object().set_local_position(p.figure_at);
  }
  if (_banner != nullptr) {
    _banner->picture = state == 2 ? "portraits/portrait_" + std::to_string(leader) : "";
    _banner->size = {2.3f, 2.3f};
    _banner->object().set_local_position({0.0f, 1.1f, -0.01f});
  }
}

// Needs the state chosen in awake, since state - 1 picks the music. The music starts with picture
// 0 only and plays on through the others. The counter goes up last, so after picture 3 it is 4,
// which is what fade_out reads as the end.
void ending_image::go() {
  if (image_num == 0) start_music(audiosource, _sound[static_cast<std::size_t>(state - 1)]);
  if (spriteRenderer != nullptr && image_num < kPictures) {
    spriteRenderer->picture = _image[static_cast<std::size_t>(image_num)];
  }
  stop_sequence(fading_);
  fading_ = start_sequence(fade_in());
  if (_text != nullptr) _text->go();
  ++image_num;
}

// Called by ending_text when a text has been finished and read. The running fade is stopped first
// because both fades change the same alpha.
void ending_image::stop() {
  stop_sequence(fading_);
  fading_ = start_sequence(fade_out());
}

engine::Sequence ending_image::fade_in() {
  a = 0.0f;
  show_alpha();
  for (;;) {
    co_await engine::next_frame();
    a += kFadePerFrame;
    if (a > 1.0f) a = 1.0f;
    show_alpha();
    if (a >= 1.0f) break;
  }
}

// Starts from the current alpha, not from 1, so a fade-in cut short does not jump. Before picture
// 0 the alpha is already 0, and this ends after one frame.
engine::Sequence ending_image::fade_out() {
  for (;;) {
    co_await engine::next_frame();
    a -= kFadePerFrame;
    if (a < 0.0f) a = 0.0f;
    show_alpha();
    if (a <= 0.0f) break;
  }
  if (image_num >= kPictures) {
    engine().scenes().load(std::string(scene::main_menu));
  } else {
    go();
  }
}

// ----- ending_text -----

void ending_text::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (audioSource == nullptr) audioSource = object().get_component<engine::AudioPlayer>();
  const auto table = load_story_table("ending_texts");
  // Each ending gets five empty slots up front, so a missing table or row leaves an empty text.
  // That text types nothing but still waits and hands over, and the pictures keep moving.
  _popularity.assign(kTexts, {});
  _dictatorship.assign(kTexts, {});
  _diplomacy.assign(kTexts, {});
  if (table) {
    for (std::size_t i = 0; i < table->size(); ++i) {
      const auto& row = table->row(i);
      const int level = row.value("level", 0);
      const int step = row.value("step", -1);
      if (step < 0 || step >= kTexts || !table->has_text(i)) {
        engine::log_error("assets/text/ending_texts.json: row " + std::to_string(i) + " has no step 0..4");
        continue;
      }
      if (level < 1 || level > 3) {
        engine::log_error("assets/text/ending_texts.json: row " + std::to_string(i) + " has no level 1..3");
        continue;
      }
      auto& into = level == 1 ? _popularity : level == 2 ? _dictatorship : _diplomacy;
      // If two rows share a level and step, the later one replaces the earlier.
      into[static_cast<std::size_t>(step)] = table->text(i).in(Global::language);
    }
  }
  // Worked out again from the same statistics as in ending_image, so they must not change between
  // the two awakes or texts and pictures would differ.
  state = ending_kind(Global::popularity, Global::power, Global::diplomacy);
  texts = state == 1 ? _popularity : state == 2 ? _dictatorship : _diplomacy;
  textLength.clear();
  // Counted in code points to match the prefix cut in typing: a Hangul syllable is one step here
  // but three bytes in UTF-8.
  for (const auto& t : texts) textLength.push_back(static_cast<int>(engine::utf8::length(t)));
  typingspeed = Global::language == 0 ? 0.045f : 0.035f;
  charnum = 0;
  textnum = 0;
  go();
}

// The character count is not reset, so a restart in the middle of a text carries on where it
// stopped.
void ending_text::go() {
  stop_sequence(typing_);
  typing_ = start_sequence(typing());
}

engine::Sequence ending_text::typing() {
  if (textnum < 0 || textnum >= kTexts) co_return;
  textc = texts[static_cast<std::size_t>(textnum)];
  while (charnum < textLength[static_cast<std::size_t>(textnum)]) {
    ++charnum;
    text = engine::utf8::prefix(textc, static_cast<std::size_t>(charnum));
    if (textmesh != nullptr) textmesh->text = text;
    play_typing(audioSource);
    co_await engine::seconds(typingspeed);
  }
  // The finished text stays on the label until the next one starts.
  if (textnum != kLastText) {
    charnum = 0;
    ++textnum;
  }
  co_await engine::seconds(2.0);
  if (_image != nullptr) _image->stop();
}

}  // namespace mandate
