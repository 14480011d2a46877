// The speech label of the inauguration: waits for the term set-up, picks the speech and types it.
#include "frontend/new_term/select_balloon_text.hpp"

#include "core/global.hpp"
#include "core/keys.hpp"
#include "core/scene_names.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"
#include "engine/utf8.hpp"
#include "frontend/prologue/story_text.hpp"

namespace mandate {

using GlobalMember::Global;

namespace {
constexpr int kSpeeches = 10;
}

void select_balloon_text::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (audioSource == nullptr) audioSource = object().get_component<engine::AudioPlayer>();
  const auto table = load_story_table("inauguration_speeches");
  texts.clear();
  textLength.clear();
  for (int i = 0; i < kSpeeches; ++i) {
    texts.push_back(story_text(table, static_cast<std::size_t>(i), Global::language));
    // Counted in code points to match utf8::prefix() in speech(); a byte count would be larger for
    // Korean and keep the loop running after the full text is shown.
    textLength.push_back(static_cast<int>(engine::utf8::length(texts.back())));
  }
  typingspeed = Global::language == 0 ? 0.025f : 0.02f;
}

void select_balloon_text::on_enable() {
  text.clear();
  if (textmesh != nullptr) textmesh->text.clear();
  start_sequence(speech());
}

engine::Sequence select_balloon_text::speech() {
  // One frame on, the term set-up of the rising picture has written the term number.
  co_await engine::next_frame();
  const int election = keys::read_int(engine().store(), keys::election(Global::presidentnum));
  // Term 1 gets index 0. The upper bound of range() is exclusive, so kSpeeches gives 1..9 and
  // stays inside the ten texts.
  textnum = election == 1 ? 0 : engine().random().range(1, kSpeeches);
  textc = texts[static_cast<std::size_t>(textnum)];
  nextbool = false;
  charnum = 0;
  // An empty speech skips the typing and goes straight to the pause.
  while (charnum < textLength[static_cast<std::size_t>(textnum)]) {
    ++charnum;
    text = engine::utf8::prefix(textc, static_cast<std::size_t>(charnum));
    if (textmesh != nullptr) textmesh->text = text;
    play_typing(audioSource);
    co_await engine::seconds(typingspeed);
  }
  co_await engine::seconds(1.5);
  // The scene changes only after the last code point and the 1.5 second pause, so the speech sets
  // the length of the inauguration: 100 code points at 0.02 take about 3.5 seconds in all.
  engine().scenes().load(std::string(scene::ingame_loading));
}

}  // namespace mandate
